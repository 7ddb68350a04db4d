#pragma once
// QX::ContainerCustomData: the custom data of a catalog container (a home-screen row or a category).
//
// - Read() uses the general JSON reader: keys match without regard to letter case (an exact match wins),
//   absent keys and nulls keep the defaults below, unknown keys are ignored. Text that is not a JSON
//   object, or a value of the wrong type (a text for a number, a number for a flag...), logs one warning
//   naming the container and gives the error; the caller then falls back (a fresh record's defaults on a
//   catalog load; the old custom data for a replacement download) and must not log again. An empty text
//   gives the defaults without a log line.
// - Empty texts stand for absent keys.
// - Subcategorylist keeps the order of the JSON object it was read from (subcategory name to the bundle
//   ids it holds, in order); absent and empty are different: an absent list leaves SubcategoryDictionary
//   as it was when subcategories are assigned, an empty one gives an empty dictionary.
// - SubcategoryDictionary is built at run time from Subcategorylist and the container's linked bundles;
//   it is never read from JSON. Its bundles are the container's own shared records.
// - Fields() lists every key but the two maps: the field-based form (the catalog cache) carries no maps.
// - sidebarPriority is compared as text, higher first.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/RefField.h"
#include "platform/store/Result.h"

namespace QX {

struct CatalogBundle;

struct ContainerCustomData {
    template <class T>
    using NamedLists = nlohmann::ordered_map<std::string, std::vector<T>>;

    std::int32_t orderPriority = 0;
    std::int32_t iconVersion = 0;
    std::string iconName;
    std::string iconURL;
    std::string sidebarPriority;
    bool showOnHome = false;
    bool showOnCategorySelect = false;
    bool showInSidebar = false;
    std::int32_t homeScreenItemsCount = 0;
    std::int32_t expandedItemIndex = 0;  // index into the container's bundles; negative: none
    std::string backgroundColor;
    std::string titleColor;
    std::optional<NamedLists<std::string>> Subcategorylist;
    std::string jsonURL;
    std::optional<NamedLists<std::shared_ptr<CatalogBundle>>> SubcategoryDictionary;

    // `owner` names the container in the log line (its item id).
    static engine::Result<ContainerCustomData> Read(std::string_view text, std::string_view owner);

    void Fields(engine::FieldVisitor& visitor);
};

}  // namespace QX
