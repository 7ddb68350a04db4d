#include "platform/render/TextScript.h"

namespace engine {

TextScript ScriptOf(char32_t c) {
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x0870 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
        // U+060C Arabic comma, U+061F question mark, U+0640 tatweel and the Arabic-Indic digits are all
        // meant to be drawn by the Arabic font, so they count as Arabic rather than Common.
        return TextScript::Arabic;
    }
    if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F)) return TextScript::Hebrew;
    if ((c >= 0x0400 && c <= 0x052F) || (c >= 0x1C80 && c <= 0x1C8F) || (c >= 0x2DE0 && c <= 0x2DFF) ||
        (c >= 0xA640 && c <= 0xA69F))
        return TextScript::Cyrillic;
    if ((c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF)) return TextScript::Greek;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return TextScript::Latin;
    if (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) return TextScript::Latin;
    if ((c >= 0x1E00 && c <= 0x1EFF) || (c >= 0x2C60 && c <= 0x2C7F) || (c >= 0xA720 && c <= 0xA7FF))
        return TextScript::Latin;
    return TextScript::Common;
}

std::string_view ScriptTag(TextScript script) {
    switch (script) {
        case TextScript::Arabic: return "Arab";
        case TextScript::Hebrew: return "Hebr";
        case TextScript::Cyrillic: return "Cyrl";
        case TextScript::Greek: return "Grek";
        case TextScript::Latin:
        case TextScript::Common: break;
    }
    return "Latn";
}

}  // namespace engine
