#pragma once
// Payloads for the download benchmarks: bytes that do not compress, and a check that a downloaded file holds
// exactly them.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

// Cheap to make, not compressible: xorshift.
inline std::string MakeBytes(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::memcpy(&bytes[i], &state, 8);
    }
    return bytes;
}

inline bool SameAsSource(const std::filesystem::path& path, const std::string& source) {
    std::ifstream in(path, std::ios::binary);
    std::string buffer(1 << 20, '\0');
    std::size_t offset = 0;
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::size_t n = static_cast<std::size_t>(in.gcount());
        if (offset + n > source.size() || std::memcmp(buffer.data(), source.data() + offset, n) != 0) return false;
        offset += n;
    }
    return offset == source.size();
}

}  // namespace bench
