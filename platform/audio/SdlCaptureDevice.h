#pragma once
// SdlCaptureDevice: a real input device, opened through SDL's capture API (SDL_OpenAudioDevice with
// iscapture = 1) as mono 32-bit float at the asked rate; SDL converts whatever the hardware gives.
//
// - SDL calls back on its own audio thread. The callback only copies into a mutex-protected ring that
//   holds kBufferSeconds of sound; Drain (main thread) takes it out. If the main thread does not drain
//   in time the oldest samples are overwritten, and the next Drain logs one warning saying how many.
// - No device exists on SDL's dummy driver (tests, headless runs): Available() is false, DeviceNames()
//   empty and Start fails, without initialising SDL audio.
// - Before holding SDL audio open, Start opens AudioDevice: SDL counts subsystem users only for callers
//   that initialise it, and AudioDevice does not initialise audio when it is already up, so it must come
//   first or ending a recording would pull SDL audio from under the mixer.
// - A device unplugged while recording reports IsLost(); Microphone then ends the recording.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/CaptureDevice.h"

namespace engine {

class SdlCaptureDevice final : public CaptureDevice {
public:
    static constexpr double kBufferSeconds = 2.0;

    // deviceName as SDL lists it; empty for the system's default input.
    explicit SdlCaptureDevice(std::string deviceName);
    ~SdlCaptureDevice() override;
    SdlCaptureDevice(const SdlCaptureDevice&) = delete;
    SdlCaptureDevice& operator=(const SdlCaptureDevice&) = delete;

    // False on the dummy driver or when SDL audio does not start.
    static bool Available();
    static std::vector<std::string> DeviceNames();

    const std::string& name() const override { return name_; }
    Status Start(int frequency) override;
    void Stop() override;
    void Drain(std::vector<float>& out) override;
    bool IsLost() const override;

private:
    struct Ring;
    static void Callback(void* userdata, std::uint8_t* stream, int length);

    std::string name_;
    std::unique_ptr<Ring> ring_;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID, 0 when closed
    bool holdsAudio_ = false;   // our SDL_InitSubSystem(SDL_INIT_AUDIO) is outstanding
};

}  // namespace engine
