/*
 * Makes PlayAnimation callable by name and forwards it to the skeletal animation cached on waking.
 */
#include "framework/SkeletonGraphicAnimation.h"

#include "platform/engine/MethodRegistry.h"

SkeletonGraphicAnimation::SkeletonGraphicAnimation() {
    OptOutOfFrameCalls();
    // The function-local static registers the method once, with the first instance built, however
    // many follow.
    static const bool registered = engine::MethodRegistry::Register<SkeletonGraphicAnimation>(
        "PlayAnimation", &SkeletonGraphicAnimation::PlayAnimation);
    (void)registered;
}

void SkeletonGraphicAnimation::Awake() {
    skeletonGraphic_ = engine::Ref<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
}

void SkeletonGraphicAnimation::PlayAnimation(const std::string& animation) {
    engine::SkeletonAnimation* graphic = skeletonGraphic_.Get();
    // Also covers a call made before Awake, while the reference is still empty.
    if (!graphic || !graphic->valid()) return;
    graphic->animationState().SetAnimation(0, animation, true);
    graphic->Advance(0.0f);
}
