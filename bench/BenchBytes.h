#pragma once
// Payloads for the download benchmarks: bytes that do not compress, and a check that a downloaded file holds
// exactly them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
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

// A fresh temporary folder holding the payload as "source.bin", and the payload as read back from that file
// (served from memory, so the figures measure the transfer, not the server's disk). Its size is
// ZORLA_BENCH_DOWNLOAD_MB megabytes (200 by default).
struct Payload {
    std::filesystem::path folder;
    std::string bytes;
    std::size_t megabytes = 200;
};

inline std::optional<Payload> MakePayload(const char* folderPrefix) {
    Payload payload;
    if (const char* env = std::getenv("ZORLA_BENCH_DOWNLOAD_MB"); env && std::atoi(env) > 0)
        payload.megabytes = static_cast<std::size_t>(std::atoi(env));
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(folderPrefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return std::nullopt;
    }
    payload.folder = pattern;
    const std::filesystem::path sourcePath = payload.folder / "source.bin";
    {
        const std::string generated = MakeBytes(payload.megabytes * 1024 * 1024);
        std::ofstream(sourcePath, std::ios::binary)
            .write(generated.data(), static_cast<std::streamsize>(generated.size()));
    }
    std::ifstream in(sourcePath, std::ios::binary);
    payload.bytes.assign(std::istreambuf_iterator<char>(in), {});
    return payload;
}

}  // namespace bench
