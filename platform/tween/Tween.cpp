/*
 * Runs one tween from its settings to its end. Advance uses up the delay and then passes a new
 * position to Render, which is also where Complete, Restart and Goto lead. Render turns the
 * position into a loop and a fraction, ApplyLoop shapes that and hands it to the subclass through
 * ApplyAt, and the callbacks follow in the order OnUpdate, OnStepComplete, OnComplete. Terminate
 * ends the tween for good: active_ turns false there and nothing here sets it back. Setters and
 * callbacks can re-enter these methods, so code that continues after Render or Fire checks the
 * state again first.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace engine {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// NaN needs its own test because it compares false with everything, so the check for negatives
// alone would let it into the timeline.
double CleanSeconds(float seconds, const char* what) {
    if (std::isnan(seconds) || seconds < 0.0f) {
        Debug::LogWarning(fmt::format("Tween: {} of {} seconds counts as 0.", what, seconds));
        return 0.0;
    }
    return seconds;
}
}  // namespace

Tween::Tween(float duration) : duration_(CleanSeconds(duration, "a duration")) {
    // The defaults are copied once, at construction, so changing them later does not affect tweens
    // that already exist. Without a manager the field initialisers stand.
    if (auto* manager = TweenManager::IfExists()) {
        ease_ = manager->DefaultEase();
        autoKill_ = manager->DefaultAutoKill();
    }
}

Tween::~Tween() = default;

// Defined here rather than in the header, so only this file needs ValueTween.h. That works because
// each permitted value type is instantiated explicitly below.
template <class T>
std::shared_ptr<Tween> Tween::MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                                             float duration) {
    // This only warns: the tween is still built and launched, so the caller gets a handle it can
    // chain on.
    if (!getter || !setter) Debug::LogWarning("Tween::To: an empty getter or setter; the tween does nothing.");
    return Launch(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue, duration));
}

// These instantiations pair with the extern template declarations in Tween.h. A new value type
// needs an entry in both places and in the TweenValue concept, or it fails to compile or link.
template std::shared_ptr<Tween> Tween::MakeValueTween<float>(std::function<float()>, std::function<void(float)>, float,
                                                             float);
template std::shared_ptr<Tween> Tween::MakeValueTween<int>(std::function<int()>, std::function<void(int)>, int, float);
template std::shared_ptr<Tween> Tween::MakeValueTween<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>,
                                                               Vector2, float);
template std::shared_ptr<Tween> Tween::MakeValueTween<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>,
                                                               Vector3, float);
template std::shared_ptr<Tween> Tween::MakeValueTween<Color>(std::function<Color()>, std::function<void(Color)>, Color,
                                                             float);

std::shared_ptr<Tween> Tween::Launch(std::shared_ptr<Tween> tween) {
    if (tween) TweenManager::Instance().Add(tween);
    return tween;
}

// ---- settings ----

std::shared_ptr<Tween> Tween::SetDelay(float seconds) {
    if (!RefuseIfNested("SetDelay")) delay_ = CleanSeconds(seconds, "a delay");
    return Self();
}

std::shared_ptr<Tween> Tween::SetEase(Ease ease) {
    // Choosing a named ease must clear customEase_, because EasedValue prefers the custom curve
    // whenever one is set. The parameters are reset too, so none carry over from an earlier ease.
    ease_ = ease;
    customEase_ = nullptr;
    easeOvershoot_ = std::numeric_limits<float>::quiet_NaN();
    easePeriod_ = 0.0f;
    return Self();
}

std::shared_ptr<Tween> Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    // The plain overload resets the parameters, so it has to run before they are stored.
    SetEase(ease);
    easeOvershoot_ = overshootOrAmplitude;
    easePeriod_ = period;
    return Self();
}

std::shared_ptr<Tween> Tween::SetEase(EaseFunction curve) {
    if (!curve) {
        Debug::LogWarning("Tween: SetEase got an empty curve; keeping the current ease.");
        return Self();
    }
    customEase_ = std::move(curve);
    return Self();
}

std::shared_ptr<Tween> Tween::SetLoops(int loops, LoopType loopType) {
    if (RefuseIfNested("SetLoops")) return Self();
    if (loops < -1) {
        Debug::LogWarning(fmt::format("Tween: {} loops counts as endless (-1).", loops));
        loops = -1;
    }
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = loopType;
    return Self();
}

std::shared_ptr<Tween> Tween::SetRelative(bool /*relative*/) {
    Debug::LogWarning("Tween: SetRelative has no effect on this kind of tween.");
    return Self();
}

