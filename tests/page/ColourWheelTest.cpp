// The colour wheel (ColorWheelControl with its sampler ColorWheelGetColor): which press starts which drag, the
// hue of the ring angle, the inner selector's limit, restoring a choice, and sampling the drawn screen.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "page/ColorWheelControl.h"
#include "page/ColorWheelGetColor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/GestureKit.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameCapture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "tests/page/PuzzleFixture.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::Vector3;

// Drives a colour wheel without a window: pointer events are fed at screen points computed from
// world positions, a frame is stepped, and the wheel's fields and events are read back. The
// fixture builds a camera, a wheel and its two selectors anew for each test, with the control and
// the sampler on one object. Presses go through Input and then OnClick, while moves and releases
// need only Input and a frame. The last two tests turn to the sampler, first with a sprite that is
// really drawn, then with a tiny pixel array set by hand.
constexpr float kHalf = 2.0f;

class ColourWheel : public pagetest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        ASSERT_TRUE(engine::RenderSystem::Initialize(engine::RenderMode::Headless, 640, 360).ok());
        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(4.5f);  // 40 pixels a unit
        // This camera reference is static and so outlives a single test; each set-up points it at
        // the camera just made.
        engine::GestureKit::camera = engine::Ref<engine::Camera>(camera);

        auto* wheelObject = GameObject::Create("Wheel");
        // The wheel stays asleep until its selectors, both components and the listeners are in
        // place, so its start-up runs on a complete object.
        wheelObject->SetActive(false);
        // Size 4 by 4 units, so the wheel's radius is 2 units, or 80 pixels on this screen.
        wheelObject->AddComponent<engine::RectTransform>()->SetSizeDelta({2 * kHalf, 2 * kHalf});
        for (const char* name : {"Selector_Out", "Selector_In"}) {
            auto* selector = GameObject::Create(name);
            selector->AddComponent<engine::RectTransform>();
            selector->transform()->SetParent(wheelObject->transform(), false);
        }
        wheel = wheelObject->AddComponent<ColorWheelControl>();
        sampler = wheelObject->AddComponent<ColorWheelGetColor>();
        // The ring has a listener for the press only. The end of a ring drag leaves no journal
        // entry and has to be read from dragOuter.
        wheel->OnMouseDownOuterCircle.AddListener([this] { journal.push_back("ring"); });
        wheel->OnMouseDownInnerCircle.AddListener([this](Vector2) { journal.push_back("inner"); });
        wheel->OnMouseUpInnerCircle.AddListener([this](Vector2) { journal.push_back("inner up"); });
        wheelObject->SetActive(true);
        Seconds(0.5);  // the start-up: a random hue and the first sample
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: rendering was started after the base fixture, so
        // it stops before it.
        engine::RenderSystem::Shutdown();
        PuzzleFixture::TearDown();
    }

    Vector2 Screen(float x, float y) const {
        const Vector3 s = camera->WorldToScreenPoint({x, y, 0});
        return {s.x, s.y};
    }
    // The frame between the fed pointer and OnClick lets the input system take in the press first.
    // OnClick is called by hand, as no UI event system delivers the click here.
    void Press(float x, float y) {
        Input::FeedPointerDown(Input::kMousePointerId, Screen(x, y));
        Frames(1);
        wheel->OnClick();
    }
    void MoveTo(float x, float y) {
        Input::FeedPointerMove(Input::kMousePointerId, Screen(x, y));
        Frames(1);
    }
    // The pointer goes up at the screen corner, not where it last was, so tests check positions
    // before they release.
    void Release() {
        Input::FeedPointerUp(Input::kMousePointerId, {0, 0});
        Frames(1);
    }

    engine::Camera* camera = nullptr;
    ColorWheelControl* wheel = nullptr;
    ColorWheelGetColor* sampler = nullptr;
};

// Compares red, green and blue only; a wrong alpha would pass unnoticed.
void ExpectColour(engine::Color actual, engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
}

