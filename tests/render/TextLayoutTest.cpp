// Text layout: wrapping, truncation, alignment, best fit, links, and Arabic next to Latin — positions
// checked against widths measured independently through the fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/ResetRegistry.h"
#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"

namespace engine {
namespace {

// Lays out short texts and compares line breaks, positions and sizes with widths and line heights
// taken straight from the fonts. The fixture fetches a Latin and an Arabic font for each test,
// builds settings around them, and turns character ranges of a result back into UTF-8 for
// comparison. Coordinates start at the rect's bottom left with y pointing up, so the first line
// has the highest top and later lines go down from it. Measured and laid out values agree only
// while both use the same font, size, style, direction and script.
const std::string kMarhaba = "مرحبا";
// The caret test relies on the other word having five letters, using index 5 as its end.
const std::string kSalam = "سلام";

// Holds the fonts and the helpers that measure text without going through the layout under test.
class TextLayoutTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the bodies use both fonts without
    // checking them. The file name is compared because a different Arabic font would change the
    // expected shapes and widths.
    void SetUp() override {
        engine::ResetRegistry::RunAll();
        latin_ = FontLibrary::Default();
        arabic_ = FontLibrary::Arabic();
        ASSERT_NE(latin_, nullptr) << "DejaVu Sans is missing: run scripts/install-deps";
        ASSERT_NE(arabic_, nullptr);
        ASSERT_EQ(arabic_->file().filename(), "Amiri-Regular.ttf") << "Amiri is missing: run scripts/install-deps";
    }
    // The font pointers are not used past this point; the next SetUp fetches them again.
    void TearDown() override { FontLibrary::ResetForTests(); }

    // The size of 20 matches the defaults of LatinWidth and LineSkip. A test that changes it must
    // pass the new size to those helpers too.
    TextSettings Settings(std::string text, float width = 400, float height = 300) const {
        TextSettings settings;
        settings.text = std::move(text);
        settings.font = latin_;
        settings.fontSize = 20;
        settings.size = {width, height};
        return settings;
    }
    // Measures the string as one piece of normal style, so it is comparable only with text that
    // the layout keeps in one such run.
    int LatinWidth(const std::string& text, int size = 20) const {
        return latin_->MeasureWidth(text, size, FontStyle::Normal, TextDirection::LeftToRight, "Latn");
    }
    int LineSkip(int size = 20) const { return latin_->GetMetrics(size).lineSkip; }

    // charBegin and charEnd count code points of the visible text, where tags are already gone,
    // and charEnd is exclusive. The slice is therefore taken from the UTF-32 text and encoded
    // afterwards.
    static std::string LineText(const TextLayoutResult& layout, const TextLine& line) {
        return Utf8::Encode(
            std::u32string_view(layout.visibleText).substr(line.charBegin, line.charEnd - line.charBegin));
    }
    // Matches the whole run, including a trailing space, and returns the first hit or null. The
    // pointer refers into the layout, so it must not be used once that layout is reassigned or
    // destroyed.
    static const TextRun* RunWithText(const TextLayoutResult& layout, const std::string& text) {
        for (const TextLine& line : layout.lines)
            for (const TextRun& run : line.runs)
                if (run.text == text) return &run;
        return nullptr;
    }
    // A line that ends inside a word: the character after it is neither a space nor a newline.
    static bool BreaksAWord(const TextLayoutResult& layout) {
        // This works because a line's range leaves out the space it wrapped at. If "abc" is split
        // into "ab" and "c", the first line ends at 2 and the next character is 'c', so a word was
        // broken. A line that reaches the end of the text cannot break one.
        for (const TextLine& line : layout.lines) {
            if (line.charEnd >= layout.visibleText.size()) continue;
            const char32_t next = layout.visibleText[line.charEnd];
            if (next != ' ' && next != '\n') return true;
        }
        return false;
    }

