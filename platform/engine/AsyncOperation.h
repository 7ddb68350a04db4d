#pragma once
// AsyncOperation: the progress of something that finishes in a later frame (a scene load, a web request).
// Routines can wait on one. `completed` fires once on the main thread when the operation is done, then
// drops its handlers (so a handler may capture what owns the operation); a handler added after that is not
// called (check isDone()).
//
// Scene loads report progress up to 0.9 while activation is held back (allowSceneActivation false), then
// activate on the next frame after it is allowed, reaching 1 and isDone.
#include <memory>

#include "platform/engine/Event.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    int priority = 0;
    bool allowSceneActivation = true;

    Event<AsyncOperation&> completed;

    // For whoever drives the operation.
    void SetProgress(float p) { progress_ = p; }
    void Complete();

private:
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace engine
