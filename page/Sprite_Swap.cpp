/*
 * Looks up the renderer once on waking, then pushes the sprite chosen by the flag into it whenever
 * the state is set. UpdateSprite can also be called alone to reapply the current choice after the
 * sprite fields change.
 */
#include "page/Sprite_Swap.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

void Sprite_Swap::Awake() {
    spriteRender = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    // Any value the flag held before waking is discarded here, so a true set earlier has no
    // effect.
    isActive = false;
    UpdateSprite();
}

void Sprite_Swap::SetSpriteActive(bool isTrue) {
    isActive = isTrue;
    UpdateSprite();
}

void Sprite_Swap::UpdateSprite() {
    // Without a renderer the flag is still stored, but no sprite is changed.
    if (!spriteRender) return;
    spriteRender->SetSprite(isActive ? Sprite_Inactive.Get() : Sprite_Active.Get());
}

void Sprite_Swap::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("isActive", isActive);
    engine::SpriteRefAccess::Visit(visitor, "Sprite_Active", Sprite_Active);
    engine::SpriteRefAccess::Visit(visitor, "Sprite_Inactive", Sprite_Inactive);
}

void Sprite_Swap::RegisterMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<Sprite_Swap>("SetSpriteActive", &Sprite_Swap::SetSpriteActive) &&
        MethodRegistry::Register<Sprite_Swap>("UpdateSprite", &Sprite_Swap::UpdateSprite);
    (void)registered;
}
