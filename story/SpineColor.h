#pragma once
// SpineColor: tints the skeleton on its object (the SkeletonAnimation's) with newColor when a scene event
// asks. The skeleton is found on the first frame; without one nothing is tinted. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class SkeletonAnimation;
}

class SpineColor : public engine::ScriptBehaviour {
public:
    SpineColor() { OptOutOfFrameCalls(); }

    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Color newColor = engine::Color::White();

    void ChangeColor();
    void ChangeColor(engine::Color color);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
