#pragma once
// marvolt::AssetBundleLoadLevelSimulationOperation: a scene load that is done from the start (loading
// without bundles).
#include "catalog/marvolt/AssetBundleLoadOperation.h"

namespace marvolt {

class AssetBundleLoadLevelSimulationOperation final : public AssetBundleLoadOperation {
public:
    bool Update() override { return false; }
    bool IsDone() override { return true; }
};

}  // namespace marvolt
