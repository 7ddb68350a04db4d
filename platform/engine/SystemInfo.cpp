/*
 * Answers questions about the machine from layers: an override if one is set, otherwise the
 * renderer's report for graphics values, or a detected or fixed value for the rest. Overrides and
 * the report share one struct guarded by one mutex, while the detected values are gathered once
 * and then only read. Getters return copies, so a result stays valid after the lock is released
 * and after later overrides.
 */
#include "platform/engine/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>

#include <fmt/format.h>

#include "platform/engine/DeviceId.h"

namespace engine {

namespace {

// These two serve as the initial report, as the replacement for an empty name or version, and as
// the values a reset restores.
constexpr const char* kSoftwareRenderer = "Software Renderer";
constexpr const char* kSoftwareVersion = "SDL software";

// The casts matter because std::isspace is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
std::string Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

// The first line of a small system file, trimmed; empty when it cannot be read.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    return Trim(line);
}

// For "MemTotal:       16384000 kB" the nine-character label and the spaces are dropped,
// from_chars reads 16384000 and stops before " kB", and dividing by 1024 gives 16000 MiB.
int ReadMemTotalMiB() {
    std::ifstream in("/proc/meminfo");
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("MemTotal:")) continue;
        std::string_view rest = std::string_view(line).substr(9);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        long long kib = 0;
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), kib);
        // A number that cannot be parsed ends the search with 0, the same answer as a missing file
        // or a missing line.
        if (ec != std::errc() || kib <= 0) return 0;
        return static_cast<int>(kib / 1024);
    }
    return 0;
}

// PRETTY_NAME from os-release, unquoted; empty when absent.
std::string DistributionName() {
    // The second path is tried only when the first cannot be opened or has no such line; the first
    // match ends the search.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            if (!line.starts_with("PRETTY_NAME=")) continue;
            std::string value = Trim(std::string_view(line).substr(12));
            // Quotes come off only as a matching pair, and the size test keeps a lone quote
            // character from being taken for both ends.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// DMI placeholders firmware vendors leave in unset fields.
bool IsPlaceholder(const std::string& value) {
    static const char* const kPlaceholders[] = {"",
                                                "To Be Filled By O.E.M.",
                                                "To be filled by O.E.M.",
                                                "Default string",
                                                "System Product Name",
                                                "System manufacturer",
                                                "None",
                                                "Not Specified"};
    // The match is exact and case-sensitive, which is why two spellings of the O.E.M. text are
    // listed.
    return std::any_of(std::begin(kPlaceholders), std::end(kPlaceholders), [&](const char* p) { return value == p; });
}

// What the system says, read once.
struct Desktop {
    int memoryMiB = 0;
    std::string model;
    std::string name;
    std::string system;
    int processors = 1;

    // Each value has its own fallback, so a missing file or a failed call affects only the values
    // that depend on it and construction still completes.
    Desktop() {
        memoryMiB = ReadMemTotalMiB();
        utsname uts{};
        const bool haveUname = ::uname(&uts) == 0;

        const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
        const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
        // The vendor is added only when it is a real value and not already part of the product
        // name: "Model 5" from "Vendor" becomes "Model 5 (Vendor)", but "Vendor Model 5" stays as
        // it is.
        if (!IsPlaceholder(product))
            model = (!IsPlaceholder(vendor) && product.find(vendor) == std::string::npos)
                        ? fmt::format("{} ({})", product, vendor)
                        : product;
        else if (haveUname)
            model = uts.machine;
        else
            model = "Unknown";

        // gethostname need not terminate a truncated name. The zeroed buffer and the size passed
        // one short keep the last byte 0.
        char host[256] = {};
        if (::gethostname(host, sizeof(host) - 1) == 0 && host[0])
            name = host;
        else if (haveUname && uts.nodename[0])
            name = uts.nodename;
        else
            name = "localhost";

        const std::string kernel = haveUname ? fmt::format("{} {}", uts.sysname, uts.release) : "Linux";
        const std::string distribution = DistributionName();
        // This is the pointer size of the running program, not of the kernel: a 32-bit build on a
        // 64-bit kernel reports "32bit".
        const char* bits = sizeof(void*) == 8 ? "64bit" : "32bit";
        system = distribution.empty() ? fmt::format("{} {}", kernel, bits)
                                      : fmt::format("{} {} {}", kernel, distribution, bits);

        const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
        const unsigned hardware = std::thread::hardware_concurrency();
        // sysconf returns -1 on failure and hardware_concurrency may return 0, so the outer max
        // keeps the count at 1 or more.
        processors = std::max(1, online > 0 ? static_cast<int>(online) : static_cast<int>(hardware));
    }
};

// The local static is built by the first caller, even with several threads racing, and that caller
// pays for the file reads. Later changes, such as a new host name, are not seen while the process
// runs.
const Desktop& DesktopValues() {
    static const Desktop desktop;
    return desktop;
}

// The default branch makes a newly added format read as unsupported until it is listed here.
bool SupportedHere(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8:
        case TextureFormat::RGB24:
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
        case TextureFormat::BGRA32:
        case TextureFormat::RGB565:
        case TextureFormat::RGBA4444: return true;
        default: return false;
    }
}

