#pragma once
// AssetBundles::AssetBundleLoadOperation: something the story loader updates every frame until it no
// longer needs it (a scene load, an asset load, the manifest load). A routine waits on one with
// `co_await AssetBundleLoadOperation::Wait(op)`; MoveNext() keeps the enumerator shape (true while not done).
//
// - Update() answers true while the operation still needs per-frame updates; the loader drops it after
//   the first false. IsDone() may be asked any time.
// - Main thread only.
#include <memory>

#include "platform/engine/Routine.h"

namespace AssetBundles {

class AssetBundleLoadOperation {
public:
    virtual ~AssetBundleLoadOperation() = default;

    virtual bool Update() = 0;
    virtual bool IsDone() = 0;

    bool MoveNext() { return !IsDone(); }
    void Reset() {}

    // Resumes once `operation` is done; a null operation does not wait.
    static engine::WaitUntil Wait(std::shared_ptr<AssetBundleLoadOperation> operation) {
        return engine::WaitUntil([operation] { return !operation || operation->IsDone(); });
    }
};

}  // namespace AssetBundles
