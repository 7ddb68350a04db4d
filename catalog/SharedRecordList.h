#pragma once
// SharedRecordList: visits a list of shared records (std::vector<std::shared_ptr<T>>, T a record with
// Fields) as a plain JSON array of records, for the catalog's bundles and items.
//
// - Reading always makes fresh records: a read never writes through a pointer that other holders share
//   (a failed read must leave the old tree untouched), so records read this way are never shared.
// - Writing skips nothing: an empty pointer is written as a record of defaults, so the array keeps its
//   length and order.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/RefField.h"

namespace QX {

template <engine::FieldRecord T>
void SharedRecordList(engine::FieldVisitor& visitor, std::string_view name, std::vector<std::shared_ptr<T>>& list) {
    std::size_t count = list.size();
    if (!visitor.BeginList(name, count)) return;
    if (visitor.IsReading()) {
        std::vector<std::shared_ptr<T>> fresh;
        fresh.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            auto record = std::make_shared<T>();
            visitor.Field(std::string_view(), *record);
            fresh.push_back(std::move(record));
        }
        list = std::move(fresh);
    } else {
        for (std::shared_ptr<T>& record : list) {
            T empty{};
            visitor.Field(std::string_view(), record ? *record : empty);
        }
    }
    visitor.EndList();
}

}  // namespace QX
