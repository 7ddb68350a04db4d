#pragma once
// TextScript: which writing system a character belongs to, as far as font choice and shaping care.
// Common covers digits, spaces and punctuation: they take the script of the text around them
// (TextLayout resolves that), so "سلام!" stays one Arabic run.
#include <string_view>

namespace engine {

enum class TextScript { Common, Latin, Arabic, Hebrew, Cyrillic, Greek };

// Letters and marks of the Arabic blocks (including presentation forms and Arabic-Indic digits) are
// Arabic; ASCII digits and punctuation are Common.
TextScript ScriptOf(char32_t codePoint);
// The ISO 15924 tag HarfBuzz shapes with: "Arab", "Latn", ...; Common shapes as "Latn".
std::string_view ScriptTag(TextScript script);

}  // namespace engine
