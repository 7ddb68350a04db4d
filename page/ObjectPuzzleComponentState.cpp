/*
 * Exposes the two call lists to the field visitor and the four operations to the method registry.
 */
#include "page/ObjectPuzzleComponentState.h"

#include "platform/engine/MethodRegistry.h"

void ObjectPuzzleComponentState::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Before", BeforeEvent);
    visitor.Field("After", AfterEvent);
}

void ObjectPuzzleComponentState::RegisterMethods() {
    using engine::MethodRegistry;
    using S = ObjectPuzzleComponentState;
    // The Action_ methods call the virtual Before and After, so an override in a subclass is
    // reached through either registered name.
    static const bool registered = MethodRegistry::Register<S>("Before", &S::Before) &&
                                   MethodRegistry::Register<S>("After", &S::After) &&
                                   MethodRegistry::Register<S>("Action_Before", &S::Action_Before) &&
                                   MethodRegistry::Register<S>("Action_After", &S::Action_After);
    (void)registered;
}
