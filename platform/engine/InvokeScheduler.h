#pragma once
// InvokeScheduler: the frame system behind ScriptBehaviour::Invoke / InvokeRepeating, delayed calls by
// method name (see MethodRegistry for what can be called).
//
// - One per process, made and registered with the runtime on first use; Runtime::Reset drops every call.
// - Each Schedule adds one pending call (two Invokes of a name make two calls). Due times count scaled time
//   (Time::time); with timeScale 0 nothing comes due.
// - Calls run in the Update phase, after the components' Updates: those due in order of due time, ties in
//   the order they were scheduled. A call scheduled during the pass (by a call) is not run before the next
//   frame, even with delay 0. A repeating call is scheduled again at due + rate after it runs, so it keeps
//   its rate; if a frame spans several periods it catches up one call per frame.
// - Calls run whether the component is enabled or not and its object active or not; the calls of a
//   destroyed component are dropped.
// - A name with no registered no-argument method for the component's type logs
//   "Trying to Invoke method: <Type>.<Name> couldn't be called." and schedules nothing. So does a repeat
//   rate of 0 or less (with its own error line): InvokeRepeating never degrades to a single call.
// - Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace engine {

class ScriptBehaviour;

class InvokeScheduler final : public FrameSystem {
public:
    static InvokeScheduler& Instance();
    // The scheduler if it exists and is not yet destroyed (for destructors running at exit).
    static InvokeScheduler* IfExists();

    // Return false (after logging) when nothing was scheduled. A negative or NaN delay counts as 0.
    bool ScheduleOnce(ScriptBehaviour* target, std::string_view methodName, float delaySeconds);
    bool ScheduleRepeating(ScriptBehaviour* target, std::string_view methodName, float delaySeconds,
                           float repeatSeconds);
    void Cancel(const ScriptBehaviour* target, std::string_view methodName);
    void CancelAll(const ScriptBehaviour* target);
    bool IsPending(const ScriptBehaviour* target, std::string_view methodName) const;
    bool IsPending(const ScriptBehaviour* target) const;
    std::size_t PendingCount() const;

    void OnPhase(FramePhase phase) override;
    double SecondsUntilDue() const override;
    void Reset() override;

private:
    struct Call {
        Ref<ScriptBehaviour> target;
        const ScriptBehaviour* key;  // identity, also while the component is being destroyed
        std::string method;
        double due;
        double rate;          // <= 0: once
        std::uint64_t order;  // scheduling order; calls scheduled during a pass have order >= its start
        bool cancelled = false;
    };

    InvokeScheduler();
    ~InvokeScheduler() override;
    bool Schedule(ScriptBehaviour* target, std::string_view methodName, float delaySeconds, double repeatSeconds);

    std::vector<std::shared_ptr<Call>> calls_;
    std::uint64_t nextOrder_ = 0;
    static InvokeScheduler* instance_;
};

}  // namespace engine
