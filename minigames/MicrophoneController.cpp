/*
 * Runs one capture at a time through three stages: waiting for the first sample, a short pause,
 * then a loudness check in each Update. The stage is held in startRoutine_, isWorking_ and
 * canCheck_, which StartMicrophone, WaitForFirstSample and StopMicrophone move together. Both the
 * timeout and StopMicrophone end the device through EndCapture, but only StopMicrophone replaces
 * the last recorded clip.
 */
#include "minigames/MicrophoneController.h"

#include <numeric>
#include <span>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSpectrum.h"
#include "platform/audio/Microphone.h"
#include "platform/engine/Debug.h"
#include "platform/engine/RefField.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Time.h"

namespace {

constexpr const char* kDefaultDevice = "";

}  // namespace

MicrophoneController::MicrophoneController() {
    // The static makes the registration happen once, on the first construction. The name is the
    // same string that Invoke and CancelInvoke use, so they must change together.
    static const bool registered =
        engine::MethodRegistry::Register<MicrophoneController>("StartChecking", &MicrophoneController::StartChecking);
    (void)registered;
}

void MicrophoneController::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<MicrophoneController>::Fields(visitor);
    visitor.Field("mySource", mySource);
    visitor.Field("minimumLevel", minimumLevel);
}

int MicrophoneController::CurrentMicIndex() { return engine::Microphone::GetPosition(kDefaultDevice); }

void MicrophoneController::StartMicrophone() {
    if (!mySource.Get()) mySource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    hasStartedSpeaking_ = false;
    isSpeaking_ = false;
    canCheck_ = false;
    silentTime_ = 0.0f;
    // A wait left from an earlier start is stopped, so two routines never wait on the device
    // together and the timeout begins anew.
    if (startRoutine_) {
        StopCoroutine(startRoutine_);
        startRoutine_.reset();
    }

    engine::AudioClip* clip = engine::Microphone::Start(kDefaultDevice, true, kClipSeconds, kFrequency);
    captureClip_ = engine::Ref<engine::AudioClip>(clip);
    if (!clip) {
        engine::Debug::LogWarning("MicrophoneController: no microphone to record from");
        isWorking_ = false;
        return;
    }
    if (engine::AudioSource* source = mySource.Get()) {
        source->SetClip(clip);
        source->SetLoop(true);
    }
    startRoutine_ = StartCoroutine(WaitForFirstSample());
}

engine::Routine MicrophoneController::WaitForFirstSample() {
    const double startedAt = engine::Time::realtimeSinceStartup();
    while (CurrentMicIndex() < 1) {
        if (engine::Time::realtimeSinceStartup() - startedAt >= kStartTimeoutSeconds) {
            engine::Debug::LogWarningFormat("MicrophoneController: the microphone gave no sound within {} s",
                                            kStartTimeoutSeconds);
            // The routine drops its own handle before it ends, which turns IsStarting false and
            // leaves StopMicrophone no finished routine to stop.
            startRoutine_.reset();
            EndCapture();
            isWorking_ = false;
            co_return;
        }
        co_await engine::NextFrame{};
    }
    startRoutine_.reset();
    if (engine::AudioSource* source = mySource.Get()) source->Play();
    averageVolume_ = 0.0f;
    isWorking_ = true;
    // A call still pending from an earlier start is dropped, so only the new one stays queued.
    CancelInvoke("StartChecking");
    Invoke("StartChecking", kCheckDelaySeconds);
}

void MicrophoneController::StartChecking() { canCheck_ = true; }

void MicrophoneController::StopMicrophone() {
    isWorking_ = false;
    if (startRoutine_) {
        StopCoroutine(startRoutine_);
        startRoutine_.reset();
    }
    CancelInvoke("StartChecking");
    canCheck_ = false;
    EndCapture();
    averageVolume_ = 0.0f;
    engine::AudioSource* source = mySource.Get();
    // The clip set on the source is preferred; the captured one serves when there is no source or
    // it holds no clip.
    lastRecordedClip_ = source && source->clip() ? engine::Ref<engine::AudioClip>(source->clip()) : captureClip_;
}

void MicrophoneController::EndCapture() {
    engine::Microphone::End(kDefaultDevice);
    if (engine::AudioSource* source = mySource.Get()) source->Stop();
}

void MicrophoneController::Update() {
    if (!isWorking_ || !canCheck_) return;
    engine::Microphone::GetSpectrumData(kDefaultDevice, clipSampleData_, engine::FftWindow::Rectangular);
    const float sum = std::accumulate(clipSampleData_.begin(), clipSampleData_.end(), 0.0f);
    // A spectrum sum of 0.3072 has a mean of 0.0003 and gives a level of 3, speech at the default
    // minimum of 2; a sum of 0.1024 gives 1 and counts as silence.
    averageVolume_ = sum / static_cast<float>(kSpectrumBins) * 10000.0f;
    if (averageVolume_ > minimumLevel) {
        isSpeaking_ = true;
        hasStartedSpeaking_ = true;
        silentTime_ = 0.0f;
        return;
    }
    isSpeaking_ = false;
    if (!hasStartedSpeaking_) return;
    silentTime_ += engine::Time::deltaTime();
    // With frames of 0.25 s, four silent ones reach exactly 1 s and raise nothing; the fifth does.
    // The index is stored before the event, so subscribers can already read it.
    if (silentTime_ > kSilenceSeconds) {
        beforeStoppingMicIndex_ = CurrentMicIndex();
        OnStoppedSpeaking.Invoke();
    }
}

void MicrophoneController::OnDestroy() {
    ZQD::Singleton<MicrophoneController>::OnDestroy();
    CancelInvoke();
    OnStoppedSpeaking.Clear();
}
