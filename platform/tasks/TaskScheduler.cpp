#include "platform/tasks/TaskScheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Frame deltas are floats summed into a double clock: a wait of exactly one second over sixty 1/60 s frames
// must not slip a frame because the sum came out a hair short.
constexpr double kTimeSlack = 1e-5;

std::string ExceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

std::string Describe(std::uint64_t id, const std::string& tag) {
    return tag.empty() ? fmt::format("task {}", id) : fmt::format("task {} ('{}')", id, tag);
}

}  // namespace

TaskScheduler* TaskScheduler::instance_ = nullptr;

TaskScheduler& TaskScheduler::Instance() {
    static TaskScheduler scheduler;
    return scheduler;
}

TaskScheduler* TaskScheduler::IfExists() { return instance_; }

TaskScheduler::TaskScheduler() {
    // Runtime::Get() is made first, so it outlives this scheduler at exit.
    Runtime::Get().AddSystem(this);
    instance_ = this;
}

TaskScheduler::~TaskScheduler() {
    instance_ = nullptr;
    Reset();
    Runtime::Get().RemoveSystem(this);
}

// ---------------------------------------------------------------- starting and stepping

TaskHandle TaskScheduler::Run(TaskRoutine routine, std::string tag, int layer) {
    if (!routine.IsValid()) {
        Debug::LogError("TaskScheduler: can't run an empty TaskRoutine (moved from, or already started)");
        return {};
    }
    auto task = std::make_shared<Task>();
    task->id = ++nextId_;
    task->tag = std::move(tag);
    task->layer = layer;
    task->frames.push_back(routine.Release());
    tasks_.push_back(task);
    const TaskHandle handle(task->id);
    if (current_) {
        // Started from inside a step: it goes right after the stepping task, so the one running keeps a
        // consistent view of the world until it suspends.
        task->pending = true;
        pendingStarts_.push_back(task);
        return handle;
    }
    Step(task);
    RunPendingStarts();
    return handle;
}

void TaskScheduler::RunPendingStarts() {
    while (!pendingStarts_.empty() && !current_) {
        auto task = std::move(pendingStarts_.front());
        pendingStarts_.pop_front();
        task->pending = false;
        if (task->Live()) Step(task);
    }
}

void TaskScheduler::Step(const std::shared_ptr<Task>& task) {
    Task& t = *task;  // the shared_ptr keeps it alive even if a kill or Reset drops it from tasks_
    if (!t.Live() || t.stepping) return;
    Task* previous = std::exchange(current_, &t);
    t.stepping = true;
    t.wait = TaskWait{};
    while (!t.frames.empty() && !t.killed) {
        TaskFrame frame = t.frames.back();
        t.framePushed = false;
        frame.resume();
        if (t.killed) break;
        if (t.framePushed) continue;  // it awaited a nested TaskRoutine: run that one's first part now
        if (!frame.done()) break;     // waiting
        std::exception_ptr error = frame.promise().TakeException();
        t.frames.pop_back();
        frame.destroy();
        if (!error) continue;
        if (t.frames.empty()) {
            Debug::LogException(
                fmt::format("TaskScheduler: {} failed: {}", Describe(t.id, t.tag), ExceptionText(error)));
        } else {
            t.childException = error;  // rethrown where the parent awaited it
        }
    }
    t.stepping = false;
    current_ = previous;
    if (t.killed || t.frames.empty()) Finish(t);
}

bool TaskScheduler::Arm(TaskWait wait) {
    Task* t = current_;
    if (!t) {
        Debug::LogError("TaskScheduler: a task wait was awaited outside a task");
        return false;
    }
    if (wait.kind == TaskWait::Kind::Task && wait.task.id() == t->id) {
        Debug::LogError(fmt::format("TaskScheduler: {} can't wait for itself to end", Describe(t->id, t->tag)));
        return false;
    }
    const double seconds = std::isnan(wait.seconds) || wait.seconds < 0.0 ? 0.0 : wait.seconds;
    if (wait.kind == TaskWait::Kind::Seconds) t->due = Time::time() + seconds;
    if (wait.kind == TaskWait::Kind::UnscaledSeconds) t->due = Time::unscaledTime() + seconds;
    t->armedFrame = Runtime::Get().FrameCount();
    t->wait = std::move(wait);
    return true;
}

void TaskScheduler::PushFrame(TaskFrame frame) {
    if (!current_) return;  // unreachable: only a stepping task can await
    current_->frames.push_back(frame);
    current_->framePushed = true;
}

std::exception_ptr TaskScheduler::TakeChildException() {
    return current_ ? std::exchange(current_->childException, nullptr) : nullptr;
}

bool TaskScheduler::IsDue(const Task& t) const {
    using Kind = TaskWait::Kind;
    const TaskWait& wait = t.wait;
    // A wait begun during this frame (before the pass, or in it) is for a later frame.
    if (t.armedFrame >= Runtime::Get().FrameCount()) return false;
    switch (wait.kind) {
        case Kind::None: return false;
        case Kind::Frame: return true;
        case Kind::Seconds: return Time::time() + kTimeSlack >= t.due;
        case Kind::UnscaledSeconds: return Time::unscaledTime() + kTimeSlack >= t.due;
        case Kind::Task: return !IsRunning(wait.task);
        case Kind::Until: return !wait.predicate || wait.predicate();
        case Kind::Coroutine: return !wait.coroutine || !wait.coroutine->IsRunning();
        case Kind::Operation: return !wait.operation || wait.operation->isDone();
    }
    return false;
}

