#pragma once
// CaptureDevice: where Microphone gets its samples from. Two kinds: SdlCaptureDevice (a real input
// device through SDL) and FileCaptureDevice (a WAV file played in as if spoken into a microphone, for
// tests and scripted runs).
//
// - A device delivers mono float samples in [-1, 1] at the rate it was started with.
// - Start, Stop and Drain are called on the main thread only. A device that captures on another thread
//   (SDL's audio callback) keeps what it captured in its own lock-protected buffer until Drain; nothing
//   engine-side is touched off the main thread.
// - Drain appends every sample delivered since the last Drain (or since Start) to `out`, oldest first.
//   After Stop it appends nothing.
#include <string>
#include <vector>

#include "platform/store/Result.h"

namespace engine {

class CaptureDevice {
public:
    virtual ~CaptureDevice() = default;

    // The name Microphone::devices() lists it under.
    virtual const std::string& name() const = 0;

    virtual Status Start(int frequency) = 0;
    virtual void Stop() = 0;
    virtual void Drain(std::vector<float>& out) = 0;
    // The device went away while capturing (unplugged); nothing more will come.
    virtual bool IsLost() const { return false; }
};

}  // namespace engine
