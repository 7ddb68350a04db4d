#pragma once
// ZorlaManager: the app manager of the single-scene story menu (a Singleton of the menu scene "Zorla").
// It keeps the menu's two playback switches in the preference store, hands out the story-type and category
// icons, brings the menu back after a story scene, and refreshes the backend data shortly after the menu
// starts.
//
// - Switches: "musicEnabled" and "videoHDEnabled" (int, 1 on, 0 off; missing reads as off). Both are read
//   when the component wakes and written straight back through the setters, so a fresh install stores 0 for
//   both. Setting music also sets the mixer's exposed "musicVolume": 0 dB on, -80 dB off. The setters do
//   not save the store; it saves on its normal schedule.
// - The mixer is masterMixer when one is set (SetMasterMixer), else the app's default mixer.
// - At its first frame it turns the screen to portrait and, four frames later, calls
//   PlayFabManager::UpteteData (nothing when the menu has no PlayFabManager: logged).
// - GetCategoryTypeIcon takes the first entry whose name matches exactly; no entry, or an unknown sprite
//   type, gives unknownCategoryButtonSprite. A sprite getter may answer nothing when the scene set none.
// - MinimiseApp sends the app to the background: the desktop window is minimised (logged; no window in
//   headless runs, also logged).
// - Main thread only.
#include <string>
#include <vector>

#include "catalog/Story.h"
#include "framework/CategoryButtonSprite.h"
#include "framework/Singleton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"

namespace engine {
class AudioMixer;
}

class ZorlaManager : public Singleton<ZorlaManager> {
public:
    static constexpr const char* kMusicEnabledKey = "musicEnabled";
    static constexpr const char* kVideoHDEnabledKey = "videoHDEnabled";
    static constexpr const char* kMusicVolumeParameter = "musicVolume";
    static constexpr float kMusicOnDecibels = 0.0f;
    static constexpr float kMusicOffDecibels = -80.0f;
    static constexpr int kRefreshDelayFrames = 4;

    ZorlaManager() { OptOutOfFrameCalls(); }

    int Version = 0;
    engine::Ref<engine::Sprite> interactiveIconSprite;
    engine::Ref<engine::Sprite> audioIconSprite;
    engine::Ref<engine::Sprite> videoIconSprite;
    engine::Ref<engine::Sprite> pictureIconSprite;
    engine::Ref<engine::Sprite> gamesIconSprite;
    engine::Ref<engine::Sprite> unknownCategoryButtonSprite;
    std::vector<CategoryButtonSprite> buttonSprites;

    bool isMusicEnabled() const { return _isMusicEnabled; }
    void SetIsMusicEnabled(bool enabled);
    bool isVideoHDEnabled() const { return _isVideoHDEnabled; }
    void SetIsVideoHDEnabled(bool enabled);

    // The mixer carrying "musicVolume"; nullptr goes back to the app's default mixer. It must outlive this
    // component.
    void SetMasterMixer(engine::AudioMixer* mixer) { masterMixer_ = mixer; }
    engine::AudioMixer& masterMixer() const;

    engine::Sprite* GetStoryTypeIcon(Story::StoryType storyType) const;
    engine::Sprite* GetCategoryTypeIcon(const std::string& categoryIconName,
                                        CategoryButtonSprite::SpriteType spriteType) const;

    void ReturnToMainMenu();
    void ReturnToSynopsis();
    void MinimiseApp();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine RefreshBackendData();
    static void RestartIconQueue();

    bool _isMusicEnabled = false;
    bool _isVideoHDEnabled = false;
    engine::AudioMixer* masterMixer_ = nullptr;
};
