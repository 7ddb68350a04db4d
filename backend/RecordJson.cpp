/*
 * Turns account and profile values into one fixed JSON text and back. Writing goes from a field
 * through ToValue into an ordered JSON tree, which Write dumps. Reading goes from Parse to a
 * Reader, whose Member looks a value up with Find and passes it to the Read overload for the
 * field's type. Nested readers share the outermost reader's error text, so the first failure
 * anywhere stops further members from being read.
 */
#include "backend/RecordJson.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "platform/store/JsonFieldReaderBase.h"
#include "platform/store/JsonText.h"

using nlohmann::json;

OrderedJson RecordJson::ToValue(float value) {
    // The library dumps a NaN or infinity as null, and Reader would then keep the field's default;
    // 0.0 makes the stored value definite.
    if (!std::isfinite(value)) return OrderedJson(0.0);
    // The double whose shortest form is the float's own, so 0.1f is stored as 0.1 and not 0.10000000149.
    const std::string shortest = fmt::format("{}", value);
    // Whole floats keep their decimal point: 2.0f formats as "2", is read as the double 2.0, and
    // dumps as "2.0".
    return OrderedJson(std::strtod(shortest.c_str(), nullptr));
}

std::string RecordJson::Write(const OrderedJson& json) {
    // Indent -1 gives one compact line, false leaves non-ASCII text as UTF-8, and the replace
    // handler stops dump from throwing on malformed UTF-8.
    return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

engine::Result<json> RecordJson::Parse(std::string_view text, std::string_view what) {
    auto parsed = engine::JsonText::Parse(text);
    if (!parsed) return engine::Error(fmt::format("{}: {}", what, parsed.error()));
    return parsed;
}

RecordJson::Reader::Reader(const json& object, std::string path) : Reader(object, std::move(path), nullptr) {}

RecordJson::Reader::Reader(const json& object, std::string path, std::string* error)
    : object_(object), path_(std::move(path)), error_(error ? error : &ownError_) {
    if (!object_.is_object()) Fail(path_, "expected an object, got " + Describe(object_));
}

const json* RecordJson::Reader::Find(std::string_view name) const {
    // Needed before the loop below, because it.key() throws when the iterator belongs to an array
    // or a plain value.
    if (!object_.is_object()) return nullptr;
    if (auto it = object_.find(name); it != object_.end()) return &*it;
    auto sameIgnoringCase = [name](const std::string& key) {
        if (key.size() != name.size()) return false;
        for (std::size_t i = 0; i < key.size(); ++i) {
            auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
            if (lower(key[i]) != lower(name[i])) return false;
        }
        return true;
    };
    // Keys iterate in byte order, so if the text holds both "AGE" and "Age" and the name is "age",
    // "AGE" wins.
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (sameIgnoringCase(it.key())) return &*it;
    return nullptr;
}

void RecordJson::Reader::Fail(const std::string& path, const std::string& message) {
    if (!error_->empty()) return;
    *error_ = path.empty() ? message : path + ": " + message;
}

std::string RecordJson::Reader::Describe(const json& value) { return engine::JsonFieldReaderBase::Describe(value); }

void RecordJson::Reader::Read(const json& value, bool& out, const std::string& path) {
    if (value.is_null()) return;
    if (!value.is_boolean()) return Fail(path, "expected true or false, got " + Describe(value));
    out = value.get<bool>();
}

void RecordJson::Reader::Read(const json& value, int& out, const std::string& path) {
    if (value.is_null()) return;
    std::int64_t number = 0;
    if (!engine::JsonText::AsInteger(value, number)) return Fail(path, "expected an integer, got " + Describe(value));
    // Checked in 64 bits before narrowing: 2147483648 is reported as out of range instead of
    // wrapping to a negative int.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return Fail(path, fmt::format("integer {} is out of range", number));
    out = static_cast<int>(number);
}

void RecordJson::Reader::Read(const json& value, float& out, const std::string& path) {
    if (value.is_null()) return;
    if (!value.is_number()) return Fail(path, "expected a number, got " + Describe(value));
    out = static_cast<float>(value.get<double>());
}

void RecordJson::Reader::Read(const json& value, std::string& out, const std::string& path) {
    // Unlike numbers and flags, a null is an error here; for an optional text the optional
    // overload has already handled null and cleared the field.
    if (!value.is_string()) return Fail(path, "expected a text, got " + Describe(value));
    out = value.get<std::string>();
}
