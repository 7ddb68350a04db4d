#pragma once
// AnimationBlendToggle: ToggleBool inverts toggle and fires the animator trigger named Parameter on the
// animator of its object (taken when it comes alive). Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Animator;
}

class AnimationBlendToggle : public engine::ScriptBehaviour {
public:
    AnimationBlendToggle() { OptOutOfFrameCalls(); }

    std::string Parameter;
    engine::Ref<engine::Animator> anim;
    bool toggle = false;

    void ToggleBool();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