    // Borrowed from FontLibrary, never deleted here.
    Font* latin_ = nullptr;
    Font* arabic_ = nullptr;
};

TEST_F(TextLayoutTest, WrapsGreedilyAtSpacesWithinTheWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog and runs far away again";
    const float width = 150;
    const TextLayoutResult layout = TextLayout::Layout(Settings(text, width));
    // At least three lines are needed for the greedy check below to run more than once.
    ASSERT_GT(layout.lines.size(), 2u);

    std::string joined;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        EXPECT_LE(line.width, width) << LineText(layout, line);
        // Exact equality also shows that the space dropped at the wrap is not counted in the
        // width.
        EXPECT_EQ(line.width, static_cast<float>(LatinWidth(LineText(layout, line))));
        // Puts back the one space each wrap removed, so comparing with the source reveals lost or
        // doubled characters.
        joined += (i ? " " : "") + LineText(layout, line);
        if (i + 1 < layout.lines.size()) {
            // Greedy: the next line's first word would not have fitted here.
            const std::string next = LineText(layout, layout.lines[i + 1]);
            // When the next line is a single word, find returns npos and substr takes all of it.
            const std::string firstWord = next.substr(0, next.find(' '));
            EXPECT_GT(LatinWidth(LineText(layout, line) + " " + firstWord), width) << LineText(layout, line);
        }
    }
    EXPECT_EQ(joined, text);
    EXPECT_FALSE(BreaksAWord(layout));
}

TEST_F(TextLayoutTest, AWordWiderThanTheRectBreaksBetweenLetters) {
    const std::string word = "Supercalifragilistic";
    const TextLayoutResult layout = TextLayout::Layout(Settings(word, 60));
    ASSERT_GT(layout.lines.size(), 1u);
    std::string joined;
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, 60.0f);
        // An empty line here would mean that breaking made no progress through the word.
        EXPECT_GT(line.charEnd, line.charBegin);
        // No separator this time: a break between letters drops nothing.
        joined += LineText(layout, line);
    }
    EXPECT_EQ(joined, word);

    // A rect narrower than one letter still makes progress: one letter a line.
    const TextLayoutResult narrow = TextLayout::Layout(Settings("abc", 1, 1000));
    EXPECT_EQ(narrow.lines.size(), 3u);
}

TEST_F(TextLayoutTest, NewlinesAlwaysBreakAndOverflowModeNeverWraps) {
    TextSettings settings = Settings("one two three four five six\nseven\n\nend", 80, 1000);
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    const TextLayoutResult layout = TextLayout::Layout(settings);
    // The double newline makes an empty third line: the long line, "seven", nothing, "end".
    ASSERT_EQ(layout.lines.size(), 4u);
    EXPECT_EQ(LineText(layout, layout.lines[0]), "one two three four five six");
    EXPECT_GT(layout.lines[0].width, 80.0f);
    EXPECT_TRUE(layout.lines[2].runs.empty());
    // An empty line is as tall as the others, so blank lines space paragraphs.
    EXPECT_EQ(layout.lines[2].height, layout.lines[1].height);
    // Tops fall by one line height per line, so the fourth is three heights below the first, the
    // empty line included.
    EXPECT_EQ(layout.lines[3].top, layout.lines[0].top - 3 * layout.lines[0].height);
}

