#pragma once
// marvolt::AssetBundleLoadAssetOperationFull: loads a named asset of a type from a shipped bundle once it
// is loaded. A bundle that is not there ends the operation ("NULL bundle for <asset>"); IsDone() then
// logs the bundle's recorded error.
#include <string>

#include "catalog/marvolt/AssetBundleLoadAssetOperation.h"
#include "catalog/marvolt/AssetTypeFilter.h"
#include "platform/engine/Ref.h"

namespace marvolt {

class AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation {
public:
    AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName, AssetTypeFilter type)
        : m_AssetBundleName(std::move(bundleName)), m_AssetName(std::move(assetName)), m_Type(std::move(type)) {}

    bool Update() override;
    bool IsDone() override;
    engine::Object* GetAssetObject() override { return asset_.Get(); }

protected:
    std::string m_AssetBundleName;
    std::string m_AssetName;
    std::string m_DownloadingError;
    AssetTypeFilter m_Type;
    bool m_Request = false;

private:
    engine::Ref<engine::Object> asset_;
};

}  // namespace marvolt
