#pragma once
// AnimatorControllerTriggerParameter: a trigger parameter of an animator, held as its name id
// (Animator::StringToHash of the name). Scenes store the name; NameID follows it.
#include <string>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/engine/RefField.h"

struct AnimatorControllerTriggerParameter {
    std::string name;
    int NameID = 0;

    void SetName(std::string parameterName) {
        name = std::move(parameterName);
        NameID = engine::Animator::StringToHash(name);
    }

    void Set(engine::Animator* animator) const {
        if (animator) animator->SetTrigger(NameID);
    }
    void Fields(engine::FieldVisitor& v) {
        v.Field("name", name);
        NameID = engine::Animator::StringToHash(name);
    }
};
