/*
 * Plays a sound file out as captured input, paced by the active clock. Start does the heavy work,
 * leaving the whole file in samples_ as mono at the asked rate; Drain then only works out how many
 * samples are due since Start and appends those not yet delivered. delivered_ is a position in the
 * endless input, not in the file, so it keeps growing past the file's end.
 */
#include "platform/audio/FileCaptureDevice.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Clock.h"

namespace engine {

namespace {

// Interleaved frames averaged to one channel.
std::vector<float> MixDown(std::span<const float> data, int channels) {
    // The division drops an incomplete last frame.
    const std::size_t frames = data.size() / static_cast<std::size_t>(channels);
    std::vector<float> mono(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) sum += data[f * channels + c];
        mono[f] = sum / static_cast<float>(channels);
    }
    return mono;
}

// Linear interpolation is plenty for a stand-in microphone; at equal rates the samples pass unchanged.
std::vector<float> Resample(std::vector<float> mono, int from, int to) {
    if (from == to || mono.empty()) return mono;
    // The length is scaled by the rates: 3 samples at 24000 Hz become 6 at 48000 Hz. At least one
    // is kept, so a very short sound never turns into an empty one, which Drain treats as a device
    // that gives nothing.
    const auto frames = static_cast<std::size_t>(std::llround(double(mono.size()) * to / from));
    std::vector<float> out(std::max<std::size_t>(frames, 1));
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Going from 24000 to 48000 Hz, output 3 sits at 1.5, halfway between inputs 1 and 2. Past
        // the last input both neighbours are clamped to it, so its value is held.
        const double at = double(i) * from / to;
        const std::size_t left = std::min(static_cast<std::size_t>(at), mono.size() - 1);
        const std::size_t right = std::min(left + 1, mono.size() - 1);
        const double t = at - double(left);
        out[i] = static_cast<float>(mono[left] * (1.0 - t) + mono[right] * t);
    }
    return out;
}

}  // namespace

FileCaptureDevice::FileCaptureDevice(std::filesystem::path file, FakeInputEnd atEnd)
    : file_(std::move(file)), atEnd_(atEnd) {}

Status FileCaptureDevice::Start(int frequency) {
    // Stopping first means a Start that fails leaves the device delivering nothing, not the
    // previous sound.
    Stop();
    if (frequency < 1) return Error(fmt::format("a rate of {} Hz", frequency));
    if (file_.empty()) {
        samples_.clear();
        frequency_ = frequency;
        delivered_ = 0;
        running_ = true;
        return Ok();
    }
    auto read = WavFile::Read(file_);
    if (!read.ok()) return Error(read.error());
    AudioClip* clip = *read;
    samples_ = Resample(MixDown(clip->data(), clip->channels()), clip->frequency(), frequency);
    Assets::Release(clip);  // only its samples were wanted

    frequency_ = frequency;
    // Read after the file is loaded, so loading time doesn't count as captured sound.
    startSeconds_ = ActiveClock().MonotonicSeconds();
    delivered_ = 0;
    running_ = true;
    return Ok();
}

void FileCaptureDevice::Stop() { running_ = false; }

void FileCaptureDevice::Drain(std::vector<float>& out) {
    if (!running_ || samples_.empty()) return;
    // The due count is taken from Start, not from the last drain, so rounding never adds up. At
    // 16000 Hz and 60 frames a second the totals are 266, then 533, and the second drain delivers
    // 267.
    const double elapsed = std::max(0.0, ActiveClock().MonotonicSeconds() - startSeconds_);
    // The small slack keeps 30 frames of 1/60 s (which sum to a hair under 0.5) from losing a sample.
    const auto due = static_cast<std::int64_t>(std::floor(elapsed * frequency_ + 1e-6));
    const auto limit = static_cast<std::int64_t>(kMaxDrainSeconds * frequency_);
    // Skipped samples count as delivered, so the file position keeps up with the clock. At 16000
    // Hz the limit is 960000; a first drain after 100 s has 1600000 due and starts at 640000.
    if (due - delivered_ > limit) delivered_ = due - limit;  // what a real buffer would have dropped
    const auto length = static_cast<std::int64_t>(samples_.size());
    out.reserve(out.size() + static_cast<std::size_t>(std::max<std::int64_t>(due - delivered_, 0)));
    for (; delivered_ < due; ++delivered_) {
        // In a looped file of 1000 samples, position 2500 reads sample 500.
        if (delivered_ < length)
            out.push_back(samples_[static_cast<std::size_t>(delivered_)]);
        else
            out.push_back(atEnd_ == FakeInputEnd::Loop ? samples_[static_cast<std::size_t>(delivered_ % length)]
                                                       : 0.0f);
    }
}

}  // namespace engine
