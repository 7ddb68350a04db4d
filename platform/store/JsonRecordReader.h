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
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/store/JsonFieldReaderBase.h"
#include "platform/store/Result.h"

namespace engine {

class JsonRecordReader final : public JsonFieldReaderBase {
public:
    // `fields` should be a JSON object; anything else is an error reported by Finish().
    explicit JsonRecordReader(const nlohmann::json& fields);

    // Success, or the first error.
    Status Finish() const;

private:
    std::string Locate(const std::string& path, const std::string& message) const override;
    std::string UnknownEnumName(const std::string& text, std::span<const std::string_view> names,
                                const nlohmann::json& value) const override;
};

}  // namespace engine
