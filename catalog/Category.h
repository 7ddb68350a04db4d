#pragma once
// Category: a group of stories on the story menu's home screen, built from a catalog item with container
// contents (the ids of its stories, in catalog order). Custom data that does not read is logged and the
// category keeps the defaults (priority 0, hidden on home and on the category screen).
#include <string>
#include <vector>

#include "catalog/CategoryData.h"
#include "platform/services/BackendDataRecords.h"
#include "platform/store/Math.h"

class Category {
public:
    explicit Category(const engine::CatalogItem& item);

    std::string itemID;
    std::string name;
    engine::Color colour;
    std::vector<std::string> storyIds;
    CategoryData categoryData;
    bool showOnHome = false;
    bool showOnCategorySelect = false;
};
