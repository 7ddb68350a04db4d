#include "platform/engine/DeviceId.h"

#include <sys/random.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"

namespace engine {

namespace {

constexpr std::size_t kIdBytes = 16;

struct Cache {
    std::mutex mutex;
    std::filesystem::path folder;  // the data folder the cached id belongs to
    std::string id;
};

Cache& GetCache() {
    static Cache cache;
    return cache;
}

bool FillFromUrandom(std::array<std::uint8_t, kIdBytes>& bytes) {
    std::ifstream in("/dev/urandom", std::ios::binary);
    return in && in.read(reinterpret_cast<char*>(bytes.data()), bytes.size()) &&
           in.gcount() == static_cast<std::streamsize>(bytes.size());
}

bool FillFromGetrandom(std::array<std::uint8_t, kIdBytes>& bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

std::string Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

// Log lines are written after the cache lock is released: a log handler (remote log shipping) may
// itself ask for the device id.
struct Lines {
    std::vector<std::pair<LogType, std::string>> lines;
    void Add(LogType type, std::string message) { lines.emplace_back(type, std::move(message)); }
    void Flush() {
        for (auto& [type, message] : lines) Debug::Write(type, message);
    }
};

// A new id. The id is good for this run even when it could not be stored.
std::string MakeId(Lines& log) {
    auto generated = DeviceId::Generate();
    if (generated) return std::move(*generated);
    // Not secure, but unique enough to tell installs apart, which is all the id is for.
    log.Add(LogType::Warning, fmt::format("DeviceId: {}; using a weaker random source", generated.error()));
    std::random_device device;
    std::mt19937_64 mix((static_cast<std::uint64_t>(device()) << 32) ^ device());
    return fmt::format("{:016x}{:016x}", mix(), mix());
}

std::string ReadOrCreate(const std::filesystem::path& file, Lines& log) {
    std::string id;
    bool store = true;
    if (FileExists(file)) {
        auto text = ReadWholeFile(file);
        if (!text) {
            // Maybe a passing fault: the file may hold the real id, so it is left alone.
            log.Add(LogType::Error, fmt::format("DeviceId: {}; using a new device id for this run", text.error()));
            store = false;
        } else if (std::string stored = Trim(*text); DeviceId::IsWellFormed(stored)) {
            id = std::move(stored);
        } else {
            log.Add(LogType::Warning, fmt::format("DeviceId: '{}' holds no valid device id ({}); making a new one",
                                                  file.string(), stored.empty() ? "empty" : "malformed"));
        }
    }
    if (id.empty()) {
        id = MakeId(log);
        if (store) {
            if (Status written = WriteFileAtomically(file, id + "\n"); !written)
                log.Add(LogType::Error, fmt::format("DeviceId: cannot store the device id: {}", written.error()));
        }
    }
    return id;
}

}  // namespace

std::filesystem::path DeviceId::FilePath() { return Application::PersistentDataPath() / kFileName; }

Result<std::string> DeviceId::Generate() {
    std::array<std::uint8_t, kIdBytes> bytes{};
    if (!FillFromUrandom(bytes) && !FillFromGetrandom(bytes))
        return Error(fmt::format("the secure random source cannot be read ({})", std::strerror(errno)));
    std::string id;
    id.reserve(kIdBytes * 2);
    for (std::uint8_t b : bytes) id += fmt::format("{:02x}", b);
    return id;
}

Result<std::string> DeviceId::GenerateUuid() {
    auto random = Generate();
    if (!random) return random;
    std::string hex = *random;
    hex[12] = '4';  // version 4
    static constexpr char kVariant[] = "89ab";
    const char digit = hex[16];
    hex[16] = kVariant[(digit <= '9' ? digit - '0' : digit - 'a' + 10) & 3];  // RFC 4122 variant
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4), hex.substr(16, 4),
                       hex.substr(20, 12));
}

bool DeviceId::IsWellFormed(std::string_view id) {
    if (id.size() != kIdBytes * 2) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string DeviceId::Get() {
    const std::filesystem::path folder = Application::PersistentDataPath();
    Lines log;
    std::string id = [&] {
        Cache& cache = GetCache();
        // Held across the file work: two first callers must not make two different ids.
        std::lock_guard lock(cache.mutex);
        if (cache.id.empty() || cache.folder != folder) {
            cache.id = ReadOrCreate(folder / kFileName, log);
            cache.folder = folder;
        }
        return cache.id;
    }();
    log.Flush();
    return id;
}

void DeviceId::ForgetCachedForTests() {
    Cache& cache = GetCache();
    std::lock_guard lock(cache.mutex);
    cache.folder.clear();
    cache.id.clear();
}

}  // namespace engine
