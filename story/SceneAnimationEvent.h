#pragma once
// SceneAnimationEvent: one scene event with a delay, a cooldown and a channel, the core of the scene's event
// holders (containers, sequences and random choices all end in its Invoke).
//
// - Invoke on an object inactive in the hierarchy does nothing. Otherwise it first cancels this holder's own
//   pending invocation, so a second Invoke while one is pending restarts the delay.
// - SelfInterrupt: every task tagged Channel is killed (the pending invocations and resets of all holders on
//   that channel), then Events is raised after Delay on task layer 1 under the tag Channel, even for a zero
//   delay (next frame). A step change kills layer 1, Uninterruptible or not.
// - Otherwise a zero Delay raises Events at once; a positive one waits in a task tagged
//   "DelayedTriggerEvent" (killed by step changes), or untagged when Uninterruptible (survives them).
// - InvokeWithCooldown(t): Invoke, then refuses further cooldown calls for t seconds. Cooldowns are plain
//   delayed calls: step changes do not end them.
// - Invoke, InvokeWithDelay and InvokeWithCooldown are virtual: a reset variant in a container, sequence or
//   random choice also schedules its reset.
// - Main thread only.
#include <string>

#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/tasks/TaskHandle.h"

class SceneAnimationEvent : public engine::ScriptBehaviour {
public:
    static constexpr const char* kDelayedEventTag = "DelayedTriggerEvent";

    SceneAnimationEvent() { OptOutOfFrameCalls(); }

    float Delay = 0.0f;
    bool Uninterruptible = false;
    bool SelfInterrupt = false;
    std::string Channel;
    engine::CallList Events{this};
    bool isAllowToInvoke = true;

    virtual void Invoke();
    virtual void InvokeWithDelay(float delay);
    virtual void InvokeWithCooldown(float time);
    void KillDelayManually();

    // Whether an invocation of this holder is waiting for its delay.
    bool IsPending() const;

    void Fields(engine::FieldVisitor& visitor) override;

    // Registers the operations scenes wire to this holder and its reset variant.
    static void RegisterMethods();

protected:
    // What Invoke and InvokeWithDelay share: the inactive rule, then the channel and delay rules.
    void InvokeAfter(float delay);

private:
    engine::TaskHandle pending_;
};
