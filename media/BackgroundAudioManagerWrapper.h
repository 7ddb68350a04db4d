#pragma once
// BackgroundAudioManagerWrapper: the platform side of BackgroundAudio::BackgroundAudioManager, a plain class
// (no scene object). Every operation does nothing and every query answers its "none" value (empty text, 0,
// false) unless a platform wrapper overrides it; GetDurationTimeMsFromUrl reads the clip lengths file for
// every platform.
//
// - SetData hands over the manager's audio source (may be absent) and the four callbacks; a wrapper calls
//   them on the main thread only.
// - GetDurationTimeMsFromUrl(url): the first "AudioClipInfosData.json" entry whose Url is url, its
//   Duration truncated to whole seconds, times 1000; no entry, or a length that is not finite, gives 0. A
//   file that cannot be read or parsed logs "The file could not be read: <path>" and the reason as two
//   lines and gives 0.
// - Create(manager) makes the wrapper for this machine and runs its Setup: the desktop wrapper over the
//   streamed-audio player, or what SetFactoryForTests installed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioSource;
}

namespace BackgroundAudio {

class BackgroundAudioManager;

struct WrapperCallbacks {
    std::function<void(const std::string& url, int index)> started;
    std::function<void(const std::string& url, int index)> finished;
    std::function<void()> allFinished;
    std::function<void(const std::string& url, int index, const std::string& error)> error;
};

class BackgroundAudioManagerWrapper {
public:
    virtual ~BackgroundAudioManagerWrapper() = default;

    virtual void Setup() {}
    virtual void SetData(engine::Ref<engine::AudioSource> source, WrapperCallbacks callbacks) {
        (void)source;
        (void)callbacks;
    }
    virtual void PlayAudio(const std::vector<std::string>& urls, const std::vector<std::string>& titles) {
        (void)urls;
        (void)titles;
    }
    virtual void TrackInfo(const std::string& imageURL, const std::string& title) {
        (void)imageURL;
        (void)title;
    }
    virtual void StopAudio() {}
    virtual void PauseAudio(bool pause) { (void)pause; }
    virtual std::string GetPlayingUrl() { return {}; }
    virtual void SetAudioIndex(int index) { (void)index; }
    virtual void SeekAudio(int ms) { (void)ms; }
    virtual int GetCurrentTimeMs() { return 0; }
    virtual int GetDurationTimeMs() { return 0; }
    virtual int GetDurationTimeMsFromUrl(const std::string& url);
    virtual bool IsPlaying() { return false; }

    using Factory = std::function<std::unique_ptr<BackgroundAudioManagerWrapper>(BackgroundAudioManager&)>;
    static std::unique_ptr<BackgroundAudioManagerWrapper> Create(BackgroundAudioManager& manager);
    static void SetFactoryForTests(Factory factory) { factory_ = std::move(factory); }
    static void ResetForTests() { factory_ = nullptr; }

private:
    static inline Factory factory_;
};

}  // namespace BackgroundAudio

inline const engine::ResetRegistration registerBackgroundAudioManagerWrapperReset{
    engine::ResetStage::AppManagers, "BackgroundAudioManagerWrapper",
    &BackgroundAudio::BackgroundAudioManagerWrapper::ResetForTests};
