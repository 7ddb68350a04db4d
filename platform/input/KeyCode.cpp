/*
 * Translates between KeyCode values and their text names through one table, built on first use and
 * kept until the process ends. Both lookups scan it from the front and stop at the first match, so
 * a name found for a key leads back to that key. An input without a row gives an empty result and
 * nothing else.
 */
#include "platform/input/KeyCode.h"

#include <string>
#include <vector>

namespace engine {

namespace {

struct NamedKey {
    KeyCode key;
    std::string name;
};

// KeyCodeName hands out views into these strings, so the table must stay unchanged once built.
// KeyCode::None has no row and therefore no name.
const std::vector<NamedKey>& NamedKeys() {
    static const std::vector<NamedKey> keys = [] {
        std::vector<NamedKey> out = {
            {KeyCode::Backspace, "Backspace"},
            {KeyCode::Tab, "Tab"},
            {KeyCode::Clear, "Clear"},
            {KeyCode::Return, "Return"},
            {KeyCode::Pause, "Pause"},
            {KeyCode::Escape, "Escape"},
            {KeyCode::Space, "Space"},
            {KeyCode::Quote, "Quote"},
            {KeyCode::Comma, "Comma"},
            {KeyCode::Minus, "Minus"},
            {KeyCode::Period, "Period"},
            {KeyCode::Slash, "Slash"},
            {KeyCode::Semicolon, "Semicolon"},
            {KeyCode::Equals, "Equals"},
            {KeyCode::LeftBracket, "LeftBracket"},
            {KeyCode::Backslash, "Backslash"},
            {KeyCode::RightBracket, "RightBracket"},
            {KeyCode::BackQuote, "BackQuote"},
            {KeyCode::Delete, "Delete"},
            {KeyCode::KeypadPeriod, "KeypadPeriod"},
            {KeyCode::KeypadDivide, "KeypadDivide"},
            {KeyCode::KeypadMultiply, "KeypadMultiply"},
            {KeyCode::KeypadMinus, "KeypadMinus"},
            {KeyCode::KeypadPlus, "KeypadPlus"},
            {KeyCode::KeypadEnter, "KeypadEnter"},
            {KeyCode::KeypadEquals, "KeypadEquals"},
            {KeyCode::UpArrow, "UpArrow"},
            {KeyCode::DownArrow, "DownArrow"},
            {KeyCode::RightArrow, "RightArrow"},
            {KeyCode::LeftArrow, "LeftArrow"},
            {KeyCode::Insert, "Insert"},
            {KeyCode::Home, "Home"},
            {KeyCode::End, "End"},
            {KeyCode::PageUp, "PageUp"},
            {KeyCode::PageDown, "PageDown"},
            {KeyCode::RightShift, "RightShift"},
            {KeyCode::LeftShift, "LeftShift"},
            {KeyCode::RightControl, "RightControl"},
            {KeyCode::LeftControl, "LeftControl"},
            {KeyCode::RightAlt, "RightAlt"},
            {KeyCode::LeftAlt, "LeftAlt"},
            {KeyCode::Back, "Back"},
        };
        // Relies on the digit keys being consecutive in the enum: i = 3 gives 48 + 3 = 51, Alpha3,
        // and 256 + 3 = 259, Keypad3.
        for (int i = 0; i <= 9; ++i) {
            out.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i), "Alpha" + std::to_string(i)});
            out.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + i), "Keypad" + std::to_string(i)});
        }
        // Key values follow lower-case ASCII while the names are capitals: i = 25 pairs 97 + 25 =
        // 122 with "Z".
        for (int i = 0; i < 26; ++i)
            out.push_back(
                {static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i), std::string(1, static_cast<char>('A' + i))});
        // Names count from 1, offsets from 0: i = 11 pairs 282 + 11 = 293 with "F12".
        for (int i = 0; i < 12; ++i)
            out.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i), "F" + std::to_string(i + 1)});
        return out;
    }();
    return keys;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, whatever the locale; other bytes must match exactly.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    // The loop variable has to be a reference: the returned view would dangle if it pointed into a
    // copy.
    for (const auto& named : NamedKeys())
        if (named.key == key) return named.name;
    return {};
}

// The whole name must match, with no trimming, so " escape" and an empty name both give nullopt.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (const auto& named : NamedKeys())
        if (EqualsIgnoringCase(named.name, name)) return named.key;
    return std::nullopt;
}

}  // namespace engine
