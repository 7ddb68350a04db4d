/*
 * Builds a JSON tree in step with the visited fields, keeping a stack of pointers to the
 * containers being filled. Each value is placed through Slot, which makes room in the innermost
 * container; Begin calls put a new container there and push it, and End calls pop it. Begin calls
 * always return true here, so each needs its End, or later fields land in the wrong container.
 */
#include "platform/store/JsonFieldWriterBase.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/store/JsonText.h"

namespace engine {

using nlohmann::json;

JsonFieldWriterBase::JsonFieldWriterBase(json& out, Rules rules) : rules_(rules) {
    // An existing object keeps its members; only those with a visited field's name are
    // overwritten.
    if (!out.is_object()) out = json::object();
    stack_.push_back(&out);
}

// NOTE: fmt's shortest form is not always std::to_chars's: fmt writes 33555512.0f as 33555510, to_chars as
// 33555512, and the two parse to different doubles. Files already written depend on each, so a writer that
// wants to_chars overrides this.
json JsonFieldWriterBase::FloatValue(float value) const {
    if (!std::isfinite(value)) {
        if (rules_.nonFiniteAsNull) return nullptr;
        return static_cast<double>(value);
    }
    // Widening 0.1f directly would store 0.10000000149011612. Printing it as "0.1" and parsing
    // that as a double stores 0.1 instead.
    const std::string text = fmt::format("{}", value);
    // The widened value is the fallback, since from_chars leaves the result alone when it fails.
    double result = static_cast<double>(value);
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

json JsonFieldWriterBase::ColorValue(const Color& color) const {
    return json::array({FloatValue(color.r), FloatValue(color.g), FloatValue(color.b), FloatValue(color.a)});
}

json& JsonFieldWriterBase::Slot(std::string_view name) {
    json& top = *stack_.back();
    if (top.is_array()) {
        // Every call appends, so call Slot once per value. The null is a placeholder for the
        // caller to assign, and the reference must be used before the next append, which may move
        // the elements.
        top.push_back(nullptr);
        return top.back();
    }
    return top[rules_.validUtf8 ? JsonText::ValidUtf8(name) : std::string(name)];
}

void JsonFieldWriterBase::Floats(std::string_view name, std::initializer_list<float> values) {
    json array = json::array();
    for (float v : values) array.push_back(FloatValue(v));
    Slot(name) = std::move(array);
}

void JsonFieldWriterBase::Open(std::string_view name, json container) {
    json& slot = Slot(name);
    slot = std::move(container);
    // The pointer into the parent stays good because Slot adds only to the innermost container, so
    // the parent cannot grow until this one is closed.
    stack_.push_back(&slot);
}

void JsonFieldWriterBase::Close() {
    // The root stays on the stack, so Slot has a container to write to even after a surplus End
    // call.
    if (stack_.size() > 1) stack_.pop_back();
}

void JsonFieldWriterBase::Field(std::string_view name, bool& value) { Slot(name) = value; }
void JsonFieldWriterBase::Field(std::string_view name, int& value) { Slot(name) = value; }
void JsonFieldWriterBase::Field(std::string_view name, std::int64_t& value) { Slot(name) = value; }
void JsonFieldWriterBase::Field(std::string_view name, float& value) { Slot(name) = FloatValue(value); }
void JsonFieldWriterBase::Field(std::string_view name, double& value) {
    // Doubles bypass FloatValue and are stored unchanged; the shortest-form step is for floats
    // only.
    if (rules_.nonFiniteAsNull && !std::isfinite(value))
        Slot(name) = nullptr;
    else
        Slot(name) = value;
}
void JsonFieldWriterBase::Field(std::string_view name, std::string& value) {
    if (rules_.validUtf8)
        Slot(name) = JsonText::ValidUtf8(value);
    else
        Slot(name) = value;
}

void JsonFieldWriterBase::Field(std::string_view name, Vector2& value) { Floats(name, {value.x, value.y}); }
void JsonFieldWriterBase::Field(std::string_view name, Vector3& value) { Floats(name, {value.x, value.y, value.z}); }
void JsonFieldWriterBase::Field(std::string_view name, Vector4& value) {
    Floats(name, {value.x, value.y, value.z, value.w});
}
void JsonFieldWriterBase::Field(std::string_view name, Quaternion& value) {
    Floats(name, {value.x, value.y, value.z, value.w});
}
void JsonFieldWriterBase::Field(std::string_view name, Color& value) { Slot(name) = ColorValue(value); }
void JsonFieldWriterBase::Field(std::string_view name, Rect& value) {
    Floats(name, {value.x, value.y, value.width, value.height});
}

void JsonFieldWriterBase::EnumField(std::string_view name, int& value, std::span<const std::string_view> names) {
    // The sign is tested before the cast, which would turn -1 into a huge index. With names
    // {"None", "Width"}, 1 is stored as "Width" and 2 as the number 2, a form the reader's
    // EnumField also takes.
    if (value >= 0 && static_cast<std::size_t>(value) < names.size())
        Slot(name) = std::string(names[static_cast<std::size_t>(value)]);
    else
        Slot(name) = value;
}

// The null still takes a slot, so the other elements of a list of references keep their positions.
void JsonFieldWriterBase::RefField(std::string_view name, RefAccess&) { Slot(name) = nullptr; }

bool JsonFieldWriterBase::BeginList(std::string_view name, std::size_t&) {
    // The count is not needed, as the array grows with each element; an empty list is still
    // written, as [].
    Open(name, json::array());
    return true;
}
void JsonFieldWriterBase::EndList() { Close(); }

bool JsonFieldWriterBase::BeginRecord(std::string_view name) {
    Open(name, json::object());
    return true;
}
void JsonFieldWriterBase::EndRecord() { Close(); }

bool JsonFieldWriterBase::BeginMap(std::string_view name, std::vector<std::string>&) {
    // The keys are not used: members appear as their values are visited.
    Open(name, json::object());
    return true;
}
void JsonFieldWriterBase::EndMap() { Close(); }

}  // namespace engine
