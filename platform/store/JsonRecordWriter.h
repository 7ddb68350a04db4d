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
#include <nlohmann/json.hpp>

#include "platform/store/JsonFieldWriterBase.h"

namespace engine {

class JsonRecordWriter final : public JsonFieldWriterBase {
public:
    // Adds the fields to `out`, which is made an object if it is not one.
    explicit JsonRecordWriter(nlohmann::json& out);
};

}  // namespace engine