std::shared_ptr<Tween> Tween::From(bool /*relative*/) {
    Debug::LogWarning("Tween: From has no effect on this kind of tween.");
    return Self();
}

std::shared_ptr<Tween> Tween::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return Self();
}

std::shared_ptr<Tween> Tween::SetTimeScale(float scale) {
    if (RefuseIfNested("SetTimeScale")) return Self();
    // Clamped without a warning, unlike delays and durations. Negative time never arises from the
    // scale.
    timeScale_ = std::isnan(scale) || scale < 0.0f ? 0.0f : scale;
    return Self();
}

std::shared_ptr<Tween> Tween::SetRecyclable(bool /*recyclable*/) { return Self(); }

std::shared_ptr<Tween> Tween::SetTarget(Object* target) {
    // hasTarget_ tells a tween that never had a target from one whose target is gone; only the
    // latter counts as TargetDestroyed. Passing null removes the target.
    target_ = Ref<Object>(target);
    targetKey_ = target;
    hasTarget_ = target != nullptr;
    return Self();
}

std::shared_ptr<Tween> Tween::SetId(std::string id) {
    id_ = std::move(id);
    return Self();
}

std::shared_ptr<Tween> Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return Self();
}

std::shared_ptr<Tween> Tween::OnStart(Callback callback) {
    // Terminate has already dropped the callbacks of a killed tween. Storing a new one now could
    // keep captured state, or a handle to this very tween, alive with nothing left to release it.
    if (active_) onStart_ = std::move(callback);
    return Self();
}
std::shared_ptr<Tween> Tween::OnUpdate(Callback callback) {
    if (active_) onUpdate_ = std::move(callback);
    return Self();
}
std::shared_ptr<Tween> Tween::OnStepComplete(Callback callback) {
    if (active_) onStepComplete_ = std::move(callback);
    return Self();
}
std::shared_ptr<Tween> Tween::OnComplete(Callback callback) {
    if (active_) onComplete_ = std::move(callback);
    return Self();
}
std::shared_ptr<Tween> Tween::OnKill(Callback callback) {
    if (active_) onKill_ = std::move(callback);
    return Self();
}

// ---- control ----

bool Tween::RefuseIfNested(const char* what) const {
    // True means the caller must leave the tween unchanged. Settings still return Self(), so a
    // refused call does not break a chain.
    if (!nested_) return false;
    Debug::LogWarning(fmt::format("Tween: {} on a tween inside a Sequence is ignored; control the Sequence.", what));
    return true;
}

void Tween::Kill(bool complete) {
    if (!active_ || RefuseIfNested("Kill")) return;
    // Holds the tween for the rest of the call, since a callback may release the last other handle
    // to it.
    auto self = Self();
    if (complete && !complete_) {
        Complete();
        if (!active_) return;  // autoKill already killed it
    } else if (complete && completionPending_) {
        // Killed from a callback of the very step that reached the end: OnComplete is still owed.
        completionPending_ = false;
        Fire(onComplete_);
        if (!active_) return;
    }
    Terminate(false);
}

void Tween::Complete() {
    if (!active_ || complete_ || RefuseIfNested("Complete")) return;
    if (TargetDestroyed()) {
        Terminate(true);
        return;
    }
    auto self = Self();
    // Completing skips whatever is left of the delay.
    delayElapsed_ = delay_;
    // An endless tween has no final position, so it stops at the end of the loop it is in. With
    // 2-second loops and 3 completed, it renders at (3 + 1) * 2 = 8 seconds.
    if (loops_ < 0 && duration_ > 0.0)
        Render((completedLoops_ + 1) * duration_, false, false, true);
    else
        Render(FullDuration(), false, false, false);
}

void Tween::Pause() {
    if (active_ && !RefuseIfNested("Pause")) playing_ = false;
}

void Tween::Play() {
    // On a completed tween this sets the flag but nothing moves, because Advance also stops on
    // complete_. Restart or a Goto backwards clears that.
    if (active_ && !RefuseIfNested("Play")) playing_ = true;
}

void Tween::TogglePause() {
    if (active_ && !RefuseIfNested("TogglePause")) playing_ = !playing_;
}

