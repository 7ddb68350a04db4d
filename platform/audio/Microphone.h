#pragma once
// Microphone: recording from an input device into a clip, in the shape scene code knows.
//
//     AudioClip* clip = Microphone::Start("", true, 10, 16000);   // "" is the default device
//     ... each frame: Microphone::GetPosition("") is where the next sample will land ...
//     Microphone::End("");
//
// - Start makes a mono clip of lengthSec × frequency samples (owned by Assets, named "Microphone") and
//   records into it from sample 0. A looping recording wraps around the clip as a ring for as long as it
//   runs; a non-looping one stops by itself when the clip is full. Starting a device that is already
//   recording ends that recording first (its clip keeps what it holds). lengthSec is held to
//   [1, kMaxLengthSeconds] and frequency to [kMinFrequency, kMaxFrequency], each with a warning. An unknown
//   device, no device at all (SDL's dummy driver), or a device that fails to open logs one warning and
//   returns nullptr.
// - Samples reach the clip on the main thread: the capture device buffers them (SDL's audio thread
//   touches nothing else) and they are copied in once per frame, by the first of these calls in the
//   frame or by the microphone's frame system in the Update phase. Within one frame every call sees
//   the same samples. While anything records the frame system is due every frame; otherwise it is idle.
// - GetPosition is the write head, in [0, clip samples); 0 when the device is not recording. End stops
//   the recording and leaves the clip as it is. Destroying the clip ends its recording.
// - GetLatest / GetRms / GetPeak / GetSpectrumData read the samples just before the write head (what
//   was heard last); samples not recorded yet count as silence. Not recording: silence and false/0.
// - GetDeviceCaps: SDL resamples to any rate, and so does the file-fed device, so both report 0 and 0
//   ("any frequency"). It returns false for a device that does not exist.
// - The file-fed device: UseFakeDevice(wav) replaces every real device with FileCaptureDevice (listed as
//   FileCaptureDevice::kDeviceName, also reached as ""), for tests and scripted runs; UseRealDevices()
//   goes back; an empty path stands for a device that opens but never delivers a sample. The choice outlives Runtime::Reset; recordings do not (Reset ends them all).
// Main thread only.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSpectrum.h"
#include "platform/audio/FileCaptureDevice.h"

namespace engine {

class AudioClip;

class Microphone {
public:
    static constexpr int kMaxLengthSeconds = 3600;
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 192000;

    static std::vector<std::string> devices();

    static AudioClip* Start(std::string_view deviceName, bool loop, int lengthSec, int frequency);
    static void End(std::string_view deviceName);
    static bool IsRecording(std::string_view deviceName);
    static int GetPosition(std::string_view deviceName);
    static bool GetDeviceCaps(std::string_view deviceName, int& minFreq, int& maxFreq);

    // The last out.size() samples before the write head, oldest first (at most the clip's length; the
    // rest of out is silence).
    static bool GetLatest(std::string_view deviceName, std::span<float> out);
    // Over the last sampleCount samples (held to [1, clip samples]).
    static float GetRms(std::string_view deviceName, int sampleCount);
    static float GetPeak(std::string_view deviceName, int sampleCount);
    // See AudioSpectrum::GetSpectrumData; reads the last 2 × spectrum.size() samples.
    static bool GetSpectrumData(std::string_view deviceName, std::span<float> spectrum, FftWindow window);

    static void UseFakeDevice(std::filesystem::path wavFile, FakeInputEnd atEnd = FakeInputEnd::Silence);
    static void UseRealDevices();
    static bool FakeDeviceInUse();
};

}  // namespace engine
