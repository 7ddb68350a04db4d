// The touch-gesture kit: what an any-touch recogniser on a screen rectangle reports for drags, lifts and
// several fingers, adding and removing recognisers, and the runtime scale of rectangles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/AnyTouchRecognizer.h"
#include "platform/input/GestureKit.h"
#include "platform/input/Input.h"

namespace engine {
namespace {

class GestureKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock);
        engine::ResetRegistry::RunAll();
    }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        // The source set by the scaling test captures a local variable of that test, which is
        // already gone here. It must be dropped before anything asks for the screen size again.
        GestureKit::SetScreenSizeSource(nullptr);
        SetActiveClock(nullptr);
    }
    // Fed input is only queued up for the recognisers; it takes a frame for them to report on it,
    // so tests step one before looking at the journal.
    static void Frame() { Runtime::Get().StepFrames(1); }
    // A recogniser on (100, 100)-(200, 200), added to the kit, journaling into `heard` under `name`.
    std::shared_ptr<AnyTouchRecognizer> Watch(const std::string& name, Rect rect = Rect(100, 100, 100, 100)) {
        auto recognizer = std::make_shared<AnyTouchRecognizer>(rect);
        // The name is captured by value because the handler outlives this call. The fixture is
        // captured by address, so the recogniser must not be fed after the fixture is gone.
        recognizer->entered.Add(
            [this, name](const Touch& t) { heard.push_back(name + " entered " + std::to_string(t.fingerId)); });
        recognizer->exited.Add(
            [this, name](const Touch& t) { heard.push_back(name + " exited " + std::to_string(t.fingerId)); });
        // The kit keeps its own share of the recogniser, so a caller may ignore the returned
        // pointer, as the path test does.
        GestureKit::AddRecognizer(recognizer);
        return recognizer;
    }
    // A finger path: down at the first point, a move per later point (one frame each), then up.
    void Drag(int finger, std::vector<Vector2> points) {
        // Needs at least one point, since both the first and the last are read without a check.
        Input::FeedPointerDown(finger, points.front());
        Frame();
        for (std::size_t i = 1; i < points.size(); ++i) {
            Input::FeedPointerMove(finger, points[i]);
            Frame();
        }
        // Lifts at the last point reached, so the lift adds no movement of its own.
        Input::FeedPointerUp(finger, points.back());
        Frame();
        Frame();
    }

    VirtualClock clock;
    std::vector<std::string> heard;
};

TEST_F(GestureKitTest, TouchPathsReportEnteredAndExitedOnceEach) {
    struct Case {
        const char* path;
        std::vector<Vector2> points;
        std::vector<std::string> heard;
    };
    // The zone spans 100 to 200 on both axes. In the first row x = 50 is outside, 120 enters, 150
    // and 180 report nothing new, and 250 exits. Lifting inside counts as an exit too, so an entry
    // is always paired in these rows.
    const Case cases[] = {
        {"a drag across",
         {{50, 150}, {120, 150}, {150, 150}, {180, 150}, {250, 150}},
         {"zone entered 0", "zone exited 0"}},
        {"a lift inside", {{50, 150}, {150, 150}}, {"zone entered 0", "zone exited 0"}},
        {"a tap inside", {{150, 150}, {150, 151}}, {"zone entered 0", "zone exited 0"}},
        {"a drag that never comes in", {{50, 50}, {90, 150}, {50, 250}}, {}},
        {"out, in again and out",
         {{150, 150}, {250, 150}, {150, 150}, {150, 250}},
         {"zone entered 0", "zone exited 0", "zone entered 0", "zone exited 0"}},
    };
    for (const Case& c : cases) {
        // Each row adds a new "zone". The one from the row before has to be gone, or its lines
        // would appear twice in the journal.
        Runtime::Get().Reset();
        Input::ResetForTests();
        heard.clear();
        Watch("zone");
        Frame();
        Drag(0, c.points);
        EXPECT_EQ(heard, c.heard) << c.path;
    }
}

TEST_F(GestureKitTest, EachFingerIsFollowedOnItsOwn) {
    auto zone = Watch("zone");
    Input::FeedPointerDown(0, {150, 150});
    Input::FeedPointerDown(1, {160, 160});
    // Both fingers go down within one frame and must still be reported separately, in finger
    // order.
    Frame();
    EXPECT_EQ(zone->fingersInside().size(), 2u);
    Input::FeedPointerUp(1, {160, 160});
    Frame();
    // Finger 0 leaves by moving to x = 300, while finger 1 left by lifting; the exit of one must
    // not end the other.
    Input::FeedPointerMove(0, {300, 150});
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"zone entered 0", "zone entered 1", "zone exited 1", "zone exited 0"}));
}

TEST_F(GestureKitTest, RemoveAllStopsEveryRecognizerAtOnce) {
    auto first = Watch("first");
    // Large enough to hold both (150, 150) and (500, 500), so the move below takes the finger out
    // of the first rectangle only.
    auto second = Watch("second", Rect(0, 0, 1000, 1000));
    EXPECT_EQ(GestureKit::RecognizerCount(), 2u);
    Input::FeedPointerDown(0, {150, 150});
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"first entered 0", "second entered 0"}));

    // A handler may clear the kit while the kit is feeding: the later recogniser is not fed that frame.
    heard.clear();
    // The handler removes the very recogniser that is calling it. The local pointer keeps that
    // object alive meanwhile.
    first->exited.Add([](const Touch&) { GestureKit::RemoveAllRecognizers(); });
    Input::FeedPointerMove(0, {500, 500});
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"first exited 0"}));
    EXPECT_EQ(GestureKit::RecognizerCount(), 0u);
    // The finger is still inside the second rectangle, so this lift is what would make it report
    // an exit if it were still being fed.
    Input::FeedPointerUp(0, {500, 500});
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"first exited 0"})) << "removed recognisers hear nothing";
}

TEST_F(GestureKitTest, RectanglesScaleFromTheDesignResolutionToTheScreen) {
    Vector2 screen{1280, 720};
    // Captures the variable by reference, so assigning to it later acts as a change of screen size
    // without setting the source again.
    GestureKit::SetScreenSizeSource([&] { return screen; });
    EXPECT_EQ(GestureKit::runtimeScaleModifier(), Vector2(1, 1)) << "no design resolution: 1:1";
    GestureKit::SetDesignResolution(640, 360);
    // Screen over design, for each axis: 1280 / 640 and 720 / 360 both give 2.
    EXPECT_EQ(GestureKit::runtimeScaleModifier(), Vector2(2, 2));
    // Position and size are both scaled, so the whole rectangle moves as well as grows.
    Rect scaled = GestureKit::ScaleRect(Rect(10, 20, 30, 40));
    EXPECT_EQ(scaled.x, 20);
    EXPECT_EQ(scaled.y, 40);
    EXPECT_EQ(scaled.width, 60);
    EXPECT_EQ(scaled.height, 80);
    GestureKit::SetDesignResolution(screen.x, screen.y);  // what a zone does: rectangles in real pixels
    EXPECT_EQ(GestureKit::runtimeScaleModifier(), Vector2(1, 1));
    screen = {2560, 720};
    // The design resolution is still 1280 by 720, so only the width doubles: 2560 / 1280 = 2 and
    // 720 / 720 = 1. The two axes are scaled independently.
    EXPECT_EQ(GestureKit::runtimeScaleModifier(), Vector2(2, 1)) << "the screen is read when asked";
}

}  // namespace
}  // namespace engine
