#pragma once
// AnimJson: small, non-throwing readers for the JSON documents of this library (clips, controllers, rigs).
// Only the anim loaders use it. A value of the wrong type reads as the fallback; the loaders decide what
// is worth a log line.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/store/Math.h"
#include "platform/store/Result.h"

namespace engine {

class AnimJson {
public:
    using json = nlohmann::json;

    // The whole file parsed; an error names the file's problem (unreadable, not JSON, not an object).
    static Result<json> ParseFile(const std::filesystem::path& file);
    static Result<json> ParseText(std::string_view text);

    static float Number(const json& object, std::string_view key, float fallback);
    static int Integer(const json& object, std::string_view key, int fallback);
    static bool Boolean(const json& object, std::string_view key, bool fallback);
    static std::string String(const json& object, std::string_view key, std::string fallback = {});
    // "#RRGGBB[AA]", a colour name, or [r, g, b(, a)] in 0..1; false (color untouched) otherwise.
    static bool ReadColor(const json& value, Color& color);
    // object[key] when object is an object holding key, else nullptr.
    static const json* Member(const json& object, std::string_view key);
    // Case-insensitive match against names; -1 when none matches or value is not a string.
    static int EnumIndex(const json& value, std::initializer_list<std::string_view> names);
};

}  // namespace engine
