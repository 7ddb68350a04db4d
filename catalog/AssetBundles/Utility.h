#pragma once
// AssetBundles::Utility: the platform folder of the story bundles on the content server. The desktop
// players (and the Linux editor setting) use "Standalone"; the answer is empty for a platform without one.
#include <string>

#include "platform/engine/Application.h"

namespace AssetBundles {

class Utility {
public:
    static std::string GetPlatformName();
    static std::string GetPlatformForAssetBundles(engine::RuntimePlatform platform);
};

}  // namespace AssetBundles
