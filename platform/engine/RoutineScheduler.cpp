/*
 * Keeps started coroutines in a list in start order and resumes those whose armed wait is over.
 * Start runs a body to its first wait; from then on OnPhase asks IsDue and calls Coroutine::Run.
 * The loops that run or stop routines walk a separate list, because that code may start or stop
 * others. Finished entries are dropped by Prune, after a pass or before the next Start.
 * SecondsUntilDue tells the runtime how long it can idle without resuming anything.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}

RoutineScheduler* RoutineScheduler::instance_ = nullptr;

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler scheduler;
    return scheduler;
}

// Reads the pointer instead of calling Instance, which would create a scheduler.
RoutineScheduler* RoutineScheduler::IfExists() { return instance_; }

RoutineScheduler::RoutineScheduler() {
    // Runtime::Get() is made first, so it outlives this scheduler at exit.
    Runtime::Get().AddSystem(this);
    instance_ = this;
}

RoutineScheduler::~RoutineScheduler() {
    // Cleared first, so destructors run by Reset already get null from IfExists.
    instance_ = nullptr;
    Reset();
    Runtime::Get().RemoveSystem(this);
}

std::shared_ptr<Coroutine> RoutineScheduler::Start(Routine routine, ScriptBehaviour* owner) {
    if (!routine.IsValid()) {
        Debug::LogError("RoutineScheduler: can't start an empty Routine (moved from, or already started)");
        return nullptr;
    }
    Prune();
    auto coroutine = std::shared_ptr<Coroutine>(new Coroutine(owner, routine.Release()));
    // Listed before it runs, so a StopAll made from the routine's first part finds it too.
    routines_.push_back(coroutine);
    coroutine->Run();
    return coroutine;
}

void RoutineScheduler::StopAll(const ScriptBehaviour* owner) {
    // A null key would match the ownerless routines, which are not to be stopped here.
    if (!owner) return;
    auto routines = routines_;
    for (auto& c : routines)
        if (c->ownerKey_ == owner) c->Stop();
}

std::size_t RoutineScheduler::RunningCount(const ScriptBehaviour* owner) const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [owner](const auto& c) {
        return c->IsRunning() && (!owner || c->ownerKey_ == owner);
    }));
}

bool RoutineScheduler::IsDue(const Coroutine& c, FramePhase phase) const {
    const Coroutine::Wait& wait = c.wait_;
    using Kind = Coroutine::WaitKind;
    // If the Update pass is 7 and the EndOfFrame pass 8, a wait armed in pass 7 is due in 8. One
    // armed during pass 8 fails 8 < 8 and is due in pass 10.
    if (phase == FramePhase::EndOfFrame) return wait.kind == Kind::EndOfFrame && wait.armedPass < passSerial_;
    if (wait.kind == Kind::None || wait.kind == Kind::EndOfFrame) return false;
    // Update-phase waits begun during this frame (in a Start, an Update or this very pass) wait for the next.
    if (wait.armedFrame >= Runtime::Get().FrameCount()) return false;
    switch (wait.kind) {
        case Kind::NextFrame: return true;
        case Kind::Seconds: return Time::time() >= wait.due;
        case Kind::SecondsRealtime: return Time::realtimeSinceStartup() >= wait.due;
        case Kind::Predicate: return wait.predicate();
        case Kind::OtherRoutine: return !wait.coroutine || !wait.coroutine->IsRunning();
        case Kind::Operation: return !wait.operation || wait.operation->isDone();
        case Kind::None:
        case Kind::EndOfFrame: break;
    }
    return false;
}

void RoutineScheduler::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Update && phase != FramePhase::EndOfFrame) return;
    // Counted before the empty check, so the serial advances in passes without routines too.
    ++passSerial_;
    if (routines_.empty()) return;
    // A snapshot: routines started during the pass are not looked at until the next one.
    auto routines = routines_;
    for (auto& c : routines) {
        // The snapshot may hold routines that an earlier one in this pass has stopped, and one
        // that is executing now must not be resumed again.
        if (!c->IsRunning() || c->running_) continue;
        if (c->hasOwner_ && !c->owner_) {
            c->Stop();  // its owner went away without stopping it
            continue;
        }
        bool due = false;
        try {
            due = IsDue(*c, phase);
        } catch (const std::exception& e) {
            Debug::LogException(fmt::format("Routine on {}: its wait condition failed: {}", c->Describe(), e.what()));
            c->Stop();
            continue;
        } catch (...) {
            Debug::LogException(fmt::format("Routine on {}: its wait condition failed", c->Describe()));
            c->Stop();
            continue;
        }
        if (due) c->Run();
    }
    Prune();
}

double RoutineScheduler::SecondsUntilDue() const {
    using Kind = Coroutine::WaitKind;
    double best = kInfinity;
    for (auto& c : routines_) {
        if (!c->IsRunning() || c->running_) continue;
        const Coroutine::Wait& wait = c->wait_;
        switch (wait.kind) {
            // None of these has a time to sleep until, so a frame has to run to check them.
            case Kind::NextFrame:
            case Kind::EndOfFrame:
            case Kind::Predicate:
            case Kind::Operation: return 0.0;
            case Kind::OtherRoutine:
                // The awaited routine brings its own due time; once it has ended this one goes on.
                if (!wait.coroutine || !wait.coroutine->IsRunning()) return 0.0;
                break;
            case Kind::Seconds: {
                const double scale = Time::timeScale();
                // Converts scaled to real seconds: due 12 at time 10 with scale 0.5 gives 4. At
                // scale 0 the wait adds nothing, as its time stands still.
                if (scale > 0.0) best = std::min(best, std::max(0.0, (wait.due - Time::time()) / scale));
                break;
            }
            case Kind::SecondsRealtime:
                best = std::min(best, std::max(0.0, wait.due - Time::realtimeSinceStartup()));
                break;
            case Kind::None: break;
        }
    }
    return best;
}

void RoutineScheduler::Reset() {
    auto routines = std::move(routines_);
    routines_.clear();
    // A routine that is executing now is just flagged; its own Run holds it until it suspends or
    // returns.
    for (auto& c : routines) c->Stop();
}

void RoutineScheduler::Prune() {
    // Tests finished_ rather than IsRunning: a routine asked to stop while executing stays listed
    // until its frames are destroyed.
    std::erase_if(routines_, [](const std::shared_ptr<Coroutine>& c) { return c->finished_; });
}

}  // namespace engine