// The plain graphics fields hold the renderer's report and the optionals hold overrides. An empty
// optional means "not overridden", so an override of 0 or of an empty string still counts as set.
struct Overrides {
    std::mutex mutex;
    std::string graphicsName = kSoftwareRenderer;  // the renderer's report
    int graphicsMemory = 0;
    std::string graphicsVersion = kSoftwareVersion;
    std::optional<int> memory;
    std::optional<std::string> model;
    std::optional<std::string> name;
    std::optional<std::string> system;
    std::optional<std::string> graphicsNameOverride;
    std::optional<std::string> graphicsVersionOverride;
    std::optional<int> graphicsMemoryOverride;
    std::optional<int> processors;
    // A format with no entry falls back to SupportedHere.
    std::map<TextureFormat, bool> formats;
    std::optional<DeviceType> type;
    std::optional<std::string> id;
};

Overrides& GetOverrides() {
    static Overrides overrides;
    return overrides;
}

// The member pointer picks the optional to look at. The inner block releases the lock before
// fallback() runs, because a fallback may read files and would hold up every other caller; the
// mutex is also not recursive, so a fallback that came back to these getters could not take it
// again.
template <class T, class Fallback>
T Read(std::optional<T> Overrides::*field, Fallback fallback) {
    {
        Overrides& o = GetOverrides();
        std::lock_guard lock(o.mutex);
        if ((o.*field).has_value()) return *(o.*field);
    }
    return fallback();
}

// T is deduced from both the field and the value, so the two types must agree exactly.
template <class T>
void Write(std::optional<T> Overrides::*field, T value) {
    Overrides& o = GetOverrides();
    std::lock_guard lock(o.mutex);
    o.*field = std::move(value);
}

}  // namespace

// There is no default label, so a compiler that checks enum switches can point out a missing
// format. The final return covers a value outside the enum.
const char* TextureFormatName(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8: return "Alpha8";
        case TextureFormat::RGB24: return "RGB24";
        case TextureFormat::RGBA32: return "RGBA32";
        case TextureFormat::ARGB32: return "ARGB32";
        case TextureFormat::BGRA32: return "BGRA32";
        case TextureFormat::RGB565: return "RGB565";
        case TextureFormat::RGBA4444: return "RGBA4444";
        case TextureFormat::ETC_RGB4: return "ETC_RGB4";
        case TextureFormat::ETC2_RGB: return "ETC2_RGB";
        case TextureFormat::ETC2_RGBA1: return "ETC2_RGBA1";
        case TextureFormat::ETC2_RGBA8: return "ETC2_RGBA8";
        case TextureFormat::ASTC_4x4: return "ASTC_4x4";
        case TextureFormat::ASTC_5x5: return "ASTC_5x5";
        case TextureFormat::ASTC_6x6: return "ASTC_6x6";
        case TextureFormat::ASTC_8x8: return "ASTC_8x8";
        case TextureFormat::ASTC_10x10: return "ASTC_10x10";
        case TextureFormat::ASTC_12x12: return "ASTC_12x12";
        case TextureFormat::DXT1: return "DXT1";
        case TextureFormat::DXT5: return "DXT5";
        case TextureFormat::PVRTC_RGB4: return "PVRTC_RGB4";
        case TextureFormat::PVRTC_RGBA4: return "PVRTC_RGBA4";
    }
    return "Unknown";
}

const char* DeviceTypeName(DeviceType type) {
    switch (type) {
        case DeviceType::Unknown: return "Unknown";
        case DeviceType::Handheld: return "Handheld";
        case DeviceType::Console: return "Console";
        case DeviceType::Desktop: return "Desktop";
    }
    return "Unknown";
}

int SystemInfo::systemMemorySize() {
    return Read(&Overrides::memory, [] { return DesktopValues().memoryMiB; });
}

std::string SystemInfo::deviceModel() {
    return Read(&Overrides::model, [] { return DesktopValues().model; });
}

std::string SystemInfo::deviceName() {
    return Read(&Overrides::name, [] { return DesktopValues().name; });
}

std::string SystemInfo::operatingSystem() {
    return Read(&Overrides::system, [] { return DesktopValues().system; });
}

