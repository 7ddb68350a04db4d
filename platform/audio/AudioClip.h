#pragma once
// AudioClip: a sound held in memory as interleaved float samples in [-1, 1], with its channel count and
// sample rate, so its length is known without playing it.
//
// - Decoded files (WAV, OGG, MP3, FLAC; the format is told by the bytes, not the file name) go through
//   SDL_mixer, which converts them to the mixer's output format: a decoded clip reports the mixer's rate
//   and channel count (typically 44100 Hz stereo), not the file's. Decoding opens the audio device on
//   first use (AudioDevice::EnsureDecoder).
// - Run-time clips (Create: the microphone, recordings) keep the rate and channels they are made with.
// - "Samples" count frames: one sample holds one value per channel. length() = samples / frequency.
// - SetData / GetData work on interleaved floats starting at a frame offset and wrap around the end of
//   the clip (a circular recording buffer writes past its end into its start). Data longer than the
//   whole clip, a negative offset or a data length that is not a whole number of frames are refused
//   with a warning.
// - Changing the data of a clip that is playing does not change the sound already playing; the next
//   Play hears the new data.
// - Clips made by Create/LoadFromFile/LoadFromMemory belong to Assets; clips loaded through Resources
//   belong to its cache. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/store/Result.h"

namespace engine {

class AudioClip final : public Object {
public:
    // Silence of the given size, owned by Assets. A size, channel count or rate of 0 or less (or more
    // than 2^27 values in all, half a gigabyte) logs an error and returns nullptr.
    static AudioClip* Create(std::string name, int lengthSamples, int channels, int frequency);

    // Decodes a file or bytes into a clip owned by Assets; a missing or unreadable file or an undecodable
    // one logs one error line and returns nullptr.
    static AudioClip* LoadFromFile(const std::filesystem::path& file);
    static AudioClip* LoadFromMemory(std::span<const std::uint8_t> bytes, std::string name);

    // The same, as values for callers that report errors themselves (the Resources loader).
    static Result<std::unique_ptr<AudioClip>> Decode(std::span<const std::uint8_t> bytes, std::string name);
    static Result<std::unique_ptr<AudioClip>> DecodeFile(const std::filesystem::path& file);

    // A clip of this format holding these interleaved samples (data.size() must be a multiple of
    // channels). Not owned by anyone: for loaders that hand the clip on.
    static Result<std::unique_ptr<AudioClip>> FromSamples(std::string name, std::vector<float> data, int channels,
                                                          int frequency);

    // Seconds.
    float length() const;
    // Frames.
    int samples() const { return channels_ > 0 ? static_cast<int>(data_.size() / channels_) : 0; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }

    bool SetData(std::span<const float> data, int offsetSamples);
    bool GetData(std::span<float> data, int offsetSamples) const;

    // Every sample, interleaved.
    std::span<const float> data() const { return data_; }
    // Goes up each time the data changes (playback caches compare it).
    std::uint64_t dataVersion() const { return dataVersion_; }

    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

private:
    std::vector<float> data_;
    int channels_;
    int frequency_;
    std::uint64_t dataVersion_ = 1;
};

}  // namespace engine
