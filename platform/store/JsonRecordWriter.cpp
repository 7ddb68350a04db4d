#include "platform/store/JsonRecordWriter.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/store/JsonText.h"

namespace engine {

using nlohmann::json;

namespace {

// The double whose shortest decimal form is the float's own; null for NaN and infinities, which JSON
// cannot hold.
json CleanFloat(float value) {
    if (!std::isfinite(value)) return nullptr;
    const std::string text = fmt::format("{}", value);
    double result = static_cast<double>(value);
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

json CleanDouble(double value) {
    if (!std::isfinite(value)) return nullptr;
    return value;
}

}  // namespace

JsonRecordWriter::JsonRecordWriter(json& out) {
    if (!out.is_object()) out = json::object();
    stack_.push_back(&out);
}

json& JsonRecordWriter::Slot(std::string_view name) {
    json& top = *stack_.back();
    if (top.is_array()) {
        top.push_back(nullptr);
        return top.back();
    }
    return top[JsonText::ValidUtf8(name)];
}

void JsonRecordWriter::Floats(std::string_view name, std::initializer_list<float> values) {
    json array = json::array();
    for (float v : values) array.push_back(CleanFloat(v));
    Slot(name) = std::move(array);
}

void JsonRecordWriter::Field(std::string_view name, bool& value) { Slot(name) = value; }
void JsonRecordWriter::Field(std::string_view name, int& value) { Slot(name) = value; }
void JsonRecordWriter::Field(std::string_view name, std::int64_t& value) { Slot(name) = value; }
void JsonRecordWriter::Field(std::string_view name, float& value) { Slot(name) = CleanFloat(value); }
void JsonRecordWriter::Field(std::string_view name, double& value) { Slot(name) = CleanDouble(value); }
void JsonRecordWriter::Field(std::string_view name, std::string& value) { Slot(name) = JsonText::ValidUtf8(value); }

void JsonRecordWriter::Field(std::string_view name, Vector2& value) { Floats(name, {value.x, value.y}); }
void JsonRecordWriter::Field(std::string_view name, Vector3& value) { Floats(name, {value.x, value.y, value.z}); }
void JsonRecordWriter::Field(std::string_view name, Vector4& value) {
    Floats(name, {value.x, value.y, value.z, value.w});
}
void JsonRecordWriter::Field(std::string_view name, Quaternion& value) {
    Floats(name, {value.x, value.y, value.z, value.w});
}
void JsonRecordWriter::Field(std::string_view name, Color& value) {
    Floats(name, {value.r, value.g, value.b, value.a});
}
void JsonRecordWriter::Field(std::string_view name, Rect& value) {
    Floats(name, {value.x, value.y, value.width, value.height});
}

void JsonRecordWriter::EnumField(std::string_view name, int& value, std::span<const std::string_view> names) {
    if (value >= 0 && static_cast<std::size_t>(value) < names.size())
        Slot(name) = std::string(names[static_cast<std::size_t>(value)]);
    else
        Slot(name) = value;
}

// Plain records hold data, not scene objects; a reference has no meaning outside its scene.
void JsonRecordWriter::RefField(std::string_view name, RefAccess&) { Slot(name) = nullptr; }

bool JsonRecordWriter::BeginList(std::string_view name, std::size_t&) {
    json& slot = Slot(name);
    slot = json::array();
    stack_.push_back(&slot);
    return true;
}

void JsonRecordWriter::EndList() {
    if (stack_.size() > 1) stack_.pop_back();
}

bool JsonRecordWriter::BeginRecord(std::string_view name) {
    json& slot = Slot(name);
    slot = json::object();
    stack_.push_back(&slot);
    return true;
}

void JsonRecordWriter::EndRecord() {
    if (stack_.size() > 1) stack_.pop_back();
}

bool JsonRecordWriter::BeginMap(std::string_view name, std::vector<std::string>&) {
    return BeginRecord(name);
}

void JsonRecordWriter::EndMap() { EndRecord(); }

}  // namespace engine
