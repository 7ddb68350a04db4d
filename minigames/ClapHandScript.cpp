/*
 * Takes a hand through its stages with coroutines and animation callbacks. MoveToRandomPosition
 * places it and starts Appearance, which reaches in, waits and hands over to PlayHandThen for the
 * withdrawal. A tap in time stops Appearance and goes through PlayHandThen to TappedReturn
 * instead, and both ways end in OnHandArrivedBack. The stage is held in appearance_, returning_
 * and waitingOnRig_, which OnTapped reads to decide what a press means, so each step must clear
 * its own mark before the next one begins.
 */
#include "minigames/ClapHandScript.h"

#include <algorithm>

#include "minigames/ClapGameManager.h"
#include "minigames/ClapHandController.h"
#include "minigames/ClapSoundsManager.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TrackEntry.h"
#include "platform/anim/UiSkeletonAnimation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace ZQD::YV::CL {

void HandScript::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("handRef", handRef);
    visitor.Field("handSkeleton", handSkeleton);
    visitor.Field("moveHandOntoScreenTime", moveHandOntoScreenTime);
    visitor.Field("invokeSeconds", invokeSeconds);
    visitor.Field("invokeFizXPosTime", invokeFizXPosTime);
    visitor.Field("delayForHandReturnSpine", delayForHandReturnSpine);
}

void HandScript::Start() {
    // A hand that was already placed by a direct call keeps its place; a second placement would
    // draw a new edge and restart the appearance.
    if (!placed_) MoveToRandomPosition();
}

void HandScript::OnDestroy() { OnArrivedBack.Clear(); }

// Without a RectTransform the size stays 0 by 0, so the rect shrinks to a point at the local
// position.
engine::Rect HandScript::LocalRect() const {
    const engine::Vector3 local = transform()->localPosition();
    engine::Vector2 size{0.0f, 0.0f};
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
        size = {rect->rect().width, rect->rect().height};
    return {local.x, local.y, size.x, size.y};
}

void HandScript::KillTweens() {
    if (appearance_) StopCoroutine(appearance_);
    if (returning_) StopCoroutine(returning_);
    appearance_ = {};
    returning_ = {};
    waitingOnRig_ = false;
    // A completion callback already added to a track entry is not removed; the new number makes it
    // return without effect when it fires.
    ++waitGeneration_;
    engine::Tweens::Kill(transform());
}

