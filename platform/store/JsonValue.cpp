/*
 * Gives read-only access to a JSON document through small handles. A JsonValue pairs shared
 * ownership of the whole document with a pointer to one node in it, so a lookup copies no JSON and
 * its result keeps the document alive by itself. Lookups that find nothing return a
 * default-constructed value, and the As methods return the caller's fallback when the node does
 * not fit, so calls can be chained without checks between them.
 */
#include "platform/store/JsonValue.h"
#include "platform/store/JsonText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace engine {

using nlohmann::json;

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must match first, because equal reads as many characters of b as a has. The casts
    // are needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

const json& NullJson() {
    // Static because Json returns a reference, which must outlive the call.
    static const json null;
    return null;
}

}  // namespace

JsonValue::JsonValue(json value) : document_(std::make_shared<const json>(std::move(value))) {
    // Taken after the move into shared storage, where the address stays the same for every handle
    // sharing the document.
    node_ = document_.get();
}

JsonValue JsonValue::GetExact(std::string_view key) const {
    if (!IsObject()) return {};
    auto it = node_->find(key);
    if (it == node_->end()) return {};
    return JsonValue(document_, &*it);
}

JsonValue JsonValue::Get(std::string_view key) const {
    if (!IsObject()) return {};
    // An exact match wins: with {"Name":1,"name":2}, "name" gives 2. "NAME" falls to the scan
    // below, which follows nlohmann's sorted key order and gives 1.
    if (auto it = node_->find(key); it != node_->end()) return JsonValue(document_, &*it);
    for (auto it = node_->begin(); it != node_->end(); ++it)
        if (EqualsIgnoringCase(it.key(), key)) return JsonValue(document_, &*it);
    return {};
}

JsonValue JsonValue::At(std::size_t index) const {
    // nlohmann's const operator[] does not check the index, so it has to be checked here.
    if (!IsArray() || index >= node_->size()) return {};
    return JsonValue(document_, &(*node_)[index]);
}

// nlohmann reports size 1 for a string or number; here only containers have a size.
std::size_t JsonValue::Size() const { return IsArray() || IsObject() ? node_->size() : 0; }

std::vector<JsonValue> JsonValue::Items() const {
    std::vector<JsonValue> items;
    if (!IsArray()) return items;
    items.reserve(node_->size());
    for (const json& element : *node_) items.push_back(JsonValue(document_, &element));
    return items;
}

std::vector<std::string> JsonValue::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    // Keys come out sorted, not in document order, because nlohmann::json stores members in a
    // sorted map.
    for (auto it = node_->begin(); it != node_->end(); ++it) keys.push_back(it.key());
    return keys;
}

std::string JsonValue::AsString(std::string fallback) const {
    return IsString() ? node_->get<std::string>() : fallback;
}

bool JsonValue::AsBool(bool fallback) const { return IsBool() ? node_->get<bool>() : fallback; }

int JsonValue::AsInt(int fallback) const {
    std::int64_t value = 0;
    if (!node_ || !JsonText::AsInteger(*node_, value)) return fallback;
    // A number beyond int, such as 3000000000 with 32-bit ints, gives the fallback, not a
    // truncated value.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(value);
}

std::int64_t JsonValue::AsInt64(std::int64_t fallback) const {
    std::int64_t value = 0;
    return node_ && JsonText::AsInteger(*node_, value) ? value : fallback;
}

float JsonValue::AsFloat(float fallback) const { return IsNumber() ? node_->get<float>() : fallback; }
double JsonValue::AsDouble(double fallback) const { return IsNumber() ? node_->get<double>() : fallback; }

std::string JsonValue::GetString(std::string_view key, std::string fallback) const {
    // The Get helpers inherit the case-insensitive second try from Get.
    return Get(key).AsString(std::move(fallback));
}
bool JsonValue::GetBool(std::string_view key, bool fallback) const { return Get(key).AsBool(fallback); }
int JsonValue::GetInt(std::string_view key, int fallback) const { return Get(key).AsInt(fallback); }
std::int64_t JsonValue::GetInt64(std::string_view key, std::int64_t fallback) const {
    return Get(key).AsInt64(fallback);
}
float JsonValue::GetFloat(std::string_view key, float fallback) const { return Get(key).AsFloat(fallback); }
double JsonValue::GetDouble(std::string_view key, double fallback) const { return Get(key).AsDouble(fallback); }

// The reference is valid while some handle still shares the document.
const json& JsonValue::Json() const { return node_ ? *node_ : NullJson(); }

}  // namespace engine
