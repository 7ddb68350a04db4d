#pragma once
// BidiParagraph: the Unicode bidirectional algorithm (FriBidi) over one paragraph of text.
//
// What a caller must know:
// - One paragraph: text without newlines. The base direction comes from the first strong character
//   (Arabic or Hebrew → right to left); a paragraph with none is left to right.
// - Levels are resolved once for the whole paragraph (so a line break does not change how a number next to
//   an Arabic word is read). Lines are reordered one at a time after line breaking: VisualRuns gives one
//   line's runs left to right, each a range of logical positions shaped in its own direction. The text of
//   a run is never reversed here; the shaper lays an RTL run out right to left itself.
// - Trailing whitespace of a line takes the paragraph's direction (rule L1), so it sits at the line's end.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/TextTypes.h"

namespace engine {

struct BidiRun {
    std::size_t begin = 0;  // logical positions in the paragraph, [begin, end)
    std::size_t end = 0;
    int level = 0;  // even: left to right
    TextDirection direction() const { return level % 2 ? TextDirection::RightToLeft : TextDirection::LeftToRight; }
    bool operator==(const BidiRun&) const = default;
};

class BidiParagraph {
public:
    explicit BidiParagraph(std::u32string_view text);

    TextDirection baseDirection() const {
        return rightToLeft_ ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    }
    bool isRightToLeft() const { return rightToLeft_; }
    std::size_t length() const { return levels_.size(); }
    // Resolved embedding level of each logical position (before the per-line rule L1).
    const std::vector<std::uint8_t>& levels() const { return levels_; }
    // Whether every level is 0: plain left-to-right text, nothing to reorder.
    bool isPlainLeftToRight() const { return plain_; }

    // The runs of the line [begin, end) in visual order, left to right. A run also ends at every position
    // in `cuts` (ascending logical positions where style or font changes), so each run can be shaped with
    // one font and one direction.
    std::vector<BidiRun> VisualRuns(std::size_t begin, std::size_t end,
                                    const std::vector<std::size_t>& cuts = {}) const;

private:
    std::vector<std::uint32_t> types_;  // FriBidiCharType per position
    std::vector<std::uint8_t> levels_;
    bool rightToLeft_ = false;
    bool plain_ = true;
};

}  // namespace engine
