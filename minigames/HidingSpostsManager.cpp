/*
 * Implements one hiding spot: its tap, its shake and, for a moveable spot, its door. A tap on a
 * plain spot finds Pemrod or shakes at once, while a moveable spot runs DoorMovement, which opens
 * the door, looks inside and closes it again if nobody is there. occupiedPemrod decides between
 * the two outcomes, and a find is passed to the manager. canInteract blocks taps while a door
 * swings. The shared CloseDoor event resets the doors between rounds.
 */
#include "minigames/HidingSpostsManager.h"

#include "minigames/HideAndSeekManager.h"
#include "minigames/InteractiveVO.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace ZQD::YV {

void ObjectStates::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("isAnimatable", isAnimatable);
    visitor.Field("animationString", animationString);
    visitor.Field("isMoveable", isMoveable);
    visitor.Field("targetRotation", targetRotation);
    visitor.Field("openVO", openVO);
    visitor.Field("closeVO", closeVO);
    visitor.Field("audioSource", audioSource);
    visitor.Field("pemrodParentSize", pemrodParentSize);
    visitor.Field("pemrodRotation", pemrodRotation);
}

void HidingSpostsManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("objectStates", objectStates);
}

void HidingSpostsManager::OnEnable() {
    // Enabling can happen many times; removing the old handler first keeps one subscription per
    // spot, so CloseDoor does not run twice on it.
    CloseDoor.RemoveBound(this, kCloseTag);
    CloseDoor.AddBound(this, kCloseTag, [self = engine::Ref<HidingSpostsManager>(this)] {
        if (HidingSpostsManager* alive = self.Get()) alive->CloseDoorHidingSpot();
    });
}

void HidingSpostsManager::Start() {
    if (!objectStates.isAnimatable) return;
    engine::Transform* own = transform();
    // The animal's skeleton is looked for on the first child only, and GetChild(0) needs at least
    // one child.
    if (own->childCount() == 0) return;
    if (auto* animal = own->GetChild(0)->gameObject()->GetComponent<engine::SkeletonAnimation>())
        if (animal->valid()) animal->animationState().SetAnimation(0, objectStates.animationString, true);
}

void HidingSpostsManager::OnDestroy() { CloseDoor.RemoveBound(this, kCloseTag); }

engine::Transform* HidingSpostsManager::Hinge() const {
    // Doors turn around their parent, so the parent's position acts as the hinge; a spot without a
    // parent turns around itself.
    engine::Transform* parent = transform()->parent();
    return parent ? parent : transform();
}

void HidingSpostsManager::OnMouseDown() {
    // False from the start of a swing until its end, so a tap in between is ignored.
    if (!canInteract) return;
    if (!objectStates.isMoveable) {
        if (occupiedPemrod) {
            SetSortingOrderOfPemrod();
            return;
        }
        if (InteractiveVO* voice = InteractiveVO::Instance()) voice->PlayObjectTapVO();
        Shake();
        return;
    }
    // Stops the running routine with its pending timed close, so a tap on an open door closes it
    // now and no second close follows later.
    if (doorRoutine_) StopCoroutine(doorRoutine_);
    doorRoutine_ = StartCoroutine(DoorMovement());
}

void HidingSpostsManager::Shake() {
    // A shake that is cut short leaves the spot tilted; the new one starts from that tilt and
    // still ends at 0.
    if (tweener) tweener->Kill();
    engine::Transform* own = transform();
    auto shake = engine::Tweens::Sequence();
    shake->Append(engine::DOLocalRotate(own, {0, 0, kShakeDegrees}, kShakeLegSeconds)->SetEase(engine::Ease::Linear));
    shake->Append(engine::DOLocalRotate(own, {0, 0, -kShakeDegrees}, kShakeLegSeconds)->SetEase(engine::Ease::Linear));
    shake->Append(engine::DOLocalRotate(own, {0, 0, 0}, kShakeLegSeconds)->SetEase(engine::Ease::Linear));
    // Ties the whole sequence to the spot's transform, the object the manager's wiggle asks about
    // with IsTweening.
    shake->SetTarget(own);
    tweener = shake;
}

engine::Routine HidingSpostsManager::DoorMovement() {
    // An open door makes the tap a close; the look inside happens only on the way from closed to
    // open.
    if (isDoorOpen) {
        CloseDoorNow(true);
        co_return;
    }
    OpenDoor();
    co_await engine::WaitForSeconds(kLookSeconds);
    // Read after the look time, so the find comes once the child has had a moment to see inside.
    // This branch does not close the door: it stays open around Pemrod until CloseDoor is invoked
    // for the next round.
    if (occupiedPemrod) {
        SetSortingOrderOfPemrod();
        co_await engine::WaitForSeconds(kFoundHoldSeconds);
        co_return;
    }
    co_await engine::WaitForSeconds(kEmptyDoorWaitSeconds);
    CloseDoorNow(true);
}

void HidingSpostsManager::OpenDoor() {
    if (engine::AudioSource* source = objectStates.audioSource.Get())
        if (engine::AudioClip* clip = objectStates.openVO.Get()) source->PlayOneShot(clip, kOpenVolume);
    // isDoorOpen changes only when the swing ends, so blocking taps here keeps DoorMovement from
    // reading the old state halfway.
    canInteract = false;
    engine::DOLocalRotate(Hinge(), objectStates.targetRotation, kDoorSwingSeconds)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([self = engine::Ref<HidingSpostsManager>(this)] {
            if (HidingSpostsManager* alive = self.Get()) {
                alive->canInteract = true;
                alive->isDoorOpen = true;
            }
        });
}

void HidingSpostsManager::CloseDoorNow(bool playSound) {
    if (playSound)
        if (engine::AudioSource* source = objectStates.audioSource.Get())
            if (engine::AudioClip* clip = objectStates.closeVO.Get()) source->PlayOneShot(clip, kCloseVolume);
    canInteract = false;
    engine::DOLocalRotate(Hinge(), {0, 0, 0}, kDoorSwingSeconds)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([self = engine::Ref<HidingSpostsManager>(this)] {
            if (HidingSpostsManager* alive = self.Get()) {
                alive->canInteract = true;
                alive->isDoorOpen = false;
                // Also straightens the spot itself, since the swing turns only the parent when
                // there is one.
                alive->transform()->SetLocalEulerAngles({0, 0, 0});
            }
        });
}

void HidingSpostsManager::CloseDoorHidingSpot() {
    // Spots without a door have nothing to reset.
    if (!objectStates.isMoveable) return;
    // The order matters: the routine is stopped so it cannot close the door later, and the swing
    // is killed before the angles are set, or it would write over them.
    if (doorRoutine_) StopCoroutine(doorRoutine_);
    engine::Tweens::Kill(Hinge());
    Hinge()->SetLocalEulerAngles({0, 0, 0});
    transform()->SetLocalEulerAngles({0, 0, 0});
    // A killed swing does not reach its OnComplete, so the flags it would have set are set by
    // hand.
    canInteract = true;
    isDoorOpen = false;
}

void HidingSpostsManager::SetSortingOrderOfPemrod() {
    // Cleared before the manager is told, so this hiding counts once; the manager marks a spot
    // again when Pemrod next hides.
    occupiedPemrod = false;
    if (HideAndSeekManager* manager = HideAndSeekManager::Instance()) manager->SetPemrodSortingOrder();
}

}  // namespace ZQD::YV
