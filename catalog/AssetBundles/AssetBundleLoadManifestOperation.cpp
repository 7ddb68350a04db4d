#include "catalog/AssetBundles/AssetBundleLoadManifestOperation.h"

#include "catalog/AssetBundleManager.h"
#include "platform/services/AssetBundleManifest.h"

namespace AssetBundles {

bool AssetBundleLoadManifestOperation::Update() {
    AssetBundleLoadAssetOperationFull::Update();
    if (m_Request) {
        if (auto* manifest = GetAsset<engine::AssetBundleManifest>())
            AssetBundleManager::SetAssetBundleManifestObject(manifest);
        else
            AssetBundleManager::Log(AssetBundleManager::LogType::Error, m_AssetBundleName + " holds no " + m_AssetName);
        return false;
    }
    // A failed manifest download ends the operation; otherwise keep waiting for the bundle.
    return m_DownloadingError.empty();
}

}  // namespace AssetBundles