void TaskScheduler::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Update || tasks_.empty()) return;
    // A snapshot: tasks started during the pass took their first step already (or take it right after the
    // step that started them) and are not looked at again until the next pass.
    auto tasks = tasks_;
    for (auto& task : tasks) {
        if (!task->Live() || task->pending || task->stepping) continue;
        bool due = false;
        try {
            due = IsDue(*task);
        } catch (const std::exception& e) {
            Debug::LogException(fmt::format("TaskScheduler: {}: its wait condition failed: {}",
                                            Describe(task->id, task->tag), e.what()));
            KillTask(*task);
            continue;
        } catch (...) {
            Debug::LogException(
                fmt::format("TaskScheduler: {}: its wait condition failed", Describe(task->id, task->tag)));
            KillTask(*task);
            continue;
        }
        if (!due) continue;
        Step(task);
        RunPendingStarts();
    }
    Prune();
}

double TaskScheduler::SecondsUntilDue() const {
    using Kind = TaskWait::Kind;
    double best = kInfinity;
    for (auto& task : tasks_) {
        if (!task->Live() || task->stepping) continue;
        if (task->pending) return 0.0;
        const TaskWait& wait = task->wait;
        switch (wait.kind) {
            case Kind::Frame:
            case Kind::Until:
            case Kind::Operation: return 0.0;
            case Kind::Task:
                // The awaited task brings its own due time; once it has ended this one goes on.
                if (!IsRunning(wait.task)) return 0.0;
                break;
            case Kind::Coroutine:
                if (!wait.coroutine || !wait.coroutine->IsRunning()) return 0.0;
                break;
            case Kind::Seconds: {
                const double scale = Time::timeScale();
                if (scale > 0.0) best = std::min(best, std::max(0.0, (task->due - Time::time()) / scale));
                break;
            }
            case Kind::UnscaledSeconds: best = std::min(best, std::max(0.0, task->due - Time::unscaledTime())); break;
            case Kind::None: break;
        }
    }
    return best;
}

// ---------------------------------------------------------------- ending

void TaskScheduler::Finish(Task& t) {
    if (t.finished) return;
    t.finished = true;
    t.killed = t.killed || !t.frames.empty();
    auto frames = std::move(t.frames);
    t.frames.clear();
    TaskWait released = std::move(t.wait);
    t.wait = TaskWait{};
    t.childException = nullptr;
    // Innermost first: an outer frame's locals may be referenced by the inner one. A destructor that runs
    // here may start or kill tasks; the task is already marked finished, so nothing reaches it again.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) it->destroy();
    if (released.ownsCoroutine && released.coroutine) released.coroutine->Stop();
}

bool TaskScheduler::KillTask(Task& t) {
    if (!t.Live()) return false;
    t.killed = true;
    // A task killing itself keeps running to its next co_await (or its end) and is destroyed there (Step).
    if (!t.stepping) Finish(t);
    return true;
}

template <class Match>
std::size_t TaskScheduler::KillWhere(Match match) {
    auto tasks = tasks_;  // kills run destructors, which may start or kill other tasks
    std::size_t killed = 0;
    for (auto& task : tasks)
        if (task->Live() && match(*task) && KillTask(*task)) ++killed;
    if (!current_) Prune();
    return killed;
}

bool TaskScheduler::Kill(TaskHandle handle) {
    if (!handle.IsValid()) return false;
    return KillWhere([&](const Task& t) { return t.id == handle.id(); }) > 0;
}

std::size_t TaskScheduler::KillByTag(std::string_view tag) {
    // An untagged task has no tag to match, not even the empty one.
    if (tag.empty()) return 0;
    return KillWhere([&](const Task& t) { return t.tag == tag; });
}

std::size_t TaskScheduler::KillLayer(int layer) {
    return KillWhere([&](const Task& t) { return t.layer == layer; });
}

std::size_t TaskScheduler::KillAll() {
    return KillWhere([](const Task&) { return true; });
}

void TaskScheduler::Reset() {
    auto tasks = std::move(tasks_);
    tasks_.clear();
    pendingStarts_.clear();
    for (auto& task : tasks) KillTask(*task);
}

void TaskScheduler::Prune() {
    std::erase_if(tasks_, [](const std::shared_ptr<Task>& t) { return t->finished; });
}

// ---------------------------------------------------------------- queries

TaskScheduler::Task* TaskScheduler::Find(TaskHandle handle) const {
    if (!handle.IsValid()) return nullptr;
    for (auto& task : tasks_)
        if (task->id == handle.id()) return task.get();
    return nullptr;
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    const Task* t = Find(handle);
    return t && t->Live();
}

std::vector<TaskInfo> TaskScheduler::Running() const {
    std::vector<TaskInfo> out;
    for (auto& task : tasks_)
        if (task->Live()) out.push_back(TaskInfo{TaskHandle(task->id), task->tag, task->layer});
    return out;
}

std::size_t TaskScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const std::shared_ptr<Task>& t) { return t->Live(); }));
}

TaskHandle TaskScheduler::Current() const { return current_ ? TaskHandle(current_->id) : TaskHandle(); }

}  // namespace engine
