#pragma once
// Routine: the return type of a coroutine the frame loop drives, and Coroutine, the handle of one that
// was started (ScriptBehaviour::StartCoroutine).
//
//     Routine Blink() {
//         for (;;) {
//             co_await WaitForSeconds(0.5f);
//             image->SetEnabled(!image->enabled());
//         }
//     }
//     blink = StartCoroutine(Blink());
//
// What a routine can wait on, and when it resumes (RoutineScheduler drives them; see Runtime.h for the
// frame order):
//   WaitForSeconds(s)          scaled time (Time::time) has moved s on; checked after Update from the next
//                              frame on, so even 0 waits one frame.
//   WaitForSecondsRealtime(s)  the same in real time (Time::realtimeSinceStartup), blind to timeScale.
//   NextFrame{}                after Update in the next frame.
//   WaitForEndOfFrame{}        in the EndOfFrame phase of the current frame (of the next one when awaited
//                              outside a frame or in that phase itself).
//   WaitUntil(f) / WaitWhile(f) f is checked at the await (no wait at all when already satisfied), then
//                              once per frame after Update.
//   co_await OtherRoutine()    runs the other routine inline; this one goes on when it returns. An
//                              exception it lets escape is rethrown here.
//   co_await coroutine         (a std::shared_ptr<Coroutine>) until that started routine has finished or
//                              was stopped; a null or finished one does not wait.
//   co_await operation         (a std::shared_ptr<AsyncOperation>) until isDone; a null one does not wait.
// Anything else cannot be awaited in a Routine (it does not compile).
//
// - A routine body starts running only when started; a Routine that is never started or awaited is
//   destroyed unrun. Routines are move-only and single-use.
// - Stopping (Coroutine::Stop, or the owner's StopCoroutine/StopAllCoroutines, or the owner leaving the
//   active hierarchy / being destroyed) destroys the coroutine frames, nested ones included, so their
//   locals' destructors run. A routine stopped while it is running (it stops itself, or destroys its own
//   owner) keeps running until its next co_await or its end, and is destroyed there.
// - An exception escaping the outermost body is logged (Debug::LogException) and ends the routine.
// - NOTE: a routine that is a member function captures `this`: after its owner is destroyed the routine is
//   stopped, but code that runs on after destroying its own owner must not touch members.
// - NOTE: a lambda that is a coroutine must not capture anything: the captures live in the lambda object,
//   which is gone long before the routine resumes. Pass what it needs as parameters (copied into the frame).
// - NOTE: g++ 12 destroys a lambda with captures twice when the lambda is written inside a co_await
//   expression (`co_await WaitUntil([done] { return *done; })`): a capture with a destructor (shared_ptr,
//   Ref, string, std::function) is released twice, which corrupts the heap. Build the awaitable in its own
//   statement and await that: `WaitUntil ended([done] { return *done; }); co_await std::move(ended);`.
//   Captures of only pointers, `this` or plain numbers come to no harm; nothing in Routine can prevent it,
//   so tools/check-await-lambdas (run by the tests) refuses every capturing lambda inside a co_await.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Ref.h"

namespace engine {

class Coroutine;
class ScriptBehaviour;
class Routine;
class RoutinePromise;
class RoutineScheduler;

using RoutineHandle = std::coroutine_handle<RoutinePromise>;

// Marks the types a Routine may co_await (the ones below).
struct RoutineAwaitable {};

class Routine {
public:
    using promise_type = RoutinePromise;

