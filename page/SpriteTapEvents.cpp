/*
 * Passes a press to the OnSingleTap list and uses canUse as the lock that makes a sprite
 * single-use.
 */
#include "page/SpriteTapEvents.h"

#include "platform/engine/MethodRegistry.h"

void SpriteTapEvents::InvokeTap() {
    if (!canUse) return;
    OnSingleTap.Invoke();
    // The lock closes only after the event, so listeners still see canUse as true.
    if (isSingleUse) canUse = false;
}

void SpriteTapEvents::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("isSingleUse", isSingleUse);
    visitor.Field("OnSingleTap", OnSingleTap);
    visitor.Field("canUse", canUse);
}

void SpriteTapEvents::RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<SpriteTapEvents>("EnableReuse", &SpriteTapEvents::EnableReuse) &&
        engine::MethodRegistry::Register<SpriteTapEvents>("InvokeTap", &SpriteTapEvents::InvokeTap);
    (void)registered;
}
