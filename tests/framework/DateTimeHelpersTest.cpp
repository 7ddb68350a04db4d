// The date-time text helpers (the tolerant parse and the app's stored form) and the one-pointer input
// helper on desktop and handheld devices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/MPInput.h"
#include "framework/QXDateTime.h"
#include "framework/QXDateTimeExtensions.h"
#include "platform/engine/Application.h"
#include "platform/engine/CultureInfo.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SystemInfo.h"
#include "platform/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

// Checks date text against exact values under a chosen culture, then drives the pointer helper
// frame by frame. The date tests share one global, the current culture: the fixture sets it to
// en-US before each test and puts the old one back afterwards, so a test may switch it freely. The
// input tests follow one path: feed an event, step a frame so that it is published, then read the
// helper. A device override has to be in place before the read it should affect.
class DateTimeHelpersTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Taken before the switch below; taken after it, TearDown would restore en-US.
        previousCulture_ = &CultureInfo::CurrentCulture();
        CultureInfo::SetCurrentCulture("en-US");
    }
    void TearDown() override {
        CultureInfo::SetCurrentCulture(*previousCulture_);
        EngineFixture::TearDown();
    }

private:
    const CultureInfo* previousCulture_ = nullptr;
};

TEST_F(DateTimeHelpersTest, ParseReadsTheStoredFormsWithoutLogging) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Under en-US the month comes first, so 5/01 is May 1. With a designator 1:45 PM becomes hour
    // 13; without one the hour is read on the 24-hour clock.
    const std::vector<Case> cases = {
        {"5/01/2023 1:45:07 PM", DateTime(2023, 5, 1, 13, 45, 7)},
        {"05/01/2023 13:45:07", DateTime(2023, 5, 1, 13, 45, 7)},
        {"12/09/2023 9:05:03 AM", DateTime(2023, 12, 9, 9, 5, 3)},
        {"2023-05-01 13:45:07", DateTime(2023, 5, 1, 13, 45, 7)},
    };
    for (const auto& c : cases) {
        // A new capture for each row, so the count belongs to one text. A failed attempt logs a
        // line, so zero lines show that the first attempt read it.
        Debug::ScopedCapture log;
        EXPECT_EQ(QXDateTime::Parse(c.text), c.expected) << c.text;
        EXPECT_EQ(log.Count(), 0u) << c.text << "\n" << log.Text();
    }
}

TEST_F(DateTimeHelpersTest, ParseConvertsZonedTextToLocalTime) {
    const DateTime parsed = QXDateTime::Parse("2023-05-01T13:45:07Z");
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Local);
    // Z marks the text as UTC and the result is local, so it is turned back to UTC for the
    // comparison. The check then holds in whatever time zone the test runs.
    EXPECT_EQ(parsed.ToUniversalTime(), DateTime(2023, 5, 1, 13, 45, 7, DateTimeKind::Utc));
}

TEST_F(DateTimeHelpersTest, GeneralParseComesFirstSoADayFirstCultureReadsTheDayFirst) {
    struct Case {
        const char* culture;
        const char* text;
        DateTime expected;
    };
    // Each text is a valid date in both orders, since 5 and 1 can each be a month: en-US reads May
    // 1, these cultures January 5. Only the order of the attempts decides. On the 12-hour clock
    // 12:30 AM is hour 0 and 12:30 PM stays hour 12.
    const std::vector<Case> cases = {
        {"en-GB", "5/01/2023 1:45:07 PM", DateTime(2023, 1, 5, 13, 45, 7)},
        {"en-GB", "5/01/2023 1:45:07 pm", DateTime(2023, 1, 5, 13, 45, 7)},
        {"en-GB", "5/01/2023 12:30:00 AM", DateTime(2023, 1, 5, 0, 30, 0)},
        {"en-GB", "5/01/2023 12:30:00 PM", DateTime(2023, 1, 5, 12, 30, 0)},
        {"fr-FR", "5/01/2023 9:05:03 AM", DateTime(2023, 1, 5, 9, 5, 3)},
    };
    for (const auto& c : cases) {
        CultureInfo::SetCurrentCulture(c.culture);
        Debug::ScopedCapture log;
        EXPECT_EQ(QXDateTime::Parse(c.text), c.expected) << c.culture << " " << c.text;
        EXPECT_EQ(log.Count(), 0u) << "read by the general parse: " << log.Text();
    }
}

