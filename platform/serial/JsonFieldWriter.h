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
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldVisitor.h"

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
public:
    using RefEncoder = std::function<nlohmann::json(Object* target)>;

    // Adds the fields to `out` (made an object if it is not one).
    JsonFieldWriter(nlohmann::json& out, RefEncoder encodeRef);

    // A float as the double with the same shortest decimal form.
    static double CleanFloat(float value);
    // A colour as written in documents.
    static nlohmann::json EncodeColor(const Color& color);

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
    void Open(std::string_view name, nlohmann::json container);
    void Close();

    std::vector<nlohmann::json*> stack_;
    RefEncoder encodeRef_;
};

}  // namespace engine
