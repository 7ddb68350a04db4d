#pragma once
// AssetBundles::AssetBundleLoadAssetOperationFull: loads one named asset of a type from a story bundle
// once the loader holds that bundle (and its dependencies).
//
// - While the bundle is missing it keeps asking every frame; when the bundle's download failed it logs
//   that error, is done, and ends (so a later successful download does not start a stale load).
// - Asset loads from a loaded bundle are immediate here, so the asset is there the frame the bundle is.
#include <string>

#include "catalog/AssetBundles/AssetBundleLoadAssetOperation.h"
#include "platform/engine/Ref.h"

namespace AssetBundles {

class AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation {
public:
    // The asset's type: a manifest, or any engine object (the name alone decides).
    enum class AssetType { Object, Manifest };

    AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName, AssetType type)
        : m_AssetBundleName(std::move(bundleName)), m_AssetName(std::move(assetName)), m_Type(type) {}

    bool Update() override;
    bool IsDone() override;
    engine::Object* GetAssetObject() override { return asset_.Get(); }

protected:
    std::string m_AssetBundleName;
    std::string m_AssetName;
    std::string m_DownloadingError;
    AssetType m_Type;
    bool m_Request = false;  // the asset load has run

private:
    engine::Ref<engine::Object> asset_;
};

}  // namespace AssetBundles
