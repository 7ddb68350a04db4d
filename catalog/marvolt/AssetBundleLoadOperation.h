#pragma once
// marvolt::AssetBundleLoadOperation: a pending load of the local bundle manager, updated every frame by
// the manager until Update() answers false. Wait on one with `co_await AssetBundleLoadOperation::Wait(op)`.
#include <memory>

#include "platform/engine/Routine.h"

namespace marvolt {

class AssetBundleLoadOperation {
public:
    virtual ~AssetBundleLoadOperation() = default;

    virtual bool Update() = 0;
    virtual bool IsDone() = 0;

    bool MoveNext() { return !IsDone(); }
    void Reset() {}

    static engine::WaitUntil Wait(std::shared_ptr<AssetBundleLoadOperation> operation) {
        return engine::WaitUntil([operation] { return !operation || operation->IsDone(); });
    }
};

}  // namespace marvolt
