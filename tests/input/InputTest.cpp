// Raw input: what a frame sees of the events fed before it, touches, keys, text and the pointer queue.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace engine {
namespace {

// Reads input inside every frame's Update, the way scene code does.
class FrameReader : public Behaviour {
public:
    // A copy by value of what Input answered in one Update. Input speaks only for the latest
    // frame, so a test that compares several frames has to keep each answer itself.
    struct Seen {
        bool held, down, up, keyDown;
        std::string text;
    };
    // One entry per Update, oldest first. A test that runs Frame() once right after creating the
    // reader has that first frame at index 0, and what it feeds next shows up at index 1.
    std::vector<Seen> frames;
    // Runs inside Update before reading, to feed events in the middle of a frame.
    std::function<void()> duringUpdate;

protected:
    // The hook runs before the snapshot is pushed, so inside it `frames.size()` equals the index
    // of the frame in progress. An event fed by the hook would show in this same snapshot if Input
    // took it in at once.
    void Update() override {
        if (duringUpdate) duringUpdate();
        // The order must match the members of Seen, as this is aggregate initialisation and
        // swapped bools would still compile.
        frames.push_back({Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                          Input::GetKeyDown(KeyCode::Space), Input::inputString()});
    }
};

class InputTest : public ::testing::Test {
protected:
    // The virtual clock is installed before the resets run, so a reset that reads the time reads
    // this clock and not one from outside the test.
    void SetUp() override {
        SetActiveClock(&clock);
        engine::ResetRegistry::RunAll();
    }
    // The reset runs while the clock is still installed. The engine then has to let go of the
    // pointer, because `clock` is a member and dies with the fixture right after this.
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        SetActiveClock(nullptr);
    }
    // One frame takes in what was fed since the frame before. Reads made after it returns still
    // answer for that frame.
    static void Frame() { Runtime::Get().StepFrames(1); }

    // GoogleTest builds a new fixture object for each test, so time does not carry over from one
    // test to the next.
    VirtualClock clock;
};

