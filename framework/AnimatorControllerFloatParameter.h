#pragma once
// AnimatorControllerFloatParameter: a float parameter of an animator, held as its name id
// (Animator::StringToHash of the name). Scenes store the name; NameID follows it. An absent animator reads 0
// and ignores sets.
// - The damped Set moves the value towards val by deltaTime / dampTime of the remaining distance per call
//   (all the way when dampTime is not above 0 or the step would overshoot), so calling it every frame eases
//   the value in over about dampTime seconds.
#include <algorithm>
#include <string>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/engine/RefField.h"

struct AnimatorControllerFloatParameter {
    std::string name;
    int NameID = 0;

    void SetName(std::string parameterName) {
        name = std::move(parameterName);
        NameID = engine::Animator::StringToHash(name);
    }

    float Get(const engine::Animator* animator) const { return animator ? animator->GetFloat(NameID) : 0.0f; }
    void Set(engine::Animator* animator, float val) const {
        if (animator) animator->SetFloat(NameID, val);
    }
    void Set(engine::Animator* animator, float val, float dampTime, float deltaTime) const {
        if (!animator) return;
        if (dampTime <= 0.0f) {
            animator->SetFloat(NameID, val);
            return;
        }
        const float current = animator->GetFloat(NameID);
        const float step = std::clamp(deltaTime / dampTime, 0.0f, 1.0f);
        animator->SetFloat(NameID, current + (val - current) * step);
    }
    void Fields(engine::FieldVisitor& v) {
        v.Field("name", name);
        NameID = engine::Animator::StringToHash(name);
    }
};