TEST_F(ColourWheel, APressStartsTheRingTheInnerAreaOrNothingByItsDistance) {
    EXPECT_FLOAT_EQ(wheel->halfSize, kHalf);
    struct Case {
        float share;
        const char* expected;
    };
    // The shares bracket the limits from both sides: 0.65 is still the inner area and 0.7 is
    // already nothing, 0.75 is the ring, 1.0 is its last tested point and 1.05 is outside. In
    // units, 0.75 is a press 1.5 above the centre.
    for (const Case& c : {Case{0.75f, "ring"}, Case{1.0f, "ring"}, Case{0.7f, ""}, Case{0.65f, "inner"},
                          Case{0.0f, "inner"}, Case{1.05f, ""}}) {
        journal.clear();
        Press(0, c.share * kHalf);
        EXPECT_EQ(Journal(), c.expected) << "at " << c.share << " of the radius";
        Release();
        // Cleared by hand so that a drag left over from one case can't decide the next.
        wheel->dragOuter = wheel->dragInner = false;
    }
}

TEST_F(ColourWheel, TheRingAngleGivesTheHue) {
    // The angle is in radians and one full turn runs through all hues: 0 is red, a third of a turn
    // (2.094) green, two thirds (4.189) blue. A quarter turn is 90 degrees, halfway between yellow
    // at 60 and green at 120, hence red at 0.5.
    ExpectColour(ColorWheelControl::HueColor(0), {1, 0, 0, 1});
    ExpectColour(ColorWheelControl::HueColor(std::numbers::pi_v<float> / 2), {0.5f, 1, 0, 1});
    ExpectColour(ColorWheelControl::HueColor(2.0943952f), {0, 1, 0, 1});
    ExpectColour(ColorWheelControl::HueColor(4.1887903f), {0, 0, 1, 1});

    Press(0, 0.9f * kHalf);
    // The pointer leaves the wheel (3 units against a radius of 2) and the drag goes on, because
    // only its direction counts. Straight up is angle 0, and straight right is a quarter turn, so
    // angles grow clockwise.
    MoveTo(0, 3);
    EXPECT_NEAR(wheel->outer, 0.0f, 1e-4f);
    ExpectColour(wheel->Selection, {1, 0, 0, 1});
    MoveTo(3, 0);
    EXPECT_NEAR(wheel->outer, std::numbers::pi_v<float> / 2, 1e-4f);
    ExpectColour(wheel->Selection, {0.5f, 1, 0, 1});
    // The selector sits on the ring at a fixed share of the radius, however far away the pointer
    // is.
    EXPECT_NEAR(wheel->SelectorOut->localPosition().x, kHalf * wheel->radiusABOuter, 1e-4f);
    Release();
    EXPECT_FALSE(wheel->dragOuter);
}

TEST_F(ColourWheel, TheInnerSelectorStaysOnItsCircleInThePointersDirection) {
    Press(0, 0);
    // Four units left is far beyond the limit. The selector keeps the direction and stops at
    // 0.5889 of the radius, 1.1778 units from the centre. That is less than the 0.65 at which a
    // press still counts as inner.
    MoveTo(-4, 0);
    EXPECT_NEAR(wheel->innerPos.x, -0.5889f * kHalf, 1e-4f);
    EXPECT_NEAR(wheel->innerPos.y, 0.0f, 1e-4f);
    EXPECT_NEAR(wheel->SelectorIn->localPosition().x, -0.5889f * kHalf, 1e-4f);
    Release();
    EXPECT_EQ(Journal(), "inner, inner up");
}

