/*
 * Reads typed values out of parsed JSON and reports problems through return values. Files go
 * through ParseText, so both entry points demand an object at the top. The typed readers all look
 * up their key with Member and fall back when it is absent or of another type, without converting
 * between strings, booleans and numbers.
 */
#include "platform/anim/AnimJson.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/store/JsonText.h"

namespace engine {

Result<AnimJson::json> AnimJson::ParseText(std::string_view text) {
    Result<json> parsed = JsonText::Parse(text);
    if (!parsed.ok()) return Error("not valid JSON: " + parsed.error());
    if (!parsed->is_object()) return Error("the document is not a JSON object");
    return parsed;
}

Result<AnimJson::json> AnimJson::ParseFile(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error("cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseText(text.str());
}

const AnimJson::json* AnimJson::Member(const json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // A key holding JSON null still gives a pointer; the typed readers then reject it by type.
    return it == object.end() ? nullptr : &*it;
}

float AnimJson::Number(const json& object, std::string_view key, float fallback) {
    const json* v = Member(object, key);
    return v && v->is_number() ? v->get<float>() : fallback;
}

int AnimJson::Integer(const json& object, std::string_view key, int fallback) {
    const json* v = Member(object, key);
    if (!v || !v->is_number()) return fallback;
    if (v->is_number_integer()) return v->get<int>();
    // A fractional number is cut toward zero: 2.9 reads as 2 and -2.9 as -2.
    return static_cast<int>(v->get<double>());
}

bool AnimJson::Boolean(const json& object, std::string_view key, bool fallback) {
    const json* v = Member(object, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string AnimJson::String(const json& object, std::string_view key, std::string fallback) {
    const json* v = Member(object, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

bool AnimJson::ReadColor(const json& value, Color& color) {
    if (value.is_string()) return ColorUtility::TryParseHtmlString(value.get_ref<const std::string&>(), color);
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
    // Each element is checked before color is written, so a bad one cannot leave it half changed.
    for (const json& e : value)
        if (!e.is_number()) return false;
    // Three elements mean opaque: [1, 0.5, 0] gets alpha 1.
    color = Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                  value.size() == 4 ? value[3].get<float>() : 1.0f);
    return true;
}

int AnimJson::EnumIndex(const json& value, std::initializer_list<std::string_view> names) {
    if (!value.is_string()) return -1;
    const std::string& text = value.get_ref<const std::string&>();
    int index = 0;
    for (std::string_view name : names) {
        // Sizes are compared first because std::equal would otherwise read past a shorter text.
        // The cast to unsigned char is needed since tolower is undefined for negative char values.
        if (name.size() == text.size() && std::equal(name.begin(), name.end(), text.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return index;
        // The result is the position in names, so the caller's list has to follow the order of its
        // enum.
        ++index;
    }
    return -1;
}

}  // namespace engine
