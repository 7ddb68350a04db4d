#pragma once
// ContentTypes: the table of content-type art (resources/Catalog/ContentTypes.asset): for every
// BundleType its small icon, the frame of a normal tile and the frame of an enlarged tile. The catalog
// tiles and the downloads list read it.
// - The asset holds an entry for every BundleType; GetItem answers the first entry of that type, or nullptr
//   (a configuration error: the tile then keeps its template art). The sprite look-ups answer an empty
//   reference in that case.
// - Register() makes the asset type known to Resources; call it before loading anything that refers to it.
// - Main thread only.
#include <vector>

#include "catalog/BundleType.h"
#include "framework/ConfigAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"

// One content type's art.
class ContentTypeItem {
public:
    ::BundleType bundleType = ::BundleType::Audio;
    engine::Ref<engine::Sprite> contentItemIcon;
    engine::Ref<engine::Sprite> contentItemEdge;
    engine::Ref<engine::Sprite> contentItemLargerEdge;

    ::BundleType BundleType() const { return bundleType; }
    engine::Sprite* ContentItemIcon() const { return contentItemIcon.Get(); }
    engine::Sprite* ContentItemEdge() const { return contentItemEdge.Get(); }
    engine::Sprite* ContentItemLargerEdge() const { return contentItemLargerEdge.Get(); }

    void Fields(engine::FieldVisitor& v) {
        v.Field("bundleType", bundleType);
        engine::SpriteRefAccess::Visit(v, "contentItemIcon", contentItemIcon);
        engine::SpriteRefAccess::Visit(v, "contentItemEdge", contentItemEdge);
        engine::SpriteRefAccess::Visit(v, "contentItemLargerEdge", contentItemLargerEdge);
    }
};

class ContentTypes : public ConfigAsset {
public:
    ContentTypes() : ConfigAsset("ContentTypes") {}

    std::vector<ContentTypeItem> contents;

    const ContentTypeItem* GetItem(BundleType type) const {
        for (const ContentTypeItem& item : contents)
            if (item.bundleType == type) return &item;
        return nullptr;
    }
    engine::Sprite* GetIconSprite(BundleType type) const {
        const ContentTypeItem* item = GetItem(type);
        return item ? item->ContentItemIcon() : nullptr;
    }
    engine::Sprite* GetEdgeSprite(BundleType type) const {
        const ContentTypeItem* item = GetItem(type);
        return item ? item->ContentItemEdge() : nullptr;
    }
    engine::Sprite* GetLargeEdgeSprite(BundleType type) const {
        const ContentTypeItem* item = GetItem(type);
        return item ? item->ContentItemLargerEdge() : nullptr;
    }

    static void Register() { ConfigAsset::Register<ContentTypes>("ContentTypes"); }

    void Fields(engine::FieldVisitor& v) override { v.Field("contents", contents); }
};
