/*
 * Waits for the bundle by polling the loader, then hands the scene to the engine's asynchronous
 * load. Update reports whether polling must go on, while IsDone tracks the scene itself.
 */
#include "catalog/AssetBundles/AssetBundleLoadLevelOperation.h"

#include "catalog/AssetBundleManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"

namespace AssetBundles {

bool AssetBundleLoadLevelOperation::Update() {
    if (started_) return false;
    LoadedAssetBundle* bundle = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
    if (!bundle) return m_DownloadingError.empty();
    // Marks the attempt, not its success, so the scene is requested at most once.
    started_ = true;
    m_Request = engine::SceneManager::LoadSceneAsync(
        m_LevelName, m_IsAdditive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    if (!m_Request)
        AssetBundleManager::Log(AssetBundleManager::LogType::Error,
                                "Scene " + m_LevelName + " is not in bundle " + m_AssetBundleName);
    return false;
}

bool AssetBundleLoadLevelOperation::IsDone() {
    // A null request after starting means the scene was not found; counting that as done keeps
    // waiters from hanging.
    if (started_) return !m_Request || m_Request->isDone();
    if (!m_DownloadingError.empty()) {
        engine::Debug::LogError(m_DownloadingError);
        return true;
    }
    return false;
}

}  // namespace AssetBundles
