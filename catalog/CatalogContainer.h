#pragma once
// QX::CatalogContainer: one node of the catalog's top level (a home-screen row or a category) with the
// titles it lists.
//
// - bundlesIds are the backend's content ids in backend order (developer test content appended);
//   bundles are the records linked from them, in that order, leaving out ids that match no bundle,
//   bundles hidden on this platform and bundles too new for the app.
// - Bundles are shared pointers: after a load from the backend one bundle record is shared by every
//   container that lists it, so a run-time change made through one container shows in all. Copying a
//   container copies the pointers, not the bundles. A container read back through Fields() holds its
//   own fresh bundle records.
// - Fields() gives the stored form: the base keys, customData (without its two maps), bundlesIds,
//   bundles (each bundle in full).
#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogBundle.h"
#include "catalog/CatalogData.h"
#include "catalog/ContainerCustomData.h"
#include "platform/engine/RefField.h"

namespace QX {

struct CatalogContainer : CatalogData {
    ContainerCustomData customData;
    std::vector<std::string> bundlesIds;
    std::vector<std::shared_ptr<CatalogBundle>> bundles;

    // Builds customData.SubcategoryDictionary from customData.Subcategorylist and the linked bundles:
    // each subcategory, in the list's order, gets the bundles whose itemId its ids name, in the order of
    // its ids (an id listed twice gives the bundle twice; ids of no linked bundle are skipped); a
    // subcategory left without bundles gets no entry. Without a Subcategorylist nothing changes (an
    // earlier dictionary stays). Empty bundle pointers are skipped.
    void AssignSubcategories();

    void Fields(engine::FieldVisitor& visitor);
};

}  // namespace QX
