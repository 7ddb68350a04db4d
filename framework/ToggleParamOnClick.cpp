/*
 * A click flips one animator parameter: the handler reads its current value and writes back the
 * opposite.
 */
#include "framework/ToggleParamOnClick.h"

void ToggleParamOnClick::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Param", Param);
}

void ToggleParamOnClick::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    engine::Animator* animator = animator_.Get();
    Param.Set(animator, !Param.Get(animator));
}
