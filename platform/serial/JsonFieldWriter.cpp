/*
 * Encodes colours, floats and references as JSON values for JsonFieldWriterBase. The colour and
 * float overrides forward to the static helpers, so documents and direct callers get the same
 * form.
 */
#include "platform/serial/JsonFieldWriter.h"

#include <charconv>
#include <cmath>

namespace engine {

using nlohmann::json;

JsonFieldWriter::JsonFieldWriter(json& out, RefEncoder encodeRef)
    : JsonFieldWriterBase(out, Rules{}), encodeRef_(std::move(encodeRef)) {}

double JsonFieldWriter::CleanFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);  // nlohmann writes these as null
    char buffer[32];
    // The shortest text of a float is about 15 characters at most, so 32 are enough. For 0.1f it
    // is "0.1", which is then read back as the double 0.1.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return static_cast<double>(value);
    double result = 0;
    auto parsed = std::from_chars(buffer, end, result);
    return parsed.ec == std::errc() ? result : static_cast<double>(value);
}

json JsonFieldWriter::EncodeColor(const Color& color) {
    const Color32 bytes(color);
    if (Color(bytes) == color) return "#" + ColorUtility::ToHtmlStringRGBA(color);
    return json::array({CleanFloat(color.r), CleanFloat(color.g), CleanFloat(color.b), CleanFloat(color.a)});
}

json JsonFieldWriter::ColorValue(const Color& color) const { return EncodeColor(color); }
json JsonFieldWriter::FloatValue(float value) const { return CleanFloat(value); }

void JsonFieldWriter::RefField(std::string_view name, RefAccess& ref) {
    Object* target = ref.Get();
    // A null target or an empty encoder gives JSON null, so the encoder is not called with null.
    Slot(name) = (target && encodeRef_) ? encodeRef_(target) : json(nullptr);
}

}  // namespace engine
