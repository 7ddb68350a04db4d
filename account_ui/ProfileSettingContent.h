#pragma once
// ProfileSettingContent: one entry of the settings menu, as the ProfileSettings asset lists it: the row's
// picture, its name (which is also the key of the row's action) and whether desktop builds leave it out.
// Plain data.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"
#include "platform/store/FieldVisitor.h"

struct ProfileSettingContent {
    engine::Ref<engine::Sprite> ProfileBlockSprites;
    std::string name;
    bool hideOnDesktop = false;

    void Fields(engine::FieldVisitor& visitor) {
        engine::SpriteRefAccess::Visit(visitor, "ProfileBlockSprites", ProfileBlockSprites);
        visitor.Field("name", name);
        visitor.Field("hideOnDesktop", hideOnDesktop);
    }
};
