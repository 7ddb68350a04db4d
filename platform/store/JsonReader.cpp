/*
 * Turns JSON text or a whole file into a JsonValue through JsonText::Parse, passing each failure
 * on as an error value.
 */
#include "platform/store/JsonReader.h"

#include <fmt/format.h>

#include "platform/store/AtomicFile.h"
#include "platform/store/JsonText.h"

namespace engine {

Result<JsonValue> JsonReader::Parse(std::string_view text) {
    auto parsed = JsonText::Parse(text);
    if (!parsed) return Error(parsed.error());
    return JsonValue(std::move(parsed).value());
}

Result<JsonValue> JsonReader::ParseFile(const std::filesystem::path& path) {
    auto content = ReadWholeFile(path);
    if (!content) return Error(content.error());
    auto parsed = JsonText::Parse(*content);
    // Parse errors know only a position in the text, so the path is added here.
    if (!parsed) return Error(fmt::format("'{}': {}", path.string(), parsed.error()));
    return JsonValue(std::move(parsed).value());
}

}  // namespace engine