    Routine() = default;
    explicit Routine(RoutineHandle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False for a default-made or moved-from Routine.
    bool IsValid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine from another runs it inline (the caller's Coroutine takes over its frame).
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(RoutineHandle caller);
    void await_resume();

    // Hands the frame over (to the scheduler or an awaiting routine).
    RoutineHandle Release() { return std::exchange(handle_, {}); }

private:
    RoutineHandle handle_;
    Coroutine* awaitingIn_ = nullptr;
};

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

struct CoroutineWait : RoutineAwaitable {
    std::shared_ptr<Coroutine> coroutine;
    bool await_ready() const noexcept;
    // A routine waiting for itself would never go on: that logs an error and does not wait.
    bool await_suspend(RoutineHandle h);
    void await_resume() const noexcept {}
};

struct AsyncOperationWait : RoutineAwaitable {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept { return !operation || operation->isDone(); }
    void await_suspend(RoutineHandle h);
    void await_resume() const noexcept {}
};

class RoutinePromise {
public:
    Routine get_return_object() { return Routine(RoutineHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception_ = std::current_exception(); }

    template <class A>
    requires std::is_base_of_v<RoutineAwaitable, std::remove_cvref_t<A>> ||
        std::is_same_v<std::remove_cvref_t<A>, Routine>
            std::remove_cvref_t<A> await_transform(A&& awaitable) {
        // By value, so the awaiter lives in the frame for the whole suspension. An lvalue Routine must be
        // awaited as std::move(routine): routines are single-use.
        return std::forward<A>(awaitable);
    }
    CoroutineWait await_transform(std::shared_ptr<Coroutine> coroutine) {
        return CoroutineWait{{}, std::move(coroutine)};
    }
    template <class T>
    requires std::is_base_of_v<AsyncOperation, T> AsyncOperationWait await_transform(std::shared_ptr<T> operation) {
        return AsyncOperationWait{{}, std::move(operation)};
    }

private:
    friend class Coroutine;
    friend class Routine;
    friend Coroutine& CoroutineOf(RoutineHandle h);
    Coroutine* coroutine_ = nullptr;  // set when the frame is started or awaited
    std::exception_ptr exception_;
};

// The Coroutine a running frame belongs to (for the awaitables).
Coroutine& CoroutineOf(RoutineHandle h);

struct WaitForSeconds : RoutineAwaitable {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime : RoutineAwaitable {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame : RoutineAwaitable {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame : RoutineAwaitable {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const;
    void await_resume() const noexcept {}
};

// An empty predicate counts as satisfied.
struct WaitUntil : RoutineAwaitable {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(RoutineHandle h);
    void await_resume() const noexcept {}
};

struct WaitWhile : RoutineAwaitable {
    explicit WaitWhile(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || !predicate(); }
    void await_suspend(RoutineHandle h);
    void await_resume() const noexcept {}
};

// The handle of a started routine. Held by the scheduler while it runs; callers may keep it to stop or
// await the routine. Main thread only.
class Coroutine : public std::enable_shared_from_this<Coroutine> {
public:
    enum class WaitKind { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, Predicate, OtherRoutine, Operation };

    ~Coroutine();
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;

    // False once it has finished, failed or been stopped (also while a stop waits for it to suspend).
    bool IsRunning() const { return !finished_ && !stopRequested_; }
    // Safe from inside the routine itself: it then ends at its next co_await.
    void Stop();

    // The component it was started on (absent once that is destroyed, or for an ownerless routine).
    ScriptBehaviour* owner() const { return owner_.Get(); }

private:
    friend class RoutineScheduler;
    friend class Routine;
    friend class ScriptBehaviour;
    friend struct WaitForSeconds;
    friend struct WaitForSecondsRealtime;
    friend struct NextFrame;
    friend struct WaitForEndOfFrame;
    friend struct WaitUntil;
    friend struct WaitWhile;
    friend struct CoroutineWait;
    friend struct AsyncOperationWait;

    struct Wait {
        WaitKind kind = WaitKind::None;
        double due = 0.0;                 // Seconds: Time::time; SecondsRealtime: realtimeSinceStartup
        std::function<bool()> predicate;  // true means "resume"
        std::shared_ptr<Coroutine> coroutine;
        std::shared_ptr<AsyncOperation> operation;
        int armedFrame = 0;           // Runtime frame count when the wait began
        std::uint64_t armedPass = 0;  // scheduler pass serial when the wait began
    };

    Coroutine(ScriptBehaviour* owner, RoutineHandle root);

    // Runs the innermost frame until the routine waits or ends. Does nothing while it is already running.
    void Run();
    void Arm(Wait wait);
    // Destroys every frame, innermost first, and marks the routine finished.
    void Finish();
    void PushFrame(RoutineHandle frame);
    std::exception_ptr TakeChildException() { return std::exchange(childException_, nullptr); }
    std::string Describe() const;

    Ref<ScriptBehaviour> owner_;
    const ScriptBehaviour* ownerKey_ = nullptr;  // identity for StopAllCoroutines, also during destruction
    bool hasOwner_ = false;
    std::vector<RoutineHandle> frames_;  // outermost first
    Wait wait_;
    std::exception_ptr childException_;
    bool running_ = false;
    bool stopRequested_ = false;
    bool finished_ = false;
    bool framePushed_ = false;
};

}  // namespace engine
