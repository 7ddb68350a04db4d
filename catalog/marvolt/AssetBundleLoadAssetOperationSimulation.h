#pragma once
// marvolt::AssetBundleLoadAssetOperationSimulation: done from the start; hands out the object it was given.
#include "catalog/marvolt/AssetBundleLoadAssetOperation.h"
#include "platform/engine/Ref.h"

namespace marvolt {

class AssetBundleLoadAssetOperationSimulation final : public AssetBundleLoadAssetOperation {
public:
    explicit AssetBundleLoadAssetOperationSimulation(engine::Object* simulated) : simulated_(simulated) {}
    bool Update() override { return false; }
    bool IsDone() override { return true; }
    engine::Object* GetAssetObject() override { return simulated_.Get(); }

private:
    engine::Ref<engine::Object> simulated_;
};

}  // namespace marvolt
