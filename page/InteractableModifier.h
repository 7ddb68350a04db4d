#pragma once
// InteractableModifier: switches page parts' interaction on or off from a scene event.
//
// - Targets: with ManuallyAddedObjects, the first IInteractable on each listed object (an object without one,
//   or one that is gone, is skipped); otherwise every IInteractable on the own object and the active objects
//   below it.
// - The targets are gathered before any is switched, so a part that reacts by changing the tree does not
//   change who else is switched. Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class InteractableModifier : public engine::ScriptBehaviour {
public:
    InteractableModifier() { OptOutOfFrameCalls(); }

    bool ManuallyAddedObjects = false;
    std::vector<engine::Ref<engine::GameObject>> objectsTransform;

    void EnableInteraction() { SetAll(true); }
    void DisableInteraction() { SetAll(false); }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

private:
    void SetAll(bool isTrue);
};
