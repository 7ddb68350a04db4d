// Text and RichTextLabel: layout sizes, scaling, fonts by name, links, auto sizing, ellipsis and drawing.
#include "platform/engine/Debug.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Text.h"
#include "tests/ui/ControlsFixture.h"

namespace uitest {
namespace {

class TextComponentTest : public ControlsFixture {
protected:
    // With both anchors and the pivot at zero, position is the label's bottom-left corner inside
    // the parent and size is its full size. T can be any component with SetText, so the same
    // helper builds Text and RichTextLabel.
    template <class T = Text>
    T* MakeText(Transform* parent, std::string name, Vector2 position, Vector2 size, std::string text) {
        RectTransform* rect = MakeRect(parent, std::move(name), {0, 0}, {0, 0}, {0, 0}, position, size);
        auto* label = rect->gameObject()->AddComponent<T>();
        label->SetText(std::move(text));
        return label;
    }
    // Screen point of a local point of a graphic on the overlay canvas.
    static Vector2 ScreenOf(const Graphic* graphic, Vector2 local) {
        // The conversion to Vector2 drops z. What is left can go straight to Click and to the link
        // lookups, which take screen points.
        return Vector2(graphic->transform()->TransformPoint(Vector3(local.x, local.y, 0)));
    }
};

// The rect starts at 10 by 10, too small for the word, so the sizes checked below can't be left
// over from creation.
TEST_F(TextComponentTest, LayoutRebuildSizesTextToItsPreferredSize) {
    Text* text = MakeText(canvas_->transform(), "Label", {100, 100}, {10, 10}, "Hello");
    text->SetFontSize(20);
    auto* fitter = text->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(FitMode::PreferredSize);
    fitter->SetVerticalFit(FitMode::PreferredSize);
    auto* rect = text->rectTransform();

    // Forcing the rebuild makes the new size readable at once, without stepping a frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // Kept by value, so it stays the one-word baseline while later rebuilds resize the same rect.
    const Vector2 oneWord = rect->rect().Size();
    EXPECT_GT(oneWord.x, 20.0f);
    EXPECT_GT(oneWord.y, 15.0f);
    EXPECT_FLOAT_EQ(oneWord.x, text->preferredWidth());

    text->SetText("Hello, wide world");
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // Seventeen characters against five must more than double the width. The height staying within
    // one unit shows that the longer text is still on a single line.
    EXPECT_GT(rect->rect().width, oneWord.x * 2.0f);
    EXPECT_NEAR(rect->rect().height, oneWord.y, 1.0f);

    text->SetText("Hello\nworld");
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // A factor of 1.8 rather than 2 proves a second line without assuming that line spacing equals
    // the height of one line.
    EXPECT_GT(rect->rect().height, oneWord.y * 1.8f);
}

TEST_F(TextComponentTest, LaysOutInPixelsUnderTheCanvasScale) {
    Text* text = MakeText(canvas_->transform(), "Label", {100, 100}, {300, 50}, "Scaled text");
    text->SetFontSize(14);
    // Measured before the scale changes, as the reference for the last check.
    const float atOne = text->preferredWidth();

    canvas_->SetScaleFactor(2.0f);
    (void)text->GetLayout();
    // These settings are what the layout call above left in the generator. Both are multiplied by
    // the scale factor: size 14 becomes 28 and the 300 by 50 rect becomes 600 by 100.
    EXPECT_EQ(text->cachedTextGenerator().settings().fontSize, 28);
    EXPECT_EQ(text->cachedTextGenerator().settings().size, Vector2(600, 100));
    // Measured at the doubled size and divided back, the width need not match exactly, so two
    // units of difference are accepted.
    EXPECT_NEAR(text->preferredWidth(), atOne, 2.0f) << "sizes come back in canvas units";
}

TEST_F(TextComponentTest, FontsAreFoundByName) {
    Text* text = MakeText(canvas_->transform(), "Label", {100, 100}, {300, 50}, "Hi");
    EXPECT_EQ(text->fontAsset(), nullptr) << "no name: the default font";
    text->SetFont("DejaVuSans");
    // An assert, because the next line dereferences the font.
    ASSERT_NE(text->fontAsset(), nullptr);
    // Looks for the requested name inside the font's name, which may hold more than that.
    EXPECT_NE(text->fontAsset()->name().find("DejaVuSans"), std::string::npos);

    // The capture opens after the successful lookup, so the counts below belong to the unknown
    // name alone.
    Debug::ScopedCapture capture;
    text->SetFont("NoSuchFontAnywhere-TextComponentTest");
    EXPECT_NE(text->fontAsset(), nullptr) << "falls back to the default font";
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
    (void)text->fontAsset();
    (void)text->GetLayout();
    // The two calls above use the font again. A count still at one means the failed lookup is
    // remembered and not repeated each time the font is needed.
    EXPECT_EQ(capture.Count(LogType::Warning), 1u) << "resolved once";
}

TEST_F(TextComponentTest, ClickingALinkReportsItsId) {
    // One id is quoted and the other is bare, so both ways of writing the attribute are covered.
    Text* text = MakeText(canvas_->transform(), "Terms", {100, 100}, {600, 60},
                          "Read <link=\"terms\">the terms</link> and <link=privacy>privacy</link>.");
    text->SetFontSize(24);
    Strings clicked;
    // The handler appends to the local list by reference, which keeps the order of the clicks as
    // well as their number.
    text->onLinkClicked.Add([&](std::string id) { clicked.push_back(id); });
    Frame();

    const auto terms = text->LinkRects("terms");
    // The link must fit on one line to give a single rect; the size is asserted because terms[0]
    // is read next.
    ASSERT_EQ(terms.size(), 1u);
    // Link rects are in the label's local space, so their centres are converted before they are
    // used as pointer positions.
    const Vector2 onTerms = ScreenOf(text, terms[0].Center());
    EXPECT_EQ(text->FindLinkAt(onTerms, nullptr), "terms");
    Click(onTerms);
    const Vector2 onPrivacy = ScreenOf(text, text->LinkRects("privacy")[0].Center());
    Click(onPrivacy);
    EXPECT_EQ(clicked, (Strings{"terms", "privacy"}));

    // The start of the line ("Read") is no link; a press on one link released on another is no click.
    Click(ScreenOf(text, Vector2(terms[0].x - 30, terms[0].Center().y)));
    // Press and release are sent separately here, so that they can land on different links.
    Down(onTerms);
    Up(onPrivacy);
    // The two entries come from the earlier clicks; neither the click on plain text nor the split
    // press may add a third.
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(TextComponentTest, PlainLabelsLeaveClicksToTheirButton) {
    Image* image = MakeImage(canvas_->transform(), "Button", {100, 100}, {200, 60}, Color::White());
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The label has the same 200 by 60 size as the button and covers it completely. It carries
    // markup but no link, which is the case where the click has to reach the button underneath.
    Text* label = MakeText(image->transform(), "Label", {0, 0}, {200, 60}, "<b>Play</b>");
    label->SetAlignment(TextAnchor::MiddleCenter);
    Frame();
    // The middle of the button: 100 + 200 / 2 and 100 + 60 / 2.
    Click({200, 130});
    EXPECT_EQ(clicks, 1);
}

TEST_F(TextComponentTest, DrawsItsGlyphsInsideItsRect) {
    Text* text = MakeText(canvas_->transform(), "Label", {100, 100}, {300, 80}, "HHHH");
    text->SetFontSize(48);
    text->SetColor(Color::Red());
    RenderSystem::DrawNow();
    Renderer2D* renderer = RenderSystem::renderer();
    int inside = 0;
    int outside = 0;
    // The scan reaches at least 20 pixels beyond the text's rect on each side, so glyphs that
    // spill over an edge are seen too.
    for (int y = 80; y < 200; ++y)
        for (int x = 80; x < 420; ++x) {
            const Color32 p = renderer->ReadPixel(x, y);
            // The thresholds count clearly red pixels and skip faint glyph edges. The conditional
            // picks which counter is incremented; its bounds are half open, so x = 399 is inside
            // and x = 400 is outside.
            if (p.r > 128 && p.g < 80) (x >= 100 && x < 400 && y >= 100 && y < 180 ? inside : outside)++;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextComponentTest, RichTextLabelAutoSizesAndCountsMarginsIn) {
    auto* label = MakeText<RichTextLabel>(canvas_->transform(), "Title", {100, 100}, {200, 40}, "A title that is long");
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(8);
    label->SetFontSizeMax(72);
    // Makes the label choose its font size now, so currentFontSize and textInfo can be checked
    // without a frame.
    label->ForceMeshUpdate();
    EXPECT_GE(label->currentFontSize(), 8.0f);
    EXPECT_LT(label->currentFontSize(), 40.0f) << "72 cannot fit 40 units of height";
    EXPECT_LE(label->textInfo().lineCount, 2);

    auto* plain = MakeText<RichTextLabel>(canvas_->transform(), "Plain", {100, 300}, {200, 40}, "Margins");
    auto* inset = MakeText<RichTextLabel>(canvas_->transform(), "Inset", {100, 400}, {200, 40}, "Margins");
    inset->SetMargin({10, 5, 20, 0});
    // The two labels differ in margins alone, so the difference is the margins themselves: 10 + 20
    // = 30 across and 5 + 0 = 5 down.
    EXPECT_NEAR(inset->preferredWidth() - plain->preferredWidth(), 30.0f, 0.01f);
    EXPECT_NEAR(inset->preferredHeight() - plain->preferredHeight(), 5.0f, 0.01f);
    // Measures a string passed in, while the label keeps its own; the last check confirms that.
    const Vector2 measured = plain->GetPreferredValues("Margins, and more");
    EXPECT_GT(measured.x, plain->preferredWidth());
    EXPECT_EQ(plain->text(), "Margins") << "measuring does not change the text";
}

TEST_F(TextComponentTest, RichTextLabelEllipsisCutsWhatDoesNotFit) {
    auto* label = MakeText<RichTextLabel>(canvas_->transform(), "Blurb", {100, 100}, {150, 30},
                                          "This sentence is far too long for the little box it sits in");
    label->SetFontSize(18);
    label->SetOverflowMode(TextOverflowModes::Ellipsis);
    // A reference into the label's layout, so it is read before SetText below changes the text.
    const std::u32string& shown = label->GetLayout().visibleText;
    ASSERT_FALSE(shown.empty());
    // U+2026 is the single ellipsis character, not three dots, so it adds one to the length.
    EXPECT_EQ(shown.back(), U'\u2026');
    // The full sentence has 59 characters, so fewer than 30 means that about half of it or more
    // was cut.
    EXPECT_LT(shown.size(), 30u);
    // Text cut by an ellipsis is not reported as truncated.
    EXPECT_FALSE(label->GetLayout().truncated);

    label->SetText("Short");
    // Once the text fits, the ellipsis must be gone and nothing of the earlier cut may remain.
    EXPECT_EQ(label->GetLayout().visibleText, U"Short");
}

TEST_F(TextComponentTest, RichTextLabelDescribesLinesAndLinks) {
    auto* label = MakeText<RichTextLabel>(canvas_->transform(), "Story", {100, 100}, {500, 200},
                                          "Once <link=a>upon</link>\na <link=\"b\">time</link> there");
    label->SetFontSize(24);
    const TextInfo& info = label->textInfo();
    EXPECT_EQ(info.lineCount, 2);
    // Tags are not counted but the line break is: 9 for the first line, 1 for the break and 12 for
    // the second.
    EXPECT_EQ(info.characterCount, 22);  // "Once upon\na time there"
    // Asserted because both entries of linkInfo are indexed below.
    ASSERT_EQ(info.linkCount, 2);
    EXPECT_EQ(info.linkInfo[0].GetLinkID(), "a");
    EXPECT_EQ(info.linkInfo[0].GetLinkText(), "upon");
    EXPECT_EQ(info.linkInfo[1].GetLinkID(), "b");
    EXPECT_EQ(info.linkInfo[1].GetLinkText(), "time");

    const Vector2 onTime = ScreenOf(label, label->LinkRects("b")[0].Center());
    // The result is an index into linkInfo, so link "b" gives 1. A point on no link gives -1, as
    // at (790, 590), far outside the label's rect.
    EXPECT_EQ(label->FindIntersectingLink(onTime, nullptr), 1);
    EXPECT_EQ(label->FindIntersectingLink({790, 590}, nullptr), -1);
}

}  // namespace
}  // namespace uitest
