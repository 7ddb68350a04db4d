// The gesture kit's pan, button and touch-pad recognisers on scripted touches: when a pan is recognised
// (its minimum distance in centimetres at the screen's DPI, its touch range), what its deltas add up to and
// when it completes; a button's selection, its highlight expansion and touch-up-inside; a touch pad's value
// through its curve; and how z-indexes share touches between recognisers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/input/AnyTouchRecognizer.h"
#include "platform/input/ButtonRecognizer.h"
#include "platform/input/GestureKit.h"
#include "platform/input/Input.h"
#include "platform/input/PanRecognizer.h"
#include "platform/input/TouchPadRecognizer.h"

namespace engine {
namespace {

class GestureRecognizersTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock);
        ResetRegistry::RunAll();
        GestureKit::SetScreenDpiSource([this] { return dpi; });
    }
    void TearDown() override {
        ResetRegistry::RunAll();
        GestureKit::SetScreenDpiSource(nullptr);
        SetActiveClock(nullptr);
    }
    static void Frame() { Runtime::Get().StepFrames(1); }
    static void Down(int finger, Vector2 at) {
        Input::FeedPointerDown(finger, at);
        Frame();
    }
    static void Move(int finger, Vector2 at) {
        Input::FeedPointerMove(finger, at);
        Frame();
    }
    static void Up(int finger, Vector2 at) {
        Input::FeedPointerUp(finger, at);
        Frame();
        Frame();
    }

    VirtualClock clock;
    float dpi = 254.0f;  // 100 pixels a centimetre
    std::vector<std::string> heard;
};

TEST_F(GestureRecognizersTest, APanIsRecognisedAfterItsDistanceAndReportsDeltasUntilItEnds) {
    auto pan = std::make_shared<PanRecognizer>(1, 2, 0.5f);
    Vector2 total{0, 0};
    pan->recognized.Add([&](PanRecognizer& r) {
        total += r.deltaTranslation();
        heard.push_back("recognized");
    });
    pan->complete.Add([&](PanRecognizer&) { heard.push_back("complete"); });
    GestureKit::AddRecognizer(pan);
    EXPECT_FLOAT_EQ(pan->MinimumDistancePixels(), 50.0f);

    Down(0, {100, 100});
    Move(0, {130, 100});  // 30 px: not yet half a centimetre
    EXPECT_TRUE(heard.empty());
    Move(0, {160, 100});  // 60 px
    EXPECT_EQ(heard, (std::vector<std::string>{"recognized"}));
    Move(0, {160, 140});
    Move(0, {160, 140});  // no movement, no report
    Up(0, {160, 140});
    EXPECT_EQ(heard, (std::vector<std::string>{"recognized", "recognized", "complete"}));
    EXPECT_FLOAT_EQ(total.x, 60.0f);
    EXPECT_FLOAT_EQ(total.y, 40.0f) << "the deltas add up to the whole way";

    // The same movement on a screen of half the DPI is enough sooner.
    heard.clear();
    dpi = 127.0f;
    Down(0, {100, 100});
    Move(0, {130, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"recognized"}));
    Up(0, {130, 100});
}

TEST_F(GestureRecognizersTest, APanHearsOnlyTouchCountsInItsRange) {
    struct Case {
        const char* name;
        int fingers;
        bool recognised;
    };
    const Case cases[] = {{"one finger", 1, true}, {"two fingers", 2, true}, {"three fingers", 3, false}};
    for (const Case& c : cases) {
        GestureKit::RemoveAllRecognizers();
        Input::ResetForTests();
        auto pan = std::make_shared<PanRecognizer>(1, 2, 0.5f);
        int reports = 0;
        bool completed = false;
        pan->recognized.Add([&](PanRecognizer&) { ++reports; });
        pan->complete.Add([&](PanRecognizer&) { completed = true; });
        GestureKit::AddRecognizer(pan);
        for (int f = 0; f < c.fingers; ++f) Input::FeedPointerDown(f, {100.0f + 10 * f, 100});
        Frame();
        for (int f = 0; f < c.fingers; ++f) Input::FeedPointerMove(f, {300.0f + 10 * f, 100});
        Frame();
        for (int f = 0; f < c.fingers; ++f) Input::FeedPointerUp(f, {300.0f + 10 * f, 100});
        Frame();
        Frame();
        EXPECT_EQ(reports > 0, c.recognised) << c.name;
        EXPECT_EQ(completed, c.recognised) << c.name;
    }
}

