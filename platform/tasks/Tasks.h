#pragma once
// Tasks: the main-thread cooperative task scheduler. A task is a TaskRoutine (see TaskRoutine.h for what it
// can wait on) with an optional tag and an integer layer; later code (narration, delayed events, panel steps)
// relies on these rules exactly:
//
// - Run started outside a task step (from a component, a callback, a test) takes the task's first step at
//   once, inside Run. Run from inside a running task queues the new task: its first step comes right after
//   the stepping task suspends, still in the same pass (or the same Run call), before anything else steps.
// - Each frame, one pass (Update phase, after the components' Updates) resumes, in start order, every task
//   whose wait is over. A wait begun in a frame is never over in that same frame.
// - Timed waits count scaled game time (Time::deltaTime, so timeScale 0 freezes them); the Unscaled
//   variants count Time::unscaledTime. A due time is reached when the clock is within 10 µs of it.
// - Tags: an empty tag means untagged, and an untagged task is never matched by KillByTag (not even
//   KillByTag("")). Kills by handle, tag or layer touch only the tasks they match.
// - A kill destroys the task's frames at once (locals' destructors run) and stops an engine Routine it was
//   waiting on. A task may kill itself or others while it runs: it is "not running" from that moment, but
//   it keeps executing until its next co_await (or its end) and is destroyed there. NOTE: code after a
//   self-kill runs on; return or co_await right away.
// - Delay(s, call) is a task that waits s seconds of scaled time then calls; Delay(0, call) calls in the
//   next frame's pass, never inside Delay.
// - An exception escaping a task is logged and ends it.
// - Runtime::Get().Reset() drops every task. The scheduler reports when it is due next (0 while a task
//   waits a frame, a condition or an operation; the nearest timed wait; infinity when no task runs), so an
//   idle app sleeps.
// - Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/tasks/TaskHandle.h"
#include "platform/tasks/TaskRoutine.h"

namespace engine {

class Tasks {
public:
    // Returns the new task's handle (already ended when the body ran to its end in its first step), or an
    // invalid handle for an empty routine (logged).
    static TaskHandle Run(TaskRoutine routine, std::string tag = {}, int layer = 0);
    // An engine Routine as a task: started as an ownerless routine in the task's first step, its waits
    // follow Routine.h; the task ends when it ends, and killing the task stops it.
    static TaskHandle Run(Routine routine, std::string tag = {}, int layer = 0);
    // A delayed call. A null call makes a task that only waits. Negative or NaN seconds count as 0.
    static TaskHandle Delay(float seconds, std::function<void()> call, std::string tag = {}, int layer = 0);
    static TaskHandle DelayUnscaled(float seconds, std::function<void()> call, std::string tag = {}, int layer = 0);

    // Awaitables for use inside a task (co_await Tasks::WaitSeconds(1)).
    static TaskWait WaitSeconds(float seconds);
    static TaskWait WaitSecondsUnscaled(float seconds);
    static TaskWait WaitFrame();
    static TaskWait WaitFor(TaskHandle task);
    // An empty predicate counts as satisfied.
    static TaskWait WaitUntil(std::function<bool()> predicate);

    // Each returns whether / how many running tasks it ended.
    static bool Kill(TaskHandle task);
    static std::size_t KillByTag(std::string_view tag);
    static std::size_t KillLayer(int layer);
    static std::size_t KillAll();

    static bool IsRunning(TaskHandle task);
    // The running tasks in start order.
    static std::vector<TaskInfo> Running();
    static std::size_t Count();
    // The task whose step is executing (invalid outside one), e.g. for a task that kills itself.
    static TaskHandle Current();
};

}  // namespace engine
