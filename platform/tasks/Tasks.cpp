/*
 * Turns the Tasks calls into work for the one shared TaskScheduler. Engine Routines and delayed
 * calls are first wrapped in small coroutines, so the scheduler only ever receives a TaskRoutine.
 * The Wait functions just fill in a TaskWait: its due time is counted from the co_await that arms
 * it, not from its creation.
 */
#include "platform/tasks/Tasks.h"

#include "platform/tasks/TaskScheduler.h"

namespace engine {

namespace {

// By value, so the coroutine frame owns the routine: the task can still be suspended long after
// Run has returned.
TaskRoutine RoutineTask(Routine routine) { co_await std::move(routine); }

TaskRoutine DelayedCall(TaskWait wait, std::function<void()> call) {
    co_await std::move(wait);
    if (call) call();
}

TaskWait Timed(TaskWait::Kind kind, float seconds) {
    TaskWait wait;
    wait.kind = kind;
    // Kept as given; the scheduler's Arm turns a negative or NaN value into 0.
    wait.seconds = seconds;
    return wait;
}

}  // namespace

TaskHandle Tasks::Run(TaskRoutine routine, std::string tag, int layer) {
    return TaskScheduler::Instance().Run(std::move(routine), std::move(tag), layer);
}

TaskHandle Tasks::Run(Routine routine, std::string tag, int layer) {
    // Wrapping an empty Routine would yield a valid task and handle, so an empty TaskRoutine goes
    // in instead.
    if (!routine.IsValid()) return Run(TaskRoutine(), std::move(tag), layer);  // logs
    return Run(RoutineTask(std::move(routine)), std::move(tag), layer);
}

TaskHandle Tasks::Delay(float seconds, std::function<void()> call, std::string tag, int layer) {
    return Run(DelayedCall(WaitSeconds(seconds), std::move(call)), std::move(tag), layer);
}

TaskHandle Tasks::DelayUnscaled(float seconds, std::function<void()> call, std::string tag, int layer) {
    return Run(DelayedCall(WaitSecondsUnscaled(seconds), std::move(call)), std::move(tag), layer);
}

TaskWait Tasks::WaitSeconds(float seconds) { return Timed(TaskWait::Kind::Seconds, seconds); }
TaskWait Tasks::WaitSecondsUnscaled(float seconds) { return Timed(TaskWait::Kind::UnscaledSeconds, seconds); }

TaskWait Tasks::WaitFrame() {
    TaskWait wait;
    wait.kind = TaskWait::Kind::Frame;
    return wait;
}

TaskWait Tasks::WaitFor(TaskHandle task) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::Task;
    // An invalid handle, or one whose task has ended, counts as not running, so the wait ends in
    // the next frame's pass.
    wait.task = task;
    return wait;
}

TaskWait Tasks::WaitUntil(std::function<bool()> predicate) {
    TaskWait wait;
    wait.kind = TaskWait::Kind::Until;
    // Called from the scheduler's pass, outside the task's step: the task can't catch what it
    // throws, and the scheduler then logs the error and kills the task.
    wait.predicate = std::move(predicate);
    return wait;
}

bool Tasks::Kill(TaskHandle task) { return TaskScheduler::Instance().Kill(task); }
std::size_t Tasks::KillByTag(std::string_view tag) { return TaskScheduler::Instance().KillByTag(tag); }
std::size_t Tasks::KillLayer(int layer) { return TaskScheduler::Instance().KillLayer(layer); }
std::size_t Tasks::KillAll() { return TaskScheduler::Instance().KillAll(); }
bool Tasks::IsRunning(TaskHandle task) { return TaskScheduler::Instance().IsRunning(task); }
std::vector<TaskInfo> Tasks::Running() { return TaskScheduler::Instance().Running(); }
std::size_t Tasks::Count() { return TaskScheduler::Instance().Count(); }
TaskHandle Tasks::Current() { return TaskScheduler::Instance().Current(); }

}  // namespace engine
