#include "platform/serial/JsonFieldReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/serial/Resources.h"
#include "platform/serial/TypeNames.h"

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
        case json::value_t::array: return "an array of " + std::to_string(value.size());
        case json::value_t::object: return "an object";
        case json::value_t::discarded: return "nothing";
        default: return "number " + value.dump();
    }
}

// Reads an integral JSON number (3 or 3.0) into out; false for anything else.
bool AsInteger(const json& value, std::int64_t& out) {
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
        return true;
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > 9.0e15) return false;
        out = static_cast<std::int64_t>(d);
        return true;
    }
    return false;
}

}  // namespace

JsonFieldReader::JsonFieldReader(const json& fields, std::string owner, const IdTable* ids,
                                 std::initializer_list<std::string_view> handledKeys)
    : owner_(std::move(owner)), ids_(ids) {
    frames_.push_back(Frame{&fields, FrameKind::Record, {}, 0, {}});
    if (!fields.is_object()) {
        Fail("expected an object, got " + Describe(fields));
        return;
    }
    for (std::string_view key : handledKeys)
        if (auto it = fields.find(key); it != fields.end()) frames_.back().used.push_back(&*it);
}

Status JsonFieldReader::Finish() {
    if (!frames_.empty() && frames_.front().node->is_object()) CheckUnknown(frames_.front());
    if (!error_.empty()) return Error(error_);
    if (!unknown_.empty()) return Error(fmt::format("unknown field '{}' on '{}'", unknown_, owner_));
    return Ok();
}

void JsonFieldReader::Fail(const std::string& message) {
    if (!error_.empty()) return;
    if (lastPath_.empty())
        error_ = fmt::format("'{}': {}", owner_, message);
    else
        error_ = fmt::format("field '{}' on '{}': {}", lastPath_, owner_, message);
}

void JsonFieldReader::CheckUnknown(const Frame& frame) {
    if (!unknown_.empty() || frame.kind != FrameKind::Record || !frame.node->is_object()) return;
    if (frame.used.size() >= frame.node->size()) return;
    for (auto it = frame.node->begin(); it != frame.node->end(); ++it) {
        if (std::find(frame.used.begin(), frame.used.end(), &*it) != frame.used.end()) continue;
        unknown_ = frame.path.empty() ? it.key() : frame.path + "." + it.key();
        return;
    }
}

const json* JsonFieldReader::Next(std::string_view name) {
    Frame& frame = frames_.back();
    if (frame.kind == FrameKind::List) {
        const std::size_t index = frame.next++;
        lastPath_ = fmt::format("{}[{}]", frame.path, index);
        if (!frame.node->is_array() || index >= frame.node->size()) return nullptr;
        return &(*frame.node)[index];
    }
    lastPath_ = frame.path.empty() ? std::string(name) : fmt::format("{}.{}", frame.path, name);
    if (!frame.node->is_object()) return nullptr;
    auto it = frame.node->find(name);
    if (it == frame.node->end()) return nullptr;
    if (frame.kind == FrameKind::Record && std::find(frame.used.begin(), frame.used.end(), &*it) == frame.used.end())
        frame.used.push_back(&*it);
    return &*it;
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
    const json* v = Next(name);
    if (!v) return;
    if (!v->is_boolean()) return Fail("expected true or false, got " + Describe(*v));
    value = v->get<bool>();
}

void JsonFieldReader::Field(std::string_view name, int& value) {
    const json* v = Next(name);
    if (!v) return;
    std::int64_t n = 0;
    if (!AsInteger(*v, n)) return Fail("expected an integer, got " + Describe(*v));
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return Fail("integer " + std::to_string(n) + " is out of range");
    value = static_cast<int>(n);
}

void JsonFieldReader::Field(std::string_view name, std::int64_t& value) {
    const json* v = Next(name);
    if (!v) return;
    std::int64_t n = 0;
    if (!AsInteger(*v, n)) return Fail("expected an integer, got " + Describe(*v));
    value = n;
}

void JsonFieldReader::Field(std::string_view name, float& value) {
    const json* v = Next(name);
    if (!v) return;
    if (!v->is_number()) return Fail("expected a number, got " + Describe(*v));
    value = v->get<float>();
}

void JsonFieldReader::Field(std::string_view name, double& value) {
    const json* v = Next(name);
    if (!v) return;
    if (!v->is_number()) return Fail("expected a number, got " + Describe(*v));
    value = v->get<double>();
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
    const json* v = Next(name);
    if (!v) return;
    if (!v->is_string()) return Fail("expected a string, got " + Describe(*v));
    value = v->get<std::string>();
}

