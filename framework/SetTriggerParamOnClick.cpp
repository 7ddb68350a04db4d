/*
 * Exposes Param to the field visitor and, on a click, sets it on the cached animator.
 */
#include "framework/SetTriggerParamOnClick.h"

void SetTriggerParamOnClick::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Param", Param);
}

void SetTriggerParamOnClick::OnPointerClick(engine::PointerEventData& /*eventData*/) { Param.Set(animator_.Get()); }