TEST_F(ColourWheel, RestoringAChoicePutsBothSelectorsBackWithoutCapturing) {
    const int samples = sampler->samplesTaken();
    // The given colour is deliberately not one the angle would produce: CurrentColor must take it
    // as it stands, while Selection is worked out from the angle, here the quarter-turn hue.
    wheel->SetColorAndPos(std::numbers::pi_v<float> / 2, {0.2f, 0.4f, 0.6f, 1}, {0.5f, -0.25f});
    Frames(1);
    ExpectColour(sampler->CurrentColor, {0.2f, 0.4f, 0.6f, 1});
    ExpectColour(wheel->Selection, {0.5f, 1, 0, 1});
    EXPECT_NEAR(wheel->SelectorIn->localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(wheel->SelectorOut->localPosition().x, kHalf * wheel->radiusABOuter, 1e-4f);
    // An unchanged count shows that the colour came from the argument and not from a new capture.
    EXPECT_EQ(sampler->samplesTaken(), samples);
}

TEST_F(ColourWheel, TheSampledColourIsTheDrawnPixelUnderTheSelector) {
    auto* texture = engine::Texture::Create(4, 4);
    texture->Fill(engine::Color(0.2f, 0.6f, 0.8f, 1));
    texture->Apply();
    auto* shade = GameObject::Create("Shade")->AddComponent<engine::SpriteRenderer>();
    // One texture pixel a unit makes the sprite 4 units wide, so around (1, 1) it covers -1 to 3
    // on both axes and the sampled point lies well inside a flat colour.
    shade->SetSprite(engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 1.0f));
    shade->transform()->SetPosition({1, 1, 0});
    // Places the sample point directly, without a drag; x is 320 + 40 = 360 pixels.
    wheel->lastPostCircleScreenSpace_Inner = {Screen(1, 1).x, Screen(1, 1).y, 30};
    const int before = sampler->samplesTaken();
    sampler->StartTakeScreenShotEachFrame();
    // Waits for a sample newer than those of the start-up, which saw no sprite.
    ASSERT_TRUE(StepUntil([&] { return sampler->samplesTaken() > before; }));
    sampler->StopTakeScreenShotEachFrame();
    const engine::CapturedFrame& frame = engine::FrameCapture::lastFrame();
    ASSERT_FALSE(frame.empty());
    const engine::Color32 drawn = frame.At(static_cast<int>(Screen(1, 1).x), static_cast<int>(Screen(1, 1).y));
    // Sample and expectation come from the same captured frame, so the tolerance is tiny. The
    // later check against 0.6 is looser, since it compares with the colour asked for and not with
    // the stored bytes.
    EXPECT_NEAR(sampler->CurrentColor.r, drawn.r / 255.0f, 1e-6f);
    EXPECT_NEAR(sampler->CurrentColor.g, drawn.g / 255.0f, 1e-6f);
    EXPECT_NEAR(sampler->CurrentColor.b, drawn.b / 255.0f, 1e-6f);
    EXPECT_NEAR(sampler->CurrentColor.g, 0.6f, 0.02f);
    const int samples = sampler->samplesTaken();
    Frames(10);
    EXPECT_LE(sampler->samplesTaken(), samples + 1) << "at most one more sample after the stop";
}

TEST_F(ColourWheel, ASampleOutsideTheCaptureKeepsTheColour) {
    sampler->width = 2;
    // Four pixels at width 2 form two rows: red and green in row 0, blue and white in row 1.
    sampler->pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    // Coordinates are cut down, not rounded: (1.7, 1.2) becomes (1, 1), index 1 * 2 + 1 = 3,
    // white. Rounding would give column 2, which does not exist.
    sampler->MouseDragInnerCircle({1.7f, 1.2f});
    ExpectColour(sampler->CurrentColor, {1, 1, 1, 1});
    sampler->MouseDragInnerCircle({0, 1});
    ExpectColour(sampler->CurrentColor, {0, 0, 1, 1});
    // Column 5 is outside the width of 2, and index 5 is also past the four pixels, so the blue of
    // the previous call must remain.
    sampler->MouseDragInnerCircle({5, 0});
    ExpectColour(sampler->CurrentColor, {0, 0, 1, 1});
}

}  // namespace
