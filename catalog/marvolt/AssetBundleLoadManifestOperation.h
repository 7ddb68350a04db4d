#pragma once
// marvolt::AssetBundleLoadManifestOperation: loads "AssetBundleManifest" from the platform's manifest
// bundle and installs it as the shared manager's manifest.
#include "catalog/marvolt/AssetBundleLoadAssetOperationFull.h"

namespace marvolt {

class AssetBundleLoadManifestOperation final : public AssetBundleLoadAssetOperationFull {
public:
    AssetBundleLoadManifestOperation(std::string bundleName, std::string assetName);
    bool Update() override;
};

}  // namespace marvolt
