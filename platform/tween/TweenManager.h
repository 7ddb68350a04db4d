#pragma once
// TweenManager: the frame system that plays every top-level tween (Sequences play their own parts).
//
// - One per process, made and registered with the runtime on first use; it stays registered for good.
//   Runtime::Reset drops every tween without calling anything, and restores the defaults.
// - Runs in the Update phase, after the components' Updates: each tween moves by Time::deltaTime, or by
//   Time::unscaledDeltaTime when it ignores the time scale. Tweens run in the order they were made; one
//   made during the pass (by a callback) first moves in the next frame.
// - Each pass in which a tween moved calls Redraw::Request(). SecondsUntilDue: 0 while a tween runs (or
//   was just made), else the shortest remaining delay of a waiting one (in unscaled seconds), else
//   infinity. A scaled tween under timeScale 0 is frozen, so it does not count.
// - Scene code goes through Tweens's static calls; this class is their engine room.
// - Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/tween/Easing.h"

namespace engine {

class Tween;

class TweenManager final : public FrameSystem {
public:
    static TweenManager& Instance();
    // The manager if it exists and is not yet destroyed (for code running at exit).
    static TweenManager* IfExists();

    // Starts playing a new top-level tween (the factories call this).
    void Add(const std::shared_ptr<Tween>& tween);
    // Stops tracking a tween (killed, or put in a sequence).
    void Forget(const Tween* tween);

    // Every active top-level tween, in play order (those made during the current pass last).
    std::vector<std::shared_ptr<Tween>> ActiveTweens() const;
    std::size_t ActiveCount() const;
    std::size_t PlayingCount() const;

    // Settings for tweens made from now on; Reset restores them (OutQuad, autoKill on).
    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    bool DefaultAutoKill() const { return defaultAutoKill_; }
    void SetDefaultAutoKill(bool autoKill) { defaultAutoKill_ = autoKill; }

    void OnPhase(FramePhase phase) override;
    double SecondsUntilDue() const override;
    void Reset() override;

private:
    TweenManager();
    ~TweenManager() override;
    void Prune();

    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Tween>> added_;  // made during the pass; they join after it
    bool updating_ = false;
    Ease defaultEase_ = Ease::OutQuad;
    bool defaultAutoKill_ = true;
    static TweenManager* instance_;
};

}  // namespace engine