// The graphics getters do not go through Read: their fallback lives in the same struct and needs
// the same lock, which Read has released by the time it calls the fallback.
std::string SystemInfo::graphicsDeviceName() {
    Overrides& o = GetOverrides();
    std::lock_guard lock(o.mutex);
    return o.graphicsNameOverride.value_or(o.graphicsName);
}

std::string SystemInfo::graphicsDeviceVersion() {
    Overrides& o = GetOverrides();
    std::lock_guard lock(o.mutex);
    return o.graphicsVersionOverride.value_or(o.graphicsVersion);
}

int SystemInfo::graphicsMemorySize() {
    Overrides& o = GetOverrides();
    std::lock_guard lock(o.mutex);
    return o.graphicsMemoryOverride.value_or(o.graphicsMemory);
}

int SystemInfo::processorCount() {
    return Read(&Overrides::processors, [] { return DesktopValues().processors; });
}

bool SystemInfo::SupportsTextureFormat(TextureFormat format) {
    {
        Overrides& o = GetOverrides();
        std::lock_guard lock(o.mutex);
        // An entry of false wins as well, so an override can take away support as well as add it.
        if (auto it = o.formats.find(format); it != o.formats.end()) return it->second;
    }
    return SupportedHere(format);
}

DeviceType SystemInfo::deviceType() {
    return Read(&Overrides::type, [] { return DeviceType::Desktop; });
}

// With an override set, DeviceId::Get() is not called at all.
std::string SystemInfo::deviceUniqueIdentifier() {
    return Read(&Overrides::id, [] { return DeviceId::Get(); });
}

// Replaces the whole report under one lock and leaves the overrides alone, so an override set
// earlier still wins. Leaving out the version restores the default one and does not keep the
// previous report's.
void SystemInfo::SetGraphicsDevice(std::string name, int memoryMiB, std::string version) {
    Overrides& o = GetOverrides();
    std::lock_guard lock(o.mutex);
    o.graphicsName = name.empty() ? std::string(kSoftwareRenderer) : std::move(name);
    o.graphicsMemory = std::max(0, memoryMiB);
    o.graphicsVersion = version.empty() ? std::string(kSoftwareVersion) : std::move(version);
}

// A negative size is stored as 0, so -5 reads back as 0 and still hides the detected size.
void SystemInfo::OverrideSystemMemorySize(int mebibytes) { Write(&Overrides::memory, std::max(0, mebibytes)); }
void SystemInfo::OverrideDeviceModel(std::string model) { Write(&Overrides::model, std::move(model)); }
void SystemInfo::OverrideDeviceName(std::string name) { Write(&Overrides::name, std::move(name)); }
void SystemInfo::OverrideOperatingSystem(std::string system) { Write(&Overrides::system, std::move(system)); }
void SystemInfo::OverrideGraphicsDeviceName(std::string name) {
    Write(&Overrides::graphicsNameOverride, std::move(name));
}
void SystemInfo::OverrideGraphicsDeviceVersion(std::string version) {
    Write(&Overrides::graphicsVersionOverride, std::move(version));
}
void SystemInfo::OverrideGraphicsMemorySize(int mebibytes) {
    Write(&Overrides::graphicsMemoryOverride, std::max(0, mebibytes));
}
void SystemInfo::OverrideProcessorCount(int count) { Write(&Overrides::processors, std::max(1, count)); }
void SystemInfo::OverrideDeviceType(DeviceType type) { Write(&Overrides::type, type); }
void SystemInfo::OverrideDeviceUniqueIdentifier(std::string id) { Write(&Overrides::id, std::move(id)); }

void SystemInfo::OverrideTextureFormatSupport(TextureFormat format, bool supported) {
    Overrides& o = GetOverrides();
    std::lock_guard lock(o.mutex);
    // Assigning through the index adds the entry or replaces an earlier one for the same format.
    o.formats[format] = supported;
}

// After this the graphics getters give the software defaults until SetGraphicsDevice is called
// again. A field added to Overrides has to be cleared here too, or it would survive the reset.
void SystemInfo::ResetOverrides() {
    Overrides& o = GetOverrides();
    std::lock_guard lock(o.mutex);
    o.graphicsName = kSoftwareRenderer;
    o.graphicsMemory = 0;
    o.graphicsVersion = kSoftwareVersion;
    o.graphicsVersionOverride.reset();
    o.memory.reset();
    o.model.reset();
    o.name.reset();
    o.system.reset();
    o.graphicsNameOverride.reset();
    o.graphicsMemoryOverride.reset();
    o.processors.reset();
    o.formats.clear();
    o.type.reset();
    o.id.reset();
}

}  // namespace engine
