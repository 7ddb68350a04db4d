#pragma once
// marvolt::AssetBundleLoadAllAssetsOperation: a pending load of every asset of a type in a bundle.
// GetAllAssetPaths() are the bundle's asset names in lower case; GetAllAssets<T>() is empty until done.
#include <string>
#include <vector>

#include "catalog/marvolt/AssetBundleLoadOperation.h"
#include "platform/engine/Object.h"

namespace marvolt {

class AssetBundleLoadAllAssetsOperation : public AssetBundleLoadOperation {
public:
    virtual std::vector<std::string> GetAllAssetPaths() = 0;
    virtual std::vector<engine::Object*> GetAllAssetObjects() = 0;

    template <class T>
    std::vector<T*> GetAllAssets() {
        std::vector<T*> out;
        for (engine::Object* object : GetAllAssetObjects())
            if (T* typed = dynamic_cast<T*>(object)) out.push_back(typed);
        return out;
    }
};

}  // namespace marvolt
