/*
 * Adds one step to the base asset load: once a request exists, the loaded manifest is installed in
 * the shared manager, which can then resolve variants and dependencies.
 */
#include "catalog/marvolt/AssetBundleLoadManifestOperation.h"

#include "catalog/marvolt/AssetBundleManager.h"
#include "platform/services/AssetBundleManifest.h"

namespace marvolt {

AssetBundleLoadManifestOperation::AssetBundleLoadManifestOperation(std::string bundleName, std::string assetName)
    : AssetBundleLoadAssetOperationFull(std::move(bundleName), std::move(assetName),
                                        AssetTypeFilter::Of<engine::AssetBundleManifest>("AssetBundleManifest")) {}

bool AssetBundleLoadManifestOperation::Update() {
    const bool more = AssetBundleLoadAssetOperationFull::Update();
    // Answering false as soon as the manifest is handed over makes the manager drop this operation
    // after one installation.
    if (m_Request) {
        if (AssetBundleManager::Instance())
            AssetBundleManager::Instance()->SetAssetBundleManifestObject(GetAsset<engine::AssetBundleManifest>());
        return false;
    }
    return more;
}

}  // namespace marvolt
