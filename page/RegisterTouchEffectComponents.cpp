#include "page/RegisterTouchEffectComponents.h"

#include "page/FadeOnRub.h"
#include "page/SpriteStateModifier.h"
#include "page/Sprite_ClearAlphaDraw.h"
#include "page/Sprite_Opacity.h"
#include "page/Sprite_Swap.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterTouchEffectComponents() {
    using engine::ComponentRegistry;
    // Rubbing and sprite states.
    ComponentRegistry::Register<FadeOnRub>("FadeOnRub");
    ComponentRegistry::Register<Sprite_ClearAlphaDraw>("Sprite_ClearAlphaDraw");
    ComponentRegistry::Register<Sprite_Opacity>("Sprite_Opacity");
    ComponentRegistry::Register<Sprite_Swap>("Sprite_Swap");
    ComponentRegistry::Register<SpriteStateModifier>("SpriteStateModifier");
    FadeOnRub::RegisterMethods();
    Sprite_Opacity::RegisterMethods();
    Sprite_Swap::RegisterMethods();
    SpriteStateModifier::RegisterMethods();
}
