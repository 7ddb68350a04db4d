#pragma once
// DenBackgroundsData: one room background of the den's toy table: whether it is owned from the start, the
// thumbnail frame shown in the background list and the full picture behind the room.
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
