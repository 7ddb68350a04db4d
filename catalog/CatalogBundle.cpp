#include "catalog/CatalogBundle.h"

#include "catalog/SharedRecordList.h"

namespace QX {

void CatalogBundle::Fields(engine::FieldVisitor& visitor) {
    CatalogData::Fields(visitor);
    visitor.Field("customData", customData);
    visitor.Field("itemsIds", itemsIds);
    SharedRecordList(visitor, "items", items);
    // A texture is no data: written as an empty reference, and a stored one is never taken back.
    if (visitor.IsReading()) {
        engine::Ref<engine::Texture> ignored;
        visitor.Field("cachedTexture", ignored);
    } else {
        visitor.Field("cachedTexture", cachedTexture);
    }
}

}  // namespace QX
