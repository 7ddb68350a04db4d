/*
 * Sends a tap on to the virtual Action when the overlap rule lets it, and registers the click
 * handler by name.
 */
#include "page/SpriteTapBase.h"

#include "platform/engine/MethodRegistry.h"
#include "platform/engine/NamedCalls.h"
#include "story/SimpleAnimation.h"

void SpriteTapBase::OnPointerClick_CalledManually() {
    if (AllowOverlap ||
        (!PLVRFramework::SimpleAnimation::IsPlaying() && !PLVRFramework::SimpleAnimation::IsPlaying(transform())))
        Action();
}

void SpriteTapBase::Fields(engine::FieldVisitor& visitor) {
    SceneBasicAnimation::Fields(visitor);
    visitor.Field("AllowOverlap", AllowOverlap);
}

void SpriteTapBase::RegisterMethods() {
    // The pointer names a virtual method, so on a derived object such as
    // SpriteTapInteractivePage_Toggle a call through it runs the override.
    static const bool registered = engine::MethodRegistry::Register<SpriteTapBase>(
        engine::EngineMessages::PointerClickCalledManually, &SpriteTapBase::OnPointerClick_CalledManually);
    (void)registered;
}
