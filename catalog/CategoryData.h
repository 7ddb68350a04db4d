#pragma once
// CategoryData: the custom data of a story-menu category (read with the field-based JSON reader: keys
// match exactly, missing keys keep their defaults). showOnHome and showOnCategorySelect are texts; only
// "true" turns them on.
#include <string>

#include "platform/engine/RefField.h"

struct CategoryData {
    int orderPriority = 0;
    std::string iconName;
    std::string showOnHome;
    std::string showOnCategorySelect;

    void Fields(engine::FieldVisitor& v) {
        v.Field("orderPriority", orderPriority);
        v.Field("iconName", iconName);
        v.Field("showOnHome", showOnHome);
        v.Field("showOnCategorySelect", showOnCategorySelect);
    }
};
