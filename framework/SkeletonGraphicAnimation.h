#pragma once
// SkeletonGraphicAnimation: plays a named animation on the skeletal animation of its own object (taken when
// it wakes). PlayAnimation sets the animation on track 0, looping, and poses the skeleton at once (a zero
// time step), so the first frame already shows it. Without a valid skeleton (no rig) it does nothing.
// Scene-callable as "PlayAnimation" with a string argument.
#include <string>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"

class SkeletonGraphicAnimation : public engine::ScriptBehaviour {
public:
    SkeletonGraphicAnimation();

    engine::SkeletonAnimation* skeletonGraphic() const { return skeletonGraphic_.Get(); }

    void PlayAnimation(const std::string& animation);

protected:
    void Awake() override;

private:
    engine::Ref<engine::SkeletonAnimation> skeletonGraphic_;
};
