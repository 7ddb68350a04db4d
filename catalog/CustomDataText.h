#pragma once
// CustomDataText: how the catalog reads the custom-data text the backend stores with each catalog item,
// shared by the three custom-data records.
//
// - ReadFields reads a record with Fields() through the store's field-based JSON reader (engine::
//   JsonRecord): keys match exactly, absent keys and nulls keep the record's defaults, unknown keys are
//   ignored. An empty text (an item stored without custom data) gives the defaults without a log line.
// - Text that is not JSON, not an object, or holds a value of the wrong type logs exactly one warning
//   naming the record type and its owner (the catalog item id) and gives the error; the caller falls back
//   and must not log the failure again. Nothing throws.
#include <string>
#include <string_view>

#include "platform/engine/RefField.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/Result.h"

namespace QX {

class CustomDataText {
public:
    CustomDataText() = delete;

    template <engine::FieldRecord T>
    static engine::Result<T> ReadFields(std::string_view text, std::string_view typeName, std::string_view owner) {
        T record{};
        if (IsBlank(text)) return record;
        if (engine::Status read = engine::JsonRecord::FromJson(text, record); !read) {
            LogUnreadable(typeName, owner, read.error());
            return engine::Error(read.error());
        }
        return record;
    }

    // True for a text of nothing but blanks.
    static bool IsBlank(std::string_view text);

    // The one warning line for custom data that could not be read.
    static void LogUnreadable(std::string_view typeName, std::string_view owner, const std::string& error);
};

}  // namespace QX
