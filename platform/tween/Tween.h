#pragma once
// Tween: a value animated over time, or (as a Sequence) a timeline of tweens. Main thread only.
//
// What a caller must know:
// - A tween is held through std::shared_ptr<Tween>. Every factory (Tween::To, the DO... shortcuts,
//   Tweens::Sequence, Tweens::DelayedCall) hands the new tween to the TweenManager, which plays it from
//   the next Update pass on; the settings below are meant to be chained right after creation:
//       DOMove(transform, {0, 3, 0}, 0.5f)->SetEase(Ease::OutBack)->OnComplete([] { ... });
//   A handle stays safe to use after the tween ends: a killed tween ignores controls and reads inactive.
// - Timeline: the delay (first loop only), then `loops` loops of Duration(false) seconds each. Start
//   values are read when the delay is over, not at creation, so a delayed tween starts from wherever its
//   target is by then. Time is scaled (Time::deltaTime) unless SetUpdate(true) makes it real time.
// - The last step sets the exact end value (or the exact start, for a Yoyo with an even loop count),
//   whatever the step size. Completing (at the end, or through Complete/Kill(true)) calls OnComplete;
//   autoKill (on by default) then kills the tween, which calls OnKill.
// - Callbacks may kill or create tweens, this one included. Tweens created during the Update pass first
//   move in the next frame. A callback that throws is logged (an Exception line) and the tween goes on.
// - Give a tween over an object's state SetTarget(object) (the DO... shortcuts do): once that object is
//   destroyed the tween is killed silently, with no setter call and NO callback at all (OnKill neither;
//   the code it would run most likely belongs to the dead object). Tweens::Kill(target) & co. find
//   tweens by target; SetId names a group of tweens.
// - A tween put in a Sequence belongs to it: its own controls (Kill, Pause, Complete...) are refused with
//   a warning, and so are delay and loop changes after it was added. Control the Sequence instead.
// - Default ease OutQuad (Sequences: Linear); see Tweens for changing the defaults.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/Ref.h"
#include "platform/store/Math.h"
#include "platform/tween/Easing.h"

namespace engine {

class Object;
class Sequence;
class TweenManager;

// What happens at the end of each loop but the last: start over, play backwards, or start over from where
// the loop ended (each loop adds the change again).
enum class LoopType { Restart, Yoyo, Incremental };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Animates the value behind getter/setter to endValue over duration seconds. The value type is the
    // getter's: float, int, Vector2, Vector3 or Color; endValue converts to it. An int tween rounds.
    template <class Getter, class Setter, class End>
    static std::shared_ptr<Tween> To(Getter&& getter, Setter&& setter, const End& endValue, float duration);

    // ---- settings (each returns this tween, for chaining) ----
    // Seconds before the first loop; negative or NaN counts as 0.
    std::shared_ptr<Tween> SetDelay(float seconds);
    std::shared_ptr<Tween> SetEase(Ease ease);
    // overshootOrAmplitude: how far Back overshoots / Elastic's amplitude; period: Elastic's period.
    std::shared_ptr<Tween> SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    // A custom curve from linear progress [0, 1] to shaped progress.
    std::shared_ptr<Tween> SetEase(EaseFunction curve);
    // loops: -1 for endless; 0 counts as 1. Endless loops are not allowed inside a Sequence (they become 1).
    std::shared_ptr<Tween> SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // The end value counts from the start value (end = start + endValue). Only before the tween starts.
    virtual std::shared_ptr<Tween> SetRelative(bool relative = true);
    // Turns the tween around: it jumps to the given value now and animates back to the current one
    // (relative: to the current one plus the given value). Only before the tween starts; not on Sequences.
    virtual std::shared_ptr<Tween> From(bool relative = false);
    // true: real time, unaffected by Time::timeScale (pause menus, UI during a frozen game).
    std::shared_ptr<Tween> SetUpdate(bool ignoreTimeScale);
    // This tween's own speed: its time runs at scale times the frame's (on top of Time::timeScale unless
    // SetUpdate(true)). 0 holds it where it is; a negative or NaN scale counts as 0. May change while it
    // plays. Only top-level tweens: a tween in a Sequence runs at the Sequence's speed.
    std::shared_ptr<Tween> SetTimeScale(float scale);
    // Accepted for scene code that asks a tween to be kept for reuse once killed. There is nothing to do:
    // a handle keeps its tween, and a killed tween reads inactive and ignores controls.
    std::shared_ptr<Tween> SetRecyclable(bool recyclable = true);
    std::shared_ptr<Tween> SetTarget(Object* target);
    std::shared_ptr<Tween> SetId(std::string id);
    // false: the tween stays alive (paused at its end) after completing, so it can be restarted or rewound.
    std::shared_ptr<Tween> SetAutoKill(bool autoKill);

