#pragma once
// AnimatorControllerBoolParameter: a bool parameter of an animator, held as its name id
// (Animator::StringToHash of the name). Scenes store the name; NameID follows it. An absent animator reads
// false and ignores sets.
#include <string>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/engine/RefField.h"

struct AnimatorControllerBoolParameter {
    std::string name;
    int NameID = 0;

    void SetName(std::string parameterName) {
        name = std::move(parameterName);
        NameID = engine::Animator::StringToHash(name);
    }

    bool Get(const engine::Animator* animator) const { return animator && animator->GetBool(NameID); }
    void Set(engine::Animator* animator, bool val) const {
        if (animator) animator->SetBool(NameID, val);
    }
    void Fields(engine::FieldVisitor& v) {
        v.Field("name", name);
        NameID = engine::Animator::StringToHash(name);
    }
};
