/*
 * Passes one on or off value to a set of page parts; both public calls end in SetAll, which looks
 * the parts up again each time, so a change to the list or the tree counts from the next call.
 */
#include "page/InteractableModifier.h"

#include "page/IInteractable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

void InteractableModifier::SetAll(bool isTrue) {
    std::vector<engine::Ref<IInteractable>> targets;
    if (ManuallyAddedObjects) {
        for (const auto& listed : objectsTransform)
            if (engine::GameObject* object = listed.Get())
                if (IInteractable* part = object->GetComponent<IInteractable>()) targets.emplace_back(part);
    } else {
        for (IInteractable* part : GetComponentsInChildren<IInteractable>()) targets.emplace_back(part);
    }
    // A part destroyed by an earlier part's reaction reads as null here and is skipped.
    for (const auto& target : targets)
        if (IInteractable* part = target.Get()) part->SetInteractable(isTrue);
}

void InteractableModifier::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("ManuallyAddedObjects", ManuallyAddedObjects);
    visitor.Field("objectsTransform", objectsTransform);
}

void InteractableModifier::RegisterMethods() {
    using engine::MethodRegistry;
    // Runs on the first call only; the second name is tried only if the first succeeds.
    static const bool registered =
        MethodRegistry::Register<InteractableModifier>("EnableInteraction", &InteractableModifier::EnableInteraction) &&
        MethodRegistry::Register<InteractableModifier>("DisableInteraction", &InteractableModifier::DisableInteraction);
    (void)registered;
}