    // When the tween first starts moving (after the delay).
    std::shared_ptr<Tween> OnStart(Callback callback);
    // After every step that moved it.
    std::shared_ptr<Tween> OnUpdate(Callback callback);
    // At the end of each loop (once per step, even if a step ends several).
    std::shared_ptr<Tween> OnStepComplete(Callback callback);
    std::shared_ptr<Tween> OnComplete(Callback callback);
    // When killed (by Kill, or by autoKill after completing); not when its target was destroyed.
    std::shared_ptr<Tween> OnKill(Callback callback);

    // ---- control ----
    // Stops the tween where it is (complete: first jumps to the end, calling OnComplete).
    void Kill(bool complete = false);
    // Jumps to the end and completes. Endless loops: to the end of the current loop.
    void Complete();
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start values and playing again (after the delay again, when includeDelay).
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind();
    // Jumps to `time` seconds of the timeline (loops included, the delay not), paused unless andPlay.
    // Passing loop ends and the end calls OnStepComplete / OnComplete as playing would.
    void Goto(float time, bool andPlay = false);

    // ---- state ----
    // Not killed, and its target (if any) not destroyed.
    bool IsActive() const;
    // Active, not paused and not complete (waiting out a delay counts as playing).
    bool IsPlaying() const;
    bool IsComplete() const { return complete_; }
    bool IsNested() const { return nested_; }
    // Seconds played since the delay ended, across loops or within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // All loops (infinity for endless ones) or one loop.
    float Duration(bool includeLoops = true) const;
    float Delay() const { return static_cast<float>(delay_); }
    int Loops() const { return loops_; }
    int CompletedLoops() const { return completedLoops_; }
    LoopType loopType() const { return loopType_; }
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    float timeScale() const { return timeScale_; }
    bool autoKill() const { return autoKill_; }
    // The target, or nullptr when none was set or it is gone.
    Object* target() const { return target_.Get(); }
    // True when target is this tween's target and still alive.
    bool HasTarget(const Object* target) const;
    const std::string& id() const { return id_; }

    // ---- for the tween library ----
    // Hands a new tween to the TweenManager and returns it.
    static std::shared_ptr<Tween> Launch(std::shared_ptr<Tween> tween);
    // The seconds of its own time the tween still waits before moving (0 once it runs).
    double RemainingDelay() const { return delay_ > delayElapsed_ ? delay_ - delayElapsed_ : 0.0; }

protected:
    explicit Tween(float duration);

    std::shared_ptr<Tween> Self() { return shared_from_this(); }
    bool HasStarted() const { return started_; }

    // Reads start values, once, when the tween first moves. Returning false marks the tween dead.
    virtual bool Startup() { return true; }
    // Sets the animated value: `eased` is the shaped progress within a loop (0 start, 1 end; exact at
    // both), increment the number of completed loops to add (Incremental loops; 0 otherwise).
    // silent: a rewind that must not raise callbacks.
    virtual void ApplyAt(int increment, float eased, bool silent) = 0;
    // Between loops that start over (Restart, Incremental): sequences put their parts back.
    virtual void OnRestartLoop() {}
    // After this tween was killed (sequences kill their parts).
    virtual void OnTerminated(bool /*silent*/) {}