TEST_F(TextLayoutTest, TruncateKeepsOnlyWholeLinesThatFit) {
    const int skip = LineSkip();
    // Room for two and a half lines: two fit whole and the third would need 3 * skip.
    TextSettings settings = Settings("one\ntwo\nthree", 200, 2.5f * skip);
    TextLayoutResult layout = TextLayout::Layout(settings);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_TRUE(layout.truncated);
    // Only the lines kept count towards the content height.
    EXPECT_EQ(layout.contentHeight, 2.0f * skip);

    settings.size.y = skip - 1.0f;  // shorter than one line: nothing shows
    layout = TextLayout::Layout(settings);
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_TRUE(layout.truncated);

    settings.verticalOverflow = VerticalWrapMode::Overflow;
    layout = TextLayout::Layout(settings);
    EXPECT_EQ(layout.lines.size(), 3u);
    EXPECT_FALSE(layout.truncated);
    // The rect is skip - 1 high, so the third line ends at skip - 1 - 3 * skip, which is below
    // zero.
    EXPECT_LT(layout.lines[2].top - layout.lines[2].height, 0.0f);  // below the rect
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheRect) {
    // An odd width leaves half a pixel to round when the text width is even, so centring has to
    // round as the expected value does.
    const float rectWidth = 301;
    const float rectHeight = 200;
    const float width = static_cast<float>(LatinWidth("Hi"));
    const float height = static_cast<float>(LineSkip());
    const float xs[] = {0, std::round((rectWidth - width) / 2), rectWidth - width};
    const float tops[] = {rectHeight, rectHeight - std::round((rectHeight - height) / 2), height};
    for (int anchor = 0; anchor < 9; ++anchor) {
        TextSettings settings = Settings("Hi", rectWidth, rectHeight);
        settings.alignment = static_cast<TextAnchor>(anchor);
        const TextLayoutResult layout = TextLayout::Layout(settings);
        ASSERT_EQ(layout.lines.size(), 1u);
        const TextLine& line = layout.lines[0];
        SCOPED_TRACE(EnumNames<TextAnchor>::names[anchor]);
        // Anchors are numbered row by row, three to a row: 5 gives column 5 % 3 = 2 (right) and
        // row 5 / 3 = 1 (middle).
        EXPECT_EQ(line.x, xs[anchor % 3]);
        EXPECT_EQ(line.top, tops[anchor / 3]);
        ASSERT_EQ(line.runs.size(), 1u);
        EXPECT_EQ(line.runs[0].x, line.x);
        EXPECT_EQ(line.runs[0].baseline, line.top - latin_->GetMetrics(20).ascent);
    }
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextSettings settings = Settings("Once upon a time a small fox found a very big red book", 220, 90);
    settings.resizeTextForBestFit = true;
    settings.resizeTextMinSize = 6;
    settings.resizeTextMaxSize = 60;
    settings.fontSize = 99;  // ignored under best fit
    const TextLayoutResult layout = TextLayout::Layout(settings);
    const int chosen = layout.fontSize;
    // The result must lie strictly between the limits; otherwise it could be a clamped value and
    // say nothing about the search.
    ASSERT_GT(chosen, 6);
    ASSERT_LT(chosen, 60);
    EXPECT_EQ(layout.lines.front().runs.front().fontSize, chosen);

    // Repeats the fit test at one fixed size. Vertical overflow is needed because truncation would
    // cut the content down until it seemed to fit, and a broken word counts as not fitting because
    // breaking can make nearly any text narrow enough.
    const auto fitsAt = [&](int size) {
        TextSettings fixed = settings;
        fixed.resizeTextForBestFit = false;
        fixed.verticalOverflow = VerticalWrapMode::Overflow;
        fixed.fontSize = size;
        const TextLayoutResult at = TextLayout::Layout(fixed);
        return at.contentHeight <= settings.size.y && at.contentWidth <= settings.size.x && !BreaksAWord(at);
    };
    EXPECT_TRUE(fitsAt(chosen));
    // One size larger must fail, which is what shows that the chosen size is not merely one that
    // fits.
    EXPECT_FALSE(fitsAt(chosen + 1));
    EXPECT_FALSE(layout.truncated);

    settings.text = "Hi";
    EXPECT_EQ(TextLayout::Layout(settings).fontSize, 60);  // everything fits: the maximum
    settings.size = {5, 5};
    EXPECT_EQ(TextLayout::Layout(settings).fontSize, 6);  // nothing fits: the minimum
}

