#pragma once
// JsonFieldReader: sets a component's (or record's) fields from a JSON object, as a FieldVisitor.
//
// - Keys the fields never ask for are errors ("unknown field 'spped' on 'Mover'"), reported by Finish();
//   keys the caller handles itself ("type", "id", "enabled") are named at construction.
// - A field missing from the document keeps its value. A value of the wrong shape is an error and leaves
//   the field as it was; only the first error is kept, and reading goes on harmlessly after it.
// - Values: numbers; strings; bools; vectors, quaternions and Rect as arrays ([x, y], [x, y, z], [x, y, z, w],
//   [x, y, width, height]; a Vector3 also takes [x, y]); colours as "#RRGGBB", "#RRGGBBAA", a colour name, or
//   [r, g, b] / [r, g, b, a]; enums by name or by number; lists as arrays, records and maps as objects.
// - References: null, "#<id>" (an object or component of the same document, looked up in the id table) or
//   "@<path>" (a template or asset, through Resources::LoadObject). A game object given for a component
//   field stands for its first component of the field's type.
// - Never throws; the JSON is only read.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/store/JsonFieldReaderBase.h"
#include "platform/store/Result.h"

namespace engine {

class JsonFieldReader final : public JsonFieldReaderBase {
public:
    using IdTable = std::unordered_map<std::int64_t, Object*>;

    // `fields` should be a JSON object; owner names the component type in messages. ids may be null (then
    // every "#id" is an error).
    JsonFieldReader(const nlohmann::json& fields, std::string owner, const IdTable* ids,
                    std::initializer_list<std::string_view> handledKeys = {});

    // The first error, or an unknown-field error for the first key no field asked for.
    Status Finish();

    void RefField(std::string_view name, RefAccess& ref) override;

private:
    std::string Locate(const std::string& path, const std::string& message) const override;
    std::string UnknownEnumName(const std::string& text, std::span<const std::string_view> names,
                                const nlohmann::json& value) const override;
    bool ParseColor(const nlohmann::json& value, Color& out) const override;

    std::string owner_;
    const IdTable* ids_;
};

}  // namespace engine
