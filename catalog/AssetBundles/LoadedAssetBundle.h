#pragma once
// AssetBundles::LoadedAssetBundle: a story bundle the loader holds, with the count of loads that asked
// for it. The count is informational: one AssetBundleManager::UnloadAssetBundle unloads the bundle at once.
#include <memory>

namespace engine {
class AssetBundle;
}

namespace AssetBundles {

struct LoadedAssetBundle {
    explicit LoadedAssetBundle(std::shared_ptr<engine::AssetBundle> assetBundle)
        : m_AssetBundle(std::move(assetBundle)) {}

    std::shared_ptr<engine::AssetBundle> m_AssetBundle;
    int m_ReferencedCount = 1;
};

}  // namespace AssetBundles