TEST_F(DateTimeHelpersTest, UnreadableTextLogsFourStepsThenThrows) {
    Debug::ScopedCapture log;
    EXPECT_THROW(QXDateTime::Parse("yesterday"), std::invalid_argument);
    ASSERT_EQ(log.Count(), 4u) << log.Text();
    const char* prefixes[] = {"Parsing exception is ", "Parsing second exception is ", "Parsing third exception is ",
                              "Parsing fourth exception is "};
    const auto lines = log.Lines();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].type, LogType::Log);
        EXPECT_EQ(lines[i].message.rfind(prefixes[i], 0), 0u) << lines[i].message;
        EXPECT_NE(lines[i].message.find(" str= yesterday"), std::string::npos) << lines[i].message;
    }
    // The same text makes TryParse return false where Parse throws.
    DateTime ignored;
    EXPECT_FALSE(QXDateTime::TryParse("yesterday", ignored));
}

TEST_F(DateTimeHelpersTest, FormattedIsTheUsFormWithATwoDigitDay) {
    // Whatever the device's culture, the stored form is en-US.
    CultureInfo::SetCurrentCulture("de-DE");
    EXPECT_EQ(QXDateTimeExtensions::Formatted(DateTime(2023, 5, 1, 13, 45, 7)), "5/01/2023 1:45:07 PM");
    // A UTC value is written with its own clock reading: 9:05:03 stays 9:05:03, with no shift to
    // local time and no zone mark.
    EXPECT_EQ(QXDateTimeExtensions::Formatted(DateTime(2023, 12, 9, 9, 5, 3, DateTimeKind::Utc)),
              "12/09/2023 9:05:03 AM");
    EXPECT_EQ(QXDateTimeExtensions::Formatted(DateTime(2024, 1, 31, 0, 0, 0)), "1/31/2024 12:00:00 AM");
}

TEST_F(DateTimeHelpersTest, IsCorrectlyDateTimeFormatedAcceptsOnlyTheExactForm) {
    // The accepted rows are texts that Formatted writes. Being readable is not enough: Parse takes
    // a 24-hour text or a year-first one, yet both are refused here, and nothing is trimmed first.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"12/09/2023 9:05:03 AM", true},   {"5/01/2023 1:45:07 PM", true},
        {"12/9/2023 9:05:03 AM", false},                                    // one-digit day
        {" 12/09/2023 9:05:03 AM", false},                                  // white space around it
        {"12/09/2023 9:05:03 AM ", false}, {"12/09/2023 13:05:03", false},  // no designator
        {"2023-12-09 09:05:03", false},    {"", false},
    };
    for (const auto& [text, ok] : cases) EXPECT_EQ(QXDateTimeExtensions::IsCorrectlyDateTimeFormated(text), ok) << text;
}

TEST_F(DateTimeHelpersTest, NowAndUtcNowFollowTheClock) {
    EXPECT_EQ(QXDateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(QXDateTime::Now().Kind(), DateTimeKind::Local);
    // Two separate readings are compared for exact equality, which holds only while the clock
    // stands still between them.
    EXPECT_EQ(QXDateTime::Now().ToUniversalTime(), QXDateTime::UtcNow());
}

// ---- MPInput ----

class MPInputTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartClock();
    }
    void TearDown() override { EngineFixture::TearDown(); }
    // Publishes what was fed as the next frame's input.
    static void NextFrame() { Frames(1); }

    // One frame's readings, kept together. The began and ended flags last a single frame, so a
    // snapshot goes stale at the next step and has to be read again.
    struct Pointer {
        bool touched;
        bool began;
        bool ended;
        Vector2 location;
    };
    static Pointer Read() {
        return {MPInput::GetTouched(), MPInput::GetTouchBegan(), MPInput::GetTouchEnded(), MPInput::GetTouchLocation()};
    }
};

TEST_F(MPInputTest, DesktopPointerIsTheLeftMouseButton) {
    Input::FeedPointerMove(Input::kMousePointerId, {30, 40});
    NextFrame();
    Pointer p = Read();
    EXPECT_FALSE(p.touched);
    EXPECT_EQ(p.location, Vector2::Zero()) << "no button held: no location, though the mouse is over the screen";

    Input::FeedPointerDown(Input::MousePointerId(1), {30, 40});  // the right button is no pointer
    NextFrame();
    EXPECT_FALSE(MPInput::GetTouched());
    Input::FeedPointerUp(Input::MousePointerId(1), {30, 40});

    Input::FeedPointerDown(Input::kMousePointerId, {50, 60});
    NextFrame();
    p = Read();
    EXPECT_TRUE(p.touched && p.began && !p.ended);
    EXPECT_EQ(p.location, Vector2(50, 60));

    NextFrame();
    p = Read();
    EXPECT_TRUE(p.touched && !p.began && !p.ended);

    Input::FeedPointerUp(Input::kMousePointerId, {55, 60});
    NextFrame();
    p = Read();
    EXPECT_TRUE(!p.touched && !p.began && p.ended);
    // The release was fed at (55, 60), yet the location is already zero in the frame that reports
    // the end. A caller that needs the last position has to keep it from an earlier frame.
    EXPECT_EQ(p.location, Vector2::Zero());
}

