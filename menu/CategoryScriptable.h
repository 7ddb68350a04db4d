#pragma once
// CategoryScriptable: the local category icons of the catalog front end (resources/Catalog/Categories.asset),
// by container id. An icon sprite's name doubles as the category's name for the category filter buttons.
// - GetIcon(containerId) is the icon of the first entry with that id, or nullptr.
// - Register() makes the asset type known to Resources; call it before loading anything that refers to it.
#include <string>
#include <string_view>
#include <vector>

#include "framework/ConfigAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"

class CategoryContent {
public:
    std::string containerId;
    engine::Ref<engine::Sprite> icons;

    void Fields(engine::FieldVisitor& v) {
        v.Field("containerId", containerId);
        engine::SpriteRefAccess::Visit(v, "icons", icons);
    }
};

class CategoryScriptable : public ConfigAsset {
public:
    CategoryScriptable() : ConfigAsset("CategoryScriptable") {}

    std::vector<CategoryContent> contents;

    engine::Sprite* GetIcon(std::string_view containerId) const {
        for (const CategoryContent& content : contents)
            if (content.containerId == containerId) return content.icons.Get();
        return nullptr;
    }

    static void Register() { ConfigAsset::Register<CategoryScriptable>("CategoryScriptable"); }

    void Fields(engine::FieldVisitor& v) override { v.Field("contents", contents); }
};
