/*
 * Records input devices into audio clips and answers questions about the newest samples. Start
 * pairs a device with a new clip and hands both to the one Recorder, which moves captured samples
 * across in the Update phase. End and the queries about a recording go through Recorder::Current,
 * which does that copy early if it hasn't happened this frame; later calls in the frame see the
 * same write head. A query can therefore be what ends a recording, when its clip is full or
 * destroyed or its device is lost. Fake() decides which kind of device Start makes.
 */
#include "platform/audio/Microphone.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SdlCaptureDevice.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

// Start copies the file and end mode into the device it makes, so a change here reaches only
// recordings started afterwards.
struct FakeSetting {
    bool inUse = false;
    std::filesystem::path file;
    FakeInputEnd atEnd = FakeInputEnd::Silence;
};

FakeSetting& Fake() {
    static FakeSetting setting;
    return setting;
}

std::string Shown(std::string_view device) { return device.empty() ? std::string("default") : std::string(device); }

// The name a recording is kept under: with the file-fed device, "" and its own name are the same device.
std::string KeyOf(std::string_view device) {
    if (Fake().inUse && device.empty()) return FileCaptureDevice::kDeviceName;
    return std::string(device);
}

// One running capture, owned by the Recorder. head stays below the clip's length between frames: a
// loop wraps it, and a non-looping recording that reaches the end is removed. The clip may be
// destroyed by others at any time, so it is looked up through the Ref and checked at each use.
struct Recording {
    std::string key;
    std::unique_ptr<CaptureDevice> device;
    Ref<AudioClip> clip;
    bool loop = false;
    int head = 0;              // where the next sample goes
    std::int64_t written = 0;  // samples written in all, to tell recorded ones from the clip's initial silence
    int pumpedFrame = 0;       // Time::frameCount() of the last copy into the clip
};

// The frame system behind Microphone: owns the recordings and copies each one's captured samples into
// its clip once per frame.
class Recorder final : public FrameSystem {
public:
    static Recorder& Instance() {
        static Recorder recorder;
        return recorder;
    }

    Recording* Find(std::string_view key) {
        for (auto& r : recordings_)
            if (r->key == key) return r.get();
        return nullptr;
    }

    // The recording under key brought up to this frame; nullptr when there is none (or it just ended).
    Recording* Current(std::string_view key) {
        Recording* recording = Find(key);
        // The frame number is the guard against draining twice in one frame. It is set before Pump
        // runs.
        if (!recording || recording->pumpedFrame == Time::frameCount()) return recording;
        recording->pumpedFrame = Time::frameCount();
        if (Pump(*recording)) return recording;
        Remove(recording->key);
        return nullptr;
    }

    void Add(std::unique_ptr<Recording> recording) {
        // Counts as already copied this frame, so the position stays 0 during the frame of Start
        // and the first samples go in on a later one.
        recording->pumpedFrame = Time::frameCount();
        recordings_.push_back(std::move(recording));
    }

    void Remove(std::string_view key) {
        auto it = std::find_if(recordings_.begin(), recordings_.end(), [&](const auto& r) { return r->key == key; });
        if (it == recordings_.end()) return;
        // Taken out of the list before the erase, so the recording outlives it until Stop has
        // returned. Current passes the recording's own key, and that string lives in this object.
        std::unique_ptr<Recording> gone = std::move(*it);
        recordings_.erase(it);
        gone->device->Stop();
    }

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Update) return;
        // Current may remove a recording, which would upset a loop over recordings_, so the keys
        // are copied out first.
        std::vector<std::string> keys;
        for (const auto& r : recordings_) keys.push_back(r->key);
        for (const std::string& key : keys) Current(key);
    }

    double SecondsUntilDue() const override {
        // Due at once while anything is recording, so samples keep being moved; with no recordings
        // there is nothing to wait for.
        return recordings_.empty() ? std::numeric_limits<double>::infinity() : 0.0;
    }

    void Reset() override {
        auto all = std::move(recordings_);
        recordings_.clear();
        for (auto& r : all) r->device->Stop();
    }

