/*
 * Builds clips from samples, files or bytes and copies sample data in and out of them. The loading
 * calls form a chain: LoadFromFile runs DecodeFile, which reads the bytes and calls Decode, which
 * has SDL_mixer decode them, turns the result into floats and ends in FromSamples. The Decode
 * calls and FromSamples return errors as values, while Create and the Load calls log them and
 * return nullptr. CheckFormat guards Create and FromSamples, so clips made through them hold at
 * least one whole frame, which the arithmetic in SetData and GetData relies on.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"

namespace engine {

namespace {

// About 25 minutes of stereo at 44100 Hz: 134217728 / 88200 is roughly 1521 seconds.
constexpr std::size_t kMaxValues = std::size_t{1} << 27;
constexpr int kMaxChannels = 32;
constexpr int kMaxFrequency = 768000;

// Channels are checked first, so the modulo at the end cannot divide by zero.
Status CheckFormat(std::size_t values, int channels, int frequency) {
    if (channels < 1 || channels > kMaxChannels)
        return Error(fmt::format("{} channels (1 to {} allowed)", channels, kMaxChannels));
    if (frequency < 1 || frequency > kMaxFrequency)
        return Error(fmt::format("a rate of {} Hz (1 to {} allowed)", frequency, kMaxFrequency));
    if (values == 0) return Error("no samples");
    if (values > kMaxValues)
        return Error(fmt::format("{} values, more than the {} a clip may hold", values, kMaxValues));
    if (values % static_cast<std::size_t>(channels) != 0)
        return Error(fmt::format("{} values is not a whole number of {}-channel frames", values, channels));
    return Ok();
}

// The chunk's bytes (in the mixer's format) as floats.
Result<std::vector<float>> ToFloats(const Mix_Chunk& chunk, Uint16 format, int channels, int frequency) {
    std::vector<float> out;
    // Already float samples in native byte order, so a copy is enough; alen counts bytes, so 4096
    // bytes give 1024 values.
    if (format == AUDIO_F32SYS) {
        out.resize(chunk.alen / sizeof(float));
        std::memcpy(out.data(), chunk.abuf, out.size() * sizeof(float));
        return out;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), frequency, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), frequency) < 0)
        return Error(fmt::format("can't convert the mixer's format: {}", SDL_GetError()));
    // SDL converts in place and may need more room than the input takes, so the buffer is len_mult
    // times its size. From 16-bit samples, 1000 bytes become 2000, and len_cvt gives that final
    // length.
    std::vector<Uint8> buffer(static_cast<std::size_t>(chunk.alen) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), chunk.abuf, chunk.alen);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(chunk.alen);
    if (SDL_ConvertAudio(&cvt) < 0) return Error(fmt::format("can't convert the mixer's format: {}", SDL_GetError()));
    out.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
    return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : Object(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {}

Result<std::unique_ptr<AudioClip>> AudioClip::FromSamples(std::string name, std::vector<float> data, int channels,
                                                          int frequency) {
    if (Status format = CheckFormat(data.size(), channels, frequency); !format) return Error(format.error());
    return std::make_unique<AudioClip>(std::move(name), std::move(data), channels, frequency);
}

AudioClip* AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    if (lengthSamples < 1) {
        Debug::LogErrorFormat("AudioClip: can't create '{}' with {} samples", name, lengthSamples);
        return nullptr;
    }
    // A negative channel count would turn into a huge number in the cast, so it is taken as 0;
    // CheckFormat then rejects it with the real count in the message.
    const std::size_t values =
        static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(std::max(channels, 0));
    if (Status format = CheckFormat(values, channels, frequency); !format) {
        Debug::LogErrorFormat("AudioClip: can't create '{}': {}", name, format.error());
        return nullptr;
    }
    return Assets::Create<AudioClip>(std::move(name), std::vector<float>(values, 0.0f), channels, frequency);
}

Result<std::unique_ptr<AudioClip>> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.empty()) return Error("the data is empty");
    // SDL_RWFromConstMem takes its size as an int, so a larger span would be cut by the cast.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Error("the data is too large to decode");
    AudioDevice& device = AudioDevice::Instance();
    if (Status ready = device.EnsureDecoder(); !ready) return Error("no decoder: " + ready.error());

    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return Error(fmt::format("can't read the data: {}", SDL_GetError()));
    // The 1 makes SDL_mixer close source itself, also when decoding fails, so it is not freed
    // here.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
    if (!chunk) return Error(fmt::format("not a sound SDL_mixer can decode ({})", Mix_GetError()));
    auto samples = ToFloats(*chunk, device.decoderFormat(), device.decoderChannels(), device.decoderFrequency());
    // ToFloats has copied the samples by now, and the chunk is freed before its result is checked
    // so that a failed conversion does not leak it.
    Mix_FreeChunk(chunk);
    if (!samples.ok()) return Error(samples.error());
    return FromSamples(std::move(name), std::move(samples).value(), device.decoderChannels(),
                       device.decoderFrequency());
}

Result<std::unique_ptr<AudioClip>> AudioClip::DecodeFile(const std::filesystem::path& file) {
    auto bytes = ReadWholeFile(file);
    if (!bytes.ok()) return Error(bytes.error());
    const std::string& text = *bytes;
    return Decode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), file.stem().string());
}

AudioClip* AudioClip::LoadFromFile(const std::filesystem::path& file) {
    auto decoded = DecodeFile(file);
    if (!decoded.ok()) {
        Debug::LogErrorFormat("AudioClip: can't load '{}': {}", file.string(), decoded.error());
        return nullptr;
    }
    return static_cast<AudioClip*>(Assets::Adopt(std::move(decoded).value()));
}

AudioClip* AudioClip::LoadFromMemory(std::span<const std::uint8_t> bytes, std::string name) {
    // The name is copied, not moved, because the error message still needs it.
    auto decoded = Decode(bytes, name);
    if (!decoded.ok()) {
        Debug::LogErrorFormat("AudioClip: can't load '{}': {}", name, decoded.error());
        return nullptr;
    }
    return static_cast<AudioClip*>(Assets::Adopt(std::move(decoded).value()));
}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(double(samples()) / double(frequency_)) : 0.0f;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (offsetSamples < 0 || data.size() > data_.size() || data.size() % static_cast<std::size_t>(channels_) != 0) {
        Debug::LogWarningFormat(
            "AudioClip '{}': SetData of {} values at sample {} refused (the clip holds {} of {} "
            "channels)",
            name(), data.size(), offsetSamples, data_.size(), channels_);
        return false;
    }
    // Also keeps the modulo below from dividing by zero: for a clip without values, only an empty
    // span gets past the check above.
    if (data.empty()) return true;
    // In a stereo clip of 10 frames (20 values), writing 6 values at frame 8 gives start 16 and
    // first 4; the other 2 values land at indexes 0 and 1. An offset past the end wraps too: frame
    // 23 means frame 3.
    const std::size_t start = (static_cast<std::size_t>(offsetSamples) * channels_) % data_.size();
    const std::size_t first = std::min(data.size(), data_.size() - start);
    std::copy_n(data.begin(), first, data_.begin() + static_cast<std::ptrdiff_t>(start));
    std::copy(data.begin() + static_cast<std::ptrdiff_t>(first), data.end(), data_.begin());  // wrapped part
    ++dataVersion_;
    return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (offsetSamples < 0 || data.size() > data_.size() || data.size() % static_cast<std::size_t>(channels_) != 0) {
        Debug::LogWarningFormat(
            "AudioClip '{}': GetData of {} values at sample {} refused (the clip holds {} of {} "
            "channels)",
            name(), data.size(), offsetSamples, data_.size(), channels_);
        return false;
    }
    if (data.empty()) return true;
    // The same split as in SetData, with the clip as the source: up to its end first, then from
    // its start.
    const std::size_t start = (static_cast<std::size_t>(offsetSamples) * channels_) % data_.size();
    const std::size_t first = std::min(data.size(), data_.size() - start);
    std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(start), first, data.begin());
    std::copy_n(data_.begin(), data.size() - first, data.begin() + static_cast<std::ptrdiff_t>(first));
    return true;
}

}  // namespace engine
