#pragma once
// ZQD::YV::GameSelectionSoundsManager: the mini-games hub's voices and Pemrod's intro (a ZQD::Singleton).
// Its object carries the one AudioSource through which the hub's voices and clicks play.
//
// - On its first frame the intro runs: the "getting bored" voice 0.5 s later, and Pemrod's
//   "Intro Animation" once; when that ends the tile panel opens (EnableChoseGamePanel). Without Pemrod's
//   rig or that animation the panel opens at once, with one log line.
// - PlaySound(clip, delay) stops the source at once, gives it the clip, waits delay seconds and plays
//   whatever clip the source holds by then: requests made in one frame are heard once.
// - EnableChoseGamePanel: enables the hub's page view, shows the tile panel, fades its background in
//   (0.6 s; the intro panel is hidden when that ends), fades in every tile (0.6 s) and Pemrod's picture
//   (1 s) and shows the tile panel's navigation buttons.
#include <cstdint>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class AudioClip;
class GameObject;
class Image;
class TrackEntry;
class UiSkeletonAnimation;
}  // namespace engine

namespace ZQD::YV {

class MiniGameSelectionManager;

class GameSelectionSoundsManager : public ZQD::Singleton<GameSelectionSoundsManager> {
public:
    static constexpr const char* kIntroAnimation = "Intro Animation";
    static constexpr float kBoredVoiceDelay = 0.5f;
    static constexpr float kBackgroundFadeSeconds = 0.6f;
    static constexpr float kPemrodFadeSeconds = 1.0f;

    GameSelectionSoundsManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::UiSkeletonAnimation> playerSpine;
    engine::Ref<engine::AudioClip> welcomeToMiniGames;
    engine::Ref<engine::AudioClip> buttonClickSound;
    engine::Ref<engine::AudioClip> pemrodIsGettingBore;
    engine::Ref<engine::GameObject> pemrodAnimPanel;
    engine::Ref<engine::GameObject> choseGamePanel;
    engine::Ref<engine::Image> pemrod;
    std::vector<engine::Ref<MiniGameSelectionManager>> gameModeSelectionButtonsData;
    engine::Ref<engine::Image> gameModesBackground;

    engine::Routine PlaySound(engine::AudioClip* clip, float delay);
    void PlayClickSound();
    engine::Routine PlayWelcomToMiniGamesSound();
    void PlayPemrodAnimations();
    void OnAnimEnd(engine::TrackEntry& trackEntry);
    void EnableChoseGamePanel();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override { PlayPemrodAnimations(); }

private:
    static constexpr std::uintptr_t kIntroEndTag = 0x1d7a;
    engine::Ref<engine::UiSkeletonAnimation> subscribedSpine_;
    bool panelOpened_ = false;
};

}  // namespace ZQD::YV