    void SetOneLoopDuration(double seconds) { duration_ = seconds; }
    double OneLoopDuration() const { return duration_; }
    double FullDuration() const;
    bool TargetDestroyed() const { return hasTarget_ && target_.WasDestroyed(); }
    // Warns that a nested tween was asked to do something only a top-level tween may do.
    bool RefuseIfNested(const char* what) const;

private:
    friend class Sequence;
    friend class TweenManager;

    template <class T>
    static std::shared_ptr<Tween> MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                                                 float duration);

    // Moves the tween by dt seconds of its own time; true when it moved (so something visible changed).
    bool Advance(double dt);
    // Puts the tween at `position` seconds of its timeline (clamped). backward: the move goes towards the
    // start (matters only for zero-length tweens). forceComplete: complete at the end of the current loop.
    void Render(double position, bool silent, bool backward, bool forceComplete);
    void ApplyLoop(int loop, double fraction, bool silent);
    float EasedValue(float linear) const;
    void Terminate(bool silent);
    void Fire(const Callback& callback);
    int EndLoopCount() const;

    double duration_ = 0.0;  // one loop
    int loops_ = 1;          // -1: endless
    LoopType loopType_ = LoopType::Restart;
    double delay_ = 0.0;
    double delayElapsed_ = 0.0;
    double position_ = 0.0;  // seconds since the delay ended, loops included
    int completedLoops_ = 0;

    Ease ease_ = Ease::OutQuad;
    EaseFunction customEase_;
    float easeOvershoot_ = std::numeric_limits<float>::quiet_NaN();  // NaN: the ease's own default
    float easePeriod_ = 0.0f;

    Ref<Object> target_;
    const Object* targetKey_ = nullptr;  // identity, compared only while the target lives
    bool hasTarget_ = false;
    std::string id_;

    Callback onStart_;
    Callback onUpdate_;
    Callback onStepComplete_;
    Callback onComplete_;
    Callback onKill_;

    Sequence* parent_ = nullptr;  // the owning sequence while nested
    std::uint64_t renderSerial_ = 0;
    bool active_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool completionPending_ = false;  // reached the end in the step now running; OnComplete not yet called
    bool dead_ = false;               // its start-up found the target gone; it no longer sets anything
    bool nested_ = false;
    bool managed_ = false;  // in the TweenManager's lists
    bool autoKill_ = true;
    bool ignoreTimeScale_ = false;
    float timeScale_ = 1.0f;
};

namespace detail {
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;
}  // namespace detail

template <class Getter, class Setter, class End>
std::shared_ptr<Tween> Tween::To(Getter&& getter, Setter&& setter, const End& endValue, float duration) {
    using T = std::remove_cvref_t<std::invoke_result_t<Getter&>>;
    static_assert(detail::TweenValue<T>, "Tween::To animates float, int, Vector2, Vector3 or Color values");
    return MakeValueTween<T>(std::function<T()>(std::forward<Getter>(getter)),
                             std::function<void(T)>(std::forward<Setter>(setter)), static_cast<T>(endValue), duration);
}

extern template std::shared_ptr<Tween> Tween::MakeValueTween<float>(std::function<float()>, std::function<void(float)>,
                                                                    float, float);
extern template std::shared_ptr<Tween> Tween::MakeValueTween<int>(std::function<int()>, std::function<void(int)>, int,
                                                                  float);
extern template std::shared_ptr<Tween> Tween::MakeValueTween<Vector2>(std::function<Vector2()>,
                                                                      std::function<void(Vector2)>, Vector2, float);
extern template std::shared_ptr<Tween> Tween::MakeValueTween<Vector3>(std::function<Vector3()>,
                                                                      std::function<void(Vector3)>, Vector3, float);
extern template std::shared_ptr<Tween> Tween::MakeValueTween<Color>(std::function<Color()>, std::function<void(Color)>,
                                                                    Color, float);

}  // namespace engine
