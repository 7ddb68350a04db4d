#pragma once
// marvolt::AssetBundleLoadAssetOperation: a pending load that ends with one asset; GetAsset<T>() is null
// before that and when the asset is not a T.
#include "catalog/marvolt/AssetBundleLoadOperation.h"
#include "platform/engine/Object.h"

namespace marvolt {

class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    virtual engine::Object* GetAssetObject() = 0;

    template <class T>
    T* GetAsset() {
        return dynamic_cast<T*>(GetAssetObject());
    }
};

}  // namespace marvolt