TEST_F(TextLayoutTest, LinkRectanglesCoverTheLinkedWordsOnEachLine) {
    TextLayoutResult layout = TextLayout::Layout(Settings("Tap <link=home>here</link> now", 400, 100));
    // Checked with count first, because operator[] on a map adds an empty entry for a missing key.
    ASSERT_EQ(layout.linkRects.count("home"), 1u);
    ASSERT_EQ(layout.linkRects["home"].size(), 1u);
    const Rect rect = layout.linkRects["home"][0];
    // The visible text is "Tap here now", so the tag takes no width and the link starts right
    // after "Tap ".
    EXPECT_EQ(rect.x, static_cast<float>(LatinWidth("Tap ")));
    EXPECT_EQ(rect.width, static_cast<float>(LatinWidth("here")));
    EXPECT_EQ(rect.YMax(), 100.0f);
    EXPECT_EQ(rect.height, static_cast<float>(LineSkip()));
    EXPECT_EQ(layout.LinkAt(rect.Center()), "home");
    // This point lies on the unlinked "Tap", and the answer there is an empty id.
    EXPECT_EQ(layout.LinkAt({2, 90}), "");
    const TextRun* run = RunWithText(layout, "here");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->linkId, "home");

    // A link wrapped over two lines has a rectangle on each.
    TextSettings wrapped = Settings("Read <link=\"story\">the whole story</link> today", 120, 200);
    layout = TextLayout::Layout(wrapped);
    // The id is quoted here and bare above; both forms give the key without quotes.
    ASSERT_EQ(layout.linkRects["story"].size(), 2u);
    const Rect first = layout.linkRects["story"][0];
    const Rect second = layout.linkRects["story"][1];
    // The two rectangles touch, leaving no gap between the lines where a tap would miss.
    EXPECT_EQ(second.YMax(), first.YMin());
    EXPECT_EQ(layout.LinkAt(first.Center()), "story");
    EXPECT_EQ(layout.LinkAt(second.Center()), "story");
}

TEST_F(TextLayoutTest, StyleTagsChangeRunsAndSizeTagsRaiseTheLine) {
    TextSettings settings = Settings("a <b>bold</b> <size=40>Big</size> <color=red>red</color>");
    settings.lineSpacing = 1.5f;
    const TextLayoutResult layout = TextLayout::Layout(settings);
    ASSERT_EQ(layout.lines.size(), 1u);
    const TextRun* bold = RunWithText(layout, "bold");
    const TextRun* big = RunWithText(layout, "Big");
    const TextRun* red = RunWithText(layout, "red");
    // All three pointers are checked before any is dereferenced, since a lookup fails if the text
    // was split differently.
    ASSERT_TRUE(bold && big && red);
    EXPECT_EQ(bold->fontStyle, FontStyle::Bold);
    EXPECT_EQ(bold->width, static_cast<float>(
                               latin_->MeasureWidth("bold", 20, FontStyle::Bold, TextDirection::LeftToRight, "Latn")));
    EXPECT_EQ(big->fontSize, 40);
    EXPECT_TRUE(red->colorFromTag);
    EXPECT_EQ(red->color, Color::Red());
    EXPECT_TRUE(layout.hasColorTags);
    // The largest run sets the height, then the spacing scales it and the result is rounded: a
    // skip of 47 would give 70.5 and so 71.
    EXPECT_EQ(layout.lines[0].height, std::round(1.5f * LineSkip(40)));
    EXPECT_EQ(big->baseline, bold->baseline);  // one baseline per line

    // Runs sit side by side in order.
    float x = 0;
    // Each run must start where the previous one ended, so a gap or an overlap shows at the first
    // run that is off.
    for (const TextRun& run : layout.lines[0].runs) {
        EXPECT_EQ(run.x, x) << run.text;
        x += run.width;
    }
}

TEST_F(TextLayoutTest, ArabicJoinsAndUsesTheArabicFontRightToLeft) {
    // Joined letters take their connecting forms, which are much narrower than the isolated ones.
    const auto arabicWidth = [&](const std::string& text) {
        return arabic_->MeasureWidth(text, 40, FontStyle::Normal, TextDirection::RightToLeft, "Arab");
    };
    int isolated = 0;
    // Each letter is measured alone, so none of them can join a neighbour.
    for (const std::string letter : {"س", "ل", "ا", "م"}) isolated += arabicWidth(letter);
    const int joined = arabicWidth(kSalam);
    EXPECT_LT(joined, isolated * 0.85) << "joined " << joined << ", isolated letters " << isolated;

    TextSettings settings = Settings(kSalam + "!");  // requested font is DejaVu
    settings.fontSize = 40;
    const TextLayoutResult layout = TextLayout::Layout(settings);
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_EQ(layout.lines[0].runs.size(), 1u);  // the "!" goes with the Arabic word
    const TextRun& run = layout.lines[0].runs[0];
    // The requested font is replaced for this run, because the settings asked for the Latin one.
    EXPECT_EQ(run.font.Get(), arabic_);
    EXPECT_EQ(run.direction, TextDirection::RightToLeft);
    EXPECT_EQ(run.script, "Arab");
    EXPECT_EQ(run.text, kSalam + "!");  // logical order: nothing reversed by hand
    EXPECT_EQ(layout.lines[0].paragraphDirection, TextDirection::RightToLeft);
}

