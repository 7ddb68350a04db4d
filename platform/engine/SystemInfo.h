#pragma once
// SystemInfo: what the app may ask about the machine it runs on: memory, model, name, operating
// system, graphics device, processor count, texture formats, device type and a stable device id.
//
// - All static; any thread. Desktop values are read once, on first use, from the system (/proc/meminfo,
//   uname, DMI, /etc/os-release) and cached; a value the system does not give reads as the fallback
//   named below, never as an error.
// - The graphics device is known only to the renderer, which the engine cannot see: the renderer calls
//   SetGraphicsDevice(name, memoryMiB, version) once it has started. Until then the name is "Software
//   Renderer", the version "SDL software" and the memory 0 (unknown).
// - Every value has an Override...(value) that wins over the system's value until ResetOverrides()
//   (tests, and a run that simulates another device). Overrides never touch the system or disk; the
//   device id override does not replace the stored id either.
// - deviceUniqueIdentifier() is DeviceId::Get() (see DeviceId.h): it reads or creates a file in
//   Application::PersistentDataPath() on first use.
//
// Overrides (one per value):
//   OverrideSystemMemorySize(int MiB)       OverrideDeviceModel(string)     OverrideDeviceName(string)
//   OverrideOperatingSystem(string)         OverrideGraphicsDeviceName(string)
//   OverrideGraphicsDeviceVersion(string)
//   OverrideGraphicsMemorySize(int MiB)     OverrideProcessorCount(int)     OverrideDeviceType(DeviceType)
//   OverrideTextureFormatSupport(format, bool)                              OverrideDeviceUniqueIdentifier(string)
#include <string>

#include "platform/engine/ResetRegistry.h"

namespace engine {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

// The formats the app asks the device about before it picks a texture variant. The renderer decodes
// every image into plain RGBA in memory, so only uncompressed formats are supported; no block-compressed
// format (ETC, ETC2, ASTC, DXT, PVRTC) is, since nothing here can upload one.
enum class TextureFormat {
    Alpha8,
    RGB24,
    RGBA32,
    ARGB32,
    BGRA32,
    RGB565,
    RGBA4444,
    ETC_RGB4,
    ETC2_RGB,
    ETC2_RGBA1,
    ETC2_RGBA8,
    ASTC_4x4,
    ASTC_5x5,
    ASTC_6x6,
    ASTC_8x8,
    ASTC_10x10,
    ASTC_12x12,
    DXT1,
    DXT5,
    PVRTC_RGB4,
    PVRTC_RGBA4,
};

const char* TextureFormatName(TextureFormat format);
const char* DeviceTypeName(DeviceType type);

class SystemInfo {
public:
    // Physical memory in MiB (MemTotal); 0 when unknown.
    static int systemMemorySize();
    // The machine's product name (DMI "product_name", with the vendor when it adds something), else the
    // processor architecture ("x86_64").
    static std::string deviceModel();
    // The host name; "localhost" when unknown.
    static std::string deviceName();
    // "Linux 6.1.0-18-amd64 Debian GNU/Linux 12 (bookworm) 64bit": kernel, release, distribution.
    static std::string operatingSystem();
    static std::string graphicsDeviceName();
    // The graphics API and its version as the renderer reports it ("SDL 2.26.5 opengl").
    static std::string graphicsDeviceVersion();
    // MiB; 0 when unknown (the software renderer draws in system memory).
    static int graphicsMemorySize();
    // Logical processors, at least 1.
    static int processorCount();
    static bool SupportsTextureFormat(TextureFormat format);
    // Desktop on this build.
    static DeviceType deviceType();
    static std::string deviceUniqueIdentifier();

    // The renderer reports what it started on. An empty name restores "Software Renderer"; a negative
    // memory size becomes 0; an empty version restores "SDL software".
    static void SetGraphicsDevice(std::string name, int memoryMiB, std::string version = {});

    // ---- overrides ----
    static void OverrideSystemMemorySize(int mebibytes);
    static void OverrideDeviceModel(std::string model);
    static void OverrideDeviceName(std::string name);
    static void OverrideOperatingSystem(std::string system);
    static void OverrideGraphicsDeviceName(std::string name);
    static void OverrideGraphicsDeviceVersion(std::string version);
    static void OverrideGraphicsMemorySize(int mebibytes);
    // Fewer than 1 becomes 1.
    static void OverrideProcessorCount(int count);
    static void OverrideTextureFormatSupport(TextureFormat format, bool supported);
    static void OverrideDeviceType(DeviceType type);
    static void OverrideDeviceUniqueIdentifier(std::string id);
    // Drops every override and the renderer's report; system values stay cached.
    static void ResetOverrides();
};

inline const ResetRegistration registerSystemInfoReset{ResetStage::Engine, "SystemInfo", &SystemInfo::ResetOverrides};

}  // namespace engine
