#pragma once
// AvatarContentTypeItem: one avatar of the avatar table (AvatarDisplay): its small picture (the mini
// profile, lists), its large picture (the reward popup) and the line that tells how it is earned.
// Plain data; the field names are the stored names.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"

class AvatarContentTypeItem {
public:
    engine::Ref<engine::Sprite> smallContentIcon;
    engine::Ref<engine::Sprite> largeContentIcon;
    std::string Info;

    void Fields(engine::FieldVisitor& v) {
        engine::SpriteRefAccess::Visit(v, "smallContentIcon", smallContentIcon);
        engine::SpriteRefAccess::Visit(v, "largeContentIcon", largeContentIcon);
        v.Field("Info", Info);
    }
};
