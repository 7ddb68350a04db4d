#pragma once
// SetAnimatorInt: SetValue(x) sets the integer parameter ParamName of the animator on its object. The
// parameter's hash is taken when the component comes alive. Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Animator;
}

class SetAnimatorInt : public engine::ScriptBehaviour {
public:
    SetAnimatorInt() { OptOutOfFrameCalls(); }

    std::string ParamName;
    engine::Ref<engine::Animator> anim;
    int paramHash = 0;

    void SetValue(int x);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
