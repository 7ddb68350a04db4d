#pragma once
// JsonFieldWriter: writes a component's (or record's) fields into a JSON object, as a FieldVisitor.
//
// - The output is what JsonFieldReader reads back: vectors, quaternions and Rect as arrays; a colour as
//   "#RRGGBBAA" when 8 bits per channel hold it exactly, else as [r, g, b, a] so nothing is lost; enums by
//   name when the enum has names (else, or when out of range, as a number); lists as arrays, records and
//   maps as objects.
// - Floats are written in their shortest exact decimal form (0.1f becomes 0.1, not 0.100000001490116).
// - References go through the caller's encoder, which decides between "#id", "@path", null or anything else
//   (the dump writes object paths).
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/store/JsonFieldWriterBase.h"

namespace engine {

class JsonFieldWriter final : public JsonFieldWriterBase {
public:
    using RefEncoder = std::function<nlohmann::json(Object* target)>;

    // Adds the fields to `out` (made an object if it is not one).
    JsonFieldWriter(nlohmann::json& out, RefEncoder encodeRef);

    // A float as the double with the same shortest decimal form.
    static double CleanFloat(float value);
    // A colour as written in documents.
    static nlohmann::json EncodeColor(const Color& color);

    void RefField(std::string_view name, RefAccess& ref) override;

private:
    nlohmann::json ColorValue(const Color& color) const override;
    nlohmann::json FloatValue(float value) const override;

    RefEncoder encodeRef_;
};

}  // namespace engine
