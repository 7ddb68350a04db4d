/*
 * Sets the active state of each listed object that still exists and leaves its own object alone;
 * OrientationManager calls it with true to show them, false to hide them.
 */
#include "framework/ManageUIState.h"

#include "platform/engine/RefField.h"

namespace ZQD::GameOrientaion {

void ManageUIState::EnableDependentObjects(bool isEnable) {
    for (const engine::Ref<engine::GameObject>& ref : dependentObjects)
        if (engine::GameObject* object = ref.Get()) object->SetActive(isEnable);
}

void ManageUIState::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("dependentObjects", dependentObjects);
}

}  // namespace ZQD::GameOrientaion
