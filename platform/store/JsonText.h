#pragma once
// JsonText: JSON text to nlohmann::json and back, with errors as values.
//
// - Parse never throws. Malformed text gives "JSON parse error at line 3, column 7 (byte 25): <reason>";
//   lines count from 1, the column counts bytes from 1 on that line, the byte position is nlohmann's
//   (the number of bytes read when the error was found, the offending one included). A UTF-8 byte-order
//   mark at the start is skipped. Strings that are not valid UTF-8 are a parse error.
// - Write never throws either: text that is not valid UTF-8 is written with U+FFFD in place of each
//   bad sequence. Compact output has no spaces; pretty output indents by two spaces.
// - Arrays and objects nested deeper than kMaxDepth are refused while reading, before anything deeper is
//   built: "JSON parse error: nested deeper than 512 levels". Copying, writing and the record readers
//   walk a value recursively, so a value from outside must never be deeper than the stack allows; real
//   documents stay far below the cap. The reading itself never recurses, and costs what nlohmann's own
//   parse costs.
// - Everything the app reads from outside (files, downloads, backend answers, request bodies) is parsed
//   here, never with nlohmann::json::parse directly; the store's readers (JsonReader, JsonRecord) too, so
//   every file the app reads fails the same clear way.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/store/Result.h"

namespace engine {

enum class JsonStyle { Compact, Pretty };

class JsonText {
public:
    static constexpr int kMaxDepth = 512;

    static Result<nlohmann::json> Parse(std::string_view text);
    // The same with members kept in their order in the text.
    static Result<nlohmann::ordered_json> ParseOrdered(std::string_view text);
    // Whether Parse would succeed, without building the value.
    static bool Accepts(std::string_view text);
    static std::string Write(const nlohmann::json& json, JsonStyle style = JsonStyle::Compact);

    static bool IsValidUtf8(std::string_view text);
    // An integral JSON number (3, or 3.0 within ±9e15) as int64; false for anything else or out of range.
    static bool AsInteger(const nlohmann::json& value, std::int64_t& out);
    // The text with every invalid UTF-8 sequence replaced by U+FFFD (each maximal bad prefix counts once).
    static std::string ValidUtf8(std::string_view text);
};

}  // namespace engine
