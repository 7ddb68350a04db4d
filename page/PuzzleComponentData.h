#pragma once
// PuzzleComponentData: what one progression card is bound to (set in the scene): a page part (puzzleComponent)
// or a whole puzzle (puzzleBase; it wins when both are set), and an optional thumbnail sprite that replaces the
// part's own picture when overrideThumbnail is set.
#include "page/IPuzzleComponent.h"
#include "page/PuzzleBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"

struct PuzzleComponentData {
    engine::Ref<IPuzzleComponent> puzzleComponent;
    engine::Ref<PuzzleBase> puzzleBase;
    bool overrideThumbnail = false;
    engine::Ref<engine::Sprite> puzzleSprite;

    void Fields(engine::FieldVisitor& visitor) {
        visitor.Field("puzzleComponent", puzzleComponent);
        visitor.Field("puzzleBase", puzzleBase);
        visitor.Field("overrideThumbnail", overrideThumbnail);
        engine::SpriteRefAccess::Visit(visitor, "puzzleSprite", puzzleSprite);  // a sprite or a whole image
    }
};
