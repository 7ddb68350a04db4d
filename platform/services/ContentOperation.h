#pragma once
// ContentOperation: the handle every ContentSystem call returns, and ContentOperationOf<T>, the same
// with a result. A routine can co_await one (it is an AsyncOperation).
//
//     auto download = ContentSystem::DownloadDependenciesAsync("LionBook");
//     while (!download->isDone()) { bar->SetValue(download->percentComplete()); co_await NextFrame{}; }
//     if (download->status() == ContentOperationStatus::Failed) Show(download->operationException());
//
// - status() is None until done, then Succeeded or Failed; operationException() says why it failed
//   (also logged once). result() is meaningful once Succeeded.
// - `completed` fires once on the main thread when done, never inside the call that returned the handle,
//   so a handler added right after the call always hears it. A handler added later is not called.
// - percentComplete() and GetDownloadStatus() may be polled any time; they read the downloads live.
// - A handle that holds content (bundles, a scene, an instance) keeps it until ContentSystem::Release
//   (or UnloadSceneAsync for scenes). IsValid() is false once released.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/services/DownloadStatus.h"
#include "platform/services/SceneInstance.h"

namespace engine {

class BundleDownloadOperation;
class BundleLoadOperation;
class WebRequest;

enum class ContentOperationStatus { None, Succeeded, Failed };

const char* ContentOperationStatusName(ContentOperationStatus status);

class ContentOperation : public AsyncOperation {
public:
    explicit ContentOperation(std::string debugName) : debugName_(std::move(debugName)) {}
    ~ContentOperation() override;

    ContentOperationStatus status() const { return status_; }
    const std::string& operationException() const { return error_; }
    // 0..1: the downloads' share while they run, 1 once done.
    float percentComplete() const;
    DownloadStatus GetDownloadStatus() const;
    bool IsValid() const { return !released_; }
    // "LoadSceneAsync(LionBook)", for messages.
    const std::string& debugName() const { return debugName_; }

private:
    friend class ContentSystem;

    void Succeed();
    void Fail(std::string error);

    std::string debugName_;
    ContentOperationStatus status_ = ContentOperationStatus::None;
    std::string error_;
    bool released_ = false;

    // What the content system keeps for this operation.
    std::shared_ptr<WebRequest> request_;                              // a catalog request in flight
    std::vector<std::shared_ptr<BundleDownloadOperation>> downloads_;  // DownloadDependenciesAsync
    std::vector<std::shared_ptr<BundleLoadOperation>> loads_;          // bundles being loaded for it
    std::vector<std::string> heldBundles_;                             // references it holds
    SceneInstance scene_;                                              // scene loads
    Ref<GameObject> instance_;                                         // InstantiateAsync
    bool holdsInstance_ = false;
};

template <class T>
class ContentOperationOf final : public ContentOperation {
public:
    using ContentOperation::ContentOperation;

    const T& result() const { return result_; }

private:
    friend class ContentSystem;
    T result_{};
};

}  // namespace engine
