#include "platform/store/JsonRecordReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace engine {

using nlohmann::json;

namespace {

// A short description of a JSON value for messages: `string "fast"`, `number 3.5`, `an object`.
std::string Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case json::value_t::string: {
            std::string text = value.get<std::string>();
            if (text.size() > 40) text = text.substr(0, 40) + "...";
            return "string \"" + text + "\"";
        }
        case json::value_t::array: return fmt::format("an array of {}", value.size());
        case json::value_t::object: return "an object";
        case json::value_t::discarded: return "nothing";
        default: return "number " + value.dump();
    }
}

// An integral JSON number (3 or 3.0) as int64; false for anything else.
bool AsInteger(const json& value, std::int64_t& out) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
        return true;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > 9.0e15) return false;
        out = static_cast<std::int64_t>(d);
        return true;
    }
    return false;
}

}  // namespace

JsonRecordReader::JsonRecordReader(const json& fields) {
    frames_.push_back(Frame{&fields, false, {}, 0});
    if (!fields.is_object()) Fail("expected a JSON object, got " + Describe(fields));
}

Status JsonRecordReader::Finish() const {
    if (!error_.empty()) return Error(error_);
    return Ok();
}

void JsonRecordReader::Fail(const std::string& message) {
    if (!error_.empty()) return;
    error_ = path_.empty() ? message : fmt::format("field '{}': {}", path_, message);
}

const json* JsonRecordReader::Next(std::string_view name) {
    Frame& frame = frames_.back();
    const json* found = nullptr;
    if (frame.list) {
        const std::size_t index = frame.next++;
        path_ = fmt::format("{}[{}]", frame.path, index);
        if (frame.node->is_array() && index < frame.node->size()) found = &(*frame.node)[index];
    } else {
        path_ = frame.path.empty() ? std::string(name) : fmt::format("{}.{}", frame.path, name);
        if (frame.node->is_object()) {
            auto it = frame.node->find(name);
            if (it != frame.node->end()) found = &*it;
        }
    }
    return found && !found->is_null() ? found : nullptr;
}

void JsonRecordReader::Field(std::string_view name, bool& value) {
    const json* v = Next(name);
    if (!v) return;
    if (!v->is_boolean()) return Fail("expected true or false, got " + Describe(*v));
    value = v->get<bool>();
}

void JsonRecordReader::Field(std::string_view name, int& value) {
    const json* v = Next(name);
    if (!v) return;
    std::int64_t n = 0;
    if (!AsInteger(*v, n)) return Fail("expected an integer, got " + Describe(*v));
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return Fail(fmt::format("integer {} is out of range", n));
    value = static_cast<int>(n);
}

void JsonRecordReader::Field(std::string_view name, std::int64_t& value) {
    const json* v = Next(name);
    if (!v) return;
    std::int64_t n = 0;
    if (!AsInteger(*v, n)) return Fail("expected an integer, got " + Describe(*v));
    value = n;
}

void JsonRecordReader::Field(std::string_view name, float& value) {
    const json* v = Next(name);
    if (!v) return;
    if (!v->is_number()) return Fail("expected a number, got " + Describe(*v));
    value = v->get<float>();
}

void JsonRecordReader::Field(std::string_view name, double& value) {
    const json* v = Next(name);
    if (!v) return;
    if (!v->is_number()) return Fail("expected a number, got " + Describe(*v));
    value = v->get<double>();
}

void JsonRecordReader::Field(std::string_view name, std::string& value) {
    const json* v = Next(name);
    if (!v) return;
    if (!v->is_string()) return Fail("expected a string, got " + Describe(*v));
    value = v->get<std::string>();
}

bool JsonRecordReader::ReadFloats(std::string_view name, float* out, std::size_t minCount, std::size_t maxCount,
                                  const char* what) {
    const json* v = Next(name);
    if (!v) return false;
    const bool sizeOk = v->is_array() && v->size() >= minCount && v->size() <= maxCount;
    const bool numbers = sizeOk && std::all_of(v->begin(), v->end(), [](const json& e) { return e.is_number(); });
    if (!numbers) {
        Fail(fmt::format("expected {}, got {}", what, Describe(*v)));
        return false;
    }
    for (std::size_t i = 0; i < v->size(); ++i) out[i] = (*v)[i].get<float>();
    return true;
}

void JsonRecordReader::Field(std::string_view name, Vector2& value) {
    float f[2];
    if (ReadFloats(name, f, 2, 2, "[x, y]")) value = Vector2(f[0], f[1]);
}

void JsonRecordReader::Field(std::string_view name, Vector3& value) {
    float f[3] = {0, 0, 0};
    if (ReadFloats(name, f, 2, 3, "[x, y, z]")) value = Vector3(f[0], f[1], f[2]);
}

void JsonRecordReader::Field(std::string_view name, Vector4& value) {
    float f[4];
    if (ReadFloats(name, f, 4, 4, "[x, y, z, w]")) value = Vector4(f[0], f[1], f[2], f[3]);
}

void JsonRecordReader::Field(std::string_view name, Quaternion& value) {
    float f[4];
    if (ReadFloats(name, f, 4, 4, "[x, y, z, w]")) value = Quaternion(f[0], f[1], f[2], f[3]);
}

void JsonRecordReader::Field(std::string_view name, Color& value) {
    float f[4] = {0, 0, 0, 1};
    if (ReadFloats(name, f, 3, 4, "[r, g, b, a]")) value = Color(f[0], f[1], f[2], f[3]);
}

void JsonRecordReader::Field(std::string_view name, Rect& value) {
    float f[4];
    if (ReadFloats(name, f, 4, 4, "[x, y, width, height]")) value = Rect(f[0], f[1], f[2], f[3]);
}

void JsonRecordReader::EnumField(std::string_view name, int& value, std::span<const std::string_view> names) {
    const json* v = Next(name);
    if (!v) return;
    if (v->is_string()) {
        const std::string text = v->get<std::string>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == text) {
                value = static_cast<int>(i);
                return;
            }
        return Fail(fmt::format("'{}' is not one of the names of this enum", text));
    }
    std::int64_t n = 0;
    if (!AsInteger(*v, n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return Fail("expected an enum name or number, got " + Describe(*v));
    value = static_cast<int>(n);
}

void JsonRecordReader::RefField(std::string_view name, RefAccess&) { Next(name); }

bool JsonRecordReader::Open(std::string_view name, bool list, std::size_t* count, std::vector<std::string>* keys) {
    const json* v = Next(name);
    if (!v) return false;
    if (list ? !v->is_array() : !v->is_object()) {
        Fail(fmt::format("expected {}, got {}", list ? "an array" : "an object", Describe(*v)));
        return false;
    }
    if (count) *count = v->size();
    if (keys) {
        keys->clear();
        for (auto it = v->begin(); it != v->end(); ++it) keys->push_back(it.key());
    }
    frames_.push_back(Frame{v, list, path_, 0});
    return true;
}

void JsonRecordReader::Close() {
    if (frames_.size() > 1) frames_.pop_back();
}

bool JsonRecordReader::BeginList(std::string_view name, std::size_t& count) { return Open(name, true, &count, nullptr); }
void JsonRecordReader::EndList() { Close(); }
bool JsonRecordReader::BeginRecord(std::string_view name) { return Open(name, false, nullptr, nullptr); }
void JsonRecordReader::EndRecord() { Close(); }
bool JsonRecordReader::BeginMap(std::string_view name, std::vector<std::string>& keys) {
    return Open(name, false, nullptr, &keys);
}
void JsonRecordReader::EndMap() { Close(); }

}  // namespace engine
