#pragma once
// JsonTokenRecordReader: sets a plain record's fields from a JsonTokenList, as a FieldVisitor. It is
// JsonRecordReader's contract over the one-pass token list instead of an nlohmann::json tree, so
// JsonRecord::FromJson reads text without building that tree; the two readers give the same fields and
// the same messages for the same text.
//
// - Keys match field names exactly; of equal keys in one object the last one counts (as in a parse into
//   nlohmann::json). A missing key, or null, keeps the field's value; keys no field asks for are ignored.
// - A value of the wrong type is an error naming the field's path ("field 'rows[2].count': expected an
//   integer, got string \"x\""); only the first error is kept and reading goes on harmlessly after it.
//   Conversions are JsonFieldReaderBase's: whole numbers for integers, any number for floats, enums by
//   name or number, vectors and colours as arrays of numbers.
// - The field path of a message is built only when an error happens; the list must outlive the reader.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/FieldVisitor.h"
#include "platform/store/JsonTokenList.h"
#include "platform/store/Result.h"

namespace engine {

class JsonTokenRecordReader final : public FieldVisitor {
public:
    // The document's top value should be an object; anything else is an error reported by Finish().
    explicit JsonTokenRecordReader(const JsonTokenList& tokens);

    bool Failed() const { return !error_.empty(); }
    // Success, or the first error.
    Status Finish() const;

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
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    enum class FrameKind { Record, List, Map };
    struct Frame {
        std::size_t node;  // the container's token
        FrameKind kind;
        std::size_t membersBegin;   // Record, Map: its keys in members_
        std::size_t next = 0;       // List: the index of the next element
        std::size_t nextToken = 0;  // List: the token of the next element
        // How the parent reached this frame, for the path of a message.
        std::string_view name;
        std::size_t index = 0;
        bool element = false;
    };
    struct Member {
        std::uint32_t hash;
        std::uint32_t key;  // the Key token; its value follows it
    };

    // The value token of the field being visited, or kAbsent when missing or null. Remembers where it
    // was looked for, for Fail.
    std::size_t Next(std::string_view name);
    std::size_t Find(const Frame& frame, std::string_view name) const;
    bool Open(std::string_view name, FrameKind kind, std::size_t* count, std::vector<std::string>* keys);
    void Close();
    bool ReadFloats(std::string_view name, float* out, std::size_t minCount, std::size_t maxCount, const char* what);
    // ReadFloats for one name, as the shared value-type readers of FloatArrayForms.h call it.
    auto FloatsOf(std::string_view name);
    void Fail(const std::string& message);
    // JsonFieldReaderBase::Describe of the value at `index`.
    std::string Describe(std::size_t index) const;
    bool IsNumber(std::size_t index) const;

    const JsonTokenList& tokens_;
    std::vector<Frame> frames_;
    std::vector<Member> members_;
    // The place of the last Next: its name in a record or map, its index in a list.
    std::string_view nextName_;
    std::size_t nextIndex_ = 0;
    bool nextIsElement_ = false;
    std::string error_;
};

}  // namespace engine
