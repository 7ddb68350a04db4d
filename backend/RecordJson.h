#pragma once
// RecordJson: the one JSON form of the account and profile records, shared by the JSON files in the app
// data folder, the backend's user data and the offline profile copy. Older app versions wrote the same
// text, so these rules are fixed:
//
// - Writing: one compact object per record, members in the order the record lists them, names letter for
//   letter. An absent text, list, dictionary or nested record is written as null; dictionaries are
//   objects keyed by their keys (in key order); floats in their shortest decimal form with a decimal
//   point (0 as 0.0, 0.1f as 0.1); a NaN or infinite float as 0.0, so the text stays readable. Text
//   that is not valid UTF-8 gets U+FFFD for each bad sequence.
// - Reading (Reader): a member name matches exactly, or else ignoring ASCII case. A missing member keeps
//   the field's value (the constructor's); an explicit null clears an optional field and keeps a plain
//   number or flag. Extra members are ignored. Integers must be whole numbers within int32 (3.0 counts).
//   A value of the wrong type, or a null inside a list or dictionary, is an error naming its place
//   ("PlayerProfile.UserState.Books[\"Forest\"]: expected an integer, got string \"3\""); only the
//   first error is kept and reading goes on harmlessly, and the caller then drops the whole record.
// - Nothing here logs or throws: the caller logs one line and falls back.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/Result.h"

using OrderedJson = nlohmann::ordered_json;

class RecordJson {
public:
    // --- writing ---
    static OrderedJson ToValue(bool value) { return OrderedJson(value); }
    static OrderedJson ToValue(int value) { return OrderedJson(value); }
    static OrderedJson ToValue(float value);
    static OrderedJson ToValue(const std::string& value) { return OrderedJson(value); }
    template <class T>
    static OrderedJson ToValue(const std::vector<T>& list) {
        OrderedJson out = OrderedJson::array();
        for (const T& entry : list) out.push_back(ToValue(entry));
        return out;
    }
    template <class V>
    static OrderedJson ToValue(const std::map<std::string, V>& map) {
        OrderedJson out = OrderedJson::object();
        for (const auto& [key, value] : map) out[key] = ToValue(value);
        return out;
    }
    template <class T>
    static OrderedJson ToValue(const std::optional<T>& value) {
        return value ? ToValue(*value) : OrderedJson(nullptr);
    }
    // A nested record: anything with a static R::ToJsonValue(const R&).
    template <class R>
    requires requires(const R& record) { R::ToJsonValue(record); }
    static OrderedJson ToValue(const R& record) { return R::ToJsonValue(record); }

    // Compact text, never throws.
    static std::string Write(const OrderedJson& json);

    // --- reading ---
    // The parsed text, or "<what>: JSON parse error at line L, column C (byte B): ...".
    static engine::Result<nlohmann::json> Parse(std::string_view text, std::string_view what);

    // Reads the members of one JSON object into a record's fields.
    class Reader {
    public:
        // `path` names the object in messages ("PlayerProfile", "[2]"). Anything but an object is an error.
        Reader(const nlohmann::json& object, std::string path);

        // The value of a member (exact name first, then ignoring case); nullptr when missing.
        const nlohmann::json* Find(std::string_view name) const;

        // Reads one member into `field` by the rules in the header comment.
        template <class T>
        void Member(std::string_view name, T& field) {
            if (Failed()) return;
            const nlohmann::json* value = Find(name);
            if (!value) return;
            Read(*value, field, path_ + "." + std::string(name));
        }

        bool Failed() const { return !error_->empty(); }
        const std::string& error() const { return *error_; }
        const std::string& path() const { return path_; }

        // Keeps the first error only.
        void Fail(const std::string& path, const std::string& message);

    private:
        Reader(const nlohmann::json& object, std::string path, std::string* error);

        // A null for a plain value keeps it.
        void Read(const nlohmann::json& value, bool& out, const std::string& path);
        void Read(const nlohmann::json& value, int& out, const std::string& path);
        void Read(const nlohmann::json& value, float& out, const std::string& path);
        void Read(const nlohmann::json& value, std::string& out, const std::string& path);

        template <class T>
        void Read(const nlohmann::json& value, std::optional<T>& out, const std::string& path) {
            if (value.is_null()) {
                out.reset();
                return;
            }
            T fresh{};
            Read(value, fresh, path);
            if (!Failed()) out = std::move(fresh);
        }

        template <class T>
        void Read(const nlohmann::json& value, std::vector<T>& out, const std::string& path) {
            if (!value.is_array()) return Fail(path, "expected an array, got " + Describe(value));
            std::vector<T> fresh(value.size());
            for (std::size_t i = 0; i < value.size() && !Failed(); ++i) {
                const std::string place = path + "[" + std::to_string(i) + "]";
                if (value[i].is_null()) return Fail(place, "a list entry may not be null here");
                Read(value[i], fresh[i], place);
            }
            if (!Failed()) out = std::move(fresh);
        }

        template <class V>
        void Read(const nlohmann::json& value, std::map<std::string, V>& out, const std::string& path) {
            if (!value.is_object()) return Fail(path, "expected an object, got " + Describe(value));
            std::map<std::string, V> fresh;
            for (auto it = value.begin(); it != value.end() && !Failed(); ++it) {
                const std::string place = path + "[\"" + it.key() + "\"]";
                if (it->is_null()) return Fail(place, "a dictionary value may not be null");
                V entry{};
                Read(*it, entry, place);
                fresh.insert_or_assign(it.key(), std::move(entry));
            }
            if (!Failed()) out = std::move(fresh);
        }

        // A nested record: anything with a static R::Read(Reader&, R&).
        template <class R>
        requires requires(Reader& reader, R& record) { R::Read(reader, record); }
        void Read(const nlohmann::json& value, R& out, const std::string& path) {
            Reader nested(value, path, error_);
            if (!Failed()) R::Read(nested, out);
        }

        static std::string Describe(const nlohmann::json& value);

        const nlohmann::json& object_;
        std::string path_;
        std::string ownError_;
        std::string* error_;
    };

    // A whole record of a default-constructible type from text: JSON null gives none, a parse or type
    // error gives the error (the record is then not returned at all).
    template <class R>
    static engine::Result<std::optional<R>> ReadRecord(std::string_view text, std::string_view typeName) {
        auto parsed = Parse(text, typeName);
        if (!parsed) return engine::Error(parsed.error());
        return ReadRecord<R>(*parsed, typeName);
    }
    template <class R>
    static engine::Result<std::optional<R>> ReadRecord(const nlohmann::json& json, std::string_view typeName) {
        if (json.is_null()) return std::optional<R>();
        Reader reader(json, std::string(typeName));
        R record{};
        if (!reader.Failed()) R::Read(reader, record);
        if (reader.Failed()) return engine::Error(reader.error());
        return std::optional<R>(std::move(record));
    }
};