// Five frames: nothing, press, hold, release, nothing. The press is fed after frame 0 and so
// appears in row 1, and the release fed after frame 2 appears in row 3.
TEST_F(InputTest, MouseButtonDownAndUpAreTrueOnlyInTheirFrame) {
    auto* reader = GameObject::Create("Reader")->AddComponent<FrameReader>();
    Frame();  // Start
    Input::FeedPointerDown(Input::MousePointerId(0), {10, 20});
    Frame();
    Frame();
    Input::FeedPointerUp(Input::MousePointerId(0), {12, 22});
    Frame();
    Frame();

    // ASSERT and not EXPECT, because `row` indexes `frames` without a bounds check.
    ASSERT_EQ(reader->frames.size(), 5u);
    auto row = [&](int i) {
        auto& f = reader->frames[static_cast<std::size_t>(i)];
        return std::vector<bool>{f.held, f.down, f.up};
    };
    EXPECT_EQ(row(0), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(row(1), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(row(2), (std::vector<bool>{true, false, false}));
    // In the release frame `held` is already false while `up` is true, so the two are never true
    // together here.
    EXPECT_EQ(row(3), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(row(4), (std::vector<bool>{false, false, false}));
    // Between frames the last frame's state stands.
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // No move was fed, so the position can only have come from the Up event itself.
    EXPECT_EQ(Input::mousePosition(), Vector2(12, 22));
}

TEST_F(InputTest, EventsFedDuringAFrameWaitForTheNextFrame) {
    auto* reader = GameObject::Create("Reader")->AddComponent<FrameReader>();
    Frame();
    reader->duringUpdate = [&] {
        // The size is 1 only during the second Update, so the key is fed exactly once. That
        // Update's snapshot is taken straight after the feed and must still show no press. The
        // press belongs to index 2, and by index 3 the key is merely held.
        if (reader->frames.size() == 1) Input::FeedKeyDown(KeyCode::Space);
    };
    Frame();
    Frame();
    Frame();
    ASSERT_EQ(reader->frames.size(), 4u);
    EXPECT_FALSE(reader->frames[1].keyDown);
    EXPECT_TRUE(reader->frames[2].keyDown);
    EXPECT_FALSE(reader->frames[3].keyDown);
}

// Four events spread over three frames. The first takes A's press, the second A's release and the
// mouse press, the third the mouse release. A frame stops before an event that would undo a press
// made in that same frame, and the rest of the queue waits behind it.
TEST_F(InputTest, APressAndReleaseBetweenTwoFramesAreSplitSoNeitherIsLost) {
    Input::FeedKeyDown(KeyCode::A);
    Input::FeedKeyUp(KeyCode::A);
    Input::FeedPointerDown(Input::MousePointerId(0), {5, 5});
    Input::FeedPointerUp(Input::MousePointerId(0), {5, 5});
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    // The mouse press came after the key's release, so it waits too: order is kept.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::HasQueuedEvents());
    // Events left in the queue ask for another frame. Otherwise a program that draws only on
    // demand could sit with A held until something else woke it.
    EXPECT_TRUE(Runtime::Get().NeedsFrameNow());
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::HasQueuedEvents());
}

TEST_F(InputTest, AFingerGoesThroughBeganMovedStationaryEnded) {
    // One row is one frame. An empty `feed` means no event at all, which is how a resting finger
    // becomes Stationary.
    struct Step {
        const char* feed;  // what is fed before the frame
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    const std::vector<Step> steps = {
        {"down", TouchPhase::Began, {100, 50}, {0, 0}},   {"", TouchPhase::Stationary, {100, 50}, {0, 0}},
        {"move", TouchPhase::Moved, {130, 90}, {30, 40}}, {"", TouchPhase::Stationary, {130, 90}, {0, 0}},
        {"up", TouchPhase::Ended, {140, 90}, {10, 0}},
    };
    for (const auto& step : steps) {
        const std::string feed = step.feed;
        if (feed == "down") Input::FeedPointerDown(7, {100, 50});
        if (feed == "move") {
            // Two moves before one frame merge into one. The delta runs from the last frame's
            // place, (100, 50) to (130, 90) = (30, 40), and not from the last event, which would
            // give (20, 30).
            Input::FeedPointerMove(7, {110, 60});
            Input::FeedPointerMove(7, {130, 90});
        }
        // The finger lifts 10 to the right of its last place, so the Ended frame carries a delta
        // of (10, 0) with no move event fed.
        if (feed == "up") Input::FeedPointerUp(7, {140, 90});
        Frame();
        SCOPED_TRACE(feed);
        // A finger that lifts is still counted in its Ended frame and is gone only in the frame
        // after, which the check below the loop shows.
        ASSERT_EQ(Input::touchCount(), 1);
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 7);
        EXPECT_EQ(t.phase, step.phase);
        EXPECT_EQ(t.position, step.position);
        EXPECT_EQ(t.deltaPosition, step.delta);
    }
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::touches().empty());

    // Landing and moving before one frame: still Began, at the new place, with no delta yet.
    Input::FeedPointerDown(8, {0, 0});
    Input::FeedPointerMove(8, {5, 5});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(5, 5));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
}

// The simulated touch has finger id 0, whereas the mouse's own pointer events carry id -1. Code
// that matches touches to pointer events by id must allow for that.
TEST_F(InputTest, TheLeftMouseButtonActsAsTouchZeroUnlessSwitchedOff) {
    Input::FeedPointerDown(Input::MousePointerId(0), {30, 40});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::FeedPointerMove(Input::kMousePointerId, {35, 40});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    Input::FeedPointerUp(Input::MousePointerId(0), {35, 40});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The simulated touch adds no pointer events: the mouse's own Up is the only one.
    ASSERT_EQ(Input::PointerEventsThisFrame().size(), 1u);
    EXPECT_EQ(Input::PointerEventsThisFrame()[0].pointerId, -1);

    Input::SetSimulateTouchWithMouse(false);
    Input::FeedPointerDown(Input::MousePointerId(0), {30, 40});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
    // Right and middle buttons are never touches.
    Input::SetSimulateTouchWithMouse(true);
    Input::FeedPointerDown(Input::MousePointerId(1), {30, 40});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // The left button is still held from the press fed while simulation was off. A count of zero
    // therefore also shows that switching simulation back on starts no touch for a button already
    // down.
    EXPECT_EQ(Input::touchCount(), 0);
}

