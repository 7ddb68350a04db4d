#pragma once
// TaskHandle: names one task started on the task scheduler (Tasks::Run, Tasks::Delay).
//
// - A handle is a plain value: copy it, keep it across frames, compare it. It never dangles: once its task
//   has ended (finished, killed, or dropped by Runtime::Reset) every query answers "not running" and a kill
//   does nothing. Ids are never reused within a process, so a stale handle never names a newer task.
// - A default-made handle names no task.
#include <cstdint>
#include <string>

namespace engine {

class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::uint64_t id) : id_(id) {}

    std::uint64_t id() const { return id_; }
    // False for a default-made handle (a task that could not start); says nothing about running.
    bool IsValid() const { return id_ != 0; }

    friend bool operator==(const TaskHandle&, const TaskHandle&) = default;

private:
    std::uint64_t id_ = 0;
};

// One entry of the running list (Tasks::Running): what a caller may look at, not the task itself.
struct TaskInfo {
    TaskHandle handle;
    std::string tag;  // empty: untagged
    int layer = 0;
};

}  // namespace engine