private:
    Recorder() { Runtime::Get().AddSystem(this); }  // Runtime::Get() is made first, so it outlives us
    ~Recorder() override {
        Reset();
        Runtime::Get().RemoveSystem(this);
    }

    // Copies what the device captured since the last call into the clip; false when the recording is over.
    bool Pump(Recording& r) {
        // Drain appends, so last time's samples must go first. The buffer is a member so that its
        // capacity is reused from frame to frame.
        scratch_.clear();
        r.device->Drain(scratch_);
        AudioClip* clip = r.clip.Get();
        if (!clip) {
            Debug::LogFormat("Microphone: the clip of '{}' was destroyed; its recording ends", Shown(r.key));
            return false;
        }
        if (r.device->IsLost()) {
            Debug::LogWarningFormat("Microphone: '{}' went away; its recording ends", Shown(r.key));
            return false;
        }
        const std::size_t length = static_cast<std::size_t>(clip->samples());
        std::span<const float> data = scratch_;
        if (r.loop) {
            if (data.size() > length) {  // more than a whole clip since the last frame: only the newest fit
                // With a clip of 100, head at 30 and 250 samples, 150 are skipped and head moves
                // to 80. The last 100 then fill the clip from there, wrapping, and head ends at 80
                // again. written still counts all 250.
                const std::size_t skipped = data.size() - length;
                r.head = static_cast<int>((r.head + skipped) % length);
                r.written += static_cast<std::int64_t>(skipped);
                data = data.last(length);
            }
            clip->SetData(data, r.head);
            r.head = static_cast<int>((r.head + data.size()) % length);
            r.written += static_cast<std::int64_t>(data.size());
            return true;
        }
        // Only what fits is taken: with a clip of 100 and head at 90, 25 samples are cut to 10,
        // head becomes 100 and the recording ends. The subtraction can't go below zero because
        // head is under the length here.
        data = data.first(std::min(data.size(), length - static_cast<std::size_t>(r.head)));
        clip->SetData(data, r.head);
        r.head += static_cast<int>(data.size());
        r.written += static_cast<std::int64_t>(data.size());
        return static_cast<std::size_t>(r.head) < length;  // a full clip ends a non-looping recording
    }

    std::vector<std::unique_ptr<Recording>> recordings_;
    std::vector<float> scratch_;
};

// The recorded samples just before the write head, count of them at most.
std::vector<float> Latest(const Recording& r, int count) {
    std::vector<float> out(static_cast<std::size_t>(std::max(count, 0)), 0.0f);
    // Finds the same recording again by its key. Callers have just gone through Current, so
    // nothing is copied a second time and r stays valid.
    Microphone::GetLatest(r.key, out);
    return out;
}

}  // namespace

std::vector<std::string> Microphone::devices() {
    if (Fake().inUse) return {FileCaptureDevice::kDeviceName};
    return SdlCaptureDevice::DeviceNames();
}

AudioClip* Microphone::Start(std::string_view deviceName, bool loop, int lengthSec, int frequency) {
    // A length of zero or less becomes one second, so the clip always has room for samples.
    const int length = std::clamp(lengthSec, 1, kMaxLengthSeconds);
    if (length != lengthSec) Debug::LogWarningFormat("Microphone: a length of {} s held to {} s", lengthSec, length);
    const int rate = std::clamp(frequency, kMinFrequency, kMaxFrequency);
    if (rate != frequency) Debug::LogWarningFormat("Microphone: a rate of {} Hz held to {} Hz", frequency, rate);

    std::unique_ptr<CaptureDevice> device;
    if (Fake().inUse) {
        if (!deviceName.empty() && deviceName != FileCaptureDevice::kDeviceName) {
            Debug::LogWarningFormat("Microphone: no device '{}' (only the file-fed '{}')", deviceName,
                                    FileCaptureDevice::kDeviceName);
            return nullptr;
        }
        device = std::make_unique<FileCaptureDevice>(Fake().file, Fake().atEnd);
    } else {
        // An empty name means the default device and skips the check against the list.
        if (!deviceName.empty()) {
            const auto names = SdlCaptureDevice::DeviceNames();
            if (std::find(names.begin(), names.end(), deviceName) == names.end()) {
                Debug::LogWarningFormat("Microphone: no input device '{}'", deviceName);
                return nullptr;
            }
        }
        device = std::make_unique<SdlCaptureDevice>(std::string(deviceName));
    }

    Recorder& recorder = Recorder::Instance();
    const std::string key = KeyOf(deviceName);
    // The old device is stopped before the new one opens. A name refused above leaves a running
    // recording alone, but if a later step fails the old recording is already gone.
    recorder.Remove(key);  // a second Start on a device starts over

    AudioClip* clip = AudioClip::Create("Microphone", length * rate, 1, rate);
    if (!clip) return nullptr;  // Create said why
    // The device is started before the recording is added, so the Recorder never holds one that
    // failed to open. On failure nobody else has the clip yet, so it is released here.
    if (Status started = device->Start(rate); !started) {
        Debug::LogWarningFormat("Microphone: can't record from '{}': {}", Shown(deviceName), started.error());
        Assets::Release(clip);
        return nullptr;
    }
    auto recording = std::make_unique<Recording>();
    recording->key = key;
    recording->device = std::move(device);
    recording->clip = clip;
    recording->loop = loop;
    recorder.Add(std::move(recording));
    return clip;
}

