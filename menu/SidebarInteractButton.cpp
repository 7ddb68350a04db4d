/*
 * Turns the handle with a single tween, using isAnimating as a gate that closes before the tween
 * starts and reopens in its completion callback.
 */
#include "menu/SidebarInteractButton.h"

#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"

void SidebarInteractButton::Animate() {
    if (isAnimating) return;
    isAnimating = true;
    engine::Vector3 angles = transform()->localEulerAngles();
    angles.z += 180.0f;
    // The callback looks the handle up through this Ref, so it does nothing if the handle is gone
    // by then.
    const engine::Ref<SidebarInteractButton> self(this);
    engine::DOLocalRotate(transform(), angles, kTurnSeconds)->SetEase(engine::Ease::Linear)->OnComplete([self] {
        if (SidebarInteractButton* handle = self.Get()) handle->isAnimating = false;
    });
}
