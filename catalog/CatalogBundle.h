#pragma once
// QX::CatalogBundle: one title of the catalog (an interactive story, a picture book, a game, a video or
// an audio book).
//
// - items are the records linked from itemsIds, in that order, ids that match no item left out. For an
//   audio book they are its episodes in play order; for the other types the first item is the title's
//   media file.
// - Items are shared pointers: the same item record may be reached from several places (a player keeps
//   the episode it plays), and run-time changes made through one holder show in all.
// - cachedTexture is the cover the catalog tiles cached; run-time only, absent once that texture is gone.
// - Fields() gives the stored form: the base keys, customData, itemsIds, items (each item in full),
//   cachedTexture (written empty, never read back). Reading makes fresh item records.
#include <memory>
#include <string>
#include <vector>

#include "catalog/BundleCustomData.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Texture.h"

namespace QX {

struct CatalogBundle : CatalogData {
    BundleCustomData customData;
    std::vector<std::string> itemsIds;
    std::vector<std::shared_ptr<CatalogItem>> items;
    engine::Ref<engine::Texture> cachedTexture;  // run-time

    void Fields(engine::FieldVisitor& visitor);
};

}  // namespace QX
