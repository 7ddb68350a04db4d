#include "catalog/AssetBundles/Utility.h"

namespace AssetBundles {

std::string Utility::GetPlatformName() { return GetPlatformForAssetBundles(engine::Application::Platform()); }

std::string Utility::GetPlatformForAssetBundles(engine::RuntimePlatform platform) {
    using engine::RuntimePlatform;
    switch (platform) {
        case RuntimePlatform::OSXPlayer: return "OSX";
        case RuntimePlatform::WindowsPlayer: return "Windows";
        case RuntimePlatform::IPhonePlayer: return "iOS";
        case RuntimePlatform::Android: return "Android";
        // The content server's desktop folder; without it the base URL would stay empty on Linux.
        case RuntimePlatform::LinuxPlayer:
        case RuntimePlatform::LinuxEditor: return "Standalone";
    }
    return {};
}

}  // namespace AssetBundles
