#pragma once
// TaskRoutine: the return type of a coroutine run as a task on the task scheduler (see Tasks.h for the
// rules of when a task steps).
//
//     TaskRoutine Narrate(std::string line) {
//         co_await Tasks::WaitSeconds(0.5f);   // scaled game time
//         co_await ShowLine(std::move(line));  // another TaskRoutine, run inline
//         co_await Tasks::WaitFrame();
//     }
//     TaskHandle narration = Tasks::Run(Narrate("Once upon a time"), "narration");
//
// What a task can wait on (made by the Tasks helpers; anything else does not compile):
//   Tasks::WaitSeconds(s)          scaled time (Time::time, the sum of Time::deltaTime) moved on by s
//   Tasks::WaitSecondsUnscaled(s)  the same in unscaled time (Time::unscaledTime), blind to timeScale
//   Tasks::WaitFrame()             the next frame's pass
//   Tasks::WaitFor(handle)         until that task has ended (finished or killed); an ended one does not wait
//   Tasks::WaitUntil(f)            f is checked at the await (no wait when already true), then once a pass
//   co_await OtherTaskRoutine()    runs it inline; this one goes on when it returns, and an exception it
//                                  lets escape is rethrown here
//   co_await routine               an engine Routine: started as an ownerless routine on the RoutineScheduler
//                                  (so its own waits follow Routine.h) and waited for; killing the task
//                                  stops it
//   co_await coroutine / operation a started Routine's std::shared_ptr<Coroutine>, or an AsyncOperation
//                                  (null: no wait)
// Every wait resumes in a pass of a later frame than the one it began in, so even WaitSeconds(0) takes a
// frame.
//
// - A TaskRoutine's body runs only once it is handed to the scheduler or awaited by a task; one never
//   started is destroyed unrun. Move-only and single-use.
// - NOTE: a lambda that is a coroutine must not capture: the captures live in the lambda object, long gone
//   when the task resumes. Pass what it needs as parameters (they are copied into the frame).
// - NOTE: never write a lambda with captures inside a co_await (`co_await Tasks::WaitUntil([item] {...})`):
//   g++ 12 destroys it twice, releasing each capture once too often. Build the wait in its own statement
//   (`TaskWait done = Tasks::WaitUntil([item] {...}); co_await std::move(done);`); see Routine.h and
//   tools/check-await-lambdas, which the tests run over the tree.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Routine.h"
#include "platform/tasks/TaskHandle.h"

namespace engine {

class TaskPromise;
class TaskScheduler;

using TaskFrame = std::coroutine_handle<TaskPromise>;

// What a task is waiting for; made by the Tasks helpers and awaited.
struct TaskWait {
    enum class Kind { None, Frame, Seconds, UnscaledSeconds, Task, Until, Coroutine, Operation };

    Kind kind = Kind::None;
    double seconds = 0.0;
    TaskHandle task;
    std::function<bool()> predicate;
    std::shared_ptr<Coroutine> coroutine;
    bool ownsCoroutine = false;  // started for this wait: the task stops it when killed
    std::shared_ptr<AsyncOperation> operation;

    bool await_ready() const;
    // False (no wait) when a task waits for itself, which logs an error.
    bool await_suspend(TaskFrame frame);
    void await_resume() const noexcept {}
};

class TaskRoutine {
public:
    using promise_type = TaskPromise;

    TaskRoutine() = default;
    explicit TaskRoutine(TaskFrame frame) : frame_(frame) {}
    TaskRoutine(TaskRoutine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    TaskRoutine& operator=(TaskRoutine&& other) noexcept;
    TaskRoutine(const TaskRoutine&) = delete;
    TaskRoutine& operator=(const TaskRoutine&) = delete;
    ~TaskRoutine();

    // False for a default-made or moved-from TaskRoutine.
    bool IsValid() const { return static_cast<bool>(frame_); }
    // Hands the frame over (to the scheduler, or to the awaiting task).
    TaskFrame Release() { return std::exchange(frame_, {}); }

    // Awaited from a task: runs inline, on the awaiting task's stack.
    bool await_ready() const noexcept { return !frame_; }
    void await_suspend(TaskFrame caller);
    void await_resume();

private:
    TaskFrame frame_;
    bool awaited_ = false;
};

class TaskPromise {
public:
    TaskRoutine get_return_object() { return TaskRoutine(TaskFrame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception_ = std::current_exception(); }

    TaskWait await_transform(TaskWait wait) { return wait; }
    TaskRoutine await_transform(TaskRoutine&& routine) { return std::move(routine); }
    TaskWait await_transform(Routine&& routine);
    TaskWait await_transform(std::shared_ptr<Coroutine> coroutine);
    template <class T>
    requires std::is_base_of_v<AsyncOperation, T> TaskWait await_transform(std::shared_ptr<T> operation) {
        TaskWait wait;
        wait.kind = TaskWait::Kind::Operation;
        wait.operation = std::move(operation);
        return wait;
    }

    std::exception_ptr TakeException() { return std::exchange(exception_, nullptr); }

private:
    std::exception_ptr exception_;
};

}  // namespace engine
