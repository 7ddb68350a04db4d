/*
 * Looks up a bundle, then takes one named asset from it and keeps it if the type filter accepts
 * it. Update() sets m_Request after that attempt, and IsDone() ends on that flag or on the
 * lookup's error.
 */
#include "catalog/marvolt/AssetBundleLoadAssetOperationFull.h"

#include "catalog/marvolt/AssetBundleManager.h"
#include "platform/engine/Debug.h"
#include "platform/services/AssetBundle.h"

namespace marvolt {

bool AssetBundleLoadAssetOperationFull::Update() {
    if (m_Request) return false;
    LoadedAssetBundle* bundle = AssetBundleManager::Instance() ? AssetBundleManager::Instance()->GetLoadedAssetBundle(
                                                                     m_AssetBundleName, m_DownloadingError)
                                                               : nullptr;
    if (!bundle) {
        // Bundles load synchronously here, so a missing one has failed: say so once and end.
        engine::Debug::Log("NULL bundle for " + m_AssetName);
        return false;
    }
    engine::Object* loaded = bundle->m_AssetBundle->LoadAssetObject(m_AssetName);
    // An asset of the wrong type is stored as null, yet the operation still counts as done, so
    // callers must check the asset for null.
    asset_ = engine::Ref<engine::Object>(m_Type.accepts(loaded) ? loaded : nullptr);
    m_Request = true;
    return false;
}

bool AssetBundleLoadAssetOperationFull::IsDone() {
    if (m_Request) return true;
    if (!m_DownloadingError.empty()) {
        engine::Debug::LogError(m_DownloadingError);
        return true;
    }
    return false;
}

}  // namespace marvolt