// The choice of finger is made when it lands: whichever is down first keeps the input until it
// lifts, and one that lands meanwhile is left out of both the touches and the pointer events.
TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerIsSeen) {
    Input::SetMultiTouchEnabled(false);
    Input::FeedPointerDown(1, {10, 10});
    Input::FeedPointerDown(2, {50, 50});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    ASSERT_EQ(Input::PointerEventsThisFrame().size(), 1u);

    // Finger 2's move is dropped even though finger 1 lifts in the same frame, so the one event
    // published is finger 1's Up.
    Input::FeedPointerMove(2, {60, 60});
    Input::FeedPointerUp(1, {10, 10});
    Frame();
    ASSERT_EQ(Input::PointerEventsThisFrame().size(), 1u);
    EXPECT_EQ(Input::PointerEventsThisFrame()[0].kind, PointerEventKind::Up);

    // Finger 2 stays ignored until it lifts; a new finger after that is seen.
    Input::FeedPointerUp(2, {60, 60});
    // Finger 2's release and finger 3's landing share a frame. The ignored finger leaves no Ended
    // touch behind, so the count is 1.
    Input::FeedPointerDown(3, {70, 70});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

    // Finger 3 is still down when the switch is turned on, and it stays a touch: with finger 4
    // that makes two.
    Input::SetMultiTouchEnabled(true);
    Input::FeedPointerDown(4, {80, 80});
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(InputTest, KeysGoDownAndUpOnceAndCountAsAnyKey) {
    EXPECT_FALSE(Input::anyKeyDown());
    Input::FeedKeyDown(KeyCode::LeftArrow);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::RightArrow));
    Input::FeedKeyDown(KeyCode::LeftArrow);  // a repeat of a held key is no new press
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
    Input::FeedKeyUp(KeyCode::LeftArrow);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    // `anyKey` already reads false in the frame of the release, just as a single key's held state
    // does.
    EXPECT_FALSE(Input::anyKey());
    Input::FeedKeyUp(KeyCode::LeftArrow);  // releasing a key that is up does nothing
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::LeftArrow));
}

// Text pieces are joined in the order fed, and the two editing keys add their control characters
// after them: Backspace gives \b and Return gives \n. Both keys are still held in the last frame,
// where the string is empty, so holding a key does not repeat its character.
TEST_F(InputTest, TextTypedBetweenFramesIsTheNextFramesInputStringOnly) {
    auto* reader = GameObject::Create("Reader")->AddComponent<FrameReader>();
    Frame();
    Input::FeedText("he");
    Input::FeedText("llo ");
    Input::FeedText("مرحبا");
    Input::FeedKeyDown(KeyCode::Backspace);
    Input::FeedKeyDown(KeyCode::Return);
    Frame();
    Frame();
    ASSERT_EQ(reader->frames.size(), 3u);
    EXPECT_EQ(reader->frames[1].text, "hello مرحبا\b\n");
    EXPECT_EQ(reader->frames[2].text, "");
}

TEST_F(InputTest, EscapeAndTheMouseBackButtonAreTheDeviceBackKey) {
    for (KeyCode key : {KeyCode::Escape, KeyCode::Back}) {
        SCOPED_TRACE(std::string(KeyCodeName(key)));
        Input::FeedKeyDown(key);
        Frame();
        EXPECT_TRUE(Input::backKeyDown());
        Frame();
        EXPECT_FALSE(Input::backKeyDown());  // held, not pressed again
        // The release lets the loop's second key start from a state with nothing held.
        Input::FeedKeyUp(key);
        Frame();
        EXPECT_FALSE(Input::backKeyDown());
    }
    // Backspace edits text and must not act as the back key, or deleting a letter could leave a
    // screen.
    Input::FeedKeyDown(KeyCode::Backspace);
    Frame();
    EXPECT_FALSE(Input::backKeyDown());
}