void Tween::Restart(bool includeDelay) {
    if (!active_ || RefuseIfNested("Restart")) return;
    auto self = Self();
    // Start values are put back only if they were ever read. started_ stays true, so a restarted
    // tween reuses its old start values and does not call OnStart again.
    if (started_) {
        Render(0.0, true, true, false);
        if (!active_) return;
        OnRestartLoop();
    }
    position_ = 0.0;
    completedLoops_ = 0;
    complete_ = false;
    delayElapsed_ = includeDelay ? 0.0 : delay_;
    playing_ = true;
}

void Tween::Rewind() {
    if (!active_ || RefuseIfNested("Rewind")) return;
    // Restart leaves the tween playing, so the pause has to come after it.
    Restart(true);
    playing_ = false;
}

void Tween::Goto(float time, bool andPlay) {
    if (!active_ || RefuseIfNested("Goto")) return;
    auto self = Self();
    delayElapsed_ = delay_;
    const double to = std::isnan(time) ? 0.0 : static_cast<double>(time);
    // The direction matters for a zero-length tween: its position is always 0, so only a negative
    // time takes it back to its start. Otherwise Render puts it at its end.
    Render(to, false, to < position_, false);
    if (active_) playing_ = andPlay;
}

// ---- state ----

bool Tween::IsActive() const { return active_ && !TargetDestroyed(); }

bool Tween::IsPlaying() const {
    if (!IsActive() || complete_) return false;
    if (nested_) return parent_ && parent_->IsPlaying();
    return playing_;
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(position_);
    // At completion the subtraction below would give 0 rather than a full loop: three 2-second
    // loops end at 6 - 3 * 2. Midway, 5 seconds gives 5 - 2 * 2 = 1.
    if (complete_ || duration_ <= 0.0) return static_cast<float>(duration_);
    return static_cast<float>(position_ - completedLoops_ * duration_);
}

float Tween::Duration(bool includeLoops) const { return static_cast<float>(includeLoops ? FullDuration() : duration_); }

bool Tween::HasTarget(const Object* target) const {
    // The destroyed check is needed besides the pointer comparison, because a new object may be
    // allocated at the dead one's address.
    return target != nullptr && hasTarget_ && targetKey_ == target && !target_.WasDestroyed();
}

double Tween::FullDuration() const { return loops_ < 0 ? (duration_ > 0.0 ? kInfinity : 0.0) : duration_ * loops_; }

// A zero-length tween with endless loops would complete a loop every step for ever; it counts as one.
int Tween::EndLoopCount() const {
    if (loops_ >= 0) return loops_;
    return duration_ > 0.0 ? std::numeric_limits<int>::max() : 1;
}

// ---- the timeline ----

bool Tween::Advance(double dt) {
    if (!active_ || nested_) return false;
    if (TargetDestroyed()) {
        Terminate(true);
        return false;
    }
    if (!playing_ || complete_) return false;
    // Written as a negation so that NaN is caught along with negative steps.
    if (!(dt >= 0.0)) dt = 0.0;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return false;
        // Time beyond the delay goes into the first step. With a 0.5 s delay, 0.4 s waited and a
        // 0.25 s step, the tween starts 0.15 s in.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    } else if (dt == 0.0 && started_) {
        // A tween that has not started yet passes this test, so it still reads its start values
        // and shows its first position while time is frozen.
        return false;  // frozen time: nothing moves
    }
    auto self = Self();
    Render(position_ + dt, false, false, false);
    return true;
}

