/*
 * Turns marked-up text into styled spans in three passes. Tokenize cuts the input into text runs
 * and recognised tags, a stack pass in Parse marks the opening and closing tags that pair up, and
 * a last pass emits each piece in the style of the matched tags around it, with unmatched tags put
 * out as typed. Tokens hold views into the caller's text, so that text must stay alive during the
 * call; the returned spans own their strings.
 */
#include "platform/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

enum class TagName { None, Bold, Italic, Color, Size, Link };

// color, size and linkId mean something only in an Open token of the matching name. Only Parse
// sets matched, so a tag counts as literal until its partner is found.
struct Token {
    enum class Kind { Text, Open, Close } kind = Kind::Text;
    std::string_view raw;  // as typed, shown when the tag ends up unmatched
    TagName name = TagName::None;
    Color color;
    int size = 0;
    std::string linkId;
    bool matched = false;
};

// Longer "tags" are not tags: keeps a stray '<' in prose from swallowing a paragraph.
constexpr std::size_t kMaxTagLength = 256;

// Sizes are compared first because this form of std::equal reads as many characters from b as a
// has. The casts matter because tolower is undefined for negative char values, which UTF-8 bytes
// can be.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

TagName NameOf(std::string_view name) {
    if (EqualsIgnoreCase(name, "b")) return TagName::Bold;
    if (EqualsIgnoreCase(name, "i")) return TagName::Italic;
    if (EqualsIgnoreCase(name, "color")) return TagName::Color;
    if (EqualsIgnoreCase(name, "size")) return TagName::Size;
    if (EqualsIgnoreCase(name, "link")) return TagName::Link;
    return TagName::None;
}

// Removes one pair of quotes, and only if both ends use the same character. A lone quote or a
// mixed pair is kept as part of the value.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Writes size only on success. Letting through just digits and one dot rejects signs, exponents
// and spaces that strtod would accept. 12.5 rounds to 13, while 0.4 and a bare dot both come out
// as 0 and fail the range check.
bool ParseSize(std::string_view value, int& size) {
    if (value.empty() || value.size() > 12) return false;
    bool seenDot = false;
    for (char c : value) {
        if (c == '.' && !seenDot) {
            seenDot = true;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    // The copy supplies the terminating null that strtod needs and a string_view doesn't promise.
    const double parsed = std::strtod(std::string(value).c_str(), nullptr);
    const int rounded = static_cast<int>(std::lround(parsed));
    if (rounded < 1 || rounded > 512) return false;
    size = rounded;
    return true;
}

// The tag in `body` (the text between '<' and '>'), or a Text token when it is not one we know.
Token ParseTag(std::string_view body, std::string_view raw) {
    Token token;
    token.raw = raw;
    if (!body.empty() && body.front() == '/') {
        // Everything after the slash must be the name, so "/color=red" is not a closing tag.
        const TagName name = NameOf(body.substr(1));
        if (name != TagName::None) {
            token.kind = Token::Kind::Close;
            token.name = name;
        }
        return token;
    }
    const std::size_t equals = body.find('=');
    // Without an equals sign the position is npos, and substr then takes the whole body as the
    // name.
    const TagName name = NameOf(body.substr(0, equals));
    if (name == TagName::None) return token;
    if (equals == std::string_view::npos) {
        if (name != TagName::Bold && name != TagName::Italic) return token;
        token.kind = Token::Kind::Open;
        token.name = name;
        return token;
    }
    // Only the first equals sign splits, so link=a=b gives the id "a=b".
    const std::string_view value = Unquote(body.substr(equals + 1));
    switch (name) {
        case TagName::Color:
            if (!ColorUtility::TryParseHtmlString(value, token.color)) return token;
            break;
        case TagName::Size:
            if (!ParseSize(value, token.size)) return token;
            break;
        case TagName::Link:
            if (value.empty()) return token;
            token.linkId = std::string(value);
            break;
        default: return token;  // <b=1> is not a tag
    }
    // kind is set last, so each earlier return hands back a Text token and Tokenize leaves the
    // characters in the surrounding text.
    token.kind = Token::Kind::Open;
    token.name = name;
    return token;
}

// textStart marks the beginning of text not yet emitted. It moves only past a recognised tag, so
// an unknown one stays inside the run around it. In "hi" followed by a bold opener, the tag starts
// at 2 and closes at 4: "hi" is flushed, then the tag is pushed and textStart becomes 5.
std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    const auto flushText = [&](std::size_t end) {
        if (end <= textStart) return;
        Token token;
        token.raw = text.substr(textStart, end - textStart);
        tokens.push_back(std::move(token));
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        const std::size_t nextOpen = text.find('<', i + 1);
        // Another '<' before the next '>' makes this one literal; stepping on by a single
        // character gives the later one its own try. The distance counts the '<', so a body may
        // hold up to 255 characters.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close) ||
            close - i > kMaxTagLength) {
            ++i;
            continue;
        }
        Token token = ParseTag(text.substr(i + 1, close - i - 1), text.substr(i, close - i + 1));
        if (token.kind != Token::Kind::Text) {
            flushText(i);
            tokens.push_back(std::move(token));
            textStart = close + 1;
        }
        i = close + 1;
    }
    flushText(text.size());
    return tokens;
}

}  // namespace

std::vector<TextSpan> RichText::Parse(std::string_view text, bool supportRichText) {
    std::vector<TextSpan> spans;
    if (text.empty()) return spans;
    if (!supportRichText) {
        TextSpan literal;
        literal.text = std::string(text);
        spans.push_back(std::move(literal));
        return spans;
    }

    std::vector<Token> tokens = Tokenize(text);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& token = tokens[i];
        // Only the innermost open tag can be closed. With b, i, /b, /i the stack is b, i when /b
        // arrives, so /b stays literal; /i then pairs with i, and b never finds a partner. An
        // unclosed inner tag thus also keeps the outer one from matching.
        if (token.kind == Token::Kind::Open) {
            open.push_back(i);
        } else if (token.kind == Token::Kind::Close && !open.empty() && tokens[open.back()].name == token.name) {
            tokens[open.back()].matched = true;
            token.matched = true;
            open.pop_back();
        }
    }

    std::vector<const Token*> active;  // matched open tags around the current position, outermost first
    // Goes from outermost to innermost, so an inner color, size or link replaces the outer one
    // while bold and italic add up.
    const auto currentStyle = [&] {
        TextSpan style;
        for (const Token* tag : active) {
            switch (tag->name) {
                case TagName::Bold: style.bold = true; break;
                case TagName::Italic: style.italic = true; break;
                case TagName::Color: style.color = tag->color; break;
                case TagName::Size: style.size = tag->size; break;
                case TagName::Link: style.linkId = tag->linkId; break;
                case TagName::None: break;
            }
        }
        return style;
    };
    const auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        TextSpan style = currentStyle();
        // Joins pieces that tokenizing split apart, such as a literal closing tag and the text
        // beside it, or two bold runs with nothing between them.
        if (!spans.empty() && spans.back().SameStyle(style)) {
            spans.back().text += piece;
        } else {
            style.text = std::string(piece);
            spans.push_back(std::move(style));
        }
    };
    for (const Token& token : tokens) {
        if (token.kind == Token::Kind::Text || !token.matched) {
            append(token.raw);
        } else if (token.kind == Token::Kind::Open) {
            active.push_back(&token);
        } else {
            active.pop_back();  // matching guarantees the innermost open tag is this one's partner
        }
    }
    return spans;
}

// Tags without a partner are part of the visible text, so they remain in the result.
std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (const TextSpan& span : Parse(text)) out += span.text;
    return out;
}

}  // namespace engine
