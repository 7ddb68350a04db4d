/*
 * Each await_suspend of a timed, predicate or operation wait describes what the routine waits for
 * in a Wait and arms it on the Coroutine that owns the suspended frame. Coroutine keeps its frames
 * as a stack with the innermost at the back: Run resumes that one, and awaiting a Routine pushes
 * another that the same loop enters at once. An error goes from a finished frame through
 * childException_ to the await_resume of its parent. Normal end, failure, stop and destruction all
 * lead to Finish.
 */
#include "platform/engine/Routine.h"

#include <cmath>
#include <typeinfo>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

// NaN becomes 0 as well: a NaN due time would fail every `>=` test in IsDue, and the routine would
// never resume.
double NonNegative(float seconds) { return std::isnan(seconds) || seconds < 0.0f ? 0.0 : static_cast<double>(seconds); }

std::string ExceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// ---------------------------------------------------------------- Routine

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
        awaitingIn_ = std::exchange(other.awaitingIn_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Control returns to Coroutine::Run, which sees framePushed_ and resumes the new frame. Release
// leaves frames_ as its one owner, so this awaiter's destructor has nothing to destroy.
void Routine::await_suspend(RoutineHandle caller) {
    Coroutine& coroutine = CoroutineOf(caller);
    awaitingIn_ = &coroutine;
    coroutine.PushFrame(Release());
}

void Routine::await_resume() {
    if (!awaitingIn_) return;
    // Taking the exception also clears it, so a later nested routine that ends well does not
    // rethrow this one.
    std::exception_ptr error = awaitingIn_->TakeChildException();
    awaitingIn_ = nullptr;
    if (error) std::rethrow_exception(error);
}

// Valid once PushFrame has set the promise's coroutine_, which happens before a frame is first
// resumed.
Coroutine& CoroutineOf(RoutineHandle h) { return *h.promise().coroutine_; }

// ---------------------------------------------------------------- awaitables

void WaitForSeconds::await_suspend(RoutineHandle h) const {
    Coroutine::Wait wait;
    wait.kind = Coroutine::WaitKind::Seconds;
    wait.due = Time::time() + NonNegative(seconds);
    CoroutineOf(h).Arm(std::move(wait));
}

void WaitForSecondsRealtime::await_suspend(RoutineHandle h) const {
    Coroutine::Wait wait;
    wait.kind = Coroutine::WaitKind::SecondsRealtime;
    wait.due = Time::realtimeSinceStartup() + NonNegative(seconds);
    CoroutineOf(h).Arm(std::move(wait));
}

void NextFrame::await_suspend(RoutineHandle h) const {
    Coroutine::Wait wait;
    wait.kind = Coroutine::WaitKind::NextFrame;
    CoroutineOf(h).Arm(std::move(wait));
}

void WaitForEndOfFrame::await_suspend(RoutineHandle h) const {
    Coroutine::Wait wait;
    wait.kind = Coroutine::WaitKind::EndOfFrame;
    CoroutineOf(h).Arm(std::move(wait));
}

void WaitUntil::await_suspend(RoutineHandle h) {
    Coroutine::Wait wait;
    wait.kind = Coroutine::WaitKind::Predicate;
    wait.predicate = std::move(predicate);
    CoroutineOf(h).Arm(std::move(wait));
}

void WaitWhile::await_suspend(RoutineHandle h) {
    Coroutine::Wait wait;
    wait.kind = Coroutine::WaitKind::Predicate;
    // Negated, so that IsDue can handle WaitUntil and WaitWhile as one kind.
    wait.predicate = [p = std::move(predicate)] { return !p(); };
    CoroutineOf(h).Arm(std::move(wait));
}

bool CoroutineWait::await_ready() const noexcept { return !coroutine || !coroutine->IsRunning(); }

bool CoroutineWait::await_suspend(RoutineHandle h) {
    Coroutine& self = CoroutineOf(h);
    if (coroutine.get() == &self) {
        Debug::LogError(fmt::format("Routine on {}: a routine can't wait for itself to finish", self.Describe()));
        // False resumes the frame at once, with no Wait armed.
        return false;
    }
    Coroutine::Wait wait;
    wait.kind = Coroutine::WaitKind::OtherRoutine;
    wait.coroutine = std::move(coroutine);
    self.Arm(std::move(wait));
    return true;
}

void AsyncOperationWait::await_suspend(RoutineHandle h) {
    Coroutine::Wait wait;
    wait.kind = Coroutine::WaitKind::Operation;
    wait.operation = std::move(operation);
    CoroutineOf(h).Arm(std::move(wait));
}

// ---------------------------------------------------------------- Coroutine

Coroutine::Coroutine(ScriptBehaviour* owner, RoutineHandle root)
    : owner_(owner), ownerKey_(owner), hasOwner_(owner != nullptr) {
    PushFrame(root);
    // The flag reports nested frames to Run; the root is not one.
    framePushed_ = false;
}

Coroutine::~Coroutine() { Finish(); }

void Coroutine::PushFrame(RoutineHandle frame) {
    frame.promise().coroutine_ = this;
    frames_.push_back(frame);
    framePushed_ = true;
}

void Coroutine::Arm(Wait wait) {
    // The two stamps keep a wait from ending too early: IsDue compares the frame for Update waits
    // and the pass for EndOfFrame waits.
    wait.armedFrame = Runtime::Get().FrameCount();
    wait.armedPass = RoutineScheduler::Instance().PassSerial();
    wait_ = std::move(wait);
}

void Coroutine::Stop() {
    if (finished_) return;
    if (running_) {
        // Its frame is executing right now: it is destroyed when it next suspends or returns (Run).
        stopRequested_ = true;
        return;
    }
    Finish();
}

void Coroutine::Run() {
    if (finished_ || running_) return;
    if (stopRequested_) return Finish();
    // The body may cause the scheduler or a caller to drop the last other reference while it runs.
    auto keepAlive = shared_from_this();
    running_ = true;
    wait_ = Wait{};
    // If A awaits B, frames_ is [A, B]: B runs to its end, is popped and destroyed, and the next
    // turn resumes A after its co_await.
    while (!frames_.empty() && !stopRequested_) {
        RoutineHandle frame = frames_.back();
        framePushed_ = false;
        frame.resume();
        if (stopRequested_) break;
        if (framePushed_) continue;  // it awaited a nested routine: run that one's first part now
        if (!frame.done()) break;    // waiting
        // Copied out before destroy, which ends the promise that holds it.
        std::exception_ptr error = frame.promise().exception_;
        frames_.pop_back();
        frame.destroy();
        if (!error) continue;
        if (frames_.empty()) {
            Debug::LogException(fmt::format("Routine on {} failed: {}", Describe(), ExceptionText(error)));
        } else {
            childException_ = error;  // rethrown where the parent awaited it
        }
    }
    running_ = false;
    if (stopRequested_ || frames_.empty()) Finish();
}

void Coroutine::Finish() {
    if (finished_) return;
    // Set before any frame is destroyed, so a Stop called from a local's destructor returns at
    // once.
    finished_ = true;
    auto keepAlive = weak_from_this().lock();  // empty while being destroyed
    auto frames = std::move(frames_);
    frames_.clear();
    // Held until Finish returns, so captures and awaited objects are let go after the frames are
    // gone.
    Wait released = std::move(wait_);
    wait_ = Wait{};
    // Innermost first: an outer frame's locals may be referenced by the inner one.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) it->destroy();
    childException_ = nullptr;
    owner_.Reset();
}

std::string Coroutine::Describe() const {
    // owner_ is empty both for an ownerless routine and for one whose owner died; hasOwner_ tells
    // them apart.
    if (!hasOwner_) return "an ownerless routine";
    ScriptBehaviour* owner = owner_.Get();
    if (!owner || !owner->gameObject()) return "a destroyed component";
    return fmt::format("'{}'", owner->gameObject()->Path());
}

}  // namespace engine