TEST_F(TextLayoutTest, MixedLineRunsAreInBidiVisualOrder) {
    // Right-to-left paragraph: the Arabic word at the right end, then the number, the Latin word leftmost.
    TextLayoutResult layout = TextLayout::Layout(Settings(kMarhaba + " 123 hello"));
    ASSERT_EQ(layout.lines.size(), 1u);
    // The space after the Arabic word belongs to that word's run, so the lookup text must include
    // it.
    const TextRun* arabic = RunWithText(layout, kMarhaba + " ");
    const TextRun* number = RunWithText(layout, "123");
    const TextRun* latin = RunWithText(layout, "hello");
    ASSERT_TRUE(arabic && number && latin);
    EXPECT_LT(latin->x, number->x);
    EXPECT_LT(number->x, arabic->x);
    EXPECT_EQ(arabic->x + arabic->width, layout.lines[0].width);  // rightmost
    EXPECT_EQ(latin->x, 0.0f);                                    // leftmost
    EXPECT_EQ(latin->font.Get(), latin_);
    EXPECT_EQ(arabic->font.Get(), arabic_);
    // Digits keep reading left to right even inside a right-to-left paragraph.
    EXPECT_EQ(number->direction, TextDirection::LeftToRight);

    // Left-to-right paragraph: the Latin word leads at the left, the number after an Arabic word comes
    // before it visually.
    layout = TextLayout::Layout(Settings("hello " + kMarhaba + " 123"));
    // The layout was just replaced, so the runs are looked up again; the earlier pointers no
    // longer refer to anything valid.
    const TextRun* hello = RunWithText(layout, "hello ");
    const TextRun* digits = RunWithText(layout, "123");
    const TextRun* word = RunWithText(layout, kMarhaba + " ");
    ASSERT_TRUE(hello && digits && word);
    EXPECT_EQ(hello->x, 0.0f);
    EXPECT_LT(hello->x, digits->x);
    // The number follows the Arabic word in the text and so joins its right-to-left stretch, which
    // puts it on that word's left: "hello", 123, then the Arabic word.
    EXPECT_LT(digits->x, word->x);
}

TEST_F(TextLayoutTest, WrappedRightToLeftTextReadsFromTheRightOnEveryLine) {
    std::string text;
    for (int i = 0; i < 6; ++i) text += (i ? " " : "") + (i % 2 ? kSalam : kMarhaba);
    TextSettings settings = Settings(text, 160, 400);
    settings.alignment = TextAnchor::UpperRight;
    const TextLayoutResult layout = TextLayout::Layout(settings);
    ASSERT_GT(layout.lines.size(), 1u);
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, 160.0f);
        // The lines differ in width, so each needs its own x to end at the right edge of the 160
        // wide rect.
        EXPECT_EQ(line.x + line.width, 160.0f);
        // The first word of the line, logically, is its rightmost run.
        ASSERT_FALSE(line.runs.empty());
        // Runs are stored from left to right as seen, so the last one is the rightmost and must
        // hold the line's first character.
        EXPECT_EQ(line.runs.back().charBegin, line.charBegin);
    }
}

