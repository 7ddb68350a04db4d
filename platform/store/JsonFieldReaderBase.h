#pragma once
// JsonFieldReaderBase: the shared core of the JSON field readers (JsonRecordReader for plain records, the
// serial JsonFieldReader for scene documents). It walks the JSON alongside the visited fields (records,
// lists and maps), keeps the field path for messages ("rows[2].count") and converts the primitives: bool,
// integers (whole numbers only, range-checked), floats, strings, vectors, Quaternion, Rect, colour arrays
// and enums by name or number.
//
// - What differs between the readers is given by Rules at construction (null as absent or as a value,
//   whether keys no field asked for are remembered, the words naming a list or map in messages) and by
//   the virtual hooks below (how an error names its place, unknown enum names, colour values,
//   references). A derived reader must keep the first-error-only contract: Fail keeps the first message.
// - The JSON is only read, never changed, and must outlive the reader. Never throws.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/FieldVisitor.h"

namespace engine {

class JsonFieldReaderBase : public FieldVisitor {
public:
    // The policies of one reader, fixed at construction.
    struct Rules {
        bool nullIsAbsent = true;                 // a null value keeps the field's value, as a missing key does
        bool rememberUnknownKeys = false;         // CheckUnknown records keys no field asked for
        std::string_view listShape = "an array";  // "expected <listShape>, got ..." for a list field
        std::string_view mapShape = "an object";  // the same for a map field
        std::string_view colorShape = "[r, g, b, a]";
    };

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
    // Default: the value is passed over and the reference left alone.
    void RefField(std::string_view name, RefAccess& ref) override;
    bool BeginList(std::string_view name, std::size_t& count) override;
    void EndList() override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    bool BeginMap(std::string_view name, std::vector<std::string>& keys) override;
    void EndMap() override;

    using FieldVisitor::Field;

    // A short description of a JSON value for messages: `string "fast"`, `number 3.5`, `an object`.
    static std::string Describe(const nlohmann::json& value);
    // An integral JSON number (3 or 3.0) as int64; false for anything else.
    static bool AsInteger(const nlohmann::json& value, std::int64_t& out);

protected:
    enum class FrameKind { Record, List, Map };
    struct Frame {
        const nlohmann::json* node;
        FrameKind kind;
        std::string path;                         // "rows[2]", for messages; empty at the top
        std::size_t next = 0;                     // lists: the next element
        std::vector<const nlohmann::json*> used;  // records: values some field asked for (with rememberUnknownKeys)
    };

    JsonFieldReaderBase(const nlohmann::json& fields, Rules rules);

    // The message stored for an error at `path` (empty at the top level).
    virtual std::string Locate(const std::string& path, const std::string& message) const = 0;
    // The message for an enum name that is not among `names`; `value` is the JSON string.
    virtual std::string UnknownEnumName(const std::string& text, std::span<const std::string_view> names,
                                        const nlohmann::json& value) const = 0;
    // A colour value from JSON; false when it is not one. Default: [r, g, b] or [r, g, b, a].
    virtual bool ParseColor(const nlohmann::json& value, Color& out) const;

    // The value for the field being visited, or nullptr when absent (or null, with nullIsAbsent). Sets the
    // path used by Fail.
    const nlohmann::json* Next(std::string_view name);
    // Keeps the first error only.
    void Fail(const std::string& message);
    // Marks a key of the top-level object as handled by the caller.
    void MarkUsed(std::string_view key);
    // Remembers the first key of a record frame that no field asked for (with rememberUnknownKeys).
    void CheckUnknown(const Frame& frame);

    const std::vector<Frame>& frames() const { return frames_; }
    const std::string& error() const { return error_; }
    const std::string& unknownKey() const { return unknown_; }

private:
    bool ReadFloats(std::string_view name, float* out, std::size_t minCount, std::size_t maxCount, const char* what);
    // ReadFloats for one name, as the shared value-type readers of FloatArrayForms.h call it.
    auto FloatsOf(std::string_view name);
    bool Open(std::string_view name, FrameKind kind, std::size_t* count, std::vector<std::string>* keys);
    void Close();

    Rules rules_;
    std::vector<Frame> frames_;
    std::string path_;
    std::string error_;
    std::string unknown_;  // the first unknown key, for the derived reader to report
};

}  // namespace engine