TEST_F(MPInputTest, HandheldPointerIsTouchZeroOnly) {
    SystemInfo::OverrideDeviceType(DeviceType::Handheld);
    Input::FeedPointerDown(0, {10, 20});
    NextFrame();
    Pointer p = Read();
    EXPECT_TRUE(p.touched && p.began);
    EXPECT_EQ(p.location, Vector2(10, 20));

    Input::FeedPointerDown(1, {300, 400});  // a second finger changes nothing
    // Moving finger 0 while finger 1 lands far away shows whose position is reported: (12, 22),
    // not (300, 400).
    Input::FeedPointerMove(0, {12, 22});
    NextFrame();
    p = Read();
    EXPECT_TRUE(p.touched && !p.began && !p.ended);
    EXPECT_EQ(p.location, Vector2(12, 22));

    Input::FeedPointerUp(1, {300, 400});  // the second finger lifting is not touch 0 ending
    NextFrame();
    EXPECT_FALSE(MPInput::GetTouchEnded());

    Input::FeedPointerUp(0, {12, 22});
    NextFrame();
    EXPECT_TRUE(MPInput::GetTouchEnded());
    NextFrame();
    p = Read();
    EXPECT_FALSE(p.touched || p.began || p.ended);
    EXPECT_EQ(p.location, Vector2::Zero());
}

TEST_F(MPInputTest, CancelledTouchDoesNotEnd) {
    SystemInfo::OverrideDeviceType(DeviceType::Handheld);
    Input::FeedPointerDown(0, {10, 20});
    NextFrame();
    // A cancel takes the touch away without an end, so code that waits for the end flag alone will
    // not hear of it.
    Input::FeedPointerCancel(0);
    NextFrame();
    EXPECT_FALSE(MPInput::GetTouchEnded());
}

TEST_F(MPInputTest, OtherDevicesHaveNoPointer) {
    SystemInfo::OverrideDeviceType(DeviceType::Console);
    // Mouse and keyboard are both fed, so the empty readings come from the device type and not
    // from a lack of input.
    Input::FeedPointerDown(Input::kMousePointerId, {50, 60});
    Input::FeedKeyDown(KeyCode::RightArrow);
    NextFrame();
    EXPECT_FALSE(MPInput::GetTouched() || MPInput::GetTouchBegan());
    EXPECT_EQ(MPInput::GetTouchLocation(), Vector2::Zero());
    EXPECT_EQ(MPInput::GetKeyboardInput(), 0.0f);
}

TEST_F(MPInputTest, BackIsEscapeExceptOnHandheldsOtherThanAndroid) {
    struct Case {
        DeviceType device;
        RuntimePlatform platform;
        bool back;
    };
    // Device and platform decide together: Android and the iPhone are both handhelds with
    // different answers, and an unknown device counts as one that has Escape.
    const std::vector<Case> cases = {
        {DeviceType::Desktop, RuntimePlatform::LinuxPlayer, true},
        {DeviceType::Handheld, RuntimePlatform::Android, true},
        {DeviceType::Handheld, RuntimePlatform::IPhonePlayer, false},
        {DeviceType::Unknown, RuntimePlatform::LinuxPlayer, true},
    };
    for (const auto& c : cases) {
        SystemInfo::OverrideDeviceType(c.device);
        Application::SetPlatform(c.platform);
        Input::FeedKeyDown(KeyCode::Escape);
        NextFrame();
        EXPECT_EQ(MPInput::GetTouchBack(), c.back) << DeviceTypeName(c.device);
        NextFrame();
        EXPECT_FALSE(MPInput::GetTouchBack()) << "only in the frame the key went down";
        // The key was still held in the second frame. It has to go up before the next row, so that
        // each row begins with a fresh press.
        Input::FeedKeyUp(KeyCode::Escape);
        NextFrame();
    }
}

TEST_F(MPInputTest, KeyboardInputIsTheHorizontalAxisOnDesktop) {
    Input::FeedKeyDown(KeyCode::RightArrow);
    Frames(30);
    EXPECT_GT(MPInput::GetKeyboardInput(), 0.0f);
    EXPECT_LE(MPInput::GetKeyboardInput(), 1.0f);
    // The key is still held and no frame is stepped, so the zero below shows that the device type
    // is looked up at the read.
    SystemInfo::OverrideDeviceType(DeviceType::Handheld);
    EXPECT_EQ(MPInput::GetKeyboardInput(), 0.0f);
}

}  // namespace
