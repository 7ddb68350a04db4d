#pragma once
// marvolt::AssetBundleLoadAllAssetsOperationFull: loads every asset of a type from a shipped bundle once
// it is loaded; a missing bundle ends it and IsDone() logs the recorded error.
#include <string>
#include <vector>

#include "catalog/marvolt/AssetBundleLoadAllAssetsOperation.h"
#include "catalog/marvolt/AssetTypeFilter.h"
#include "platform/engine/Ref.h"

namespace marvolt {

class AssetBundleLoadAllAssetsOperationFull final : public AssetBundleLoadAllAssetsOperation {
public:
    AssetBundleLoadAllAssetsOperationFull(std::string bundleName, AssetTypeFilter type)
        : m_AssetBundleName(std::move(bundleName)), m_Type(std::move(type)) {}

    bool Update() override;
    bool IsDone() override;
    std::vector<std::string> GetAllAssetPaths() override { return paths_; }
    std::vector<engine::Object*> GetAllAssetObjects() override;

private:
    std::string m_AssetBundleName;
    std::string m_DownloadingError;
    AssetTypeFilter m_Type;
    bool m_Request = false;
    std::vector<std::string> paths_;
    std::vector<engine::Ref<engine::Object>> assets_;
};

}  // namespace marvolt
