/*
 * Keeps a few app settings in the preferences store and checks e-mail addresses. Each setting is
 * stored as an integer and mapped to its enum on reading, with a default for a missing key. The
 * first-run check works by leaving a marker key behind. Addresses can be checked in two
 * independent ways: one regular expression, or a hand-written parser that splits off an optional
 * display name and then tests the local part and the domain separately.
 */
#include "framework/ZorlaAppManager.h"

#include <regex>
#include <string>

#include "platform/engine/Preferences.h"

namespace {

// These numbers are what the store holds, so changing one alters the meaning of settings already
// saved. Note that HD is 0 while "on" is 1.
constexpr int kStoredOn = 1;
constexpr int kStoredOff = 0;
constexpr int kStoredHd = 0;
constexpr int kStoredSd = 1;

// ---- IsValid: a small recursive-descent reading of an address ----

bool IsAsciiAlphaNumeric(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// RFC 5322 atext, with UTF-8 bytes taken as letters.
bool IsAtomText(unsigned char c) {
    // Each byte of a multi-byte UTF-8 character passes by itself. The test needs an unsigned char:
    // as a signed char such a byte would be negative.
    if (IsAsciiAlphaNumeric(c) || c >= 0x80) return true;
    switch (c) {
        case '!':
        case '#':
        case '$':
        case '%':
        case '&':
        case '\'':
        case '*':
        case '+':
        case '-':
        case '/':
        case '=':
        case '?':
        case '^':
        case '_':
        case '`':
        case '{':
        case '|':
        case '}':
        case '~': return true;
        default: return false;
    }
}

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && IsBlank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Runs of atext joined by single dots, nothing else.
bool IsDotAtom(std::string_view text) {
    if (text.empty()) return false;
    // True at the start and after each dot, which rejects ".a" and "a..b" in the loop and "a." at
    // the final return.
    bool atStartOfAtom = true;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '.') {
            if (atStartOfAtom) return false;
            atStartOfAtom = true;
        } else if (IsAtomText(c)) {
            atStartOfAtom = false;
        } else {
            return false;
        }
    }
    return !atStartOfAtom;
}

// The length of the quoted string that opens `text` (quotes included), or 0 when it does not open with
// a well-formed one.
std::size_t QuotedStringLength(std::string_view text) {
    if (text.empty() || text.front() != '"') return 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n' || c == 0) return 0;
        if (c == '\\') {
            // Steps over the escaped character so that an escaped quote does not end the string:
            // "a\"b" with its outer quotes has length 6. A backslash at the very end fails.
            if (++i >= text.size()) return 0;
            const auto escaped = static_cast<unsigned char>(text[i]);
            if (escaped == '\r' || escaped == '\n' || escaped == 0) return 0;
        } else if (c == '"') {
            return i + 1;
        }
    }
    return 0;
}

bool IsQuotedString(std::string_view text) { return !text.empty() && QuotedStringLength(text) == text.size(); }

bool IsDomainLiteral(std::string_view text) {
    // Requires at least one character between the brackets, so "[]" fails.
    if (text.size() < 3 || text.front() != '[' || text.back() != ']') return false;
    for (char ch : text.substr(1, text.size() - 2)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 33 || c > 126 || c == '[' || c == ']' || c == '\\') return false;
    }
    return true;
}

bool IsAddrSpec(std::string_view text) {
    std::size_t at = std::string_view::npos;
    std::string_view local;
    if (!text.empty() && text.front() == '"') {
        const std::size_t quoted = QuotedStringLength(text);
        // The "@" must follow the closing quote directly; one inside the quotes belongs to the
        // local part.
        if (quoted == 0 || quoted >= text.size() || text[quoted] != '@') return false;
        at = quoted;
        local = text.substr(0, quoted);
        if (!IsQuotedString(local)) return false;
    } else {
        // Splits at the first "@". A second one falls into the domain, where the dot-atom test
        // refuses it.
        at = text.find('@');
        if (at == std::string_view::npos) return false;
        local = text.substr(0, at);
        if (!IsDotAtom(local)) return false;
    }
    const std::string_view domain = text.substr(at + 1);
    return IsDotAtom(domain) || IsDomainLiteral(domain);
}

