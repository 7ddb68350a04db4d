/*
 * Passes the shared base fields to the visitor, then customData.
 */
#include "catalog/CatalogItem.h"

namespace QX {

void CatalogItem::Fields(engine::FieldVisitor& visitor) {
    CatalogData::Fields(visitor);
    visitor.Field("customData", customData);
}

}  // namespace QX
