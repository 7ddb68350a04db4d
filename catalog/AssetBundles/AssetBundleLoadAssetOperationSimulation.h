#pragma once
// AssetBundles::AssetBundleLoadAssetOperationSimulation: an asset operation that is done from the start and
// hands out an object it was given (for loading without bundles). It does not own the object.
#include "catalog/AssetBundles/AssetBundleLoadAssetOperation.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace AssetBundles {

class AssetBundleLoadAssetOperationSimulation final : public AssetBundleLoadAssetOperation {
public:
    explicit AssetBundleLoadAssetOperationSimulation(engine::Object* simulatedObject)
        : m_SimulatedObject(simulatedObject) {}

    bool Update() override { return false; }
    bool IsDone() override { return true; }
    engine::Object* GetAssetObject() override { return m_SimulatedObject.Get(); }

private:
    engine::Ref<engine::Object> m_SimulatedObject;
};

}  // namespace AssetBundles
