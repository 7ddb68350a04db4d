/*
 * Polls the loader for the bundle, then loads the asset in the same Update call that finds it.
 * Update returns true while it needs another call.
 */
#include "catalog/AssetBundles/AssetBundleLoadAssetOperationFull.h"

#include "catalog/AssetBundleManager.h"
#include "platform/engine/Debug.h"
#include "platform/services/AssetBundle.h"
#include "platform/services/AssetBundleManifest.h"

namespace AssetBundles {

bool AssetBundleLoadAssetOperationFull::Update() {
    if (m_Request) return false;
    LoadedAssetBundle* bundle = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
    // The lookup also refreshes m_DownloadingError, so an empty error means keep waiting and a
    // recorded one ends the polling.
    if (!bundle) return m_DownloadingError.empty();
    engine::Object* loaded = m_Type == AssetType::Manifest
                                 ? bundle->m_AssetBundle->LoadAsset<engine::AssetBundleManifest>(m_AssetName)
                                 : bundle->m_AssetBundle->LoadAssetObject(m_AssetName);
    asset_ = engine::Ref<engine::Object>(loaded);
    // Set even when the asset was not found, so the operation still finishes and GetAssetObject
    // gives null.
    m_Request = true;
    return false;
}

bool AssetBundleLoadAssetOperationFull::IsDone() {
    if (m_Request) return true;
    if (!m_DownloadingError.empty()) {
        engine::Debug::Log(m_DownloadingError);
        return true;
    }
    return false;
}

}  // namespace AssetBundles