bool JsonFieldReader::ReadFloats(std::string_view name, float* out, std::size_t minCount, std::size_t maxCount,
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

void JsonFieldReader::Field(std::string_view name, Vector2& value) {
    float f[2];
    if (ReadFloats(name, f, 2, 2, "[x, y]")) value = Vector2(f[0], f[1]);
}

void JsonFieldReader::Field(std::string_view name, Vector3& value) {
    float f[3] = {0, 0, 0};
    if (ReadFloats(name, f, 2, 3, "[x, y, z]")) value = Vector3(f[0], f[1], f[2]);
}

void JsonFieldReader::Field(std::string_view name, Vector4& value) {
    float f[4];
    if (ReadFloats(name, f, 4, 4, "[x, y, z, w]")) value = Vector4(f[0], f[1], f[2], f[3]);
}

void JsonFieldReader::Field(std::string_view name, Quaternion& value) {
    float f[4];
    if (ReadFloats(name, f, 4, 4, "[x, y, z, w]")) value = Quaternion(f[0], f[1], f[2], f[3]);
}

void JsonFieldReader::Field(std::string_view name, Rect& value) {
    float f[4];
    if (ReadFloats(name, f, 4, 4, "[x, y, width, height]")) value = Rect(f[0], f[1], f[2], f[3]);
}

void JsonFieldReader::Field(std::string_view name, Color& value) {
    const json* v = Next(name);
    if (!v) return;
    if (v->is_string()) {
        Color parsed;
        if (!ColorUtility::TryParseHtmlString(v->get_ref<const std::string&>(), parsed))
            return Fail("expected a colour (\"#RRGGBBAA\" or [r, g, b, a]), got " + Describe(*v));
        value = parsed;
        return;
    }
    const bool ok = v->is_array() && (v->size() == 3 || v->size() == 4) &&
                    std::all_of(v->begin(), v->end(), [](const json& e) { return e.is_number(); });
    if (!ok) return Fail("expected a colour (\"#RRGGBBAA\" or [r, g, b, a]), got " + Describe(*v));
    value = Color((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                  v->size() == 4 ? (*v)[3].get<float>() : 1.0f);
}

void JsonFieldReader::EnumField(std::string_view name, int& value, std::span<const std::string_view> names) {
    const json* v = Next(name);
    if (!v) return;
    if (v->is_string()) {
        const std::string& text = v->get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == text) {
                value = static_cast<int>(i);
                return;
            }
        std::string expected;
        for (std::string_view n : names) expected += (expected.empty() ? "" : ", ") + std::string(n);
        if (names.empty()) return Fail("expected a number for this enum, got " + Describe(*v));
        return Fail(fmt::format("unknown value '{}' (expected one of {})", text, expected));
    }
    std::int64_t n = 0;
    if (!AsInteger(*v, n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return Fail("expected an enum name or number, got " + Describe(*v));
    value = static_cast<int>(n);
}

void JsonFieldReader::RefField(std::string_view name, RefAccess& ref) {
    const json* v = Next(name);
    if (!v) return;
    if (v->is_null()) {
        ref.Clear();
        return;
    }
    if (!v->is_string()) return Fail("expected a reference (\"#id\", \"@path\" or null), got " + Describe(*v));
    const std::string& text = v->get_ref<const std::string&>();
    Object* target = nullptr;
    if (text.size() > 1 && text[0] == '#') {
        std::int64_t id = 0;
        auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), id);
        if (ec != std::errc() || end != text.data() + text.size())
            return Fail("malformed reference '" + text + "'");
        if (ids_) {
            auto it = ids_->find(id);
            if (it != ids_->end()) target = it->second;
        }
        if (!target) return Fail("reference '" + text + "' not found");
    } else if (text.size() > 1 && text[0] == '@') {
        target = Resources::LoadObject(std::string_view(text).substr(1));
        if (!target) return Fail("reference '" + text + "' not found");
    } else {
        return Fail("expected a reference (\"#id\", \"@path\" or null), got " + Describe(*v));
    }
    if (!ref.Set(target))
        Fail(fmt::format("reference '{}' is {}, which is not a '{}'", text, serial::DescribeObject(target),
                         serial::ReadableTypeName(ref.TargetType())));
}

bool JsonFieldReader::BeginList(std::string_view name, std::size_t& count) {
    const json* v = Next(name);
    if (!v) return false;  // the caller skips EndList then
    if (!v->is_array()) {
        Fail("expected a list, got " + Describe(*v));
        return false;
    }
    count = v->size();
    frames_.push_back(Frame{v, FrameKind::List, lastPath_, 0, {}});
    return true;
}

void JsonFieldReader::EndList() {
    if (frames_.size() > 1) frames_.pop_back();
}

bool JsonFieldReader::BeginRecord(std::string_view name) {
    const json* v = Next(name);
    if (!v) return false;
    if (!v->is_object()) {
        Fail("expected an object, got " + Describe(*v));
        return false;
    }
    frames_.push_back(Frame{v, FrameKind::Record, lastPath_, 0, {}});
    return true;
}

void JsonFieldReader::EndRecord() {
    if (frames_.size() <= 1) return;
    CheckUnknown(frames_.back());
    frames_.pop_back();
}

bool JsonFieldReader::BeginMap(std::string_view name, std::vector<std::string>& keys) {
    const json* v = Next(name);
    if (!v) return false;
    if (!v->is_object()) {
        Fail("expected an object (a map), got " + Describe(*v));
        return false;
    }
    keys.clear();
    for (auto it = v->begin(); it != v->end(); ++it) keys.push_back(it.key());
    frames_.push_back(Frame{v, FrameKind::Map, lastPath_, 0, {}});
    return true;
}

void JsonFieldReader::EndMap() {
    if (frames_.size() > 1) frames_.pop_back();
}

}  // namespace engine
