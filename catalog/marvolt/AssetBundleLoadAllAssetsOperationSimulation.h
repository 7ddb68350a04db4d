#pragma once
// marvolt::AssetBundleLoadAllAssetsOperationSimulation: done from the start with given paths. Asking it
// for the assets is a programmer error: GetAllAssetObjects throws std::logic_error.
#include <stdexcept>

#include "catalog/marvolt/AssetBundleLoadAllAssetsOperation.h"

namespace marvolt {

class AssetBundleLoadAllAssetsOperationSimulation final : public AssetBundleLoadAllAssetsOperation {
public:
    AssetBundleLoadAllAssetsOperationSimulation(std::vector<std::string> paths, std::vector<engine::Object*> objects)
        : paths_(std::move(paths)), objects_(std::move(objects)) {}

    bool Update() override { return false; }
    bool IsDone() override { return true; }
    std::vector<std::string> GetAllAssetPaths() override { return paths_; }
    std::vector<engine::Object*> GetAllAssetObjects() override {
        throw std::logic_error("Loading all assets is not supported in simulation");
    }

private:
    std::vector<std::string> paths_;
    std::vector<engine::Object*> objects_;
};

}  // namespace marvolt