TEST_F(GestureRecognizersTest, AButtonSelectsDeselectsAndReportsTouchUpInsideItsExpandedRectangle) {
    auto button = std::make_shared<ButtonRecognizer>(Rect(100, 100, 80, 30), 10.0f, 1);
    button->selected.Add([&](ButtonRecognizer&) { heard.push_back("selected"); });
    button->deselected.Add([&](ButtonRecognizer&) { heard.push_back("deselected"); });
    button->touchUpInside.Add([&](ButtonRecognizer&) { heard.push_back("up inside"); });
    GestureKit::AddRecognizer(button);

    struct Case {
        const char* name;
        std::vector<Vector2> path;  // down at the first, moves, up at the last
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a tap", {{120, 110}, {120, 110}}, {"selected", "up inside"}},
        {"a lift just outside, within the expansion", {{120, 110}, {185, 135}}, {"selected", "up inside"}},
        {"out past the expansion and lifted there", {{120, 110}, {250, 110}}, {"selected", "deselected"}},
        {"out and back in", {{120, 110}, {250, 110}, {150, 115}}, {"selected", "deselected", "selected", "up inside"}},
        {"a touch that begins outside", {{50, 50}, {120, 110}}, {}},
    };
    for (const Case& c : cases) {
        heard.clear();
        Down(0, c.path.front());
        for (std::size_t i = 1; i < c.path.size(); ++i) Move(0, c.path[i]);
        Up(0, c.path.back());
        EXPECT_EQ(heard, c.heard) << c.name;
    }
    EXPECT_NE(button->Description().find("(100, 100, 80, 30)"), std::string::npos) << button->Description();
}

TEST_F(GestureRecognizersTest, AHeldButtonHidesItsTouchFromLowerButtonsButNotFromItsLevelOrFromZones) {
    auto low = std::make_shared<ButtonRecognizer>(Rect(0, 0, 200, 200), 0.0f, 0);
    auto high = std::make_shared<ButtonRecognizer>(Rect(0, 0, 200, 200), 0.0f, 1);
    auto twin = std::make_shared<ButtonRecognizer>(Rect(0, 0, 200, 200), 0.0f, 1);
    auto zone = std::make_shared<AnyTouchRecognizer>(Rect(0, 0, 200, 200));
    low->selected.Add([&](ButtonRecognizer&) { heard.push_back("low"); });
    high->selected.Add([&](ButtonRecognizer&) { heard.push_back("high"); });
    twin->selected.Add([&](ButtonRecognizer&) { heard.push_back("twin"); });
    zone->entered.Add([&](const Touch&) { heard.push_back("zone"); });
    GestureKit::AddRecognizer(low);  // added first, fed after the higher level
    GestureKit::AddRecognizer(zone);
    GestureKit::AddRecognizer(high);
    GestureKit::AddRecognizer(twin);
    Down(0, {100, 100});
    Up(0, {100, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"high", "twin", "zone"}));

    // A button that removes itself on touch-up is gone for the next touch.
    heard.clear();
    high->touchUpInside.Add([](ButtonRecognizer& b) { GestureKit::RemoveRecognizer(&b); });
    GestureKit::RemoveRecognizer(zone.get());
    Down(0, {100, 100});
    Up(0, {100, 100});
    Down(0, {100, 100});
    Up(0, {100, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"high", "twin", "twin"}));
    EXPECT_EQ(GestureKit::RecognizerCount(), 2u);

    // With the higher level gone, the lower button hears the touch.
    heard.clear();
    GestureKit::RemoveRecognizer(twin.get());
    Down(0, {100, 100});
    Up(0, {100, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"low"}));
}

TEST_F(GestureRecognizersTest, ATouchPadReadsThePlaceThroughItsCurve) {
    auto pad = std::make_shared<TouchPadRecognizer>(Rect(0, 0, 200, 100));
    pad->inputCurve = [](float t) { return t * t; };
    std::vector<Vector2> values;
    pad->changed.Add([&](TouchPadRecognizer& p) { values.push_back(p.value()); });
    GestureKit::AddRecognizer(pad);
    Down(0, {150, 50});   // x half-way to the right edge, y centred
    Move(0, {0, 100});    // left edge, top edge
    Move(0, {-50, 100});  // beyond the edge: clamped, no change
    Up(0, {-50, 100});
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0].x, 0.25f);
    EXPECT_FLOAT_EQ(values[0].y, 0.0f);
    EXPECT_FLOAT_EQ(values[1].x, -1.0f);
    EXPECT_FLOAT_EQ(values[1].y, 1.0f);
    EXPECT_EQ(values[2], Vector2(0, 0)) << "the lift brings it back to the centre";
}

}  // namespace
}  // namespace engine
