#pragma once
// TextLayout: turns TextSettings into lines of positioned, shaped runs.
//
// What a caller must know:
// - Coordinates are local to the text's rect, in pixels, origin at the rect's BOTTOM-LEFT corner, y up
//   (the engine's screen convention): the rect spans (0, 0)..(size.x, size.y). Text that overflows lies
//   outside that range (negative y below, x past size.x).
// - The pipeline: rich-text tags → spans; each paragraph ('\n' ends one) gets bidi levels (its base
//   direction from its first strong character); lines break at spaces (a word wider than the rect breaks
//   between letters); each line's runs are put in visual order and shaped with one font, size, style,
//   direction and script each. Arabic-script runs use the Arabic font.
// - Line height is the tallest run's line skip times lineSpacing; a line's baseline lies its tallest
//   ascent below its top. Pixel positions are whole numbers.
// - Vertical Truncate drops every line whose box does not fit entirely inside the rect (a rect shorter than
//   one line shows nothing). Alignment places what remains.
// - Best fit: the largest size in [min, max] at which every line fits the rect's height and width with no
//   word broken between letters; the minimum when none does. fontSize in the result is that size.
// - Preferred sizes use fontSize (not best fit): width = widest line with no wrapping, height = all lines
//   wrapped to the rect's width (when wrapping) with nothing truncated.
// - Character indices count code points of the visible text (tags removed, newlines kept).
// - Main thread only (fonts are shaped through SDL_ttf).
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/render/TextSettings.h"
#include "platform/render/TextTypes.h"
#include "platform/store/Math.h"

namespace engine {

class Font;

// One shaped piece of a line: one font, size, style, colour, direction and link.
struct TextRun {
    std::string text;  // UTF-8 in logical order, as handed to the shaper
    Ref<Font> font;
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    Color color;
    bool colorFromTag = false;  // colour came from a <color> tag, not from the settings
    TextDirection direction = TextDirection::LeftToRight;
    std::string script;  // ISO 15924 tag the run was shaped with: "Arab", "Latn", ...
    std::string linkId;  // empty outside links
    float x = 0;         // left edge
    float baseline = 0;
    float width = 0;
    float ascent = 0;           // of the run's face, above the baseline
    float descent = 0;          // below the baseline, positive
    std::size_t charBegin = 0;  // visible-text code points [charBegin, charEnd), logical
    std::size_t charEnd = 0;

    Rect Bounds() const { return {x, baseline - descent, width, ascent + descent}; }
};

struct TextLine {
    std::vector<TextRun> runs;  // in visual order, left to right
    float x = 0;                // left edge of the first run
    float width = 0;
    float top = 0;  // the line box: from top down to top - height
    float height = 0;
    float baseline = 0;
    TextDirection paragraphDirection = TextDirection::LeftToRight;
    std::size_t charBegin = 0;  // the line's logical range of visible code points (trailing break spaces
    std::size_t charEnd = 0;    // and the newline excluded)

    Rect Box() const { return {x, top - height, width, height}; }
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    std::u32string visibleText;  // tags removed, newlines kept
    int fontSize = 0;            // after best fit
    Vector2 rectSize;
    // Union of the run boxes (glyph extents), rect-local; empty when nothing is visible.
    Rect bounds;
    // Per link id, one rectangle per line the link covers (the line box's height), in text order.
    std::map<std::string, std::vector<Rect>> linkRects;
    bool truncated = false;     // lines were dropped by vertical Truncate
    bool hasColorTags = false;  // some run's colour came from a <color> tag
    float contentWidth = 0;     // widest line
    float contentHeight = 0;    // sum of the kept lines' heights

    // The link whose rectangle contains point (rect-local), or empty.
    std::string LinkAt(Vector2 point) const;
};

class TextLayout {
public:
    static TextLayoutResult Layout(const TextSettings& settings);

    static float PreferredWidth(const TextSettings& settings);
    static float PreferredHeight(const TextSettings& settings);

    // A one-pixel-wide caret before visible character `index` (index == length: after the last one), as tall
    // as its line; rect-local. An empty layout gives a caret where the first line would start.
    static Rect CaretRect(const TextLayoutResult& layout, std::size_t index);
    // The caret index (0..length) nearest to a rect-local point.
    static std::size_t CharacterIndexAt(const TextLayoutResult& layout, Vector2 point);
};

}  // namespace engine
