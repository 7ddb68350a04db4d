#pragma once
// BookData: the record of one book kept in user data; one field, which nothing reads or writes yet.
#include <string>

#include "platform/store/FieldVisitor.h"

struct BookData {
    std::string storyItemId;

    void Fields(engine::FieldVisitor& visitor) { visitor.Field("storyItemId", storyItemId); }
};
