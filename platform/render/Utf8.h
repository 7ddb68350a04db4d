#pragma once
// Utf8: conversions between UTF-8 strings (how the engine stores text) and code points (how text layout
// counts characters). Malformed input never fails: each bad byte decodes as U+FFFD, and code points that
// cannot be encoded (surrogates, beyond U+10FFFF) encode as U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view codePoints);
    static void Append(std::string& out, char32_t codePoint);
    // Number of code points Decode would give.
    static std::size_t Length(std::string_view text);
};

}  // namespace engine