void Tween::Render(double position, bool silent, bool backward, bool forceComplete) {
    // Each render takes a new number, so an outer render can tell that a callback started another
    // one and must not overwrite its result.
    const std::uint64_t serial = ++renderSerial_;
    // A callback may kill this tween or move it itself (Goto, Complete...); then this render is over.
    auto aborted = [&] { return !active_ || renderSerial_ != serial; };

    if (!started_) {
        // Set before Startup and OnStart, so a render triggered from inside them does not start
        // the tween twice.
        started_ = true;
        if (TargetDestroyed() || !Startup()) {
            dead_ = true;
            // A nested tween is only marked dead and stays in its Sequence; a top-level one is
            // killed without callbacks.
            if (!nested_) Terminate(true);
            return;
        }
        if (!silent) {
            Fire(onStart_);
            if (aborted()) return;
        }
    }
    if (dead_) return;

    const int endLoops = EndLoopCount();
    const double full = FullDuration();
    if (!(position > 0.0)) position = 0.0;
    if (position > full) position = full;

    const int before = completedLoops_;
    int after = 0;
    int loop = 0;
    double fraction = 0.0;
    if (forceComplete) {
        after = before + 1;
        loop = before;
        fraction = 1.0;
    } else if (duration_ <= 0.0) {
        // A zero-length tween is all end, except when a rewind takes it back to its start.
        if (!backward) {
            after = endLoops;
            loop = endLoops - 1;
            fraction = 1.0;
        }
    } else if (position >= full) {
        after = endLoops;
        loop = endLoops - 1;
        fraction = 1.0;
    } else {
        const double loops = std::floor(position / duration_);
        // With 2-second loops, 3 of them and position 5, floor(2.5) gives loop 2 and fraction 0.5.
        // The cap keeps rounding near the end from counting the last loop as finished, and keeps a
        // huge quotient within int range.
        after = loops >= static_cast<double>(endLoops - 1) ? endLoops - 1 : static_cast<int>(loops);
        loop = after;
        fraction = std::clamp((position - after * duration_) / duration_, 0.0, 1.0);
    }
    position_ = position;

    const bool completes = forceComplete || after >= endLoops;
    const bool crossedForward = after > before;
    if (crossedForward && !completes) {
        // Finish the loop being left before the next one begins.
        ApplyLoop(before, 1.0, silent);
        if (aborted()) return;
        // A Yoyo loop plays back from where the last one ended, so its parts must not be put back.
        if (loopType_ != LoopType::Yoyo) {
            OnRestartLoop();
            if (aborted()) return;
        }
    }
    completedLoops_ = after;
    // Complete already while the last step's callbacks run, so that Complete() from one of them does not
    // finish the tween a second time.
    const bool wasComplete = complete_;
    complete_ = completes;
    completionPending_ = completes && !wasComplete && !silent;
    ApplyLoop(loop, fraction, silent);
    if (aborted()) return;

    if (!silent) {
        Fire(onUpdate_);
        if (aborted()) return;
        // A step that jumps several loops still reports once, and loops passed over entirely are
        // never applied.
        if (crossedForward) {
            Fire(onStepComplete_);
            if (aborted()) return;
        }
    }
    // Rendering an already complete tween at its end again must not repeat OnComplete or the
    // automatic kill.
    if (!completes || wasComplete) return;
    if (completionPending_) {
        completionPending_ = false;
        Fire(onComplete_);
        if (aborted()) return;
    }
    if (!nested_ && autoKill_) Terminate(silent);
}

void Tween::ApplyLoop(int loop, double fraction, bool silent) {
    if (TargetDestroyed()) return;  // never touch a dead object
    const bool mirrored = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    // Mirroring comes before easing, so the way back retraces the same curve: a quarter into loop
    // 1 gives linear progress 0.75.
    const float linear = static_cast<float>(mirrored ? 1.0 - fraction : fraction);
    // Incremental passes the loop index as the number of changes to add, so loop 2 builds on two
    // finished ones.
    ApplyAt(loopType_ == LoopType::Incremental ? loop : 0, EasedValue(linear), silent);
}

float Tween::EasedValue(float linear) const {
    if (customEase_) return customEase_(linear);
    return Easing::Evaluate(ease_, linear, easeOvershoot_, easePeriod_);
}

void Tween::Terminate(bool silent) {
    if (!active_) return;
    // Cleared first, so that anything below that calls Kill again finds the tween already
    // inactive.
    active_ = false;
    playing_ = false;
    OnTerminated(silent);
    if (auto* manager = TweenManager::IfExists()) manager->Forget(this);
    // Moved out before the members are cleared, so OnKill can still run last, when the tween is
    // already inactive and forgotten by the manager.
    Callback onKill = std::move(onKill_);
    // Drop the callbacks now: they may hold handles to this tween (a cycle) or to big state.
    onKill_ = onStart_ = onUpdate_ = onStepComplete_ = onComplete_ = nullptr;
    if (!silent && onKill) Fire(onKill);
}

void Tween::Fire(const Callback& callback) {
    if (!callback) return;
    Callback call = callback;  // the callback may replace itself or kill the tween while it runs
    // Nothing may escape into the frame loop; the tween goes on.
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogException(fmt::format("Tween: a callback threw: {}", e.what()));
    } catch (...) {
        Debug::LogException("Tween: a callback threw an unknown exception");
    }
}

}  // namespace engine
