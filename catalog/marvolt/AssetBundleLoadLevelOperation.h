#pragma once
// marvolt::AssetBundleLoadLevelOperation: loads a scene of a shipped bundle, additive or single, with its
// activation held while AllowSceneActivation is false. A missing bundle ends it; IsDone() then logs the
// recorded error.
#include <memory>
#include <string>

#include "catalog/marvolt/AssetBundleLoadOperation.h"
#include "platform/engine/AsyncOperation.h"

namespace marvolt {

class AssetBundleLoadLevelOperation final : public AssetBundleLoadOperation {
public:
    AssetBundleLoadLevelOperation(std::string bundleName, std::string levelName, bool isAdditive,
                                  bool allowSceneActivation)
        : m_AssetBundleName(std::move(bundleName)),
          m_LevelName(std::move(levelName)),
          m_IsAdditive(isAdditive),
          m_allowSceneActivation(allowSceneActivation) {}

    bool Update() override;
    bool IsDone() override;

    const std::shared_ptr<engine::AsyncOperation>& Request() const { return m_Request; }
    bool AllowSceneActivation() const { return m_allowSceneActivation; }
    void SetAllowSceneActivation(bool allow);

private:
    std::string m_AssetBundleName;
    std::string m_LevelName;
    bool m_IsAdditive;
    bool m_allowSceneActivation;
    std::string m_DownloadingError;
    std::shared_ptr<engine::AsyncOperation> m_Request;
    bool started_ = false;
};

}  // namespace marvolt
