/*
 * Writes one flag into the sprites that the child search returns and makes each redraw, and offers
 * this to scene events under two names.
 */
#include "page/SpriteStateModifier.h"

#include "page/Sprite_Opacity.h"
#include "platform/engine/MethodRegistry.h"

void SpriteStateModifier::SetSpritesActive(bool isTrue) {
    for (auto* sprite : GetComponentsInChildren<Sprite_Opacity>()) {
        if (!sprite->isActiveAndEnabled()) continue;
        sprite->isActive = isTrue;
        sprite->UpdateSprite();
    }
}

void SpriteStateModifier::RegisterMethods() {
    using engine::MethodRegistry;
    // The cast is needed because SetSpritesActive is overloaded; it picks the version that takes a
    // bool.
    static const bool registered =
        MethodRegistry::Register<SpriteStateModifier>(
            "SetSpritesActive",
            static_cast<void (SpriteStateModifier::*)(bool)>(&SpriteStateModifier::SetSpritesActive)) &&
        MethodRegistry::Register<SpriteStateModifier>("SetSpritesInactive", &SpriteStateModifier::SetSpritesInactive);
    (void)registered;
}
