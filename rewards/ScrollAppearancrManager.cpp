/*
 * Records the panel's local position in Awake and moves or resets it on request.
 */
#include "rewards/ScrollAppearancrManager.h"

#include "platform/tween/TransformTweens.h"

void ScrollAppearancrManager::Awake() { scrollInitialPosition = transform()->localPosition(); }

engine::Vector3 ScrollAppearancrManager::GetScrollPanelInitialPosition() const { return transform()->localPosition(); }

void ScrollAppearancrManager::ResetPosition() { transform()->SetLocalPosition(scrollInitialPosition); }

// Only y is tweened; callers may ignore the returned tween, as ScrollAppearanceHandler does.
std::shared_ptr<engine::Tween> ScrollAppearancrManager::ButtomScrollMovement(float localY, float seconds) {
    return engine::DOLocalMoveY(transform(), localY, seconds);
}