// The six events up to finger 5's move fill the first frame. The left button was pressed in that
// batch, so its Up is held over, and the cancel fed after it waits as well to keep the order. The
// second frame therefore has two events.
TEST_F(InputTest, PointerEventsKeepTheirOrderAcrossMouseFingersAndWheel) {
    const int left = Input::MousePointerId(0);
    Input::FeedPointerMove(left, {1, 1});
    Input::FeedPointerDown(left, {2, 2});
    Input::FeedPointerDown(5, {100, 100});
    Input::FeedPointerMove(left, {6, 5});
    Input::FeedScroll({0, -3});
    Input::FeedPointerMove(5, {90, 100});
    Input::FeedPointerUp(left, {6, 5});  // released before the next frame: published one frame later
    Input::FeedPointerCancel(5);

    std::vector<PointerEvent> events;
    Frame();
    // Copied into a vector of its own, since the next frame brings another list. The second list
    // can be a reference because it is used up before any further frame.
    events = Input::PointerEventsThisFrame();
    EXPECT_EQ(events.size(), 6u);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -3));
    Frame();
    const auto& second = Input::PointerEventsThisFrame();
    events.insert(events.end(), second.begin(), second.end());
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));

    // The rows are the two frames joined. Deltas are kept per pointer: the mouse goes from (2, 2)
    // to (6, 5) for a delta of (4, 3), though finger 5 landed at (100, 100) in between. The scroll
    // takes the mouse's latest position, and the cancel, fed without a position, becomes an Up at
    // the finger's last place.
    struct Expected {
        PointerEventKind kind;
        int pointerId;
        Vector2 position;
        Vector2 delta;
        bool canceled;
    };
    const std::vector<Expected> expected = {
        {PointerEventKind::Move, -1, {1, 1}, {0, 0}, false},    {PointerEventKind::Down, -1, {2, 2}, {1, 1}, false},
        {PointerEventKind::Down, 5, {100, 100}, {0, 0}, false}, {PointerEventKind::Move, -1, {6, 5}, {4, 3}, false},
        {PointerEventKind::Scroll, -1, {6, 5}, {0, 0}, false},  {PointerEventKind::Move, 5, {90, 100}, {-10, 0}, false},
        {PointerEventKind::Up, -1, {6, 5}, {0, 0}, false},      {PointerEventKind::Up, 5, {90, 100}, {0, 0}, true},
    };
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].pointerId, expected[i].pointerId);
        EXPECT_EQ(events[i].position, expected[i].position);
        EXPECT_EQ(events[i].canceled, expected[i].canceled);
        EXPECT_EQ(events[i].button, 0);
        // A scroll carries its amount in `scrollDelta`, checked after the loop, so the delta in
        // its row is only a filler.
        if (expected[i].kind != PointerEventKind::Scroll) {
            EXPECT_EQ(events[i].delta, expected[i].delta);
        }
    }
    EXPECT_EQ(events[4].scrollDelta, Vector2(0, -3));
    // Touch 0 is the mouse; the canceled finger ends as Canceled, not Ended.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_TRUE(Input::PointerEventsThisFrame().empty());
    EXPECT_EQ(Input::touchCount(), 0);
    // A finger landing again starts with no delta from where it lifted.
    Input::FeedPointerDown(5, {300, 300});
    Frame();
    ASSERT_EQ(Input::PointerEventsThisFrame().size(), 1u);
    // Finger 5 was last at (90, 100). Had that place been remembered, the delta here would be
    // (210, 200).
    EXPECT_EQ(Input::PointerEventsThisFrame()[0].delta, Vector2(0, 0));
}

