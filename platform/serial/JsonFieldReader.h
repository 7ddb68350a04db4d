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
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Result.h"

namespace engine {

class JsonFieldReader final : public FieldVisitor {
public:
    using IdTable = std::unordered_map<std::int64_t, Object*>;

    // `fields` should be a JSON object; owner names the component type in messages. ids may be null (then
    // every "#id" is an error).
    JsonFieldReader(const nlohmann::json& fields, std::string owner, const IdTable* ids,
                    std::initializer_list<std::string_view> handledKeys = {});

    // The first error, or an unknown-field error for the first key no field asked for.
    Status Finish();
    bool Failed() const { return !error_.empty(); }

    bool IsReading() const override { return true; }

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
    enum class FrameKind { Record, List, Map };
    struct Frame {
        const nlohmann::json* node;
        FrameKind kind;
        std::string path;                        // "rows[2]", for messages; empty at the top
        std::size_t next = 0;                    // lists: the next element
        std::vector<const nlohmann::json*> used;  // records: values some field asked for
    };

    // The value for the field being visited, or nullptr when absent. Sets lastPath_ for messages.
    const nlohmann::json* Next(std::string_view name);
    void Fail(const std::string& message);
    bool ReadFloats(std::string_view name, float* out, std::size_t minCount, std::size_t maxCount, const char* what);
    void CheckUnknown(const Frame& frame);

    std::string owner_;
    const IdTable* ids_;
    std::vector<Frame> frames_;
    std::string lastPath_;
    std::string error_;
    std::string unknown_;  // the first unknown key, reported by Finish
};

}  // namespace engine
