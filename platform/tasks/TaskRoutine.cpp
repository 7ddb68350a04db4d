/*
 * Moves ownership of coroutine frames between TaskRoutine objects and the scheduler, and turns
 * each awaited thing into a TaskWait that is checked once, then armed if it is not done yet.
 */
#include "platform/tasks/TaskRoutine.h"

#include "platform/engine/RoutineScheduler.h"
#include "platform/tasks/TaskScheduler.h"

namespace engine {

TaskRoutine& TaskRoutine::operator=(TaskRoutine&& other) noexcept {
    if (this != &other) {
        if (frame_) frame_.destroy();
        // Emptying the source leaves the frame with one owner, so it is destroyed once.
        frame_ = std::exchange(other.frame_, {});
        awaited_ = std::exchange(other.awaited_, false);
    }
    return *this;
}

TaskRoutine::~TaskRoutine() {
    if (frame_) frame_.destroy();
}

void TaskRoutine::await_suspend(TaskFrame) {
    awaited_ = true;
    // Release empties frame_, so this object's destructor leaves the pushed frame alone; awaited_
    // remembers that a child ran.
    TaskScheduler::Instance().PushFrame(Release());
}

void TaskRoutine::await_resume() {
    // An empty routine never suspended, so there is no child exception to collect.
    if (!awaited_) return;
    awaited_ = false;
    if (std::exception_ptr error = TaskScheduler::Instance().TakeChildException()) std::rethrow_exception(error);
}

TaskWait TaskPromise::await_transform(Routine&& routine) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::Coroutine;
    // Ownerless: the task, not a component, decides how long it lives.
    wait.coroutine = RoutineScheduler::Instance().Start(std::move(routine), nullptr);
    wait.ownsCoroutine = true;
    return wait;
}

// ownsCoroutine stays false: the caller started this coroutine, so killing the task does not stop
// it.
TaskWait TaskPromise::await_transform(std::shared_ptr<Coroutine> coroutine) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::Coroutine;
    wait.coroutine = std::move(coroutine);
    return wait;
}

bool TaskWait::await_ready() const {
    switch (kind) {
        case Kind::Task: return !TaskScheduler::Instance().IsRunning(task);
        // An empty predicate counts as done, since calling an empty std::function throws.
        case Kind::Until: return !predicate || predicate();
        case Kind::Coroutine: return !coroutine || !coroutine->IsRunning();
        case Kind::Operation: return !operation || operation->isDone();
        case Kind::None: return true;
        case Kind::Frame:
        case Kind::Seconds:
        case Kind::UnscaledSeconds: return false;
    }
    return true;
}

bool TaskWait::await_suspend(TaskFrame) { return TaskScheduler::Instance().Arm(std::move(*this)); }

}  // namespace engine
