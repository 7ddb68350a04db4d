#pragma once
// JsonRecordTextWriter: writes a plain record straight to JSON text, as a FieldVisitor, without building an
// nlohmann::json tree first. JsonRecord::ToText is the usual way in.
//
// - The values are JsonRecordWriter's, written as nlohmann::json writes them (compact: no spaces;
//   pretty: two-space indent): strings cleaned to valid UTF-8 and escaped alike, integers, booleans and
//   enum names as themselves; floats, doubles, vectors, Rect, Quaternion and colours go through
//   JsonRecordWriter itself, so their digits are the tree writer's.
// - Keys come in the order the record visits its fields (the tree sorted them); a map's keys in the
//   map's order. Readers do not depend on either.
// - Construction opens the top object, Finish() closes it; the text is complete only after Finish().
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/FieldVisitor.h"
#include "platform/store/JsonText.h"

namespace engine {

class JsonRecordTextWriter final : public FieldVisitor {
public:
    JsonRecordTextWriter(std::string& out, JsonStyle style);

    void Finish();

    // `text` as a JSON string (quotes included), as nlohmann::json writes it; invalid UTF-8 becomes U+FFFD.
    static void AppendString(std::string& out, std::string_view text);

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
    // Written as null: plain records hold data, not scene objects.
    void RefField(std::string_view name, RefAccess& ref) override;
    bool BeginList(std::string_view name, std::size_t& count) override;
    void EndList() override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    bool BeginMap(std::string_view name, std::vector<std::string>& keys) override;
    void EndMap() override;

    using FieldVisitor::Field;

private:
    struct Level {
        bool array;
        bool empty = true;
    };

    // Starts the value of the field being visited: the separator, the indent and the key.
    void Slot(std::string_view name);
    void Open(std::string_view name, bool array);
    void Close();
    void Indent(std::size_t depth);
    // A value as JsonRecordWriter makes it, written in this writer's style.
    template <class T>
    void ThroughTree(std::string_view name, T& value);
    void AppendTree(const nlohmann::json& value);

    std::string& out_;
    bool pretty_;
    std::vector<Level> stack_;
};

}  // namespace engine
