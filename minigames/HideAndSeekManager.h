#pragma once
// ZQD::YV::HideAndSeekManager: the hide-and-seek game (a ZQD::Singleton). Pemrod hides behind one of the
// hiding spots, never the same spot twice in a row; the child taps spots until he is found, the scene
// darkens, a replay voice plays, every door closes and he hides again. Every 5 s five random spots wiggle.
//
// - Each press is routed to the spot under it by a 2D physics point query (colliders switched off while
//   a find plays take none).
// - Pemrod takes his place and drawing order (one behind) from the chosen spot when it has a renderer,
//   else from the eleventh spot; with fewer than eleven spots, from the chosen spot's own transform.
// - Too few spots are logged when the game starts and played with fallbacks: one spot is used again
//   every round (the redraw would never end otherwise), fewer than five all wiggle together.
// - isFirstLaunch (static) keeps the start voice to the first game; a destroyed game sets it again.
// - Random draws come from the game's own GameRandom (SeedRandom for tests).
#include <memory>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "minigames/GameRandom.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace ZQD::YV {

class HidingSpostsManager;

class HideAndSeekManager : public ZQD::Singleton<HideAndSeekManager> {
public:
    static constexpr const char* idleSpine = "Idle";
    static constexpr const char* hideAndSeekGameFound = "Hide and Seek Game Found";
    static constexpr const char* hideAndSeekGameHidingIdle = "Hide and Seek Game Hiding Idle";
    static constexpr float kMixSeconds = 0.4f;
    static constexpr float kWiggleSeconds = 5.0f;
    static constexpr int kWiggleCount = 5;
    static constexpr int kFallbackSpotIndex = 10;
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr float kStartPanelAlpha = 0.85f;

    static inline bool isFirstLaunch = true;
    static void ResetForTests() { isFirstLaunch = true; }

    HideAndSeekManager() = default;

    std::vector<engine::Ref<HidingSpostsManager>> hidingSpots;
    std::vector<engine::Ref<engine::SkeletonAnimation>> withoutHidingSpotAnimals;
    engine::Ref<engine::GameObject> pemrodTemplate;
    engine::Ref<engine::SpriteRenderer> fadePanel;
    int sortingOrder = 0;
    int defaultTrack = 0;

    engine::Ref<engine::GameObject> playerPemrod;
    engine::Ref<engine::SkeletonAnimation> pemrodTheKangroo;
    engine::Ref<engine::GameObject> objectReferance;
    std::vector<engine::Ref<HidingSpostsManager>> randomFive;
    int previousHidingSopt = -1;

    int GetRandomHidingSpotIndex();
    void ReadyToHide();
    void DisableTouch(bool isEnable);
    void SetPemrodSortingOrder();
    void FadeToNextStep();
    void EndPemrodFoundFlow();
    void PemrodIdleSpine();
    void PlayPemrodIdleSpine();
    float PemrodFoundSpine();
    // The spots of the next wiggle: five different ones, or all of them when there are fewer.
    void ChooseRandomFive();
    // A press at this screen point (what the frame does with each new press).
    void PressAt(float screenX, float screenY);
    void SeedRandom(int seed) { random_.Seed(seed); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine WiggleHidingSpots(float delay);
    engine::Routine FadePanel(bool isStart, float delay);
    engine::Routine FoundFlow(float seconds);
    engine::Routine StartupVoice();
    void InstanciatePemrod();
    void NextSearch();

    ZQD::MiniGames::GameRandom random_;
};

}  // namespace ZQD::YV

inline const engine::ResetRegistration registerHideAndSeekManagerReset{
    engine::ResetStage::AppManagers, "HideAndSeekManager", &ZQD::YV::HideAndSeekManager::ResetForTests};
