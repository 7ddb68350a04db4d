#pragma once
// QXBackgroundAudio: the bridge between the audio-book screens and the background-audio service that plays
// an audio book's episode list by itself, on into the next episode, while the app is in the background.
// All calls are static; the bridge lives as a component on a scene object named "QXBackgroundAudio".
//
// What a caller must know:
// - Initialize creates the bridge object (in the current scene, not kept across scene loads) and its
//   service, once: a second Initialize while a bridge is alive does nothing. Destroy ends playback and
//   removes the object; with no bridge it fails (an error Status) and changes nothing.
// - The service here is BackgroundAudioService (over engine::StreamedAudioPlayer). With the service
//   switched off (SetServiceAvailable(false): test runs and machines without audio output) every command
//   does nothing and each query answers its "none" value: GetDuration, GetCurrentPosition and
//   CurrentEpisodeIndex -1; IsPlaying, isPause and EpisodesCompleted false. Initialize still creates the
//   object. GetVolume is -1 and IsDesktop false in every case; SetAudioList never has an effect.
// - Positions and durations are milliseconds within the current episode. GetDuration is what the service
//   reported when the episode became ready (SetReportedDuration), -1 before any report.
// - The service calls back through the proxy methods below (onComplete, GetCurrentIndexAction, ...), each
//   raising one static event synchronously; the service raises them on the main thread. At an episode's
//   end the service raises exactly one of onComplete (the app has focus) or GetCurrentIndexAction(next)
//   (it has not; next equals the episode count after the last one).
// - Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Result.h"

class BackgroundAudioService;

class QXBackgroundAudio : public engine::ScriptBehaviour {
public:
    QXBackgroundAudio();
    ~QXBackgroundAudio() override;

    static constexpr const char* kObjectName = "QXBackgroundAudio";

    static inline engine::Ref<QXBackgroundAudio> sharedInstance;

    // ---- events (raising one without subscribers does nothing) ----
    static inline engine::Event<const std::string&> OnErrorThrown;
    static inline engine::Event<int> OnBufferUpdated;
    static inline engine::Event<int, bool> onIndexChangeAction;
    static inline engine::Event<int> OnSeekComplete;  // always -1
    static inline engine::Event<> OnComplete;
    static inline engine::Event<> OnPlayerReady;
    static inline engine::Event<bool> OnUpdatedPauseState;  // true = paused
    static inline engine::Event<int> OnUpdatedEpisodeIndex;
    static inline engine::Event<bool> OnUpdatedEpisodeCompletion;

    // ---- commands ----
    static void Initialize();
    static engine::Status Destroy();
    // pathList and nameList are JSON arrays of strings (one local path or URL, one title per episode).
    static void Play(bool isLocal, const std::string& path, const std::string& title, const std::string& imageUrl,
                     const std::string& imageName, const std::string& pathList, const std::string& nameList, int count,
                     int current);
    static void SetAudioList(const std::string&, int, int, const std::string&, const std::string&, const std::string&) {
    }
    static void Pause();
    static void Resume();
    static void SetVolume(float volume);
    static void ResumeAudioEpisode(int current, const std::string& pathList);
    static void Reset();
    static void deleteNotificationChannel() {}
    static void DeleteMediaPlayer();
    static void SeekTo(int milliSeconds);
    static void SeekToLong(std::int64_t milliSeconds);

    // ---- queries ----
    static std::int32_t GetDuration();
    static bool EpisodesCompleted();
    static int CurrentEpisodeIndex();
    static int GetCurrentPosition();
    static bool IsPlaying();
    static bool isPause();
    static float GetVolume() { return -1.0f; }
    static bool IsDesktop() { return false; }

    // Written when the service has opened an episode; -1 clears it.
    static void SetReportedDuration(std::int32_t milliseconds) { durationMs_ = milliseconds; }

    // ---- the service's callbacks (the proxy) ----
    static void onErrorThrown(int error1, int error2);
    static void onBufferingUpdate(int value) { OnBufferUpdated.Invoke(value); }
    static void onSeekComplete() { OnSeekComplete.Invoke(-1); }
    static void onComplete() { OnComplete.Invoke(); }
    static void onPlayerReady() { OnPlayerReady.Invoke(); }
    static void updatePlayState(bool isPaused) { OnUpdatedPauseState.Invoke(isPaused); }
    static void GetCurrentIndexAction(int index) { onIndexChangeAction.Invoke(index, true); }
    static void updateAudioIndex(int index) { OnUpdatedEpisodeIndex.Invoke(index); }
    static void updateEpisodesCompleted(bool value) { OnUpdatedEpisodeCompletion.Invoke(value); }

    // Whether a service plays at all (true by default); false gives the "none" answers above.
    static void SetServiceAvailable(bool available) { serviceAvailable_ = available; }
    static bool ServiceAvailable() { return serviceAvailable_; }

    // The live service, or nullptr (no bridge, or the service switched off).
    static BackgroundAudioService* Service();

    // Events cleared, no bridge, duration none, service available (tests).
    static void ResetForTests();

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<BackgroundAudioService> service_;

    static inline std::int32_t durationMs_ = -1;
    static inline bool serviceAvailable_ = true;
};

inline const engine::ResetRegistration registerQXBackgroundAudioReset{
    engine::ResetStage::AppManagers, "QXBackgroundAudio", &QXBackgroundAudio::ResetForTests};
