#pragma once
// WavFile: 16-bit PCM WAV files, written and read without SDL (recordings saved to the app data folder,
// and read back in tests).
//
// - Write stores the clip's rate and channels and its samples clamped to [-1, 1] as 16-bit integers. The
//   file is replaced atomically (a crash leaves the old file or the new one).
// - Read accepts PCM (and WAVE_FORMAT_EXTENSIBLE PCM) with 16 bits per sample, skipping chunks it does
//   not know; a data chunk that claims more than the file holds is cut to the whole frames present.
//   Anything else is an error naming what is wrong. A read clip keeps the file's rate and channels and
//   is owned by Assets.
// - Round trip: a sample comes back within 1/32767 of what was written.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Result.h"

namespace engine {

class AudioClip;

class WavFile {
public:
    static Status Write(const std::filesystem::path& path, const AudioClip& clip);
    static std::vector<std::uint8_t> Encode(const AudioClip& clip);

    // The clip is named after the file's stem.
    static Result<AudioClip*> Read(const std::filesystem::path& path);
    static Result<AudioClip*> Decode(std::span<const std::uint8_t> bytes, std::string name);
};

}  // namespace engine
