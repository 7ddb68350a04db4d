#pragma once
// TaskScheduler: the frame system that runs tasks (TaskRoutine coroutines with a tag and a layer). Callers
// use the Tasks facade; this is its machinery. See Tasks.h for the rules callers rely on.
//
// - One per process, made and added to the runtime on first use; it stays added for good and survives
//   Runtime::Reset, which drops (kills) every task.
// - Its pass runs in the Update phase, after the components' Updates, once per frame.
// - Main thread only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/tasks/TaskHandle.h"
#include "platform/tasks/TaskRoutine.h"

namespace engine {

class TaskScheduler final : public FrameSystem {
public:
    static TaskScheduler& Instance();
    // The scheduler if it exists and is not yet destroyed (for destructors running at exit).
    static TaskScheduler* IfExists();

    TaskHandle Run(TaskRoutine routine, std::string tag, int layer);
    bool Kill(TaskHandle handle);
    std::size_t KillByTag(std::string_view tag);
    std::size_t KillLayer(int layer);
    std::size_t KillAll();
    bool IsRunning(TaskHandle handle) const;
    std::vector<TaskInfo> Running() const;
    std::size_t Count() const;

    // The task whose step is executing right now (invalid outside a step).
    TaskHandle Current() const;

    void OnPhase(FramePhase phase) override;
    double SecondsUntilDue() const override;
    void Reset() override;

private:
    friend struct TaskWait;
    friend class TaskRoutine;

    struct Task {
        std::uint64_t id = 0;
        std::string tag;
        int layer = 0;
        std::vector<TaskFrame> frames;  // outermost first; the innermost is the one that runs
        TaskWait wait;
        double due = 0.0;    // Seconds: Time::time; UnscaledSeconds: Time::unscaledTime
        int armedFrame = 0;  // Runtime frame count when the wait began
        std::exception_ptr childException;
        bool pending = false;  // started during a step; its first step is queued
        bool stepping = false;
        bool framePushed = false;
        bool killed = false;
        bool finished = false;

        bool Live() const { return !killed && !finished; }
    };

    TaskScheduler();
    ~TaskScheduler() override;

    Task* Find(TaskHandle handle) const;
    void Step(const std::shared_ptr<Task>& task);
    void RunPendingStarts();
    bool IsDue(const Task& task) const;
    // Destroys every frame (innermost first), stops a routine the task started, marks it finished.
    void Finish(Task& task);
    bool KillTask(Task& task);
    template <class Match>
    std::size_t KillWhere(Match match);
    void Prune();

    // For the awaitables: they act on the task that is stepping.
    bool Arm(TaskWait wait);
    void PushFrame(TaskFrame frame);
    std::exception_ptr TakeChildException();

    std::vector<std::shared_ptr<Task>> tasks_;  // start order
    std::deque<std::shared_ptr<Task>> pendingStarts_;
    Task* current_ = nullptr;
    std::uint64_t nextId_ = 0;
    static TaskScheduler* instance_;
};

}  // namespace engine
