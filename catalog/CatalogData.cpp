/*
 * Finds a record's content type by a linear search over the enum's names, and passes the shared
 * fields to a visitor.
 */
#include "catalog/CatalogData.h"

#include <cstddef>
#include <iterator>

namespace QX {

BundleType CatalogData::ClassType() const {
    const auto& names = engine::EnumNames<BundleType>::names;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // The index itself becomes the enum value, so the names must stand in enumerator order,
        // counted from zero without gaps.
        if (className == names[i]) return static_cast<BundleType>(i);
    }
    return BundleType::Audio;
}

void CatalogData::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("itemId", itemId);
    visitor.Field("displayName", displayName);
    visitor.Field("className", className);
    visitor.Field("description", description);
    visitor.Field("imageURL", imageURL);
    visitor.Field("audioListindex", audioListindex);
    visitor.Field("isFavorite", isFavorite);
    visitor.Field("allowToContinue", allowToContinue);
    visitor.Field("hideContent", hideContent);
}

}  // namespace QX
