#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Writers over a buffer sized up front (growing it piecemeal trips a false g++ 12 overflow warning).
std::uint8_t* Put16(std::uint8_t* out, std::uint32_t v) {
    out[0] = static_cast<std::uint8_t>(v & 0xFF);
    out[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    return out + 2;
}
std::uint8_t* Put32(std::uint8_t* out, std::uint32_t v) { return Put16(Put16(out, v & 0xFFFF), v >> 16); }
std::uint8_t* PutTag(std::uint8_t* out, const char* tag) {
    std::memcpy(out, tag, 4);
    return out + 4;
}

std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Get32(const std::uint8_t* p) { return Get16(p) | (static_cast<std::uint32_t>(Get16(p + 2)) << 16); }
bool IsTag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// NOTE: both directions scale by 32768 so that every 16-bit value maps to a float and back to itself
// (dividing by 32767 on read cannot give back -32768, and rounding drifted some values by one).
constexpr float kPcmScale = 32768.0f;

std::int16_t ToPcm16(float sample) {
    if (std::isnan(sample)) return 0;
    const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * kPcmScale);
    return static_cast<std::int16_t>(std::clamp(value, -32768L, 32767L));
}
float FromPcm16(std::int16_t value) { return static_cast<float>(value) / kPcmScale; }

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(const AudioClip& clip) {
    const auto samples = clip.data();
    const std::uint32_t channels = static_cast<std::uint32_t>(clip.channels());
    const std::uint32_t rate = static_cast<std::uint32_t>(clip.frequency());
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
    std::uint8_t* at = out.data();
    at = PutTag(at, "RIFF");
    at = Put32(at, 36 + dataBytes);
    at = PutTag(at, "WAVE");
    at = PutTag(at, "fmt ");
    at = Put32(at, 16);
    at = Put16(at, kFormatPcm);
    at = Put16(at, channels);
    at = Put32(at, rate);
    at = Put32(at, rate * channels * 2);
    at = Put16(at, channels * 2);
    at = Put16(at, 16);
    at = PutTag(at, "data");
    at = Put32(at, dataBytes);
    for (float s : samples) at = Put16(at, static_cast<std::uint16_t>(ToPcm16(s)));
    return out;
}

Status WavFile::Write(const std::filesystem::path& path, const AudioClip& clip) {
    const std::vector<std::uint8_t> bytes = Encode(clip);
    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Result<AudioClip*> WavFile::Decode(std::span<const std::uint8_t> bytes, std::string name) {
    const std::uint8_t* p = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12 || !IsTag(p, "RIFF") || !IsTag(p + 8, "WAVE")) return Error("not a RIFF/WAVE file");

    int channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataBytes = 0;
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint8_t* chunk = p + at;
        const std::size_t declared = Get32(chunk + 4);
        const std::size_t available = std::min(declared, size - at - 8);
        if (IsTag(chunk, "fmt ")) {
            if (available < 16) return Error("the format chunk is too short");
            std::uint16_t tag = Get16(chunk + 8);
            if (tag == kFormatExtensible && available >= 26) tag = Get16(chunk + 8 + 24);  // the sub-format
            if (tag != kFormatPcm) return Error(fmt::format("format {} is not PCM", tag));
            channels = Get16(chunk + 10);
            rate = static_cast<int>(Get32(chunk + 12));
            bits = Get16(chunk + 22);
            if (bits != 16) return Error(fmt::format("{}-bit samples (only 16-bit PCM is read)", bits));
            haveFormat = true;
        } else if (IsTag(chunk, "data")) {
            data = chunk + 8;
            dataBytes = available;
            break;
        }
        at += 8 + declared + (declared & 1);  // chunks are padded to an even size
    }
    if (!haveFormat) return Error("no format chunk before the data");
    if (!data) return Error("no data chunk");
    if (channels < 1) return Error("the format has no channels");

    const std::size_t frameBytes = static_cast<std::size_t>(channels) * 2;
    const std::size_t values = dataBytes / frameBytes * channels;
    std::vector<float> samples(values);
    for (std::size_t i = 0; i < values; ++i) samples[i] = FromPcm16(static_cast<std::int16_t>(Get16(data + 2 * i)));

    auto clip = AudioClip::FromSamples(std::move(name), std::move(samples), channels, rate);
    if (!clip.ok()) return Error(clip.error());
    return static_cast<AudioClip*>(Assets::Adopt(std::move(clip).value()));
}

Result<AudioClip*> WavFile::Read(const std::filesystem::path& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes.ok()) return Error(bytes.error());
    const std::string& text = *bytes;
    auto clip =
        Decode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), path.stem().string());
    if (!clip.ok()) return Error(fmt::format("{}: {}", path.string(), clip.error()));
    return clip;
}

Result<AudioClip*> WavFile::Crop(const AudioClip& clip, int startSample, int endSample) {
    const int total = clip.samples();
    const int start = std::clamp(startSample, 0, total);
    const int end = std::clamp(endSample, 0, total);
    if (start != startSample || end != endSample)
        Debug::LogWarningFormat("WavFile: crop of '{}' to [{}, {}) held to its {} samples", clip.name(), startSample,
                                endSample, total);
    if (end <= start)
        return Error(fmt::format("crop of '{}' to [{}, {}) is empty", clip.name(), startSample, endSample));
    const std::size_t channels = static_cast<std::size_t>(clip.channels());
    const auto data = clip.data();
    std::vector<float> samples(data.begin() + static_cast<std::ptrdiff_t>(start * channels),
                               data.begin() + static_cast<std::ptrdiff_t>(end * channels));
    auto cropped = AudioClip::FromSamples(clip.name(), std::move(samples), clip.channels(), clip.frequency());
    if (!cropped.ok()) return Error(cropped.error());
    return static_cast<AudioClip*>(Assets::Adopt(std::move(cropped).value()));
}

Result<AudioClip*> WavFile::CropSeconds(const AudioClip& clip, double startSeconds, double endSeconds) {
    if (!std::isfinite(startSeconds) || !std::isfinite(endSeconds))
        return Error(fmt::format("crop of '{}' to [{}, {}) s is not a range", clip.name(), startSeconds, endSeconds));
    // Held to the int range before converting; Crop then holds them to the clip.
    auto toSample = [&](double seconds) {
        const double sample = std::round(seconds * clip.frequency());
        return static_cast<int>(std::clamp(sample, -1.0, static_cast<double>(clip.samples()) + 1.0));
    };
    return Crop(clip, toSample(startSeconds), toSample(endSeconds));
}

}  // namespace engine
