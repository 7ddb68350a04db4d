#pragma once
// MicrophoneController: the one component of a word-fun book that listens to the microphone. It captures
// the default input into a 10 s looping clip at 44,100 Hz, turns what was heard last into one loudness
// figure per frame (AverageVolume: the mean of a 1024-bin spectrum × 10,000) and tells when a child who
// has started speaking has fallen silent. A scene singleton (ZQD::Singleton).
//
// - StartMicrophone clears the speech state and starts capturing, then waits, as a routine that lets
//   the frames run, for the first captured sample. Once it comes the capture plays through mySource (the
//   source on the same object when unset), IsWorking turns true and analysis starts 0.1 s later. A
//   device that cannot start, or gives no sample within kStartTimeoutSeconds, is given up with one
//   warning: IsWorking stays false and the capture is ended, so a waiting caller sees no recording.
// - Each frame while working and checking: a level above minimumLevel (strictly) is speech and clears
//   the silence; otherwise, once speech has started, the frame's duration adds to the silence, and past
//   1 s every further silent frame stores CurrentMicIndex in BeforeStoppingMicIndex and raises
//   OnStoppedSpeaking (no latch) until StopMicrophone. Silence before any speech raises nothing.
// - StopMicrophone ends the capture, stops the source, sets AverageVolume to 0 and keeps the capture
//   clip as LastRecordedClip for the recording panel to cut the word out of.
// - Destroying the component cancels its delayed calls and drops every OnStoppedSpeaking subscriber.
// Main thread only.
#include <array>
#include <memory>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class Coroutine;
}  // namespace engine

class MicrophoneController : public ZQD::Singleton<MicrophoneController> {
public:
    static constexpr int kClipSeconds = 10;
    static constexpr int kFrequency = 44100;
    static constexpr int kSpectrumBins = 1024;
    static constexpr float kCheckDelaySeconds = 0.1f;
    static constexpr float kSilenceSeconds = 1.0f;
    static constexpr double kStartTimeoutSeconds = 2.0;

    MicrophoneController();

    engine::Event<> OnStoppedSpeaking;
    engine::Ref<engine::AudioSource> mySource;
    float minimumLevel = 2.0f;

    void StartMicrophone();
    void StartChecking();
    void StopMicrophone();

    static int CurrentMicIndex();
    engine::AudioClip* LastRecordedClip() const { return lastRecordedClip_.Get(); }
    // Waiting for the first sample after StartMicrophone.
    bool IsStarting() const { return startRoutine_ != nullptr; }
    bool IsWorking() const { return isWorking_; }
    void SetIsWorking(bool working) { isWorking_ = working; }
    bool IsSpeaking() const { return isSpeaking_; }
    bool HasStartedSpeaking() const { return hasStartedSpeaking_; }
    float AverageVolume() const { return averageVolume_; }
    void SetAverageVolume(float volume) { averageVolume_ = volume; }
    int BeforeStoppingMicIndex() const { return beforeStoppingMicIndex_; }
    void SetBeforeStoppingMicIndex(int index) { beforeStoppingMicIndex_ = index; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForFirstSample();
    void EndCapture();

    std::array<float, kSpectrumBins> clipSampleData_{};
    engine::Ref<engine::AudioClip> captureClip_;
    engine::Ref<engine::AudioClip> lastRecordedClip_;
    std::shared_ptr<engine::Coroutine> startRoutine_;
    bool canCheck_ = false;
    bool isSpeaking_ = false;
    bool hasStartedSpeaking_ = false;
    bool isWorking_ = false;
    float silentTime_ = 0.0f;
    float averageVolume_ = 0.0f;
    int beforeStoppingMicIndex_ = 0;
};
