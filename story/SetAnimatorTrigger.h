#pragma once
// SetAnimatorTrigger: SetTrigger fires the trigger ParamName of the animator on its object. The parameter's
// hash is taken when the component comes alive. Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Animator;
}

class SetAnimatorTrigger : public engine::ScriptBehaviour {
public:
    SetAnimatorTrigger() { OptOutOfFrameCalls(); }

    std::string ParamName;
    engine::Ref<engine::Animator> anim;
    int paramHash = 0;

    void SetTrigger();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
