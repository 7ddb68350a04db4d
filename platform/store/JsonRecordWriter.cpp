#include "platform/store/JsonRecordWriter.h"

namespace engine {

// Whatever a record holds must be writable as text: bad UTF-8 is replaced and NaN becomes null.
// References keep the default (null): plain records hold data, and a reference has no meaning outside
// its scene.
JsonRecordWriter::JsonRecordWriter(nlohmann::json& out)
    : JsonFieldWriterBase(out, Rules{.validUtf8 = true, .nonFiniteAsNull = true}) {}

}  // namespace engine
