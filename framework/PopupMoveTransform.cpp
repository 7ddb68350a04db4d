/*
 * Moves a part along its local y only: Show jumps it to plus or minus the slide distance and
 * tweens it to the recorded rest y, while Hide jumps it to rest and tweens it out. Both record the
 * rest y, place the part, then leave the tween to Slide. The outer end points are plain local y
 * values, not offsets from rest: with a distance of 1920 and a rest y of 40, a kTopToBottom show
 * runs from 1920 to 40 and the matching hide from 40 to -1920.
 */
#include "framework/PopupMoveTransform.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasScaler.h"

void PopupMoveTransform::Fields(engine::FieldVisitor& visitor) {
    engine::Component::Fields(visitor);
    visitor.Field("originalYPos", originalYPos);
}

float PopupMoveTransform::SlideDistance() const {
    engine::Transform* parent = transform()->parent();
    engine::Transform* root = parent ? parent->root() : transform()->root();
    if (auto* scaler = root->gameObject()->GetComponent<engine::CanvasScaler>()) return scaler->referenceResolution().y;
    return static_cast<float>(engine::Screen::height());
}

void PopupMoveTransform::RecordRestPosition() {
    if (originalYPos == -1.0f) originalYPos = transform()->localPosition().y;
}

void PopupMoveTransform::Show(PopupMovementType showAnimType, float animTime, float startDelay, engine::Ease showEase,
                              CompletionCallback callback) {
    // Must come before the jump below, or the off-screen y would be recorded as the rest position.
    RecordRestPosition();
    const float distance = SlideDistance();
    engine::Vector3 start = transform()->localPosition();
    start.y = showAnimType == PopupMovementType::kTopToBottom ? distance : -distance;
    transform()->SetLocalPosition(start);
    Slide(originalYPos, animTime, startDelay, showEase, std::move(callback));
}

void PopupMoveTransform::Hide(PopupMovementType hideAnimType, float animTime, float endDelay, engine::Ease hideEase,
                              CompletionCallback callback) {
    RecordRestPosition();
    const float distance = SlideDistance();
    engine::Vector3 start = transform()->localPosition();
    // A show cut short leaves the part somewhere on its way, so the hide first puts it at rest.
    start.y = originalYPos;
    transform()->SetLocalPosition(start);
    Slide(hideAnimType == PopupMovementType::kTopToBottom ? -distance : distance, animTime, endDelay, hideEase,
          std::move(callback));
}

void PopupMoveTransform::Slide(float toY, float animTime, float delay, engine::Ease ease, CompletionCallback callback) {
    // A hide that starts while the show still runs takes the part over; two tweens on one y would fight.
    engine::DOKill(transform());
    engine::DOLocalMoveY(transform(), toY, animTime)
        ->SetDelay(delay)
        ->SetEase(ease)
        ->OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}
