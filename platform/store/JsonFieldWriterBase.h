#pragma once
// JsonFieldWriterBase: the shared core of the JSON field writers (JsonRecordWriter for plain records, the
// serial JsonFieldWriter for scene documents). It builds the JSON alongside the visited fields (lists as
// arrays, records and maps as objects) and writes the primitives: bool, integers and strings as
// themselves, floats in their shortest decimal form (0.1f as 0.1), enums by name when the enum has names
// and the value is in range (else as a number), Vector2/3/4, Quaternion and Rect as arrays of numbers.
//
// - Rules fixed at construction say whether text is cleaned to valid UTF-8 and whether NaN and
//   infinities become null; the hooks say how a float, a colour (default: [r, g, b, a]) and a reference
//   (default: null) are written.
// - `out` must outlive the writer; it is made an object if it is not one.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/FieldVisitor.h"

namespace engine {

class JsonFieldWriterBase : public FieldVisitor {
public:
    // The policies of one writer, fixed at construction.
    struct Rules {
        bool validUtf8 = false;        // keys and strings get U+FFFD for each bad UTF-8 sequence
        bool nonFiniteAsNull = false;  // NaN and infinities are stored as null (else as themselves)
    };

    bool IsReading() const override { return false; }

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, std::int64_t& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Vector4& value) override;
    void Field(std::string_view name, Quaternion& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, Rect& value) override;
    void EnumField(std::string_view name, int& value, std::span<const std::string_view> names) override;
    // Default: null.
    void RefField(std::string_view name, RefAccess& ref) override;
    bool BeginList(std::string_view name, std::size_t& count) override;
    void EndList() override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    bool BeginMap(std::string_view name, std::vector<std::string>& keys) override;
    void EndMap() override;

    using FieldVisitor::Field;

protected:
    JsonFieldWriterBase(nlohmann::json& out, Rules rules);

    // A colour as this writer stores it. Default: [r, g, b, a] of FloatValue.
    virtual nlohmann::json ColorValue(const Color& color) const;
    // A float as this writer stores it (also inside vectors, Rect and colour arrays). Default: the double
    // whose shortest decimal form (as fmt prints it) is the float's own; NaN and infinities as themselves,
    // or as null under nonFiniteAsNull.
    virtual nlohmann::json FloatValue(float value) const;
    // Where the value of the field being visited goes: a new array element or the named member.
    nlohmann::json& Slot(std::string_view name);

private:
    void Floats(std::string_view name, std::initializer_list<float> values);
    void Open(std::string_view name, nlohmann::json container);
    void Close();

    Rules rules_;
    std::vector<nlohmann::json*> stack_;
};

}  // namespace engine
