/*
 * Escapes and unescapes URL text, builds and splits query strings, reads schemes, and turns URLs
 * into log text and file paths into URLs. Nothing is kept between calls. The query functions rest
 * on Escape and Unescape, and the scheme tests and ForLog share SchemeEnd, so a change to one of
 * these helpers reaches several callers. Malformed input is passed through or gives an empty
 * result rather than an error.
 */
#include "platform/net/Url.h"

#include <algorithm>

#include <cctype>

namespace engine {

namespace {

bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~'; }

// Returns -1 for a character that is not a hex digit, which Unescape uses to leave a broken escape
// as it is.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Where the scheme's "name:" ends, or npos when the URL has no valid scheme.
std::size_t SchemeEnd(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::string_view::npos;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return std::string_view::npos;
    for (std::size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::string_view::npos;
    }
    return colon;
}

}  // namespace

// Works byte by byte, so a UTF-8 character becomes one code per byte: "é" turns into "%C3%A9". A
// space becomes "%20", not '+', and '/' is escaped too, so a whole path must be split before it
// comes here.
std::string Url::Escape(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string Url::Unescape(std::string_view text, bool plusAsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Needs two more characters after the '%'; a cut-off or non-hex escape falls through and
        // is copied literally. Decoded output is not scanned again, so "%2541" gives "%41", and
        // "%2B" stays a plus even when plusAsSpace is set.
        if (c == '%' && i + 2 < text.size()) {
            int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += (plusAsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

std::string Url::BuildQuery(const Fields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Works as the test for a first pair because each pair writes at least its '=', even with
        // an empty key and value.
        if (!out.empty()) out += '&';
        out += Escape(key);
        out += '=';
        out += Escape(value);
    }
    return out;
}

Url::Fields Url::ParseQuery(std::string_view query) {
    Fields fields;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        // Doubled or trailing '&' characters leave empty pieces, which are dropped: "?a=1&&b"
        // gives a with "1" and b with an empty value.
        if (pair.empty()) continue;
        // Splitting comes before decoding, so an escaped '&' or '=' stays part of its text. Only
        // the first '=' separates, so "a=b=c" gives the value "b=c".
        std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos)
            fields.emplace_back(Unescape(pair, true), std::string());
        else
            fields.emplace_back(Unescape(pair.substr(0, eq), true), Unescape(pair.substr(eq + 1), true));
    }
    return fields;
}

std::string Url::WithQuery(std::string_view url, const Fields& fields) {
    if (fields.empty()) return std::string(url);
    std::size_t hash = url.find('#');
    std::string_view base = url.substr(0, hash);
    std::string_view fragment = hash == std::string_view::npos ? std::string_view() : url.substr(hash);
    std::string out(base);
    if (base.find('?') == std::string_view::npos)
        out += '?';
    else if (out.back() != '?' && out.back() != '&')
        out += '&';
    out += BuildQuery(fields);
    out += fragment;
    return out;
}

std::string Url::Scheme(std::string_view url) {
    std::size_t end = SchemeEnd(url);
    if (end == std::string_view::npos) return {};
    std::string scheme(url.substr(0, end));
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

bool Url::HasScheme(std::string_view url, std::string_view scheme) {
    std::string have = Scheme(url);
    if (have.size() != scheme.size()) return false;
    // Scheme has already lowered its side, so only the argument is lowered here.
    for (std::size_t i = 0; i < have.size(); ++i)
        if (have[i] != std::tolower(static_cast<unsigned char>(scheme[i]))) return false;
    return true;
}

bool Url::IsHttp(std::string_view url) { return HasScheme(url, "http") || HasScheme(url, "https"); }

bool Url::IsFile(std::string_view url) { return HasScheme(url, "file"); }

std::string Url::ForLog(std::string_view url) {
    std::string_view cut = url.substr(0, url.find_first_of("?#"));
    std::string out(cut);
    std::size_t end = SchemeEnd(cut);
    // The "://" test keeps forms without an authority, such as "mailto:a@b", from losing the text
    // before their '@'.
    if (end != std::string_view::npos && cut.substr(end).starts_with("://")) {
        std::size_t authorityStart = end + 3;
        std::size_t authorityEnd = cut.find('/', authorityStart);
        std::string_view authority = cut.substr(authorityStart, authorityEnd - authorityStart);
        std::size_t at = authority.rfind('@');
        if (at != std::string_view::npos)
            out = std::string(cut.substr(0, authorityStart)) + std::string(cut.substr(authorityStart + at + 1));
    }
    // Log-collection endpoints carry their customer token in the path ("/inputs/<token>/..."): masked.
    constexpr std::string_view kInputs = "/inputs/";
    if (std::size_t inputs = out.find(kInputs); inputs != std::string::npos) {
        const std::size_t tokenStart = inputs + kInputs.size();
        // Without a following slash find returns npos, and the minimum turns that into the end of
        // the text.
        const std::size_t tokenEnd = std::min(out.find('/', tokenStart), out.size());
        if (tokenEnd > tokenStart) out.replace(tokenStart, tokenEnd - tokenStart, "***");
    }
    return out;
}

std::string Url::FromFilePath(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // If the path cannot be made absolute, it is used as given instead of throwing.
    if (ec) absolute = path;
    std::string out = "file://";
    std::string text = absolute.generic_string();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t slash = text.find('/', start);
        std::string_view segment = std::string_view(text).substr(start, slash - start);
        out += Escape(segment);
        if (slash == std::string::npos) break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

}  // namespace engine
