#include "platform/serial/JsonFieldWriter.h"

#include <charconv>
#include <cmath>

namespace engine {

using nlohmann::json;

JsonFieldWriter::JsonFieldWriter(json& out, RefEncoder encodeRef) : encodeRef_(std::move(encodeRef)) {
    if (!out.is_object()) out = json::object();
    stack_.push_back(&out);
}

double JsonFieldWriter::CleanFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);  // nlohmann writes these as null
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return static_cast<double>(value);
    double result = 0;
    auto parsed = std::from_chars(buffer, end, result);
    return parsed.ec == std::errc() ? result : static_cast<double>(value);
}

json JsonFieldWriter::EncodeColor(const Color& color) {
    const Color32 bytes(color);
    if (Color(bytes) == color)
        return "#" + ColorUtility::ToHtmlStringRGBA(color);
    return json::array({CleanFloat(color.r), CleanFloat(color.g), CleanFloat(color.b), CleanFloat(color.a)});
}

json& JsonFieldWriter::Slot(std::string_view name) {
    json& top = *stack_.back();
    if (top.is_array()) {
        top.push_back(nullptr);
        return top.back();
    }
    return top[std::string(name)];
}

void JsonFieldWriter::Open(std::string_view name, json container) {
    json& slot = Slot(name);
    slot = std::move(container);
    stack_.push_back(&slot);
}

void JsonFieldWriter::Close() {
    if (stack_.size() > 1) stack_.pop_back();
}

void JsonFieldWriter::Field(std::string_view name, bool& value) { Slot(name) = value; }
void JsonFieldWriter::Field(std::string_view name, int& value) { Slot(name) = value; }
void JsonFieldWriter::Field(std::string_view name, std::int64_t& value) { Slot(name) = value; }
void JsonFieldWriter::Field(std::string_view name, float& value) { Slot(name) = CleanFloat(value); }
void JsonFieldWriter::Field(std::string_view name, double& value) { Slot(name) = value; }
void JsonFieldWriter::Field(std::string_view name, std::string& value) { Slot(name) = value; }

void JsonFieldWriter::Field(std::string_view name, Vector2& value) {
    Slot(name) = json::array({CleanFloat(value.x), CleanFloat(value.y)});
}
void JsonFieldWriter::Field(std::string_view name, Vector3& value) {
    Slot(name) = json::array({CleanFloat(value.x), CleanFloat(value.y), CleanFloat(value.z)});
}
void JsonFieldWriter::Field(std::string_view name, Vector4& value) {
    Slot(name) = json::array({CleanFloat(value.x), CleanFloat(value.y), CleanFloat(value.z), CleanFloat(value.w)});
}
void JsonFieldWriter::Field(std::string_view name, Quaternion& value) {
    Slot(name) = json::array({CleanFloat(value.x), CleanFloat(value.y), CleanFloat(value.z), CleanFloat(value.w)});
}
void JsonFieldWriter::Field(std::string_view name, Color& value) { Slot(name) = EncodeColor(value); }
void JsonFieldWriter::Field(std::string_view name, Rect& value) {
    Slot(name) = json::array(
        {CleanFloat(value.x), CleanFloat(value.y), CleanFloat(value.width), CleanFloat(value.height)});
}

void JsonFieldWriter::EnumField(std::string_view name, int& value, std::span<const std::string_view> names) {
    if (value >= 0 && static_cast<std::size_t>(value) < names.size())
        Slot(name) = std::string(names[static_cast<std::size_t>(value)]);
    else
        Slot(name) = value;
}

void JsonFieldWriter::RefField(std::string_view name, RefAccess& ref) {
    Object* target = ref.Get();
    Slot(name) = (target && encodeRef_) ? encodeRef_(target) : json(nullptr);
}

bool JsonFieldWriter::BeginList(std::string_view name, std::size_t&) {
    Open(name, json::array());
    return true;
}
void JsonFieldWriter::EndList() { Close(); }

bool JsonFieldWriter::BeginRecord(std::string_view name) {
    Open(name, json::object());
    return true;
}
void JsonFieldWriter::EndRecord() { Close(); }

bool JsonFieldWriter::BeginMap(std::string_view name, std::vector<std::string>&) {
    Open(name, json::object());
    return true;
}
void JsonFieldWriter::EndMap() { Close(); }

}  // namespace engine
