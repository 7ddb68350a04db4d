#include "catalog/Category.h"

#include "platform/engine/Debug.h"
#include "platform/store/JsonRecord.h"

Category::Category(const engine::CatalogItem& item)
    : itemID(item.itemId), name(item.displayName), storyIds(item.itemContents) {
    if (!item.customData.empty()) {
        if (engine::Status read = engine::JsonRecord::FromJson(item.customData, categoryData); !read)
            engine::Debug::LogWarning("Category: the custom data of " + item.itemId + " does not read: " + read.error());
    }
    showOnHome = categoryData.showOnHome == "true";
    showOnCategorySelect = categoryData.showOnCategorySelect == "true";
}
