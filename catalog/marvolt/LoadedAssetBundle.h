#pragma once
// marvolt::LoadedAssetBundle: a shipped bundle the local manager holds, with its load count. Unlike the
// story loader's, this count matters: the bundle unloads when it drops to 0.
#include <memory>

namespace engine {
class AssetBundle;
}

namespace marvolt {

struct LoadedAssetBundle {
    explicit LoadedAssetBundle(std::shared_ptr<engine::AssetBundle> assetBundle)
        : m_AssetBundle(std::move(assetBundle)) {}

    std::shared_ptr<engine::AssetBundle> m_AssetBundle;
    int m_ReferencedCount = 1;
};

}  // namespace marvolt
