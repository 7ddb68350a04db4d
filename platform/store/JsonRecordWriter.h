#pragma once
// JsonRecordWriter: writes a plain record's fields into a JSON object, as a FieldVisitor. JsonRecord::ToJson
// is the usual way in; JsonRecordReader reads the result back.
//
// - Keys are the field names exactly. bool, numbers and strings as themselves (a float in its shortest
//   decimal form: 0.1f is written 0.1; NaN and infinities as null); enums by name when the enum has
//   names and the value is in range, else as a number; Vector2/3/4, Quaternion, Rect and Color as arrays
//   of numbers ([x, y], [x, y, z], [x, y, z, w], [x, y, width, height], [r, g, b, a]); lists as arrays,
//   nested records and string-keyed maps as objects.
// - Strings and map keys that are not valid UTF-8 get U+FFFD in place of each bad sequence, so the
//   result can always be written as text.
// - References are written as null: plain records hold data, not scene objects.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldVisitor.h"

namespace engine {

class JsonRecordWriter final : public FieldVisitor {
public:
    // Adds the fields to `out`, which is made an object if it is not one.
    explicit JsonRecordWriter(nlohmann::json& out);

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
    void RefField(std::string_view name, RefAccess& ref) override;
    bool BeginList(std::string_view name, std::size_t& count) override;
    void EndList() override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    bool BeginMap(std::string_view name, std::vector<std::string>& keys) override;
    void EndMap() override;

    using FieldVisitor::Field;

private:
    // Where the value of the field being visited goes: a new array element or the named member.
    nlohmann::json& Slot(std::string_view name);
    void Floats(std::string_view name, std::initializer_list<float> values);

    std::vector<nlohmann::json*> stack_;
};

}  // namespace engine
