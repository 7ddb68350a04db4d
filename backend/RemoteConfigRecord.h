#pragma once
// RemoteConfigRecord: reads a remote-configuration value (one title-data text) into its record and writes a
// record back, through the records' own field lists (Fields(FieldVisitor&)) and the store's JSON record
// reader and writer.
//
// - Member names match field names exactly, letter case included; members a record does not declare are
//   ignored; fields the text lacks (or holds as null) keep the value of a new record.
// - A value that is not JSON (an empty text included), is not an object, or holds a member of the wrong
//   type (text where a number is declared, a fraction for an int, a number for a text) gives an error
//   value and logs exactly one warning naming the key; the caller keeps its old record and must not log
//   the same failure again. Nothing throws.
// - Write gives compact JSON that Read takes back unchanged.
#include <string>
#include <string_view>

#include "platform/engine/RefField.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/Result.h"

class RemoteConfigRecord {
public:
    template <engine::FieldRecord T>
    static engine::Result<T> Read(std::string_view key, std::string_view text) {
        T record{};
        if (engine::Status read = engine::JsonRecord::FromJson(text, record); !read) {
            LogUnreadable(key, read.error());
            return engine::Error(read.error());
        }
        return record;
    }

    template <engine::FieldRecord T>
    static std::string Write(const T& record) {
        return engine::JsonRecord::ToText(record);
    }

private:
    static void LogUnreadable(std::string_view key, const std::string& error);
};
