// UI effects: the shine lights its graphic only inside the band and only where the graphic is opaque, a
// sweep costs frames only while it moves; a translucent panel shows the blur of what is behind it; a
// link label underlines its links.
#include "platform/engine/Redraw.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/RegisterUiEffects.h"
#include "platform/ui/ShineEffect.h"
#include "platform/ui/TranslucentImage.h"
#include "tests/ui/ControlsFixture.h"

namespace uitest {
namespace {

class UiEffectsTest : public ControlsFixture {
protected:
    // The base goes first because it runs the reset; the effect types are added on top of the
    // registrations it makes.
    void SetUp() override {
        ControlsFixture::SetUp();
        RegisterUiEffects();
    }
    // Reads what was last rendered, so a test has to draw after a change before it looks at
    // pixels.
    Color32 At(int x, int y) { return RenderSystem::renderer()->ReadPixel(x, y); }
};

TEST_F(UiEffectsTest, TheShineLightsOnlyItsBandAndOnlyWhereTheGraphicIsOpaque) {
    Image* button = MakeImage(canvas_->transform(), "Button", {0, 0}, {200, 100}, Color(0.5f, 0, 0, 1));
    auto* shine = button->gameObject()->AddComponent<ShineEffect>();
    // With play off, no sweep moves the band and SetLocation alone decides where it is.
    shine->play = false;
    shine->rotation = 0;
    // Zero rotation and softness give an upright band with hard edges. At location 0.5 on a 200
    // wide graphic its middle is x = 100, while the second sample at x = 20 is well clear of it.
    shine->width = 0.2f;
    shine->softness = 0;
    shine->brightness = 1;
    shine->highlight = 0;
    shine->SetLocation(0.5f);
    RenderSystem::DrawNow();
    // The graphic has no green of its own, so a high green value can come from the shine alone.
    EXPECT_GT(At(100, 50).g, 200) << "the band's middle is lit white on a plain graphic";
    // Half red is 0.5 * 255, about 128, which the default tolerance covers.
    EXPECT_TRUE(Near(At(20, 50), Color32(128, 0, 0, 255))) << "outside the band the graphic is as drawn";

    // A sprite opaque on its right half only: no light where it is clear.
    Texture* half = Texture::Create(4, 4);
    // Columns 0 and 1 are clear, 2 and 3 opaque. Stretched over 200 units the border falls at x =
    // 100, so the samples at 40 and 160 lie in different halves.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) half->SetPixel(x, y, x < 2 ? Color(0, 0, 0, 0) : Color(0.5f, 0.5f, 1, 1));
    // Point filtering keeps that border hard, with no blend of clear and opaque texels.
    half->SetFilterMode(FilterMode::Point);
    half->Apply();
    button->SetSprite(Sprite::Create(half, Rect(0, 0, 4, 4)));
    button->SetColor(Color::White());
    shine->width = 4.0f;  // the whole graphic lies inside the band
    shine->SetLocation(0.5f);
    RenderSystem::DrawNow();
    EXPECT_LT(At(40, 50).r, 60) << "the clear half stays dark";
    const Color32 lit = At(160, 50);
    EXPECT_GT(lit.b, 250);
    // Red is 0.5 in the sprite, about 128 unlit, so a value above 200 shows the added light.
    EXPECT_GT(lit.r, 200) << "the opaque half is brightened in its own colours";
}

TEST_F(UiEffectsTest, ASweepAsksForFramesOnlyWhileItMoves) {
    Image* button = MakeImage(canvas_->transform(), "Button", {0, 0}, {200, 100}, Color(0.5f, 0, 0, 1));
    // The object is inactive while the effect is added and configured, so the first sweep starts
    // with these times and not with the defaults.
    button->gameObject()->SetActive(false);
    auto* shine = button->gameObject()->AddComponent<ShineEffect>();
    shine->duration = 0.5f;
    shine->loopDelay = 3.0f;
    button->gameObject()->SetActive(true);
    EXPECT_TRUE(shine->isPlaying());
    Frame(3);
    EXPECT_GT(shine->location, 0.0f);
    // Zero seconds until due means that a frame is wanted immediately.
    EXPECT_EQ(Runtime::Get().SecondsUntilDue(), 0.0) << "a moving band needs the next frame";
    // Longer than the 0.5 second sweep, so the band has reached its end and the 3 second delay is
    // running.
    Runtime::Get().StepFor(0.6);
    EXPECT_EQ(shine->location, 1.0f);
    EXPECT_GT(Runtime::Get().SecondsUntilDue(), 2.0) << "between sweeps nothing is due until the delay ends";
    // Switched off during the delay. The 3.6 seconds that follow outlast the rest of the delay
    // plus another full sweep, so the effect has had time to stop.
    shine->loop = false;
    Runtime::Get().StepFor(3.6);
    EXPECT_FALSE(shine->isPlaying());
}

TEST_F(UiEffectsTest, ATranslucentPanelShowsTheBlurOfWhatIsBehindIt) {
    // Creation order is drawing order: black fills the area, white covers it from x = 200, and the
    // panel comes last so that both lie behind it.
    MakeImage(canvas_->transform(), "Dark", {0, 0}, {400, 300}, Color::Black());
    MakeImage(canvas_->transform(), "Light", {200, 0}, {200, 300}, Color::White());
    // Spans x 100 to 300 and y 50 to 250, which puts the black and white border in its middle.
    RectTransform* rect = MakeRect(canvas_->transform(), "Panel", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 200});
    auto* panel = rect->gameObject()->AddComponent<TranslucentImage>();
    // Alpha is the strength of the tint over the blur; at zero the white has no effect.
    panel->SetColor(Color(1, 1, 1, 0));  // no tint: the plain blur
    RenderSystem::DrawNow();
    const Color32 edge = At(200, 150);
    EXPECT_GT(edge.r, 60);
    EXPECT_LT(edge.r, 200) << "black and white meet as grey under the panel";
    // The samples at 110 and 290 are 90 pixels from the border, too far for the blur to mix the
    // two sides noticeably.
    EXPECT_LT(At(110, 150).r, 30) << "far from the edge the dark side stays dark";
    EXPECT_GT(At(290, 150).r, 225);
    // y = 20 is below the panel, and x = 200 is the first white column, so a blur reaching here
    // would darken it.
    EXPECT_TRUE(Near(At(200, 20), Color32(255, 255, 255, 255))) << "outside the panel the edge is sharp";
    EXPECT_FALSE(Redraw::Pending()) << "drawing the blur asks for no further frame";