void Microphone::End(std::string_view deviceName) {
    Recorder& recorder = Recorder::Instance();
    const std::string key = KeyOf(deviceName);
    recorder.Current(key);  // what arrived this frame still goes in
    // Current may have removed the recording already, for instance because this frame's samples
    // filled the clip; Remove then finds nothing and does nothing.
    recorder.Remove(key);
}

bool Microphone::IsRecording(std::string_view deviceName) {
    return Recorder::Instance().Current(KeyOf(deviceName)) != nullptr;
}

int Microphone::GetPosition(std::string_view deviceName) {
    const Recording* r = Recorder::Instance().Current(KeyOf(deviceName));
    // 0 is also the position of a recording that has just started or wrapped, so use IsRecording
    // to tell those from no recording.
    return r ? r->head : 0;
}

bool Microphone::GetDeviceCaps(std::string_view deviceName, int& minFreq, int& maxFreq) {
    minFreq = 0;
    maxFreq = 0;
    // Both frequencies stay 0 on every path; the result tells only whether the device is there.
    if (Fake().inUse) return deviceName.empty() || deviceName == FileCaptureDevice::kDeviceName;
    if (deviceName.empty()) return SdlCaptureDevice::Available();
    const auto names = SdlCaptureDevice::DeviceNames();
    return std::find(names.begin(), names.end(), deviceName) != names.end();
}

bool Microphone::GetLatest(std::string_view deviceName, std::span<float> out) {
    // Cleared before anything can fail, so the caller never reads old values, and a short
    // recording has silence in front.
    std::fill(out.begin(), out.end(), 0.0f);
    const Recording* r = Recorder::Instance().Current(KeyOf(deviceName));
    if (!r) return false;
    const AudioClip* clip = r->clip.Get();
    if (!clip) return false;
    const std::int64_t length = clip->samples();
    // Limited by written as well, so that early in a recording the untouched part of the clip
    // isn't taken for sound.
    const std::int64_t count = std::min({static_cast<std::int64_t>(out.size()), length, r->written});
    // A recording with nothing captured yet is still a success; out is all silence.
    if (count == 0) return true;
    // With length 100, head 10 and count 30, head - count is -20, whose remainder is also -20 in
    // C++; adding the length gives 80. The read then covers 80 to 99 and 0 to 9, so it relies on
    // GetData wrapping.
    const auto start = static_cast<int>(((r->head - count) % length + length) % length);
    return clip->GetData(out.last(static_cast<std::size_t>(count)), start);
}

float Microphone::GetRms(std::string_view deviceName, int sampleCount) {
    const Recording* r = Recorder::Instance().Current(KeyOf(deviceName));
    // Current doesn't look at the clip again once this frame's copy is done, so a clip destroyed
    // later in the frame has to be caught here.
    if (!r || !r->clip) return 0.0f;
    // A count of zero or less measures one sample. When fewer samples than asked for have been
    // recorded, the silence in front lowers the result: half silence scales it by about 0.71.
    return AudioSpectrum::Rms(Latest(*r, std::clamp(sampleCount, 1, r->clip->samples())));
}

float Microphone::GetPeak(std::string_view deviceName, int sampleCount) {
    const Recording* r = Recorder::Instance().Current(KeyOf(deviceName));
    if (!r || !r->clip) return 0.0f;
    // Silence in front doesn't change a peak, so a short recording reads the same here, unlike in
    // GetRms.
    return AudioSpectrum::Peak(Latest(*r, std::clamp(sampleCount, 1, r->clip->samples())));
}

bool Microphone::GetSpectrumData(std::string_view deviceName, std::span<float> spectrum, FftWindow window) {
    // Two samples per bin, the number AudioSpectrum transforms.
    std::vector<float> samples(spectrum.size() * 2, 0.0f);
    const bool recording = GetLatest(deviceName, samples);
    // Runs even without a recording, so a bad bin count is always reported.
    if (!AudioSpectrum::GetSpectrumData(samples, spectrum, window)) return false;
    if (!recording) std::fill(spectrum.begin(), spectrum.end(), 0.0f);
    return recording;
}

void Microphone::UseFakeDevice(std::filesystem::path wavFile, FakeInputEnd atEnd) {
    // Recordings already running keep their own device; neither this nor UseRealDevices ends them.
    Fake() = FakeSetting{true, std::move(wavFile), atEnd};
}

void Microphone::UseRealDevices() { Fake() = FakeSetting{}; }

bool Microphone::FakeDeviceInUse() { return Fake().inUse; }

}  // namespace engine
