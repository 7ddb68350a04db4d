/*
 * Starts an asynchronous scene load once the bundle holding the scene is loaded. Update() starts
 * it one time, IsDone() follows the request or a bundle error, and the activation choice can be
 * made before or after the start.
 */
#include "catalog/marvolt/AssetBundleLoadLevelOperation.h"

#include "catalog/marvolt/AssetBundleManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"

namespace marvolt {

bool AssetBundleLoadLevelOperation::Update() {
    if (started_) return false;
    AssetBundleManager* manager = AssetBundleManager::Instance();
    if (!manager || !manager->GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError)) return false;
    started_ = true;
    m_Request = engine::SceneManager::LoadSceneAsync(
        m_LevelName, m_IsAdditive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    if (m_Request)
        m_Request->allowSceneActivation = m_allowSceneActivation;
    else
        engine::Debug::LogError("AssetBundleManager: no scene " + m_LevelName + " in " + m_AssetBundleName);
    return false;
}

bool AssetBundleLoadLevelOperation::IsDone() {
    // started_ is kept apart from m_Request because the scene request can be null: the operation
    // then ends at once instead of staying pending.
    if (started_) return !m_Request || m_Request->isDone();
    if (!m_DownloadingError.empty()) {
        engine::Debug::LogError(m_DownloadingError);
        return true;
    }
    return false;
}

void AssetBundleLoadLevelOperation::SetAllowSceneActivation(bool allow) {
    // Kept for Update() to apply when the request does not exist yet.
    m_allowSceneActivation = allow;
    if (m_Request) m_Request->allowSceneActivation = allow;
}

}  // namespace marvolt
