#pragma once
// ZQD::YV::CL::HandScript: one hand of the clap game (on an object with a RectTransform, a HandController
// and the hand's skeleton graphic). It reaches in at a random screen edge, waits the level's time and
// withdraws; a tap before it starts to withdraw claps it.
//
// - Placement draws a point in the middle of the view and an edge: a side edge by the point's side, the
//   top edge above the middle, the bottom edge only far to a side (|x| ≥ 7 world units); a second hand
//   must not overlap the first. NOTE: a camera and hand size that leave no room would redraw for ever,
//   so after kMaxPlacementAttempts the last candidate is taken, with one log line.
// - Timeline: appears (Pemrod reaches out, the appear sound), arrives after moveHandOntoScreenTime,
//   waits `time` and withdraws ("ClapGame Hand Returns off screen"); 0.5 s into withdrawing it takes no
//   more taps. Tapped, it plays "ClapGame Hand Tapped" and then withdraws in 0.667 s.
// - The withdrawal and the tapped clap wait on the hand's own animations: the hand is back when the rig
//   completes "ClapGame Hand Returns off screen" (or "ClapGame Hand Tapped", then 0.667 s), however the
//   rig's speed or mixing stretch it. A rig that lacks the animation (or no rig) goes on by the clock
//   instead (the animation's length, so at once), with one log line per hand.
// - On its return it moves off screen, raises OnArrivedBack and, in a one-hand level, asks the game
//   manager for the next level.
#include <functional>
#include <memory>

#include "minigames/GameRandom.h"
#include "minigames/LevelsScriptableObject.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class Coroutine;
class UiSkeletonAnimation;
}  // namespace engine

namespace ZQD::YV::CL {

class HandController;

struct HandAnims {
    static constexpr const char* HAND_OUT = "ClapGame Hand Out";
    static constexpr const char* HAND_OUT_IDLE = "ClapGame Hand Out Idle";
    static constexpr const char* HAND_RETURNS_OFF_SCREEN = "ClapGame Hand Returns off screen";
    static constexpr const char* HAND_TAPPED = "ClapGame Hand Tapped";
};

class HandScript : public engine::ScriptBehaviour {
public:
    static constexpr int kMaxPlacementAttempts = 200;
    static constexpr float kBottomEdgeMinX = 7.0f;
    static constexpr float kTouchCutOffSeconds = 0.5f;
    static constexpr float kHandOutDelay = 0.2f;

    HandScript() { OptOutOfFrameCalls(); }

    engine::Ref<HandController> handRef;
    LevelsData levelsData;
    bool isHandTouched = false;
    bool isReturningOffscreen = false;
    bool movingBack = false;
    engine::Vector3 moveBackPos;
    engine::Vector3 offScreenPos;
    engine::Ref<engine::UiSkeletonAnimation> handSkeleton;
    float moveHandOntoScreenTime = 0.5f;
    float invokeSeconds = 0.001f;
    float invokeFizXPosTime = 2.6f;
    float delayForHandReturnSpine = 0.667f;

    engine::Event<> OnArrivedBack;

    // Places the hand and starts its appearance. Returns the number of placement attempts it took.
    int MoveToRandomPosition();
    // A press on the hand (its HandController's pointer-down).
    void OnTapped();
    // The hand's rect in its parent: corner at the local position, the rect's width and height.
    engine::Rect LocalRect() const;
    void KillTweens();
    // Whether the hand has gone on by the clock because its rig lacks an animation (for tests).
    bool usedClockFallback() const { return clockFallbackLogged_; }
    void SeedRandom(int seed) { random_.Seed(seed); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Appearance();
    engine::Routine TappedReturn();
    engine::Routine DisableHandTouch(float delay);
    engine::Routine ClockThen(std::function<void()> then);
    void OnHandAppear();
    void OnHandStartMovingBack();
    void OnHandArrivedBack();
    float PlayHand(const char* animation, bool loop);
    // Plays animation once on the hand's rig and runs then when the rig completes it. Without a rig or
    // without that animation, then runs after the routine timing (next frame), logged once per hand.
    void PlayHandThen(const char* animation, std::function<void()> then);
    void ArriveBack();

    ZQD::MiniGames::GameRandom random_;
    std::shared_ptr<engine::Coroutine> appearance_;
    std::shared_ptr<engine::Coroutine> returning_;
    // Set while the hand waits for its rig to complete a withdrawal or clap animation.
    bool waitingOnRig_ = false;
    // Bumped whenever a wait is called off (a new placement, a tap), so a late completion is ignored.
    unsigned waitGeneration_ = 0;
    bool clockFallbackLogged_ = false;
    bool placed_ = false;
};

}  // namespace ZQD::YV::CL
