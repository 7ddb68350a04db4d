#pragma once
// JsonReader: JSON text or a JSON file to a JsonValue, for lenient reading (keys in any case, typed
// getters with fallbacks; see JsonValue.h).
//
// - Errors are values, never exceptions: malformed text gives "JSON parse error at line 3, column 7
//   (byte 25): ..." (see JsonText.h); a file's errors are prefixed with its path. The caller logs one
//   line and treats the file as missing.
#include <filesystem>
#include <string_view>

#include "platform/store/JsonValue.h"
#include "platform/store/Result.h"

namespace engine {

class JsonReader {
public:
    static Result<JsonValue> Parse(std::string_view text);
    static Result<JsonValue> ParseFile(const std::filesystem::path& path);
};

}  // namespace engine
