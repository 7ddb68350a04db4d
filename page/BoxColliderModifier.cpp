/*
 * Offers scene events four operations without parameters, callable by name, over two
 * GenericExtMethod helpers. SetInteractable handles the own object alone,
 * SetInteractableInChildrens the objects below it too.
 */
#include "page/BoxColliderModifier.h"

#include "framework/GenericExtMethod.h"
#include "platform/engine/MethodRegistry.h"

void BoxColliderModifier::EnableBoxColliders() { GenericExtMethod::SetInteractable(this, true); }

void BoxColliderModifier::DisableBoxColliders() { GenericExtMethod::SetInteractable(this, false); }

void BoxColliderModifier::EnableAllBoxColliders() { GenericExtMethod::SetInteractableInChildrens(this, true); }

void BoxColliderModifier::DisableAllBoxColliders() { GenericExtMethod::SetInteractableInChildrens(this, false); }

void BoxColliderModifier::RegisterMethods() {
    using engine::MethodRegistry;
    using M = BoxColliderModifier;
    // The static makes the registration run once, however often this is called. The && chain stops
    // at the first Register that returns false, so the names after it would not be registered.
    static const bool registered = MethodRegistry::Register<M>("EnableBoxColliders", &M::EnableBoxColliders) &&
                                   MethodRegistry::Register<M>("DisableBoxColliders", &M::DisableBoxColliders) &&
                                   MethodRegistry::Register<M>("EnableAllBoxColliders", &M::EnableAllBoxColliders) &&
                                   MethodRegistry::Register<M>("DisableAllBoxColliders", &M::DisableAllBoxColliders);
    (void)registered;
}
