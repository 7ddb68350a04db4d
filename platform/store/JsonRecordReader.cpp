#include "platform/store/JsonRecordReader.h"

#include <fmt/format.h>

namespace engine {

using nlohmann::json;

// Lenient: null keeps the value and keys no field asks for are ignored (newer files may carry more).
JsonRecordReader::JsonRecordReader(const json& fields) : JsonFieldReaderBase(fields, Rules{}) {
    if (!fields.is_object()) Fail("expected a JSON object, got " + Describe(fields));
}

Status JsonRecordReader::Finish() const {
    if (Failed()) return Error(error());
    return Ok();
}

std::string JsonRecordReader::Locate(const std::string& path, const std::string& message) const {
    return path.empty() ? message : fmt::format("field '{}': {}", path, message);
}

std::string JsonRecordReader::UnknownEnumName(const std::string& text, std::span<const std::string_view>,
                                              const json&) const {
    return fmt::format("'{}' is not one of the names of this enum", text);
}

}  // namespace engine