bool IsDisplayName(std::string_view name) {
    if (name.empty()) return true;
    // A name that opens with a quote must be one quoted string to its end, so text after the
    // closing quote fails.
    if (name.front() == '"') return IsQuotedString(name);
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (!IsAtomText(c) && c != '.' && c != ' ' && c != '\t') return false;
    }
    return true;
}

}  // namespace

bool ZorlaAppManager::CheckFirstTimeAppRun() {
    const bool firstRun = !engine::Preferences::HasKey(kFirstTimeLoginKey);
    if (firstRun) {
        // The key's presence is the marker, not its value. Once it is set, a further call answers
        // false and overwrites checkFirstTimeAppRun with that.
        engine::Preferences::SetInt(kFirstTimeLoginKey, 1);
        // A failed save is logged by the store and retried at its next save; the answer stands.
        (void)engine::Preferences::Save();
    }
    checkFirstTimeAppRun = firstRun;
    return firstRun;
}

::VideoQuality ZorlaAppManager::VideoQuality() {
    // A missing key reads as HD, and a stored value other than 0 reads as SD.
    return engine::Preferences::GetInt(kVideoQualityKey, kStoredHd) == kStoredHd ? ::VideoQuality::HD
                                                                                 : ::VideoQuality::SD;
}

void ZorlaAppManager::SetVideoQuality(::VideoQuality value) {
    switch (value) {
        case ::VideoQuality::HD: engine::Preferences::SetInt(kVideoQualityKey, kStoredHd); break;
        case ::VideoQuality::SD: engine::Preferences::SetInt(kVideoQualityKey, kStoredSd); break;
    }
}

::MusicStatus ZorlaAppManager::MusicStatus() {
    // Only a stored 1 means on; a missing key or another number reads as off.
    return engine::Preferences::GetInt(kMusicStatusKey, kStoredOff) == kStoredOn ? ::MusicStatus::ON
                                                                                 : ::MusicStatus::Off;
}

void ZorlaAppManager::SetMusicStatus(::MusicStatus value) {
    switch (value) {
        case ::MusicStatus::ON: engine::Preferences::SetInt(kMusicStatusKey, kStoredOn); break;
        case ::MusicStatus::Off: engine::Preferences::SetInt(kMusicStatusKey, kStoredOff); break;
    }
}

::NotificationStatus ZorlaAppManager::NotificationStatus() {
    return engine::Preferences::GetInt(kNotificationStatusKey, kStoredOff) == kStoredOn ? ::NotificationStatus::ON
                                                                                        : ::NotificationStatus::Off;
}

void ZorlaAppManager::SetNotificationStatus(::NotificationStatus value) {
    switch (value) {
        case ::NotificationStatus::ON: engine::Preferences::SetInt(kNotificationStatusKey, kStoredOn); break;
        case ::NotificationStatus::Off: engine::Preferences::SetInt(kNotificationStatusKey, kStoredOff); break;
    }
}

bool ZorlaAppManager::IsValidEmail(std::string_view text) {
    if (text.size() > kMaxEmailCheckLength) return false;
    // \w is spelled out: std::regex's \w follows the locale, the screens' check means ASCII word characters.
    static const std::regex pattern(
        R"(^([A-Za-z0-9_\-.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([A-Za-z0-9_\-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$)",
        std::regex::ECMAScript);
    return std::regex_search(text.begin(), text.end(), pattern);
}

bool ZorlaAppManager::IsValid(std::string_view text) {
    // Measured before trimming, so surrounding blanks count towards the limit.
    if (text.size() > kMaxEmailCheckLength) return false;
    text = Trim(text);
    if (text.empty()) return false;
    // A bare address cannot end in ">", so that character alone decides which form is read.
    if (text.back() != '>') return IsAddrSpec(text);

    // name-addr: the address sits between the last "<" and the closing ">".
    const std::size_t open = text.rfind('<');
    if (open == std::string_view::npos) return false;
    // The closing ">" lies after open, so the length cannot go below zero. In "Al <a@b>" the size
    // is 8 and open is 3, which gives 3 characters: "a@b".
    const std::string_view address = text.substr(open + 1, text.size() - open - 2);
    // The name is trimmed first because a blank usually separates it from "<"; an empty name is
    // accepted, so "<a@b>" passes.
    return IsAddrSpec(address) && IsDisplayName(Trim(text.substr(0, open)));
}
