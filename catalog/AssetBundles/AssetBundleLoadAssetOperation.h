#pragma once
// AssetBundles::AssetBundleLoadAssetOperation: an operation that ends with one asset. GetAsset<T>() is
// null until the load has finished, and when the asset is not a T.
#include "catalog/AssetBundles/AssetBundleLoadOperation.h"

namespace engine {
class Object;
}

namespace AssetBundles {

class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    virtual engine::Object* GetAssetObject() = 0;

    template <class T>
    T* GetAsset() {
        return dynamic_cast<T*>(GetAssetObject());
    }
};

}  // namespace AssetBundles
