#pragma once
// JsonRecordReader: sets a plain record's fields from a JSON object, as a FieldVisitor. JsonRecord::FromJson
// is the usual way in; it reads what JsonRecordWriter writes.
//
// - Keys match field names exactly. A key missing from the JSON, or holding null, keeps the field's
//   value; keys no field asks for are ignored (newer files may carry more).
// - A value of the wrong type is an error naming the field's path ("rows[2].count: expected an integer,
//   got string \"x\"") and leaves that field as it was; only the first error is kept and reading goes on
//   harmlessly after it. Integer fields take whole numbers only (3 or 3.0) within their range; float
//   fields take any number. Enums take a name of the enum or a number. Vectors, Rect, Quaternion and
//   Color take arrays of numbers as JsonRecordWriter writes them (a Vector3 also [x, y], a Color also
//   [r, g, b]). Lists take arrays, records and maps take objects.
// - References are left alone.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Result.h"

namespace engine {

class JsonRecordReader final : public FieldVisitor {
public:
    // `fields` should be a JSON object; anything else is an error reported by Finish().
    explicit JsonRecordReader(const nlohmann::json& fields);

    // Success, or the first error.
    Status Finish() const;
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
    struct Frame {
        const nlohmann::json* node;
        bool list;
        std::string path;       // "rows[2]"; empty at the top
        std::size_t next = 0;  // lists: the next element
    };

    // The value for the field being visited, or nullptr when absent or null. Sets path_ for messages.
    const nlohmann::json* Next(std::string_view name);
    void Fail(const std::string& message);
    bool ReadFloats(std::string_view name, float* out, std::size_t minCount, std::size_t maxCount, const char* what);
    bool Open(std::string_view name, bool list, std::size_t* count, std::vector<std::string>* keys);
    void Close();

    std::vector<Frame> frames_;
    std::string path_;
    std::string error_;
};

}  // namespace engine
