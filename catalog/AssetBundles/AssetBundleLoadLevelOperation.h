#pragma once
// AssetBundles::AssetBundleLoadLevelOperation: loads a story scene once its bundle and the bundle's
// dependencies are loaded.
//
// - The loader drops it from its per-frame list as soon as the scene load has started; IsDone() then
//   follows the scene load.
// - When the bundle's download failed it logs that error at error level, is done, and ends: a retry is a
//   new operation, so a later download never starts the scene twice.
#include <memory>
#include <string>

#include "catalog/AssetBundles/AssetBundleLoadOperation.h"
#include "platform/engine/AsyncOperation.h"

namespace AssetBundles {

class AssetBundleLoadLevelOperation final : public AssetBundleLoadOperation {
public:
    AssetBundleLoadLevelOperation(std::string assetBundleName, std::string levelName, bool isAdditive)
        : m_AssetBundleName(std::move(assetBundleName)), m_LevelName(std::move(levelName)), m_IsAdditive(isAdditive) {}

    bool Update() override;
    bool IsDone() override;

    const std::string& levelName() const { return m_LevelName; }
    // The error of the bundle's download, once seen.
    const std::string& downloadingError() const { return m_DownloadingError; }
    // The scene load, once started (null before, and when the scene could not be found).
    const std::shared_ptr<engine::AsyncOperation>& request() const { return m_Request; }

private:
    std::string m_AssetBundleName;
    std::string m_LevelName;
    bool m_IsAdditive;
    std::string m_DownloadingError;
    std::shared_ptr<engine::AsyncOperation> m_Request;
    bool started_ = false;
};

}  // namespace AssetBundles
