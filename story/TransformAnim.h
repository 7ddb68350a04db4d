#pragma once
// TransformAnim: Animate(obj) plays one tween on obj and raises OnComplete with obj when it completes.
//
// - Running tweens on obj first jump to their ends (completed), so a second Animate starts from the end
//   of the first.
// - Scale tweens the local scale to (v, v, 1); Fade fades obj's active sprite renderers (or, with none, its
//   UI images) to alpha v; PunchScale punches the scale by (v, v, v) with vibrato 4 and elasticity 1.
//   v is valueOrMultiplier, each over duration seconds.
// - A Fade with nothing to fade raises OnComplete at once; an absent obj does nothing.
// - In scene documents `type` is stored as "animationType" ("type" names the component).
// - Main thread only.
#include <string_view>

#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Transform;
}

class TransformAnim : public engine::ScriptBehaviour {
public:
    enum class AnimationType { Scale = 0, Fade = 1, PunchScale = 2 };

    TransformAnim() { OptOutOfFrameCalls(); }

    float valueOrMultiplier = 1.0f;
    float duration = 1.0f;
    AnimationType type = AnimationType::Scale;
    engine::CallListOf<engine::Transform*> OnComplete{this};

    void Animate(engine::Transform* obj);

    void Fields(engine::FieldVisitor& visitor) override;
};

template <>
struct engine::EnumNames<TransformAnim::AnimationType> {
    static constexpr std::string_view names[] = {"Scale", "Fade", "PunchScale"};
};
