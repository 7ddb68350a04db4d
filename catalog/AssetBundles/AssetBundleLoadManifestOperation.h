#pragma once
// AssetBundles::AssetBundleLoadManifestOperation: loads "AssetBundleManifest" from the manifest bundle and
// installs it as the story loader's manifest. When the manifest download fails it is done with no
// manifest installed; the caller then falls back to the saved "manifest.bytes".
#include "catalog/AssetBundles/AssetBundleLoadAssetOperationFull.h"

namespace AssetBundles {

class AssetBundleLoadManifestOperation final : public AssetBundleLoadAssetOperationFull {
public:
    AssetBundleLoadManifestOperation(std::string bundleName, std::string assetName)
        : AssetBundleLoadAssetOperationFull(std::move(bundleName), std::move(assetName), AssetType::Manifest) {}

    bool Update() override;
};

}  // namespace AssetBundles
