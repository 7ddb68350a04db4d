#pragma once
// QX::CatalogData: the fields every catalog record (container, bundle, item) shares, in their stored order.
//
// - A plain record: the catalog manager fills it on every catalog load and replaces the whole tree, so a
//   record holds no ownership logic and no virtual operations. Texts the backend left out are empty.
// - itemId is the record's key: containers list bundle ids, bundles list item ids.
// - isFavorite and hideContent are run-time state, false on every load; audioListindex and
//   allowToContinue are carried but not read (a bundle's custom-data flag of that name is the one used).
// - Fields() lists the stored keys once, for the field-based JSON reader and writer (the catalog cache);
//   the derived records call it first from their own Fields().
#include <cstdint>
#include <string>

#include "catalog/BundleType.h"
#include "platform/engine/RefField.h"

namespace QX {

struct CatalogData {
    std::string itemId;
    std::string displayName;  // also the key under which a profile stores its hidden titles
    std::string className;    // the content type's name; a name that is no BundleType reads as Audio
    std::string description;
    std::string imageURL;
    std::int32_t audioListindex = 0;
    bool isFavorite = false;
    bool allowToContinue = false;
    bool hideContent = false;

    // The content type: className matched exactly (case-sensitive) against the BundleType names; any
    // other name, or none, reads as Audio, and nothing is logged. Every decision by content type goes
    // through this.
    BundleType ClassType() const;

    void Fields(engine::FieldVisitor& visitor);
};

}  // namespace QX
