#pragma once
// WavFile: 16-bit PCM WAV files, written and read without SDL (recordings saved to the app data folder,
// and read back in tests).
//
// - Write stores the clip's rate and channels and its samples clamped to [-1, 1] as 16-bit integers
//   (value × 32768, rounded, held to [-32768, 32767]; NaN is written as 0). The file is replaced
//   atomically (a crash leaves the old file or the new one).
// - Read accepts PCM (and WAVE_FORMAT_EXTENSIBLE PCM) with 16 bits per sample, skipping chunks it does
//   not know; a data chunk that claims more than the file holds is cut to the whole frames present.
//   Anything else is an error naming what is wrong. A read clip keeps the file's rate and channels and
//   is owned by Assets.
// - Round trip: a sample comes back within 1/65536 of what was written, but for values above
//   32767/32768, which come back as that (so +1 is off by 1/32768).
//   A read value is the integer / 32768, which is exact in a float, so a clip read from a 16-bit file
//   writes back the very same sample bytes, and write → read → write gives identical files.
// - Crop cuts [start, end) out of a clip into a new clip of the same rate and channels, owned by Assets.
//   The bounds are held to the clip ([0, samples]); a range that is empty after that is an error.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/store/Result.h"

namespace engine {

class AudioClip;

class WavFile {
public:
    static Status Write(const std::filesystem::path& path, const AudioClip& clip);
    static std::vector<std::uint8_t> Encode(const AudioClip& clip);

    // The clip is named after the file's stem.
    static Result<AudioClip*> Read(const std::filesystem::path& path);
    static Result<AudioClip*> Decode(std::span<const std::uint8_t> bytes, std::string name);

    // Frames [startSample, endSample) of clip; the new clip is named after the old one.
    static Result<AudioClip*> Crop(const AudioClip& clip, int startSample, int endSample);
    // The same in seconds, each bound rounded to the nearest frame.
    static Result<AudioClip*> CropSeconds(const AudioClip& clip, double startSeconds, double endSeconds);
};

}  // namespace engine
