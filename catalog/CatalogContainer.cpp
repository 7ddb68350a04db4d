/*
 * Resolves a container's named id lists to its linked bundles, and hands its stored fields to a
 * visitor.
 */
#include "catalog/CatalogContainer.h"

#include "catalog/SharedRecordList.h"

namespace QX {

void CatalogContainer::AssignSubcategories() {
    if (!customData.Subcategorylist) return;
    ContainerCustomData::NamedLists<std::shared_ptr<CatalogBundle>> dictionary;
    for (const auto& [name, ids] : *customData.Subcategorylist) {
        std::vector<std::shared_ptr<CatalogBundle>> listed;
        // No early exit: when two linked bundles carry the same itemId, both are listed.
        for (const std::string& id : ids)
            for (const std::shared_ptr<CatalogBundle>& bundle : bundles)
                if (bundle && bundle->itemId == id) listed.push_back(bundle);
        if (!listed.empty()) dictionary[name] = std::move(listed);
    }
    // Replaced whole, even by an empty map, so names from an earlier call do not linger.
    customData.SubcategoryDictionary = std::move(dictionary);
}

void CatalogContainer::Fields(engine::FieldVisitor& visitor) {
    CatalogData::Fields(visitor);
    visitor.Field("customData", customData);
    visitor.Field("bundlesIds", bundlesIds);
    SharedRecordList(visitor, "bundles", bundles);
}

}  // namespace QX
