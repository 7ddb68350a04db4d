#pragma once
// RoutineScheduler: the frame system that resumes started routines (see Routine.h for what they wait on).
//
// - One per process, made and registered with the runtime on first use; it stays registered for good.
//   Runtime::Reset drops every routine (their frames are destroyed, locals' destructors run).
// - In the Update phase it resumes routines whose NextFrame, timed, predicate, coroutine or operation wait
//   is over; in the EndOfFrame phase those waiting for the end of the frame. Each routine is resumed at
//   most once per phase pass, and never in the pass during which it began its wait (so a routine started
//   during a pass first resumes in a later one).
// - Routines are resumed in the order they were started.
// - Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"

namespace engine {

class RoutineScheduler final : public FrameSystem {
public:
    static RoutineScheduler& Instance();
    // The scheduler if it exists and is not yet destroyed (for destructors running at exit).
    static RoutineScheduler* IfExists();

    // Runs the routine at once up to its first wait and returns its handle (already finished if the body
    // ran to its end). An empty Routine logs an error and returns nullptr. A null owner makes a routine
    // that only Stop or Runtime::Reset ends. Checking that the owner may start routines is the caller's job.
    std::shared_ptr<Coroutine> Start(Routine routine, ScriptBehaviour* owner);
    // Stops every routine started on owner.
    void StopAll(const ScriptBehaviour* owner);
    // Routines started and not yet finished or stopped (of one owner, or all when owner is null).
    std::size_t RunningCount(const ScriptBehaviour* owner = nullptr) const;

    void OnPhase(FramePhase phase) override;
    double SecondsUntilDue() const override;
    void Reset() override;

    // Serial number of the current (or last) phase pass; waits remember it.
    std::uint64_t PassSerial() const { return passSerial_; }

private:
    RoutineScheduler();
    ~RoutineScheduler() override;

    bool IsDue(const Coroutine& c, FramePhase phase) const;
    void Prune();

    std::vector<std::shared_ptr<Coroutine>> routines_;
    std::uint64_t passSerial_ = 0;
    static RoutineScheduler* instance_;
};

}  // namespace engine