    panel->SetColor(Color(1, 0, 0, 0.5f));
    RenderSystem::DrawNow();
    // Red at half strength over near black gives about 128.
    EXPECT_GT(At(110, 150).r, 110) << "half the tint over the dark side";
}

TEST_F(UiEffectsTest, ALinkLabelUnderlinesEachLinkBelowItsText) {
    RectTransform* rect = MakeRect(canvas_->transform(), "Terms", {0, 0}, {0, 0}, {0, 0}, {20, 100}, {600, 60});
    auto* label = rect->gameObject()->AddComponent<LinkLabel>();
    label->SetText("Read <link=\"terms\">the terms</link> now");
    label->SetFontSize(24);
    label->SetColor(Color::White());
    // Red against white text, so the pixel read at the end can't be mistaken for a glyph.
    label->underlineColor = Color(1, 0, 0, 1);
    Frame();
    const std::vector<Rect> lines = label->UnderlineRects();
    // One link on one line gives one underline, and lines[0] is used below.
    ASSERT_EQ(lines.size(), 1u);
    const Rect box = label->LinkRects("terms")[0];
    EXPECT_FLOAT_EQ(lines[0].width, box.width);
    // y grows upwards, so the top edge of the underline may be no higher than the bottom of the
    // link's box, with 0.01 for rounding.
    EXPECT_LE((lines[0].y + lines[0].height), box.y + 0.01f) << "the line sits under the link's box";
    RenderSystem::DrawNow();
    // Underline rects are local to the label; the transform turns the centre into the screen
    // position that At reads.
    const Vector3 centre = rect->TransformPoint(Vector3(lines[0].Center().x, lines[0].Center().y, 0));
    EXPECT_TRUE(Near(At(static_cast<int>(centre.x), static_cast<int>(centre.y)), Color32(255, 0, 0, 255)));
}

}  // namespace
}  // namespace uitest
