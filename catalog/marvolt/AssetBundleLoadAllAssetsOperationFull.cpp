/*
 * Waits for a named bundle, then collects its asset names and the assets its type filter accepts.
 * Update() does this work once, and IsDone() reports either that success or a recorded error.
 */
#include "catalog/marvolt/AssetBundleLoadAllAssetsOperationFull.h"

#include <algorithm>
#include <cctype>

#include "catalog/marvolt/AssetBundleManager.h"
#include "platform/engine/Debug.h"
#include "platform/services/AssetBundle.h"

namespace marvolt {

bool AssetBundleLoadAllAssetsOperationFull::Update() {
    if (m_Request) return false;
    AssetBundleManager* manager = AssetBundleManager::Instance();
    LoadedAssetBundle* bundle =
        manager ? manager->GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError) : nullptr;
    // While no error has been recorded either, IsDone() stays false and a later Update() tries the
    // lookup again.
    if (!bundle) return false;
    paths_ = bundle->m_AssetBundle->GetAllAssetNames();
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    for (std::string& path : paths_)
        std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
    for (engine::Object* object : bundle->m_AssetBundle->LoadAllAssets())
        if (m_Type.accepts(object)) assets_.emplace_back(object);
    m_Request = true;
    return false;
}

bool AssetBundleLoadAllAssetsOperationFull::IsDone() {
    if (m_Request) return true;
    if (!m_DownloadingError.empty()) {
        engine::Debug::LogError(m_DownloadingError);
        return true;
    }
    return false;
}

std::vector<engine::Object*> AssetBundleLoadAllAssetsOperationFull::GetAllAssetObjects() {
    std::vector<engine::Object*> out;
    // Entries whose reference has become null are dropped, so the result can be shorter than what
    // was loaded.
    for (const auto& asset : assets_)
        if (asset.Get()) out.push_back(asset.Get());
    return out;
}

}  // namespace marvolt
