#include "platform/audio/SdlCaptureDevice.h"

#include <algorithm>
#include <mutex>

#include <SDL.h>
#include <fmt/format.h>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Debug.h"

namespace engine {

namespace {

bool IsDummy(const char* driver) { return driver && SDL_strcasecmp(driver, "dummy") == 0; }

// The driver SDL audio runs on, or would start on: an audio system already up decides; otherwise the
// hint (which falls back to the SDL_AUDIODRIVER environment variable).
bool OnDummyDriver() {
    if (SDL_WasInit(SDL_INIT_AUDIO)) return IsDummy(SDL_GetCurrentAudioDriver());
    return IsDummy(SDL_GetHint(SDL_HINT_AUDIODRIVER));
}

// Callback buffers of about 20 ms: short enough that levels follow speech, long enough not to starve.
Uint16 CallbackFrames(int frequency) {
    int frames = 256;
    while (frames < 4096 && frames < frequency / 50) frames *= 2;
    return static_cast<Uint16>(frames);
}

}  // namespace

// Written by SDL's audio thread, read by the main thread; every field is under the mutex.
struct SdlCaptureDevice::Ring {
    std::mutex mutex;
    std::vector<float> samples;  // fixed capacity
    std::size_t start = 0;       // oldest sample
    std::size_t size = 0;
    std::uint64_t overwritten = 0;  // since the last Drain
};

SdlCaptureDevice::SdlCaptureDevice(std::string deviceName) : name_(std::move(deviceName)) {}

SdlCaptureDevice::~SdlCaptureDevice() { Stop(); }

bool SdlCaptureDevice::Available() {
    if (OnDummyDriver()) return false;
    if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const bool dummy = IsDummy(SDL_GetCurrentAudioDriver());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return !dummy;
}

std::vector<std::string> SdlCaptureDevice::DeviceNames() {
    std::vector<std::string> names;
    if (OnDummyDriver()) return names;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarningFormat("SdlCaptureDevice: SDL audio does not start ({}); no input devices", SDL_GetError());
        return names;
    }
    if (!IsDummy(SDL_GetCurrentAudioDriver())) {
        const int count = SDL_GetNumAudioDevices(1);
        for (int i = 0; i < count; ++i)
            if (const char* name = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(name);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return names;
}

Status SdlCaptureDevice::Start(int frequency) {
    Stop();
    if (OnDummyDriver()) return Error("no input device on the dummy audio driver");
    AudioDevice::Instance().Open();  // see the header: the mixer must own SDL audio before we hold it
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error(fmt::format("SDL audio: {}", SDL_GetError()));
    holdsAudio_ = true;
    if (IsDummy(SDL_GetCurrentAudioDriver())) {
        Stop();
        return Error("no input device on the dummy audio driver");
    }

    ring_ = std::make_unique<Ring>();
    ring_->samples.resize(static_cast<std::size_t>(std::max(4096.0, frequency * kBufferSeconds)));

    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = CallbackFrames(frequency);
    want.callback = &SdlCaptureDevice::Callback;
    want.userdata = ring_.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts the hardware's format to exactly this one.
    device_ = SDL_OpenAudioDevice(name_.empty() ? nullptr : name_.c_str(), 1, &want, &have, 0);
    if (device_ == 0) {
        std::string error = SDL_GetError();
        Stop();
        return Error(fmt::format("can't open input device '{}': {}", name_.empty() ? "default" : name_, error));
    }
    SDL_PauseAudioDevice(device_, 0);
    return Ok();
}

void SdlCaptureDevice::Stop() {
    // Closing waits for a callback in progress, so the ring may go after it.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    ring_.reset();
    if (holdsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    holdsAudio_ = false;
}

void SdlCaptureDevice::Callback(void* userdata, std::uint8_t* stream, int length) {
    auto& ring = *static_cast<Ring*>(userdata);
    const auto* samples = reinterpret_cast<const float*>(stream);
    const std::size_t count = static_cast<std::size_t>(std::max(length, 0)) / sizeof(float);
    std::lock_guard lock(ring.mutex);
    const std::size_t capacity = ring.samples.size();
    for (std::size_t i = 0; i < count; ++i) {
        ring.samples[(ring.start + ring.size) % capacity] = samples[i];
        if (ring.size < capacity) {
            ++ring.size;
        } else {
            ring.start = (ring.start + 1) % capacity;  // full: the oldest sample goes
            ++ring.overwritten;
        }
    }
}

void SdlCaptureDevice::Drain(std::vector<float>& out) {
    if (!ring_) return;
    std::uint64_t overwritten = 0;
    {
        std::lock_guard lock(ring_->mutex);
        const std::size_t capacity = ring_->samples.size();
        out.reserve(out.size() + ring_->size);
        for (std::size_t i = 0; i < ring_->size; ++i) out.push_back(ring_->samples[(ring_->start + i) % capacity]);
        ring_->start = 0;
        ring_->size = 0;
        overwritten = ring_->overwritten;
        ring_->overwritten = 0;
    }
    if (overwritten > 0)
        Debug::LogWarningFormat("SdlCaptureDevice: '{}' lost {} samples the main thread did not collect in time",
                                name_.empty() ? "default" : name_, overwritten);
}

bool SdlCaptureDevice::IsLost() const { return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED; }

}  // namespace engine
