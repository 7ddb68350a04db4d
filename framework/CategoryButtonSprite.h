#pragma once
// CategoryButtonSprite: the button and icon sprites of one story category of the story menu, matched by
// the category's name (exactly, letter case included). A plain record set in the menu scene.
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"

struct CategoryButtonSprite {
    enum class SpriteType { button = 0, icon = 1 };

    std::string name;
    engine::Ref<engine::Sprite> buttonSprite;
    engine::Ref<engine::Sprite> iconSprite;

    void Fields(engine::FieldVisitor& visitor) {
        visitor.Field("name", name);
        visitor.Field("buttonSprite", buttonSprite);
        visitor.Field("iconSprite", iconSprite);
    }
};

template <>
struct engine::EnumNames<CategoryButtonSprite::SpriteType> {
    static constexpr std::string_view names[] = {"button", "icon"};
};
