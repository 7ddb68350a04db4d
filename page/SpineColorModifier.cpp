/*
 * Recolours a list of objects by finding the SpineColor on each and handing it either a fixed
 * colour or no colour at all. Awake settles the list and whether frame calls are wanted, Update
 * applies the start colour once, and both public operations go through Apply. A null colour
 * pointer is the signal for the object's own tint.
 */
#include "page/SpineColorModifier.h"

#include "framework/GameObjectExtensionMethod.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Transform.h"
#include "story/SpineColor.h"

void SpineColorModifier::Awake() {
    // Unless the list is filled by hand, anything already in it is dropped here. Children added
    // after this moment are not picked up.
    if (!ManuallyAddedObjects) {
        objectsTransform.clear();
        for (engine::Transform* child : GameObjectExtensionMethod::GetTopLevelChildren(transform()))
            objectsTransform.emplace_back(child);
    }
    // Without a start colour Update has nothing to do, and opting out is also what keeps it from
    // applying one.
    if (!ChangeColorOnStart) OptOutOfFrameCalls();
}

void SpineColorModifier::Update() {
    OptOutOfFrameCalls();
    SetNewColor();
}

// With UseModifierColor off, this and RestoreOriginalColor both pass null and so do exactly the
// same thing.
void SpineColorModifier::SetNewColor() { Apply(UseModifierColor ? &newColor : nullptr); }

void SpineColorModifier::RestoreOriginalColor() { Apply(UseModifierColor ? &originalColor : nullptr); }

void SpineColorModifier::Apply(const engine::Color* color) {
    // Loops over a copy, so a change to objectsTransform while a tint is being applied cannot
    // invalidate the iteration.
    for (const auto& listed : std::vector<engine::Ref<engine::Transform>>(objectsTransform)) {
        engine::Transform* object = listed.Get();
        SpineColor* tint = object ? object->GetComponent<SpineColor>() : nullptr;
        if (!tint) continue;
        if (color) {
            tint->ChangeColor(*color);
        } else {
            // The overload without a colour leaves the choice to the SpineColor, which uses its
            // configured tint.
            tint->ChangeColor();
        }
    }
}

void SpineColorModifier::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("ChangeColorOnStart", ChangeColorOnStart);
    visitor.Field("UseModifierColor", UseModifierColor);
    visitor.Field("ManuallyAddedObjects", ManuallyAddedObjects);
    visitor.Field("originalColor", originalColor);
    visitor.Field("newColor", newColor);
    // Serialised entries last only with ManuallyAddedObjects set; otherwise Awake replaces them.
    visitor.Field("objectsTransform", objectsTransform);
}

void SpineColorModifier::RegisterMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<SpineColorModifier>("SetNewColor", &SpineColorModifier::SetNewColor) &&
        MethodRegistry::Register<SpineColorModifier>("RestoreOriginalColor", &SpineColorModifier::RestoreOriginalColor);
    (void)registered;
}
