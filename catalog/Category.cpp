#include "catalog/Category.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/JsonText.h"

namespace {

// The catalog is shared with the catalog front end, whose records carry the two show flags as JSON
// booleans; this record keeps them as texts. A boolean reads as its text, so one catalog serves both.
std::string WithFlagsAsText(const std::string& customData) {
    engine::Result<nlohmann::json> parsed = engine::JsonText::Parse(customData);
    if (!parsed || !parsed->is_object()) return customData;  // the reader reports what is wrong with it
    nlohmann::json& value = *parsed;
    bool changed = false;
    for (const char* flag : {"showOnHome", "showOnCategorySelect"}) {
        auto found = value.find(flag);
        if (found == value.end() || !found->is_boolean()) continue;
        *found = found->get<bool>() ? "true" : "false";
        changed = true;
    }
    return changed ? value.dump() : customData;
}

}  // namespace

Category::Category(const engine::CatalogItem& item)
    : itemID(item.itemId), name(item.displayName), storyIds(item.itemContents) {
    if (!item.customData.empty()) {
        if (engine::Status read = engine::JsonRecord::FromJson(WithFlagsAsText(item.customData), categoryData); !read)
            engine::Debug::LogWarning("Category: the custom data of " + item.itemId +
                                      " does not read: " + read.error());
    }
    showOnHome = categoryData.showOnHome == "true";
    showOnCategorySelect = categoryData.showOnCategorySelect == "true";
}