TEST_F(InputTest, QuickTapsAtOnePlaceCountUp) {
    // A tap takes two frames, so press and release are each seen. The count is read while the
    // finger is down, and the touch from the tap before is gone by then, which leaves the new one
    // at index 0.
    auto tap = [&](Vector2 at) {
        Input::FeedPointerDown(1, at);
        Frame();
        const int count = Input::GetTouch(0).tapCount;
        Input::FeedPointerUp(1, at);
        Frame();
        return count;
    };
    EXPECT_EQ(tap({50, 50}), 1);
    // Two units from the first tap still counts as the same place. The next tap is 248 away and
    // starts again at 1.
    EXPECT_EQ(tap({52, 50}), 2);
    EXPECT_EQ(tap({300, 50}), 1);  // too far away
    // The last two taps share one place, so only the second that passes here can break the run.
    Runtime::Get().StepFor(1.0);
    EXPECT_EQ(tap({300, 50}), 1);  // too late
}

TEST_F(InputTest, AnIdleInputAsksForNoFrameAndResetDropsEverything) {
    Frame();
    EXPECT_FALSE(Runtime::Get().NeedsFrameNow());
    Input::FeedKeyDown(KeyCode::Space);
    // Feeding is enough to ask for a frame; nothing has to be read or stepped first.
    EXPECT_TRUE(Runtime::Get().NeedsFrameNow());
    Frame();
    EXPECT_FALSE(Runtime::Get().NeedsFrameNow());  // clearing the press needs no extra frame

    Input::FeedPointerDown(3, {1, 1});
    // At this point Space is held and finger 3's landing is still queued. The reset has to drop
    // both kinds of state, and the frame after it proves that neither comes back.
    Runtime::Get().Reset();
    EXPECT_FALSE(Input::HasQueuedEvents());
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, BadReadsLogAndFallBack) {
    Debug::ScopedCapture capture;
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_FALSE(Input::GetMouseButton(9));
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    // Four bad reads give two errors. The two axis reads share one, so of the touch read and the
    // button read just one logs.
    EXPECT_EQ(capture.ErrorCount(), 2u) << capture.Text();  // the unknown axis is reported once
}

TEST_F(InputTest, AxesFollowTheArrowKeysSmoothly) {
    Frame();  // the first frame after Time::Reset lasts 0 s
    Input::FeedKeyDown(KeyCode::RightArrow);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // With the frame before it this makes 10 frames held: 10 x 1/60 s x 3 = 0.5.
    Runtime::Get().StepFrames(9);  // 10 frames of 1/60 s at 3 units/s
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 0.02f);
    Input::FeedKeyUp(KeyCode::RightArrow);
    Input::FeedKeyDown(KeyCode::A);  // reversing snaps through zero
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // One frame from zero the other way is 3/60 = 0.05. Without the snap the axis would only have
    // come down from 0.5 to about 0.45.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 0.01f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST(KeyCodeTest, NamesRoundTripIgnoringCase) {
    EXPECT_EQ(KeyCodeName(KeyCode::Escape), "Escape");
    EXPECT_EQ(KeyCodeName(KeyCode::Alpha7), "Alpha7");
    EXPECT_EQ(KeyCodeFromName("back"), KeyCode::Back);
    EXPECT_EQ(KeyCodeFromName("q"), KeyCode::Q);
    EXPECT_EQ(KeyCodeFromName("F12"), KeyCode::F12);
    // An unknown name gives an empty optional and not some default key, so callers can tell a
    // misspelt name from a real one.
    EXPECT_EQ(KeyCodeFromName("Hyper"), std::nullopt);
    // These pin the numeric values, so a code inserted into the enum that shifts the ones after it
    // fails here.
    EXPECT_EQ(static_cast<int>(KeyCode::A), 97);
    EXPECT_EQ(static_cast<int>(KeyCode::UpArrow), 273);
}

}  // namespace
}  // namespace engine
