/*
 * Turns text settings into positioned lines of shaped runs, and answers caret and hit queries on
 * the result. Prepare does once what does not depend on the font size: it parses the rich text,
 * gives each character a script and splits paragraphs. A Pass then breaks, builds and places the
 * lines at one size, and best fit runs several passes over the same Prepared. Positions are either
 * global, into visibleText, or paragraph-local; para.begin converts between them. Coordinates are
 * rect-local with y up.
 */
#include "platform/render/TextLayout.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/render/BidiParagraph.h"
#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RichText.h"
#include "platform/render/TextScript.h"
#include "platform/render/Utf8.h"

namespace engine {

namespace {

// Widths are sums of separately shaped words; half a pixel absorbs their rounding.
constexpr float kTolerance = 0.5f;

// The no-break space 0xA0 is not listed, so it holds its neighbours together in one word. The zero
// width space 0x200B is, so it allows a break where no gap shows.
bool IsBreakSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x200B || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x205F ||
           c == 0x3000;
}

// Ideographic scripts break between any two characters.
bool IsIdeographic(char32_t c) {
    // The ranges take in kana, Hangul syllables and full-width forms besides Han, so such text
    // wraps without needing spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Marks and joiners stay with the character before them when a word is broken between letters.
bool StartsCluster(char32_t c) {
    // The two joiners have another bidi class than NSM, so the class test below would miss them.
    if (c == 0x200D || c == 0x200C || (c >= 0xFE00 && c <= 0xFE0F)) return false;
    return fribidi_get_bidi_type(static_cast<FriBidiChar>(c)) != FRIBIDI_TYPE_NSM;
}

// What the shaper is given for a character: tabs draw as spaces, other control characters not at all.
void AppendShaped(std::string& out, char32_t c) {
    // The shaped text can hold fewer characters than the visible range it came from, or none, so
    // never use an offset in it as a visible-text position.
    if (c == '\t') c = ' ';
    if (c < 0x20 || c == 0x7F) return;
    Utf8::Append(out, c);
}

// cuts is filled in ascending order, which the binary search in Measure relies on.
struct Paragraph {
    std::size_t begin = 0;  // visible-text positions [begin, end), newline excluded
    std::size_t end = 0;
    std::unique_ptr<BidiParagraph> bidi;
    std::vector<std::size_t> cuts;  // paragraph-local positions where span or script changes
};

// What does not depend on the font size: spans, characters, scripts, bidi levels.
struct Prepared {
    std::vector<TextSpan> spans;
    std::u32string chars;
    // Parallel to chars, as scripts is: one entry per character, the index of its span.
    std::vector<std::uint32_t> spanOf;
    std::vector<TextScript> scripts;
    std::vector<Paragraph> paragraphs;
    bool hasColorTags = false;
};

// Works through the text in three steps, each building on the one before: spans to characters,
// characters to scripts, then paragraphs with their cuts and bidi levels. Everything is kept by
// value, so one result serves any number of passes.
Prepared Prepare(const TextSettings& settings) {
    Prepared p;
    p.spans = RichText::Parse(settings.text, settings.supportRichText);
    for (std::size_t s = 0; s < p.spans.size(); ++s) {
        const std::u32string decoded = Utf8::Decode(p.spans[s].text);
        p.chars += decoded;
        p.spanOf.insert(p.spanOf.end(), decoded.size(), static_cast<std::uint32_t>(s));
        // A colour tag around no text paints nothing, so it does not count and the image can stay
        // white.
        if (p.spans[s].color && !decoded.empty()) p.hasColorTags = true;
        p.spans[s].text.clear();  // only the style is needed from here on
    }
    if (p.spans.empty()) p.spans.emplace_back();

    const std::size_t n = p.chars.size();
    p.scripts.resize(n);
    for (std::size_t i = 0; i < n; ++i) p.scripts[i] = ScriptOf(p.chars[i]);

    std::size_t start = 0;
    // i runs to n itself so that the last paragraph, which no newline ends, is closed too. "ab"
    // and a newline give [0, 2) and [3, 3): the trailing newline makes an empty last line. Empty
    // text gives the one paragraph [0, 0).
    for (std::size_t i = 0; i <= n; ++i) {
        if (i < n && p.chars[i] != '\n') continue;
        Paragraph para;
        para.begin = start;
        para.end = i;
        // Digits, spaces and punctuation take the script before them (or, at the start, after them).
        TextScript previous = TextScript::Common;
        for (std::size_t k = para.begin; k < para.end; ++k) {
            if (p.scripts[k] == TextScript::Common)
                p.scripts[k] = previous;
            else
                previous = p.scripts[k];
        }
        // After the forward pass only a leading stretch can still be Common, so this pass changes
        // nothing else. A paragraph of digits alone ends up Latin.
        TextScript following = TextScript::Latin;
        for (std::size_t k = para.end; k > para.begin; --k) {
            if (p.scripts[k - 1] == TextScript::Common)
                p.scripts[k - 1] = following;
            else
                following = p.scripts[k - 1];
        }
        // Between two cuts there is one span and one script, so the piece can be shaped with one
        // font and style. Plain "ab" followed by a bold "c" gives the single cut 2.
        for (std::size_t k = para.begin + 1; k < para.end; ++k)
            if (p.spanOf[k] != p.spanOf[k - 1] || p.scripts[k] != p.scripts[k - 1]) para.cuts.push_back(k - para.begin);
        para.bidi =
            std::make_unique<BidiParagraph>(std::u32string_view(p.chars).substr(para.begin, para.end - para.begin));
        p.paragraphs.push_back(std::move(para));
        start = i + 1;
    }
    return p;
}

// span points into the Prepared, which must outlive the style. A default RunStyle, with no font,
// stands for text without characters.
struct RunStyle {
    Font* font = nullptr;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    TextScript script = TextScript::Latin;
    const TextSpan* span = nullptr;
};

struct LineRange {
    std::size_t begin = 0;  // paragraph-local
    std::size_t end = 0;
    bool forced = false;  // ends inside a word that did not fit the width
};

// One layout pass at one font size.
class Pass {
public:
    // Both references are kept, so the settings and the Prepared must outlive the Pass. What Run
    // returns holds its own copies and may outlive them.
    Pass(const Prepared& prepared, const TextSettings& settings, Font* baseFont, int fontSize)
        : p_(prepared), settings_(settings), baseFont_(baseFont), fontSize_(Font::ClampPixelSize(fontSize)) {}

    // A size from a tag wins over the pass's size, so best fit does not change such spans. Tags
    // can add bold or italic to the settings' style but not take it away.
    RunStyle StyleAt(std::size_t globalIndex) const {
        RunStyle style;
        style.span = &p_.spans[p_.spanOf[globalIndex]];
        style.script = p_.scripts[globalIndex];
        style.font = FontLibrary::ForScript(baseFont_, style.script);
        style.size = Font::ClampPixelSize(style.span->size > 0 ? style.span->size : fontSize_);
        style.style = MakeFontStyle(IsBold(settings_.fontStyle) || style.span->bold,
                                    IsItalic(settings_.fontStyle) || style.span->italic);
        return style;
    }

    std::string ShapedText(std::size_t globalBegin, std::size_t globalEnd) const {
        std::string text;
        for (std::size_t i = globalBegin; i < globalEnd; ++i) AppendShaped(text, p_.chars[i]);
        return text;
    }

    // Width of paragraph-local [a, b), shaped piece by piece at style and level changes.
    float Measure(const Paragraph& para, std::size_t a, std::size_t b) const {
        // An empty range gives 0, as for a word with no space after it. Pieces end at the same
        // span, script and level changes that BuildLine's runs do, and a piece without a font adds
        // nothing, just as BuildLine leaves it out.
        float width = 0;
        const auto& levels = para.bidi->levels();
        std::size_t start = a;
        for (std::size_t i = a + 1; i <= b; ++i) {
            // i == b must be tested first: b may be the paragraph's length, where levels has no
            // entry to read.
            const bool boundary =
                i == b || levels[i] != levels[start] || std::binary_search(para.cuts.begin(), para.cuts.end(), i);
            if (!boundary) continue;
            const RunStyle style = StyleAt(para.begin + start);
            if (style.font) {
                const TextDirection direction =
                    levels[start] % 2 ? TextDirection::RightToLeft : TextDirection::LeftToRight;
                width += static_cast<float>(style.font->MeasureWidth(ShapedText(para.begin + start, para.begin + i),
                                                                     style.size, style.style, direction,
                                                                     ScriptTag(style.script)));
            }
            start = i;
        }
        return width;
    }

    // Adds words to a line while they fit; the first that does not starts the next line. With a
    // width of 100, words 40, 50 and 30 wide and spaces of 5, the first line takes 40 + 5 + 50 =
    // 95, and the third word, reaching 130, wraps. The spaces at such a wrap fall between two
    // ranges and belong to no line, while a break between letters leaves no gap.
    std::vector<LineRange> BreakLines(const Paragraph& para, bool wrap, float maxWidth) const {
        const std::size_t n = para.end - para.begin;
        const auto at = [&](std::size_t local) { return p_.chars[para.begin + local]; };
        // An empty paragraph still returns one range, so that a blank line gets its height.
        if (!wrap || n == 0) return {LineRange{0, n, false}};

        // Each word carries the spaces after it: "ab  cd" has starts 0 and 4. The closing n is a
        // sentinel, so word w is always [wordStarts[w], wordStarts[w + 1]).
        std::vector<std::size_t> wordStarts{0};
        for (std::size_t i = 1; i < n; ++i) {
            const char32_t before = at(i - 1);
            const char32_t here = at(i);
            if ((IsBreakSpace(before) && !IsBreakSpace(here)) ||
                (!IsBreakSpace(here) && (IsIdeographic(here) || IsIdeographic(before)) && StartsCluster(here)))
                wordStarts.push_back(i);
        }
        wordStarts.push_back(n);

        std::vector<LineRange> lines;
        std::size_t lineStart = 0;
        std::size_t contentEnd = 0;
        float width = 0;
        float pendingSpace = 0;
        bool open = false;

        // Starts a line with the word [a, b) (content up to ce), breaking it between letters while it is
        // wider than the rect.
        const auto startLineWith = [&](std::size_t a, std::size_t ce, std::size_t b) {
            std::size_t start = a;
            float contentWidth = Measure(para, start, ce);
            while (contentWidth > maxWidth + kTolerance) {
                std::vector<std::size_t> boundaries;
                for (std::size_t q = start + 1; q < ce; ++q)
                    if (StartsCluster(at(q))) boundaries.push_back(q);
                if (boundaries.empty()) break;  // one cluster: it gets a line of its own however wide
                // When not even the first cluster fits, it is taken anyway. start therefore moves
                // forward on each round and the loop ends.
                std::size_t fit = boundaries.front();
                std::size_t lo = 0;
                std::size_t hi = boundaries.size();
                // Finds the last boundary whose prefix fits, taking width to grow with length.
                // With boundaries 1 to 4, prefixes 10, 20, 30 and 40 wide and a limit of 25, it
                // tries 3, which is too wide, then 2, which fits and is kept.
                while (lo < hi) {
                    const std::size_t mid = (lo + hi) / 2;
                    if (Measure(para, start, boundaries[mid]) <= maxWidth + kTolerance) {
                        fit = boundaries[mid];
                        lo = mid + 1;
                    } else {
                        hi = mid;
                    }
                }
                lines.push_back(LineRange{start, fit, true});
                start = fit;
                contentWidth = Measure(para, start, ce);
            }
            // The rest of a broken word leaves its line open, so the words after it can still join
            // that line.
            lineStart = start;
            contentEnd = ce;
            width = contentWidth;
            // Counted only once another word joins the line, so spaces at a wrap never push a word
            // out.
            pendingSpace = Measure(para, ce, b);
            open = true;
        };

        for (std::size_t w = 0; w + 1 < wordStarts.size(); ++w) {
            const std::size_t a = wordStarts[w];
            const std::size_t b = wordStarts[w + 1];
            std::size_t ce = b;
            while (ce > a && IsBreakSpace(at(ce - 1))) --ce;
            if (ce == a) ce = b;  // leading spaces of a paragraph are content (indentation)
            // Holds only for the paragraph's first word, since startLineWith leaves a line open
            // each time.
            if (!open) {
                startLineWith(a, ce, b);
                continue;
            }
            const float contentWidth = Measure(para, a, ce);
            if (width + pendingSpace + contentWidth <= maxWidth + kTolerance) {
                width += pendingSpace + contentWidth;
                pendingSpace = Measure(para, ce, b);
                contentEnd = ce;
            } else {
                lines.push_back(LineRange{lineStart, contentEnd, false});
                startLineWith(a, ce, b);
            }
        }
        // The paragraph's own trailing spaces stay (an input field's caret sits after them).
        lines.push_back(LineRange{lineStart, n, false});
        return lines;
    }

    // The line's runs in visual order, positioned from x = 0 with baseline 0, and its metrics.
    TextLine BuildLine(const Paragraph& para, const LineRange& range, float& ascent, float& descent,
                       float& lineSkip) const {
        TextLine line;
        line.paragraphDirection = para.bidi->baseDirection();
        line.charBegin = para.begin + range.begin;
        line.charEnd = para.begin + range.end;
        // Each of the three ends as the largest among the runs, so one large span makes room for
        // itself on the whole line.
        ascent = descent = lineSkip = 0;
        float x = 0;
        for (const BidiRun& bidiRun : para.bidi->VisualRuns(range.begin, range.end, para.cuts)) {
            const std::size_t globalBegin = para.begin + bidiRun.begin;
            const RunStyle style = StyleAt(globalBegin);
            // Runs without a font or with nothing to shape are dropped, so the runs need not cover
            // all of the line's characters. CaretRect allows for such gaps.
            if (!style.font) continue;
            TextRun run;
            run.text = ShapedText(globalBegin, para.begin + bidiRun.end);
            if (run.text.empty()) continue;
            run.font = Ref<Font>(style.font);
            run.fontSize = style.size;
            run.fontStyle = style.style;
            run.colorFromTag = style.span->color.has_value();
            run.color = style.span->color.value_or(settings_.color);
            run.direction = bidiRun.direction();
            run.script = std::string(ScriptTag(style.script));
            run.linkId = style.span->linkId;
            run.charBegin = globalBegin;
            run.charEnd = para.begin + bidiRun.end;
            run.width = static_cast<float>(
                style.font->MeasureWidth(run.text, run.fontSize, run.fontStyle, run.direction, run.script));
            const Font::Metrics metrics = style.font->GetMetrics(run.fontSize, run.fontStyle);
            run.ascent = static_cast<float>(metrics.ascent);
            // A positive distance below the baseline, like ascent above it.
            run.descent = static_cast<float>(metrics.height - metrics.ascent);
            run.x = x;
            x += run.width;
            ascent = std::max(ascent, run.ascent);
            descent = std::max(descent, run.descent);
            lineSkip = std::max(lineSkip, static_cast<float>(metrics.lineSkip));
            line.runs.push_back(std::move(run));
        }
        line.width = x;
        if (line.runs.empty()) {
            // An empty line is as tall as the text's own font at the size its first character would have.
            const std::size_t probe = std::min(line.charBegin, p_.chars.empty() ? 0 : p_.chars.size() - 1);
            // A blank line starts at its own newline, so that character's style is used. After a
            // trailing newline the line starts past the end of the text, which is why probe is
            // held to the last character.
            const RunStyle style = p_.chars.empty() ? RunStyle{} : StyleAt(probe);
            Font* font = style.font ? style.font : (baseFont_ ? baseFont_ : nullptr);
            const int size = style.font ? style.size : fontSize_;
            const FontStyle fontStyle = style.font ? style.style : settings_.fontStyle;
            if (font) {
                const Font::Metrics metrics = font->GetMetrics(size, fontStyle);
                ascent = static_cast<float>(metrics.ascent);
                descent = static_cast<float>(metrics.height - metrics.ascent);
                lineSkip = static_cast<float>(metrics.lineSkip);
            }
        }
        return line;
    }

    struct Output {
        TextLayoutResult result;
        bool forced = false;  // some word was broken between letters
    };

    // Works in two steps, because middle and bottom alignment need the total height: first every
    // line is built and summed, then the kept lines are placed from the top down.
    Output Run(bool wrap, bool truncate) const {
        Output out;
        TextLayoutResult& result = out.result;
        result.visibleText = p_.chars;
        result.fontSize = fontSize_;
        result.rectSize = settings_.size;
        result.hasColorTags = p_.hasColorTags;

        const float rectWidth = settings_.size.x;
        const float rectHeight = settings_.size.y;
        const float maxWidth = std::max(0.0f, rectWidth);
        const float spacing = std::max(0.0f, settings_.lineSpacing);

        struct Placed {
            TextLine line;
            float ascent;
        };
        std::vector<Placed> placed;
        float total = 0;
        for (const Paragraph& para : p_.paragraphs) {
            for (const LineRange& range : BreakLines(para, wrap, maxWidth)) {
                out.forced = out.forced || range.forced;
                float ascent = 0;
                float descent = 0;
                float lineSkip = 0;
                TextLine line = BuildLine(para, range, ascent, descent, lineSkip);
                // A line skip of 19 at spacing 1.1 gives 20.9, so the line is 21 high.
                line.height = std::round(lineSkip * spacing);
                // Whole lines are dropped, along with everything after them, later paragraphs
                // included. In a rect 50 high with lines of 20, two stay, as a third would reach
                // 60. If the first line is already too tall, no line is left, though visibleText
                // still holds the full text.
                if (truncate && total + line.height > rectHeight + kTolerance) {
                    result.truncated = true;
                    break;
                }
                total += line.height;
                placed.push_back(Placed{std::move(line), ascent});
            }
            if (result.truncated) break;
        }

        float top = 0;  // distance of the first line's top below the rect's top
        switch (VerticalPart(settings_.alignment)) {
            case 0: top = 0; break;
            // Negative when the text is taller than the rect: 70 in 50 gives -10, so the text
            // sticks out by 10 at the top and at the bottom.
            case 1: top = std::round((rectHeight - total) / 2.0f); break;
            default: top = rectHeight - total; break;
        }
        top = std::round(top);
        float cumulative = 0;
        bool anyBounds = false;
        for (Placed& entry : placed) {
            TextLine& line = entry.line;
            float x = 0;
            switch (HorizontalPart(settings_.alignment)) {
                case 0: x = 0; break;
                case 1: x = std::round((rectWidth - line.width) / 2.0f); break;
                default: x = std::round(rectWidth - line.width); break;
            }
            line.x = x;
            // y grows upwards, so lines further down have smaller tops. In a rect 100 high with an
            // offset of 10 and lines of 20, the tops are 90, 70 and so on.
            line.top = std::round(rectHeight - top - cumulative);
            line.baseline = line.top - entry.ascent;
            cumulative += line.height;
            for (TextRun& run : line.runs) {
                // BuildLine placed the runs from 0; this moves them by the line's alignment and
                // must happen before the bounds and link rectangles are taken.
                run.x += x;
                run.baseline = line.baseline;
                if (run.width > 0) {
                    const Rect box = run.Bounds();
                    // The first box is taken as it is, because a union with the default Rect could
                    // stretch the bounds to where no text is.
                    if (!anyBounds) {
                        result.bounds = box;
                        anyBounds = true;
                    } else {
                        result.bounds = Rect::MinMaxRect(
                            std::min(result.bounds.XMin(), box.XMin()), std::min(result.bounds.YMin(), box.YMin()),
                            std::max(result.bounds.XMax(), box.XMax()), std::max(result.bounds.YMax(), box.YMax()));
                    }
                }
            }
            // Adjacent runs of one link on one line make one rectangle.
            for (std::size_t i = 0; i < line.runs.size();) {
                const TextRun& first = line.runs[i];
                std::size_t j = i + 1;
                if (!first.linkId.empty()) {
                    float right = first.x + first.width;
                    while (j < line.runs.size() && line.runs[j].linkId == first.linkId) {
                        right = line.runs[j].x + line.runs[j].width;
                        ++j;
                    }
                    // A link that wraps gets a rectangle on each of its lines, under the same id.
                    // The rectangle has the line's full height, whatever the run's font size.
                    result.linkRects[first.linkId].push_back(
                        Rect(first.x, line.top - line.height, right - first.x, line.height));
                }
                i = j;
            }
            result.contentWidth = std::max(result.contentWidth, line.width);
            result.lines.push_back(std::move(line));
        }
        result.contentHeight = total;
        return out;
    }

private:
    const Prepared& p_;
    const TextSettings& settings_;
    Font* baseFont_;
    int fontSize_;
};

Font* BaseFont(const TextSettings& settings) {
    Font* font = settings.font.Get();
    return font ? font : FontLibrary::Default();
}

// A size that breaks a word between letters is refused even if the lines then fit. The width needs
// its own test, since nothing is marked forced when wrapping is off or when a single cluster is
// wider than the rect.
bool Fits(const Pass::Output& out, const TextSettings& settings) {
    return !out.forced && out.result.contentHeight <= settings.size.y + kTolerance &&
           out.result.contentWidth <= settings.size.x + kTolerance;
}

// The shaped width of visible characters [runBegin, index) of a run.
float PrefixWidth(const TextLayoutResult& layout, const TextRun& run, std::size_t index) {
    // Positions outside the run are held to its two ends, so the division below has a range that
    // is not empty.
    if (index <= run.charBegin) return 0;
    if (index >= run.charEnd) return run.width;
    std::string prefix;
    for (std::size_t i = run.charBegin; i < index && i < layout.visibleText.size(); ++i)
        AppendShaped(prefix, layout.visibleText[i]);
    Font* font = run.font.Get();
    // Without the font the width is shared out evenly: 2 characters into a run of 6 that is 60
    // wide gives 20.
    if (!font)
        return run.width * static_cast<float>(index - run.charBegin) / static_cast<float>(run.charEnd - run.charBegin);
    return static_cast<float>(font->MeasureWidth(prefix, run.fontSize, run.fontStyle, run.direction, run.script));
}

// In a right-to-left run the text grows from the right edge. With x 10, width 60 and a prefix of
// 20, the caret is at 10 + 60 - 20 = 50.
float CaretXInRun(const TextLayoutResult& layout, const TextRun& run, std::size_t index) {
    const float offset = PrefixWidth(layout, run, index);
    return run.direction == TextDirection::LeftToRight ? run.x + offset : run.x + run.width - offset;
}

// Takes the last line starting at or before index. A position in the spaces dropped at a wrap thus
// belongs to the line before them, and one where a word was broken to the line after the break.
const TextLine* LineForIndex(const TextLayoutResult& layout, std::size_t index) {
    if (layout.lines.empty()) return nullptr;
    const TextLine* found = &layout.lines.front();
    for (const TextLine& line : layout.lines)
        if (line.charBegin <= index) found = &line;
    return found;
}

}  // namespace

// point is rect-local, like linkRects. An empty result means no link, because runs with an empty
// id are never recorded.
std::string TextLayoutResult::LinkAt(Vector2 point) const {
    for (const auto& [id, rects] : linkRects)
        for (const Rect& rect : rects)
            if (rect.Contains(point)) return id;
    return {};
}

TextLayoutResult TextLayout::Layout(const TextSettings& settings) {
    Font* base = BaseFont(settings);
    const Prepared prepared = Prepare(settings);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const bool truncate = settings.verticalOverflow == VerticalWrapMode::Truncate;

    int size = settings.fontSize;
    if (settings.resizeTextForBestFit) {
        // The limits are put in order first, so a minimum above the maximum still gives a valid
        // range.
        const int lo = Font::ClampPixelSize(std::min(settings.resizeTextMinSize, settings.resizeTextMaxSize));
        const int hi = Font::ClampPixelSize(std::max(settings.resizeTextMinSize, settings.resizeTextMaxSize));
        int best = lo;
        int a = lo;
        int b = hi;
        // Binary search for the largest size that fits, taking it that smaller sizes then fit too.
        // From 10 to 40 it tries 25, then 33 if that fits or 17 if not. best starts at the lower
        // limit, which is used even when nothing fits.
        while (a <= b) {
            const int mid = a + (b - a) / 2;
            // Measured without truncation: dropping lines would hide the overflow that Fits looks
            // for.
            if (Fits(Pass(prepared, settings, base, mid).Run(wrap, false), settings)) {
                best = mid;
                a = mid + 1;
            } else {
                b = mid - 1;
            }
        }
        size = best;
    }
    return Pass(prepared, settings, base, size).Run(wrap, truncate).result;
}

// Without wrapping this is the width of the widest paragraph, whatever settings.size is. It uses
// fontSize even when best fit is on.
float TextLayout::PreferredWidth(const TextSettings& settings) {
    const Prepared prepared = Prepare(settings);
    return Pass(prepared, settings, BaseFont(settings), settings.fontSize).Run(false, false).result.contentWidth;
}

// With wrapping on, the height depends on settings.size.x, so the width must be settled first;
// size.y has no effect. Best fit is ignored here too.
float TextLayout::PreferredHeight(const TextSettings& settings) {
    const Prepared prepared = Prepare(settings);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    return Pass(prepared, settings, BaseFont(settings), settings.fontSize).Run(wrap, false).result.contentHeight;
}

Rect TextLayout::CaretRect(const TextLayoutResult& layout, std::size_t index) {
    index = std::min(index, layout.visibleText.size());
    const TextLine* line = LineForIndex(layout, index);
    // With no lines at all, as when truncation dropped every one, the caret has no height and sits
    // at the rect's top left.
    if (!line) return Rect(0, layout.rectSize.y, 1, 0);
    const Rect box(0, line->top - line->height, 1, line->height);
    float x = line->x;
    if (!line->runs.empty()) {
        const TextRun* containing = nullptr;
        const TextRun* lastBefore = nullptr;  // the logically last run ending at or before index
        const TextRun* first = nullptr;       // the logically first run
        // Runs are in visual order, so in mixed-direction text the logical first and last must be
        // searched for. The range test leaves out charEnd: where two runs meet, the caret goes
        // with the one that starts there.
        for (const TextRun& run : line->runs) {
            if (run.charBegin <= index && index < run.charEnd) containing = &run;
            if (run.charEnd <= index && (!lastBefore || run.charEnd > lastBefore->charEnd)) lastBefore = &run;
            if (!first || run.charBegin < first->charBegin) first = &run;
        }
        if (containing) {
            x = CaretXInRun(layout, *containing, index);
        } else if (lastBefore) {
            // The trailing edge of the run: its right side for left-to-right text, its left side
            // for right-to-left.
            x = lastBefore->direction == TextDirection::LeftToRight ? lastBefore->x + lastBefore->width : lastBefore->x;
        } else {
            x = first->direction == TextDirection::LeftToRight ? first->x : first->x + first->width;
        }
    } else if (line->paragraphDirection == TextDirection::RightToLeft) {
        x = line->x + line->width;
    }
    return Rect(std::round(x), box.y, box.width, box.height);
}

std::size_t TextLayout::CharacterIndexAt(const TextLayoutResult& layout, Vector2 point) {
    if (layout.lines.empty()) return 0;
    const TextLine* line = &layout.lines.back();
    // Lines go from top to bottom, so the first whose bottom is not above the point is taken. A
    // point above all lines gets the first, one below them all the last.
    for (const TextLine& candidate : layout.lines) {
        if (point.y >= candidate.top - candidate.height) {
            line = &candidate;
            break;
        }
    }
    if (line->runs.empty()) return line->charBegin;
    std::size_t best = line->charBegin;
    float bestDistance = std::numeric_limits<float>::max();
    for (const TextRun& run : line->runs) {
        // A run whose nearer edge is farther than the best caret so far cannot hold a nearer one.
        const float edge =
            point.x < run.x ? run.x - point.x : (point.x > run.x + run.width ? point.x - run.x - run.width : 0);
        if (edge > bestDistance) continue;
        // charEnd is included so that a click past the last letter puts the caret after it. On
        // equal distances the position found first stays, as the compare is strict.
        for (std::size_t index = run.charBegin; index <= run.charEnd; ++index) {
            const float distance = std::fabs(CaretXInRun(layout, run, index) - point.x);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = index;
            }
        }
    }
    return best;
}

}  // namespace engine
