/*
 * Plays the configured scale, fade or punch on a given transform and reports its end through one
 * shared callback, whether or not a tween was made.
 */
#include "story/TransformAnim.h"

#include <memory>

#include "framework/GameObjectExtensionMethod.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

void TransformAnim::Animate(engine::Transform* obj) {
    if (!obj) return;
    engine::Tweens::Complete(obj);
    std::shared_ptr<engine::Tween> tween;
    const float v = valueOrMultiplier;
    switch (type) {
        case AnimationType::Scale: tween = engine::DOScale(obj, engine::Vector3(v, v, 1.0f), duration); break;
        case AnimationType::Fade: tween = GameObjectExtensionMethod::SetOpacity(obj, v, duration); break;
        case AnimationType::PunchScale:
            // The value is an amount here, not a target: 0.2 punches by 0.2 on each axis, whereas
            // Scale would take the object to (0.2, 0.2, 1).
            tween = engine::DOPunchScale(obj, engine::Vector3(1.0f, 1.0f, 1.0f) * v, duration, 4, 1.0f);
            break;
    }
    const engine::Ref<TransformAnim> self(this);
    const engine::Ref<engine::Transform> target(obj);
    auto report = [self, target] {
        // Both references are looked up again when the tween ends: a lost component reports
        // nothing, and a lost target reaches the listeners as null.
        if (TransformAnim* anim = self.Get()) anim->OnComplete.Invoke(target.Get());
    };
    if (!tween) {
        report();
        return;
    }
    tween->OnComplete(report);
}

void TransformAnim::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("valueOrMultiplier", valueOrMultiplier);
    visitor.Field("duration", duration);
    visitor.Field("animationType", type);  // "type" names the component in scene documents
    visitor.Field("OnComplete", OnComplete);
}
