#pragma once
// SoundsManager: the catalog front end's global sound player: looping background music, one-shot interface
// effects and one-shot foreground clips (the intro animation's), with the music and effects volumes kept in
// the preference store ("MusicVolume", "SFXVolume"; floats, 0.75 when unset).
//
// - CheckForExistence(): with no live player, copies the shipped template "SoundsManager"
//   (resources/SoundsManager.json, an object carrying a SoundsManager whose soundsData and generalAudioData1
//   are set), keeps the copy across scene loads and stores its component in sharedInstance. A missing or
//   broken template is logged by Resources and replaced by a bare "SoundsManager" object (no clips: silent,
//   but every call below still works). With a live player it does nothing.
// - The player's first frame attaches, in this order, the background (looping, music volume), effects
//   (effects volume, routed to the mixer's "SFX" group) and foreground (music volume) sources, starts the
//   music and publishes generalAudioData1 as the static generalAudioData. Before that frame generalAudioData
//   and the sources are absent; the static players then do nothing.
// - Volumes are read only when the sources are made: SetMusicVolume changes the background source at once,
//   while the foreground source keeps its volume until the next start. Both setters save the store at once.
// - Unloading "IntroAnimationScene" stops the foreground source; other scenes leave it alone.
// - Destroying the shared player clears sharedInstance, so the next CheckForExistence makes a new one;
//   destroying any other copy leaves the shared player alone.
// - Main thread only.
#include <cstdint>
#include <string_view>

#include "framework/GeneralAudioData.h"
#include "framework/SoundsData.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

class SoundsManager : public engine::ScriptBehaviour {
public:
    SoundsManager() { OptOutOfFrameCalls(); }

    static constexpr std::string_view kResourcePath = "SoundsManager";
    static constexpr std::string_view kIntroSceneName = "IntroAnimationScene";
    static constexpr std::string_view musicVolumeKey = "MusicVolume";
    static constexpr std::string_view effectsVolumeKey = "SFXVolume";
    static constexpr float kDefaultVolume = 0.75f;

    static inline engine::Ref<SoundsManager> sharedInstance;
    // The interface clips for every screen; absent before the player's first frame.
    static inline engine::Ref<GeneralAudioData> generalAudioData;
    static void ResetForTests() {
        sharedInstance.Reset();
        generalAudioData = {};
    }

    engine::Ref<SoundsData> soundsData;
    engine::Ref<GeneralAudioData> generalAudioData1;

    engine::AudioSource* backgroundSource() const { return backgroundSource_.Get(); }
    engine::AudioSource* effectsSource() const { return effectsSource_.Get(); }
    engine::AudioSource* foregroundSource() const { return foregroundSource_.Get(); }

    static void CheckForExistence();

    static float GetMusicVolume();
    static float GetEffectsVolume();
    static void SetMusicVolume(float volume);
    static void SetEffectsVolume(float volume);

    // One-shots on the shared player's sources; nothing without a player that has run its first frame or
    // without a clip.
    static void SetEffectsAudioFile(engine::AudioClip* clip);
    static void SetForegroundAudioFile(engine::AudioClip* clip);
    static void SetBackgroundAudioFile(engine::AudioClip* clip, bool loop);
    static void StopBackgroundAudioFile();
    // The general tap sound (generalAudioData's Tap) as an effect; nothing before the player's first frame.
    static void PlayTapSound();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnSceneUnloaded(const engine::Scene& scene);
    engine::AudioSource* AddSource(bool loop, float volume);

    static constexpr std::uintptr_t kSceneUnloadedTag = 0x50d5;

    engine::Ref<engine::AudioSource> backgroundSource_;
    engine::Ref<engine::AudioSource> effectsSource_;
    engine::Ref<engine::AudioSource> foregroundSource_;
};
inline const engine::ResetRegistration registerSoundsManagerReset{engine::ResetStage::AppManagers, "SoundsManager",
                                                                  &SoundsManager::ResetForTests};
