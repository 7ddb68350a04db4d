/*
 * Passes a press on to the script set in the hand field, or to one on the same object when that
 * field is empty; with neither, the press does nothing.
 */
#include "minigames/ClapHandController.h"

#include "minigames/ClapHandScript.h"
#include "platform/engine/RefField.h"

namespace ZQD::YV::CL {

void HandController::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("hand", hand);
}

void HandController::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    HandScript* script = hand.Get();
    if (!script) script = GetComponent<HandScript>();
    if (script) script->OnTapped();
}

}  // namespace ZQD::YV::CL
