#pragma once
// RichText: splits marked-up text into styled spans.
//
// Tags: <b>…</b>, <i>…</i>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> (any name or form
// ColorUtility::TryParseHtmlString takes, quotes allowed) …</color>, <size=N>…</size> (N pixels, 1..512),
// <link="id">…</link> or <link=id>…</link>. Tag names are case-insensitive.
//
// What a caller must know:
// - A tag counts only with its partner: an opening tag without a matching close, a close without an
//   opener, an unknown tag or a bad value (<size=big>) stays in the text as typed. Tags must nest; a close
//   that does not match the innermost open tag is literal. Nothing here fails.
// - With rich text off every character is literal (one span).
// - Spans come in text order; adjacent characters with the same style share a span. Empty spans are left out.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Math.h"

namespace engine {

struct TextSpan {
    std::string text;  // UTF-8, tags removed
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // absent: the text's own colour
    int size = 0;                // 0: the text's own size
    std::string linkId;          // empty outside links

    bool operator==(const TextSpan&) const = default;
    bool SameStyle(const TextSpan& other) const {
        return bold == other.bold && italic == other.italic && color == other.color && size == other.size &&
               linkId == other.linkId;
    }
};

class RichText {
public:
    static std::vector<TextSpan> Parse(std::string_view text, bool supportRichText = true);
    // The visible text: Parse's spans joined.
    static std::string StripTags(std::string_view text);
};

}  // namespace engine
