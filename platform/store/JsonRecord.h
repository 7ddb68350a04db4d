#pragma once
// JsonRecord: plain records to JSON and back, through the same field list components use.
//
//     struct Profile {
//         std::string name;
//         int age = 0;
//         std::vector<std::string> badges;
//         std::map<std::string, int> scores;
//         void Fields(FieldVisitor& v) {
//             v.Field("name", name);
//             v.Field("age", age);
//             v.Field("badges", badges);
//             KeyValueList(v, "scores", scores);   // [{"Key": "math", "Value": 3}, ...]
//         }
//     };
//     std::string text = JsonRecord::ToText(profile, JsonStyle::Pretty);
//     if (auto read = JsonRecord::FromJson(text, profile); !read) Debug::LogWarning(read.error());
//
// What a caller must know:
// - Keys match field names exactly ("name" does not read "Name"; for any-case reading of foreign JSON
//   use JsonReader). Missing keys and nulls keep the field's value; extra keys are ignored.
// - A value of the wrong type is an error naming the field's path ("field 'rows[1].count': expected an
//   integer, got string \"x\""); a parse error names line, column and byte (see JsonText.h). On any
//   error a copyable record is left exactly as it was; a record that cannot be copied may be partly
//   filled. See JsonRecordReader.h and JsonRecordWriter.h for how each kind of field is written.
// - std::map<std::string, T> fields are JSON objects. KeyValueList writes any map-like container as an
//   array of {"Key": k, "Value": v} objects instead, the form the app's stored files use; keys may be
//   any field type (string, int, enum, ...). Reading it replaces the map's contents (a repeated key:
//   the last one wins).
// - Writing never fails: strings that are not valid UTF-8 get U+FFFD for each bad sequence.
// - Text is read without an nlohmann::json tree in between (JsonTokenList, JsonTokenRecordReader), and
//   ToTextInFieldOrder writes without one (JsonRecordTextWriter); ToJson, ToText and FromJson(json) work
//   on the tree. Text nested deeper than JsonTokenList::kMaxDepth (512) does not read.
// - Save writes a file atomically (temporary file, flush, rename); Load reads one. Neither logs.
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/FieldVisitor.h"
#include "platform/store/JsonRecordReader.h"
#include "platform/store/JsonRecordTextWriter.h"
#include "platform/store/JsonRecordWriter.h"
#include "platform/store/JsonText.h"
#include "platform/store/JsonTokenList.h"
#include "platform/store/JsonTokenRecordReader.h"
#include "platform/store/Result.h"

namespace engine {

// One entry of a KeyValueList, as a record with the fields "Key" and "Value".
template <class K, class V>
struct KeyValueEntry {
    K& key;
    V& value;
    void Fields(FieldVisitor& v) {
        v.Field("Key", key);
        v.Field("Value", value);
    }
};

// Visits a map-like field (std::map, std::unordered_map: anything with key_type, mapped_type, iteration
// over pairs and insert_or_assign) as an array of {"Key": k, "Value": v}.
template <class Map>
void KeyValueList(FieldVisitor& visitor, std::string_view name, Map& map) {
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;
    if (visitor.IsReading()) {
        std::size_t count = 0;
        if (!visitor.BeginList(name, count)) return;
        std::vector<std::pair<Key, Value>> read(count);
        for (auto& [key, value] : read) {
            KeyValueEntry<Key, Value> entry{key, value};
            visitor.Field(std::string_view(), entry);
        }
        visitor.EndList();
        Map fresh;
        for (auto& [key, value] : read) fresh.insert_or_assign(std::move(key), std::move(value));
        map = std::move(fresh);
    } else {
        std::size_t count = map.size();
        if (!visitor.BeginList(name, count)) return;
        for (auto& [constKey, value] : map) {
            Key key = constKey;
            KeyValueEntry<Key, Value> entry{key, value};
            visitor.Field(std::string_view(), entry);
        }
        visitor.EndList();
    }
}

class JsonRecord {
public:
    template <FieldRecord T>
    static nlohmann::json ToJson(const T& record) {
        nlohmann::json out = nlohmann::json::object();
        JsonRecordWriter writer(out);
        // NOTE: Fields() is not const, but a writing visitor only reads the fields.
        const_cast<T&>(record).Fields(writer);
        return out;
    }

    // Keys sorted, as nlohmann::json orders an object (stored files compared as text depend on it).
    template <FieldRecord T>
    static std::string ToText(const T& record, JsonStyle style = JsonStyle::Compact) {
        return JsonText::Write(ToJson(record), style);
    }

    // The same values straight to text, without the tree ToJson builds, several times faster for a
    // large record; keys come in the order the record visits its fields.
    template <FieldRecord T>
    static std::string ToTextInFieldOrder(const T& record, JsonStyle style = JsonStyle::Compact) {
        std::string text;
        JsonRecordTextWriter writer(text, style);
        const_cast<T&>(record).Fields(writer);
        writer.Finish();
        return text;
    }

    template <FieldRecord T>
    static Status FromJson(const nlohmann::json& json, T& record) {
        if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
            T copy = record;
            Status read = ReadInto(json, copy);
            if (read) record = std::move(copy);
            return read;
        } else {
            return ReadInto(json, record);
        }
    }

    // Text is read in one pass into a token list and from there into the record (no nlohmann::json
    // tree); the fields and messages are those of FromJson(json). A document nested deeper than
    // JsonTokenList::kMaxDepth is refused.
    template <FieldRecord T>
    static Status FromJson(std::string_view text, T& record) {
        auto tokens = JsonTokenList::Parse(text);
        if (!tokens) return Error(tokens.error());
        if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
            T copy = record;
            Status read = ReadInto(*tokens, copy);
            if (read) record = std::move(copy);
            return read;
        } else {
            return ReadInto(*tokens, record);
        }
    }
    // A string literal is text, not a JSON string value.
    template <FieldRecord T>
    static Status FromJson(const char* text, T& record) {
        return FromJson(std::string_view(text ? text : ""), record);
    }
    template <FieldRecord T>
    static Status FromJson(const std::string& text, T& record) {
        return FromJson(std::string_view(text), record);
    }

    template <FieldRecord T>
    static Status Save(const std::filesystem::path& path, const T& record, JsonStyle style = JsonStyle::Pretty) {
        return WriteText(path, ToText(record, style));
    }

    // Errors are prefixed with the file's path; a missing file is an error too.
    template <FieldRecord T>
    static Status Load(const std::filesystem::path& path, T& record) {
        auto text = ReadText(path);
        if (!text) return Error(text.error());
        Status read = FromJson(std::string_view(*text), record);
        if (!read) return Error(PrefixPath(path, read.error()));
        return read;
    }

private:
    template <FieldRecord T>
    static Status ReadInto(const nlohmann::json& json, T& record) {
        JsonRecordReader reader(json);
        if (!reader.Failed()) record.Fields(reader);
        return reader.Finish();
    }
    template <FieldRecord T>
    static Status ReadInto(const JsonTokenList& tokens, T& record) {
        JsonTokenRecordReader reader(tokens);
        if (!reader.Failed()) record.Fields(reader);
        return reader.Finish();
    }

    static Status WriteText(const std::filesystem::path& path, const std::string& text);
    static Result<std::string> ReadText(const std::filesystem::path& path);
    static std::string PrefixPath(const std::filesystem::path& path, const std::string& message);
};

}  // namespace engine
