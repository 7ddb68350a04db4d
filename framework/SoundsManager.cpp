/*
 * Runs one shared audio player that the static calls reach through sharedInstance.
 * CheckForExistence puts the player there, Start later gives it three sources, and the static
 * calls look both up each time, so a call made between those two steps finds no source and plays
 * nothing. The volume setters write the preference store first and the live source second; Start
 * reads the same store, which is how a volume set before the sources exist still takes effect.
 */
#include "framework/SoundsManager.h"

#include "platform/engine/FirstInstance.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/Resources.h"

void SoundsManager::CheckForExistence() {
    if (sharedInstance.Get()) return;
    // The template's asset references name these types; they must be known before it is read.
    SoundsData::Register();
    GeneralAudioData::Register();

    // Two attempts fill player: the template's copy, then a bare object. It stays null when the
    // template does not load, when copying yields nothing or when the copy has no SoundsManager,
    // so one test covers all three failures.
    SoundsManager* player = nullptr;
    if (SoundsManager* templ = engine::Resources::Load<SoundsManager>(kResourcePath)) {
        engine::GameObject* copy = engine::Instantiate(templ->gameObject());
        player = copy ? copy->GetComponent<SoundsManager>() : nullptr;
    }
    if (!player) {
        engine::GameObject* host = engine::GameObject::Create("SoundsManager");
        player = host->AddComponent<SoundsManager>();
    }
    engine::KeepFirstInstance(sharedInstance, player, engine::DuplicateRemoval::Component);
}

void SoundsManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("soundsData", soundsData);
    visitor.Field("generalAudioData1", generalAudioData1);
}

engine::AudioSource* SoundsManager::AddSource(bool loop, float volume) {
    engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
    // The source must stay silent until Start has given it a mixer group and a clip.
    source->SetPlayOnAwake(false);
    source->SetLoop(loop);
    source->SetVolume(volume);
    return source;
}

void SoundsManager::Start() {
    engine::AudioSource* background = AddSource(true, GetMusicVolume());
    engine::AudioSource* effects = AddSource(false, GetEffectsVolume());
    engine::AudioSource* foreground = AddSource(false, GetMusicVolume());
    background->SetOutputAudioMixerGroup(engine::AudioMixer::Default().FindGroup("Master"));
    effects->SetOutputAudioMixerGroup(engine::AudioMixer::Default().FindGroup("SFX"));
    foreground->SetOutputAudioMixerGroup(engine::AudioMixer::Default().FindGroup("Master"));
    backgroundSource_ = engine::Ref<engine::AudioSource>(background);
    effectsSource_ = engine::Ref<engine::AudioSource>(effects);
    foregroundSource_ = engine::Ref<engine::AudioSource>(foreground);

    // Without soundsData or its clip the background source has no clip, and the next test skips
    // Play.
    if (SoundsData* data = soundsData.Get()) background->SetClip(data->backgroundMusicClip.Get());
    if (background->clip()) background->Play();

    generalAudioData = generalAudioData1;
    // The handler asks its Ref on each call, so it does nothing once the component is gone. The
    // owner and tag given here must match those OnDestroy passes to RemoveBound.
    engine::SceneManager::sceneUnloaded.AddBound(this, kSceneUnloadedTag,
                                                 [self = engine::Ref<SoundsManager>(this)](engine::Scene scene) {
                                                     if (SoundsManager* alive = self.Get())
                                                         alive->OnSceneUnloaded(scene);
                                                 });
}

void SoundsManager::OnSceneUnloaded(const engine::Scene& scene) {
    if (scene.name() != kIntroSceneName) return;
    // Every copy that has started binds this handler, yet the stop goes to the shared player's
    // source, not to this object's own.
    SoundsManager* player = sharedInstance.Get();
    if (!player) return;
    if (engine::AudioSource* foreground = player->foregroundSource_.Get()) foreground->Stop();
}

void SoundsManager::OnDestroy() {
    engine::SceneManager::sceneUnloaded.RemoveBound(this, kSceneUnloadedTag);
    // Only the shared player's own end clears it: a stray copy going away must not silence the app.
    if (sharedInstance.Get() == this) sharedInstance = {};
}

float SoundsManager::GetMusicVolume() { return engine::Preferences::GetFloat(musicVolumeKey, kDefaultVolume); }
float SoundsManager::GetEffectsVolume() { return engine::Preferences::GetFloat(effectsVolumeKey, kDefaultVolume); }

// Saving has to come before CheckForExistence. With no player yet and a volume of 0.4, the store
// gets 0.4, a player is created without sources, the null test skips SetVolume, and the player's
// Start then reads 0.4.
void SoundsManager::SetMusicVolume(float volume) {
    engine::Preferences::SetFloat(musicVolumeKey, volume);
    engine::Preferences::Save();
    CheckForExistence();
    if (engine::AudioSource* background = sharedInstance->backgroundSource_.Get()) background->SetVolume(volume);
}

void SoundsManager::SetEffectsVolume(float volume) {
    engine::Preferences::SetFloat(effectsVolumeKey, volume);
    engine::Preferences::Save();
    CheckForExistence();
    if (engine::AudioSource* effects = sharedInstance->effectsSource_.Get()) effects->SetVolume(volume);
}

void SoundsManager::SetEffectsAudioFile(engine::AudioClip* clip) {
    // Two absences are possible: no player, or a player whose Start has not run. Both leave source
    // null.
    SoundsManager* player = sharedInstance.Get();
    engine::AudioSource* source = player ? player->effectsSource_.Get() : nullptr;
    if (source && clip) source->PlayOneShot(clip);
}

void SoundsManager::SetForegroundAudioFile(engine::AudioClip* clip) {
    SoundsManager* player = sharedInstance.Get();
    engine::AudioSource* source = player ? player->foregroundSource_.Get() : nullptr;
    if (source && clip) source->PlayOneShot(clip);
}

void SoundsManager::SetBackgroundAudioFile(engine::AudioClip* clip, bool loop) {
    SoundsManager* player = sharedInstance.Get();
    engine::AudioSource* source = player ? player->backgroundSource_.Get() : nullptr;
    if (!source) return;
    source->SetLoop(loop);
    if (clip) source->PlayOneShot(clip);
}

void SoundsManager::StopBackgroundAudioFile() {
    SoundsManager* player = sharedInstance.Get();
    if (engine::AudioSource* source = player ? player->backgroundSource_.Get() : nullptr) source->Stop();
}

void SoundsManager::PlayTapSound() {
    // A missing Tap clip arrives as null and is dropped by SetEffectsAudioFile.
    if (const GeneralAudioData* clips = generalAudioData.Get()) SetEffectsAudioFile(clips->Tap.Get());
}