// Draws candidates until one is accepted, trying each on the hand's own transform, then starts the
// appearance from there. The touch flags are reset first, so a hand used again can be tapped and
// counted again.
int HandScript::MoveToRandomPosition() {
    placed_ = true;
    isHandTouched = false;
    isReturningOffscreen = false;
    GameManager* manager = GameManager::instance.Get();
    if (manager) levelsData = manager->levelsData;
    engine::Camera* camera = engine::Camera::main();
    engine::Transform* own = transform();
    // Turns view coordinates (0 to 1) into world ones. Without a camera the view is taken as 20 by
    // 10 units around the origin, so (0.7, 0.3) becomes x = 4, y = -2. Drawn points then stay
    // within 4 units of the centre, short of kBottomEdgeMinX.
    auto world = [camera](float u, float v) {
        return camera ? camera->ViewportToWorldPoint({u, v, 0.0f})
                      : engine::Vector3{(u - 0.5f) * 20.0f, (v - 0.5f) * 10.0f, 0.0f};
    };
    int attempts = 0;
    engine::Vector3 edge;
    engine::Vector3 withdrawn;
    float rotation = 0.0f;
    bool mirrored = false;
    bool accepted = false;
    while (!accepted) {
        ++attempts;
        const engine::Vector3 p = world(random_.Range(0.3f, 0.7f), random_.Range(0.3f, 0.7f));
        // The upper bound is exclusive, so k is 1 to 4: 3 and 4 choose a side edge, 1 and 2 the
        // top or bottom, about half the draws each.
        const int k = random_.Range(1, 5);
        mirrored = false;
        bool candidate = true;
        if (k >= 3) {
            if (p.x >= 0.0f) {
                edge = {world(1.0f, 0.5f).x, p.y, 0.0f};
                withdrawn = {world(1.2f, 0.5f).x, p.y, 0.0f};
                rotation = manager ? manager->handRightSideRotZ : 105.0f;
            } else {
                edge = {world(0.0f, 0.5f).x, p.y, 0.0f};
                withdrawn = {world(-0.2f, 0.5f).x, p.y, 0.0f};
                rotation = manager ? manager->handLeftSideRotZ : -105.0f;
                mirrored = true;
            }
        } else if (p.y >= 0.0f) {
            edge = {p.x, world(0.5f, 1.0f).y, 0.0f};
            withdrawn = {p.x, world(0.5f, 1.2f).y, 0.0f};
            rotation = manager ? manager->handUpSideRotZ : 180.0f;
        } else if (p.x <= -kBottomEdgeMinX || p.x >= kBottomEdgeMinX) {
            edge = {p.x, world(0.5f, 0.0f).y, 0.0f};
            withdrawn = {p.x, world(0.5f, -0.2f).y, 0.0f};
            rotation = manager ? manager->handDownSideRotZ : 0.0f;
        } else {
            // A low point near the middle, such as x = 2, y = -1 with k = 1, has no edge to go to.
            // It is drawn again and still counts as an attempt.
            candidate = false;
        }
        if (candidate) {
            // IsOverlapping takes no position, so the candidate has to be on the transform before
            // it is asked.
            own->SetPosition(edge);
            own->SetLocalEulerAngles({0.0f, 0.0f, rotation});
            own->SetLocalScale({mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
            // The overlap counts only while isSecondTime is set; otherwise, or without a manager,
            // the first candidate with an edge is taken.
            accepted = !(manager && manager->isSecondTime && manager->IsOverlapping());
        }
        if (!accepted && attempts >= kMaxPlacementAttempts) {
            engine::Debug::LogWarningFormat(
                "HandScript: no free place for the hand after {} tries; it takes the last one", attempts);
            // A last candidate refused for overlapping is already on the transform. One refused
            // for want of an edge is not, so it is put on the bottom edge here, whatever its x.
            if (!candidate) {
                edge = {p.x, world(0.5f, 0.0f).y, 0.0f};
                withdrawn = {p.x, world(0.5f, -0.2f).y, 0.0f};
                own->SetPosition(edge);
                own->SetLocalEulerAngles({0.0f, 0.0f, manager ? manager->handDownSideRotZ : 0.0f});
                own->SetLocalScale({1.0f, 1.0f, 1.0f});
            }
            accepted = true;
        }
    }
    // The hand sits on the canvas plane.
    engine::Vector3 local = own->localPosition();
    local.z = 0.0f;
    own->SetLocalPosition(local);
    // Read back only after z was flattened, so it holds the place the hand really has.
    moveBackPos = own->position();
    offScreenPos = withdrawn;
    // An appearance still running is stopped first, or two timelines would drive the same hand.
    if (appearance_) StopCoroutine(appearance_);
    appearance_ = StartCoroutine(Appearance());
    return attempts;
}

// Returns the animation's length in seconds, or 0 when there is no valid rig or the animation was
// not set.
float HandScript::PlayHand(const char* animation, bool loop) {
    engine::UiSkeletonAnimation* skeleton = handSkeleton.Get();
    if (!skeleton || !skeleton->valid()) return 0.0f;
    engine::TrackEntry* entry = skeleton->animationState().SetAnimation(0, animation, loop);
    return entry && entry->animation() ? entry->animation()->duration : 0.0f;
}

void HandScript::OnHandAppear() {
    // Opens the hand to taps again after the cut-off of its last withdrawal.
    movingBack = false;
    GameManager* manager = GameManager::instance.Get();
    if (manager) {
        manager->PlayPemrodHandOutSpine();
        manager->totalHandsAppear += 1.0f;
    }
    if (SoundsManager* sounds = SoundsManager::instance.Get()) sounds->HandAppearSound();
}

engine::Routine HandScript::Appearance() {
    OnHandAppear();
    co_await engine::WaitForSeconds(kHandOutDelay);
    PlayHand(HandAnims::HAND_OUT, false);
    // The idle loop is queued behind the reaching animation on the same track, where setting it
    // would cut that animation short.
    if (engine::UiSkeletonAnimation* skeleton = handSkeleton.Get(); skeleton && skeleton->valid())
        skeleton->animationState().AddAnimation(0, HandAnims::HAND_OUT_IDLE, true, 0.0f);
    // The delay already waited is taken off: 0.5 - 0.2 leaves 0.3 s with the defaults. A
    // moveHandOntoScreenTime below kHandOutDelay gives 0 instead of a negative wait.
    co_await engine::WaitForSeconds(std::max(0.0f, moveHandOntoScreenTime - kHandOutDelay));
    co_await engine::WaitForSeconds(levelsData.time);
    // From here a tap still scores but starts no clap, because OnTapped takes an empty appearance_
    // as a withdrawal under way.
    appearance_ = {};
    OnHandStartMovingBack();
    // Untapped: back when the rig has played the withdrawal.
    PlayHandThen(HandAnims::HAND_RETURNS_OFF_SCREEN, [self = engine::Ref<HandScript>(this)] {
        if (HandScript* alive = self.Get()) alive->ArriveBack();
    });
}

// Each call takes a new generation number, and its callback acts only while that number is
// current. If a wait numbered 3 is followed by another call, the number becomes 4 and the
// completion of wait 3 is dropped.
void HandScript::PlayHandThen(const char* animation, std::function<void()> then) {
    const unsigned generation = ++waitGeneration_;
    engine::UiSkeletonAnimation* skeleton = handSkeleton.Get();
    engine::TrackEntry* entry =
        skeleton && skeleton->valid() ? skeleton->animationState().SetAnimation(0, animation, false) : nullptr;
    if (!entry || !entry->animation()) {
        if (!clockFallbackLogged_) {
            clockFallbackLogged_ = true;
            engine::Debug::LogWarningFormat("HandScript: {} has no \"{}\"; the hand goes on by the clock",
                                            skeleton && skeleton->valid() ? "the hand's rig" : "a hand without a rig",
                                            animation);
        }
        // On this path returning_ marks the stage in place of waitingOnRig_, so OnTapped still
        // sees a hand that is on screen.
        waitingOnRig_ = false;
        returning_ = StartCoroutine(ClockThen(std::move(then)));
        return;
    }
    waitingOnRig_ = true;
    entry->complete.Add(
        [self = engine::Ref<HandScript>(this), generation, then = std::move(then)](engine::TrackEntry&) {
            HandScript* alive = self.Get();
            // Stops when the hand is gone, when this wait has already ended or been called off, or
            // when a newer wait has replaced it.
            if (!alive || !alive->waitingOnRig_ || alive->waitGeneration_ != generation) return;
            // Cleared before then() runs, so that a new wait begun inside then() keeps its own
            // mark.
            alive->waitingOnRig_ = false;
            then();
        });
}

engine::Routine HandScript::ClockThen(std::function<void()> then) {
    // The frame's wait lets PlayHandThen store the handle in returning_ before it is cleared
    // below; run at once, the finished coroutine would be stored afterwards and the hand would
    // look busy.
    co_await engine::NextFrame{};
    // Cleared before then(), which may store the TappedReturn coroutine in the same field.
    returning_ = {};
    then();
}

void HandScript::ArriveBack() {
    returning_ = {};
    OnHandArrivedBack();
}

// Shared by the tapped and the untapped way back. The touch cut-off runs beside the withdrawal and
// does not hold it up.
void HandScript::OnHandStartMovingBack() {
    if (GameManager* manager = GameManager::instance.Get()) manager->PlayPemrodHandReturnSpine();
    StartCoroutine(DisableHandTouch(kTouchCutOffSeconds));
}

engine::Routine HandScript::DisableHandTouch(float delay) {
    co_await engine::WaitForSeconds(delay);
    // The earlier value is kept so that the disappear sound plays only when this call is the one
    // that closed the hand to taps.
    const bool wasMoving = movingBack;
    movingBack = true;
    co_await engine::NextFrame{};
    SoundsManager* sounds = SoundsManager::instance.Get();
    if (!wasMoving && sounds) sounds->HandDisappearSound();
    // Tested after the cut-off, so a tap in the first half second of the withdrawal still prevents
    // the missed-hand voice.
    if (!isHandTouched && sounds) sounds->HandOffWithoutTap();
    isReturningOffscreen = true;
}

void HandScript::OnTapped() {
    // One appearance scores at most one tap, and none after the cut-off.
    if (isHandTouched || movingBack) return;
    // A hand neither reaching in nor withdrawing is off screen.
    if (!appearance_ && !returning_ && !waitingOnRig_) return;
    isHandTouched = true;
    GameManager* manager = GameManager::instance.Get();
    if (manager) {
        manager->handsTouchedAmount += 1;
        manager->PlayPemrodHandTappedSpine();
    }
    if (SoundsManager* sounds = SoundsManager::instance.Get()) {
        sounds->HandTappedSound();
        sounds->TapHandOnTime();
    }
    // Noted before the handle is dropped, since it decides below whether the clap has to be
    // played.
    const bool waiting = appearance_ != nullptr;
    if (appearance_) StopCoroutine(appearance_);
    appearance_ = {};
    // Tapped while already withdrawing: the withdrawal under way brings it back.
    if (!waiting) return;
    // The clap plays out on the rig, then the hand withdraws.
    PlayHandThen(HandAnims::HAND_TAPPED, [self = engine::Ref<HandScript>(this)] {
        if (HandScript* alive = self.Get()) alive->returning_ = alive->StartCoroutine(alive->TappedReturn());
    });
}

// No further animation is set here: the hand stays as the clap left it for
// delayForHandReturnSpine, then OnHandArrivedBack moves it away. With the defaults the cut-off at
// 0.5 s comes before that end at 0.667 s.
engine::Routine HandScript::TappedReturn() {
    OnHandStartMovingBack();
    co_await engine::WaitForSeconds(delayForHandReturnSpine);
    returning_ = {};
    OnHandArrivedBack();
}

// The order matters to listeners: OnArrivedBack is raised when the hand is off screen and its
// track cleared, but before totalHandsTouched is raised. LevelUp comes last, so the manager has
// this hand's tap counted when it moves on.
void HandScript::OnHandArrivedBack() {
    transform()->SetPosition(offScreenPos);
    if (engine::UiSkeletonAnimation* skeleton = handSkeleton.Get(); skeleton && skeleton->valid())
        skeleton->animationState().ClearTrack(0);
    OnArrivedBack.Invoke();
    GameManager* manager = GameManager::instance.Get();
    if (!manager) return;
    if (isHandTouched) manager->totalHandsTouched += 1.0f;
    if (!manager->isSecondTime) manager->LevelUp();
}

}  // namespace ZQD::YV::CL
