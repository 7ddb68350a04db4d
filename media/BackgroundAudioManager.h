#pragma once
// BackgroundAudio::BackgroundAudioManager: the story media player's facade to the background-audio service
// that plays a story's chapters (a list of local files or URLs with titles) on by itself. A scene
// component; the last one to come alive is Instance, a Ref that reads absent once that object is gone.
//
// What a caller must know:
// - Every operation forwards to the platform wrapper (BackgroundAudioManagerWrapper::Create, made when the
//   manager comes alive). PlayAudio and StopAudio clear the pause flag, PauseAudio(p) sets it; IsPaused
//   answers that flag only, whatever the service did by itself.
// - The service reports back through the four *Callback methods, one text each (BackgroundAudioMessages
//   gives their forms), and through the wrapper's callbacks; each raises one event on the main thread:
//   AudioStarted(url, index), AudioFinished(url, index), AllAudiosFinished(), AudioError(url, index,
//   error). A message that does not parse raises nothing (its log line still shows it).
// - UpdateCallback is raised every frame for wrappers that need a per-frame step.
// - Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

namespace BackgroundAudio {

class BackgroundAudioManagerWrapper;

class BackgroundAudioManager : public engine::ScriptBehaviour {
public:
    BackgroundAudioManager();
    ~BackgroundAudioManager() override;

    static inline engine::Ref<BackgroundAudioManager> Instance;

    engine::Event<const std::string&, int> AudioStarted;
    engine::Event<const std::string&, int> AudioFinished;
    engine::Event<> AllAudiosFinished;
    engine::Event<const std::string&, int, const std::string&> AudioError;
    engine::Event<> UpdateCallback;

    void PlayAudio(const std::vector<std::string>& urls, const std::vector<std::string>& titles);
    void TrackInfo(const std::string& imageURL, const std::string& title);
    void StopAudio();
    void PauseAudio(bool pause);
    std::string GetPlayingUrl();
    void SetAudioIndex(int index);
    void SeekAudio(int ms);
    int GetCurrentTimeMs();
    int GetDurationTimeMs();
    bool IsPlaying();
    bool IsPaused() const { return _isPaused; }

    // The service's messages.
    void AudioStartedCallback(const std::string& text);
    void AudioFinishedCallback(const std::string& text);
    void AllAudiosFinishedCallback(const std::string& text);
    void AudioErrorCallback(const std::string& text);

    BackgroundAudioManagerWrapper* wrapper() const { return _wrapper.get(); }

    static void ResetForTests() { Instance = {}; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<BackgroundAudioManagerWrapper> _wrapper;
    bool _isPaused = false;
};

}  // namespace BackgroundAudio

inline const engine::ResetRegistration registerBackgroundAudioManagerReset{
    engine::ResetStage::AppManagers, "BackgroundAudioManager", &BackgroundAudio::BackgroundAudioManager::ResetForTests};
