#pragma once
// SpriteState: the sprites a Selectable's SpriteSwap transition shows on its target Image per state (a plain
// record). An absent sprite shows the Image's own sprite in that state.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"

namespace engine {

struct SpriteState {
    Ref<Sprite> highlightedSprite;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> selectedSprite;
    Ref<Sprite> disabledSprite;

    bool operator==(const SpriteState&) const = default;

    void Fields(FieldVisitor& visitor) {
        SpriteRefAccess::Visit(visitor, "highlightedSprite", highlightedSprite);
        SpriteRefAccess::Visit(visitor, "pressedSprite", pressedSprite);
        SpriteRefAccess::Visit(visitor, "selectedSprite", selectedSprite);
        SpriteRefAccess::Visit(visitor, "disabledSprite", disabledSprite);
    }
};

}  // namespace engine
