/*
 * Turns a pointer press into one preset tween of the sprite's transform, as long as the caption
 * base's step test passes.
 */
#include "page/SpriteTapAnimation.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "story/SimpleAnimation.h"

void SpriteTapAnimation::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (!IsActiveAtCurrentStep()) return;
    engine::Debug::Log(gameObject()->name());
    Animate(Type);
}

void SpriteTapAnimation::Animate(AnimationType type) {
    // Completing the old tweens puts the transform at their end state, so rapid taps don't start
    // the next preset from a half-way pose.
    engine::Tweens::Kill(transform(), true);
    using PLVRFramework::SimpleAnimation;
    // A value outside the enum plays nothing, although the running tweens have been ended by then.
    switch (type) {
        case AnimationType::Wobble: SimpleAnimation::Wobble(transform(), false); break;
        case AnimationType::Jump: SimpleAnimation::Jump(transform(), false); break;
        case AnimationType::Punch: SimpleAnimation::Punch(transform(), false); break;
        case AnimationType::Shake: SimpleAnimation::Shake(transform(), false); break;
        case AnimationType::ShakeTwo: SimpleAnimation::ShakeTwo(transform(), false); break;
    }
}

void SpriteTapAnimation::Fields(engine::FieldVisitor& visitor) {
    SceneCaptionBase::Fields(visitor);
    visitor.Field("Type", Type);
}
