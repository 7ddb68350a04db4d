#pragma once
// HideSelf: a box that hides with an animation: onHide() plays the animator state "Box_Hide", and that
// animation's end event calls hide(), which deactivates the object. Both are scene-callable.
#include "platform/anim/Animator.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

class HideSelf : public engine::ScriptBehaviour {
public:
    static constexpr const char* kHideState = "Box_Hide";

    HideSelf();

    engine::Ref<engine::Animator> hideSelfAnim;

    void onHide();
    void hide();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> self_;
    engine::Ref<engine::RectTransform> rect_;
};