TEST_F(TextLayoutTest, PreferredSizesMeasureUnwrappedWidthAndWrappedHeight) {
    TextSettings settings = Settings("short\na much longer line here", 100, 10);
    // Only the newline splits the text here, and the wider of the two lines counts; the rect width
    // of 100 is ignored.
    EXPECT_EQ(TextLayout::PreferredWidth(settings), static_cast<float>(LatinWidth("a much longer line here")));
    // The reference layout overflows vertically because the rect is only 10 high and truncation
    // would drop the lines to be counted.
    const TextLayoutResult wrapped = [&] {
        TextSettings overflow = settings;
        overflow.verticalOverflow = VerticalWrapMode::Overflow;
        return TextLayout::Layout(overflow);
    }();
    // More than two lines proves that the second line really wrapped at 100.
    ASSERT_GT(wrapped.lines.size(), 2u);
    EXPECT_EQ(TextLayout::PreferredHeight(settings), static_cast<float>(wrapped.lines.size() * LineSkip()));
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    // Without wrapping only the newline breaks, which leaves two lines.
    EXPECT_EQ(TextLayout::PreferredHeight(settings), 2.0f * LineSkip());
    EXPECT_EQ(TextLayout::PreferredWidth(Settings("")), 0.0f);
    // Empty text has no width but still takes the height of one line.
    EXPECT_EQ(TextLayout::PreferredHeight(Settings("")), static_cast<float>(LineSkip()));
}

TEST_F(TextLayoutTest, CaretsFollowTheTextInBothDirections) {
    TextLayoutResult layout = TextLayout::Layout(Settings("Hello"));
    EXPECT_EQ(TextLayout::CaretRect(layout, 0).x, 0.0f);
    EXPECT_EQ(TextLayout::CaretRect(layout, 2).x, static_cast<float>(LatinWidth("He")));
    EXPECT_EQ(TextLayout::CaretRect(layout, 5).x, static_cast<float>(LatinWidth("Hello")));
    // An index past the end is held at the end of the text.
    EXPECT_EQ(TextLayout::CaretRect(layout, 99).x, static_cast<float>(LatinWidth("Hello")));
    // One pixel past "He" is still nearest to the caret at 2. The y of 290 lies just under the top
    // of the 300 high rect, on the first line.
    EXPECT_EQ(TextLayout::CharacterIndexAt(layout, {LatinWidth("He") + 1.0f, 290}), 2u);
    EXPECT_EQ(TextLayout::CharacterIndexAt(layout, {1000, 290}), 5u);

    // Right to left: the caret before the first letter is at the right end.
    layout = TextLayout::Layout(Settings(kMarhaba));
    const TextLine& line = layout.lines[0];
    EXPECT_EQ(TextLayout::CaretRect(layout, 0).x, line.x + line.width);
    // The end of the five letters is the left edge, the mirror image of Latin text.
    EXPECT_EQ(TextLayout::CaretRect(layout, 5).x, line.x);
    // A point beyond the right edge gives the start of the text, where Latin text would give its
    // end.
    EXPECT_EQ(TextLayout::CharacterIndexAt(layout, {line.x + line.width + 5, 290}), 0u);

    // An empty text still has a line for the caret.
    layout = TextLayout::Layout(Settings(""));
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(TextLayout::CaretRect(layout, 0).height, static_cast<float>(LineSkip()));
}

TEST_F(TextLayoutTest, MissingFontAndOddInputStillLayOut) {
    // Combines bytes that are not valid UTF-8, a tab, a Windows line ending and a tag without its
    // closing partner. The space after \xfe is needed to end the hex escape, which would otherwise
    // go on reading hex digits.
    TextSettings settings = Settings("bad \xff\xfe utf8\ttab\r\n<b>unclosed");
    settings.font = nullptr;  // the default font
    settings.lineSpacing = -3;
    settings.fontSize = 0;
    const TextLayoutResult layout = TextLayout::Layout(settings);
    // "\r\n" counts as one break; treating each character as a break would give three lines.
    ASSERT_EQ(layout.lines.size(), 2u);
    // A font size of 0 is raised to the smallest size allowed.
    EXPECT_EQ(layout.fontSize, Font::kMinPixelSize);
    // A tag that is never closed stays in the visible text as ordinary characters.
    const TextRun* literal = RunWithText(layout, "<b>unclosed");
    EXPECT_NE(literal, nullptr);
}

}  // namespace
}  // namespace engine
