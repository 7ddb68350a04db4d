#pragma once
// DenBackgroundsData: one background of the den's toy table (ToyData): whether it is owned from the start,
// its thumbnail frame and the full picture. Plain data; the field names are the stored names.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"

class DenBackgroundsData {
public:
    bool isFree = false;
    engine::Ref<engine::Sprite> iconBackground;
    engine::Ref<engine::Sprite> orignalBackground;

    void Fields(engine::FieldVisitor& v) {
        v.Field("isFree", isFree);
        engine::SpriteRefAccess::Visit(v, "iconBackground", iconBackground);
        engine::SpriteRefAccess::Visit(v, "orignalBackground", orignalBackground);
    }
};
