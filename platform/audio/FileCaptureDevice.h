#pragma once
// FileCaptureDevice: a stand-in microphone that "hears" a WAV file, for tests and scripted runs.
//
// - Start reads the file (16-bit PCM, see WavFile), mixes it down to mono and resamples it (linearly)
//   to the asked rate. A missing or unreadable file is Start's error; the file is read again on every
//   Start, so a test may replace it between recordings.
// - Samples arrive as the active clock moves: after t seconds of ActiveClock().MonotonicSeconds() since
//   Start, t × rate samples have been delivered in all (rounded down). On a VirtualClock that makes a
//   recording exact frame by frame. A drain after a long gap delivers at most kMaxDrainSeconds, the
//   newest ones, as a real device's buffer would.
// - Past the end of the file the input either starts the file over (FakeInputEnd::Loop) or is silence
//   (FakeInputEnd::Silence).
// - An empty file path is a device that opens but never delivers a sample (a microphone the system keeps
//   shut), so callers can be tested against a device that gives nothing.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/CaptureDevice.h"

namespace engine {

enum class FakeInputEnd { Loop, Silence };

class FileCaptureDevice final : public CaptureDevice {
public:
    static constexpr const char* kDeviceName = "File Microphone";
    static constexpr double kMaxDrainSeconds = 60.0;

    FileCaptureDevice(std::filesystem::path file, FakeInputEnd atEnd);

    const std::string& name() const override { return name_; }
    Status Start(int frequency) override;
    void Stop() override;
    void Drain(std::vector<float>& out) override;

    // The file's sound at the rate of the last Start (empty before).
    const std::vector<float>& samples() const { return samples_; }

private:
    std::string name_ = kDeviceName;
    std::filesystem::path file_;
    FakeInputEnd atEnd_;
    std::vector<float> samples_;
    int frequency_ = 0;
    double startSeconds_ = 0.0;
    std::int64_t delivered_ = 0;
    bool running_ = false;
};

}  // namespace engine
