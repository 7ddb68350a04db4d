/*
 * Turns a stored flag or a fade request into one SetOpacity call, which differs between methods
 * only in target opacity and duration. SetSpriteActive stores the flag and applies it through
 * UpdateSprite. The fades leave the flag alone, so a later UpdateSprite returns the object to the
 * opacity of its stored state.
 */
#include "page/Sprite_Opacity.h"

#include "framework/GameObjectExtensionMethod.h"
#include "platform/engine/MethodRegistry.h"

void Sprite_Opacity::Awake() {
    // With Init false nothing is applied on waking, and the object keeps its opacity until another
    // method is called.
    if (Init) UpdateSprite();
}

void Sprite_Opacity::SetSpriteActive(bool isTrue) {
    isActive = isTrue;
    UpdateSprite();
}

// Zero duration makes this a switch rather than a fade; with the defaults, inactive gives 0.5 and
// active 1.0.
void Sprite_Opacity::UpdateSprite() { GameObjectExtensionMethod::SetOpacity(this, isActive ? Active : InActive, 0.0f); }

void Sprite_Opacity::FadeOut(float duration) { GameObjectExtensionMethod::SetOpacity(this, InActive, duration); }

void Sprite_Opacity::FadeIn(float duration) { GameObjectExtensionMethod::SetOpacity(this, Active, duration); }

void Sprite_Opacity::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("InActive", InActive);
    visitor.Field("Active", Active);
    visitor.Field("Init", Init);
    visitor.Field("isActive", isActive);
}

void Sprite_Opacity::RegisterMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<Sprite_Opacity>("SetSpriteActive", &Sprite_Opacity::SetSpriteActive) &&
        MethodRegistry::Register<Sprite_Opacity>("UpdateSprite", &Sprite_Opacity::UpdateSprite) &&
        MethodRegistry::Register<Sprite_Opacity>("FadeOut", &Sprite_Opacity::FadeOut) &&
        MethodRegistry::Register<Sprite_Opacity>("FadeIn", &Sprite_Opacity::FadeIn);
    (void)registered;
}
