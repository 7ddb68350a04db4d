#pragma once
// JsonValue: a read-only view of a parsed JSON document for lenient reading of data we do not own
// (server replies, stored files from older versions).
//
//     auto parsed = JsonReader::Parse(text);
//     if (!parsed) { Debug::LogWarning(parsed.error()); return; }
//     std::string name = parsed->Get("name").AsString();      // finds "name", "Name" or "NAME"
//     for (const JsonValue& item : parsed->Get("items").Items()) total += item.GetInt("count");
//
// - Get(key) prefers the exact key and otherwise takes a key equal to it ignoring ASCII case (the first
//   such key in sorted key order: nlohmann::json keeps object keys sorted). GetExact matches exactly only.
// - A missing key, an index out of range or a lookup on something that is not an object or array gives
//   an absent value, which reads as null: chained lookups never fail, and every getter then gives its
//   fallback. IsNull() is true for both JSON null and absent; Exists() tells them apart.
// - Typed getters give the fallback for a value of another type. The only conversions: an integer reads
//   as a float/double, a whole float (3.0) as an integer; integers out of the target's range give the
//   fallback. Strings are never parsed as numbers, numbers never turned into strings.
// - Copies are cheap: every value shares the parsed document, which lives as long as any value of it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/JsonText.h"

namespace engine {

class JsonValue {
public:
    // An absent value.
    JsonValue() = default;
    // A document of its own.
    explicit JsonValue(nlohmann::json json);

    bool Exists() const { return node_ != nullptr; }
    bool IsNull() const { return !node_ || node_->is_null(); }
    bool IsObject() const { return node_ && node_->is_object(); }
    bool IsArray() const { return node_ && node_->is_array(); }
    bool IsString() const { return node_ && node_->is_string(); }
    bool IsNumber() const { return node_ && node_->is_number(); }
    bool IsBool() const { return node_ && node_->is_boolean(); }

    bool Has(std::string_view key) const { return Get(key).Exists(); }
    JsonValue Get(std::string_view key) const;
    JsonValue GetExact(std::string_view key) const;
    // An array element.
    JsonValue At(std::size_t index) const;
    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;
    // The elements of an array (empty for anything else).
    std::vector<JsonValue> Items() const;
    // The keys of an object, sorted (empty for anything else).
    std::vector<std::string> Keys() const;

    std::string AsString(std::string fallback = {}) const;
    bool AsBool(bool fallback = false) const;
    int AsInt(int fallback = 0) const;
    std::int64_t AsInt64(std::int64_t fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    double AsDouble(double fallback = 0) const;

    // Get(key) followed by the getter.
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    std::int64_t GetInt64(std::string_view key, std::int64_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    double GetDouble(std::string_view key, double fallback = 0) const;

    // The underlying JSON (a null JSON when absent).
    const nlohmann::json& Json() const;
    // As text; absent values write as null.
    std::string ToText(JsonStyle style = JsonStyle::Compact) const { return JsonText::Write(Json(), style); }

private:
    JsonValue(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* node)
        : document_(std::move(document)), node_(node) {}

    std::shared_ptr<const nlohmann::json> document_;
    const nlohmann::json* node_ = nullptr;
};

}  // namespace engine
