// Bidi: paragraph direction from the first strong character, and each line's runs in visual order, left
// to right, as the Unicode bidi algorithm places them (numbers next to Arabic, trailing spaces of a line).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/BidiParagraph.h"
#include "platform/render/Utf8.h"

namespace engine {
namespace {

const std::string kMarhaba = "مرحبا";  // 5 letters
const std::string kSalam = "سلام";     // 4 letters

std::u32string U32(const std::string& text) { return Utf8::Decode(text); }

struct DirectionCase {
    std::string text;
    TextDirection expected;
};

TEST(Bidi, BaseDirectionComesFromTheFirstStrongCharacter) {
    const std::vector<DirectionCase> cases = {
        {"hello", TextDirection::LeftToRight},
        {kMarhaba + " hello", TextDirection::RightToLeft},
        {"hello " + kMarhaba, TextDirection::LeftToRight},
        {"123 " + kMarhaba, TextDirection::RightToLeft},  // digits are not strong
        {"(" + kSalam + ")", TextDirection::RightToLeft},
        {"!? 42", TextDirection::LeftToRight},  // no strong character at all
        {"", TextDirection::LeftToRight},
    };
    for (const DirectionCase& c : cases) EXPECT_EQ(BidiParagraph(U32(c.text)).baseDirection(), c.expected) << c.text;
}

TEST(Bidi, PlainLatinIsOneRunSplitOnlyAtCuts) {
    BidiParagraph paragraph(U32("hello world"));
    EXPECT_TRUE(paragraph.isPlainLeftToRight());
    EXPECT_EQ(paragraph.VisualRuns(0, 11), (std::vector<BidiRun>{{0, 11, 0}}));
    EXPECT_EQ(paragraph.VisualRuns(0, 11, {6}), (std::vector<BidiRun>{{0, 6, 0}, {6, 11, 0}}));
    EXPECT_EQ(paragraph.VisualRuns(6, 11), (std::vector<BidiRun>{{6, 11, 0}}));
    EXPECT_TRUE(paragraph.VisualRuns(3, 3).empty());
}

// "مرحبا 123 hello": positions 0-4 Arabic, 5 space, 6-8 digits, 9 space, 10-14 Latin.
TEST(Bidi, RightToLeftParagraphPutsTheLatinWordLeftmostAndKeepsTheNumberLeftToRight) {
    BidiParagraph paragraph(U32(kMarhaba + " 123 hello"));
    ASSERT_TRUE(paragraph.isRightToLeft());
    const std::vector<BidiRun> expected = {
        {10, 15, 2},  // hello
        {9, 10, 1},   // space
        {6, 9, 2},    // 123, read left to right
        {0, 6, 1},    // the Arabic word and the space after it, read right to left, at the right end
    };
    EXPECT_EQ(paragraph.VisualRuns(0, 15), expected);
}

// "hello مرحبا 123": 0-4 Latin, 5 space, 6-10 Arabic, 11 space, 12-14 digits (Arabic numbers after
// Arabic letters).
TEST(Bidi, LeftToRightParagraphReversesTheArabicPartWithItsNumber) {
    BidiParagraph paragraph(U32("hello " + kMarhaba + " 123"));
    ASSERT_FALSE(paragraph.isRightToLeft());
    const std::vector<BidiRun> expected = {
        {0, 6, 0},    // "hello "
        {12, 15, 2},  // 123 sits left of the Arabic word it follows
        {6, 12, 1},   // the Arabic word and its space
    };
    EXPECT_EQ(paragraph.VisualRuns(0, 15), expected);
}

TEST(Bidi, CutsSplitARightToLeftRunAndKeepVisualOrder) {
    BidiParagraph paragraph(U32(kMarhaba));
    // A style change after the second letter: the logically later part is drawn to its left.
    EXPECT_EQ(paragraph.VisualRuns(0, 5, {2}), (std::vector<BidiRun>{{2, 5, 1}, {0, 2, 1}}));
}

// "abc مرحبا سلام" broken after "مرحبا ": the space ending that line goes back to the paragraph's
// direction (L1) instead of staying inside the Arabic run.
TEST(Bidi, TrailingSpaceOfALineTakesTheParagraphDirection) {
    BidiParagraph paragraph(U32("abc " + kMarhaba + " " + kSalam));
    ASSERT_FALSE(paragraph.isRightToLeft());
    EXPECT_EQ(paragraph.levels()[9], 1);  // between two Arabic words
    EXPECT_EQ(paragraph.VisualRuns(0, 10), (std::vector<BidiRun>{{0, 4, 0}, {4, 9, 1}, {9, 10, 0}}));
    EXPECT_EQ(paragraph.VisualRuns(10, 14), (std::vector<BidiRun>{{10, 14, 1}}));
}

TEST(Bidi, BracketsAroundArabicInLatinTextStayWithTheirPair) {
    // "a (مرحبا) b": the brackets enclose RTL text in an LTR paragraph; the pair resolves together (N0), so
    // each bracket stays at its own side.
    BidiParagraph paragraph(U32("a (" + kMarhaba + ") b"));
    const auto& levels = paragraph.levels();
    EXPECT_EQ(levels[2], levels[8]);
}

}  // namespace
}  // namespace engine
