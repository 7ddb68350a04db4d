// The command line's idle report and development flags, and the idle report itself: a timer that quits the app after it has
// settled and measured, running no frames in between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/IdleReport.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace app {
namespace {

// Checks how CommandLine::Parse accepts or refuses flags, and runs an IdleReport through the
// real-time main loop on a virtual clock. Parse gives either settings or an error text, and a
// FlagCase holds the expected side of that choice. In the idle test the clock moves when the loop
// waits, so 24 simulated seconds pass without real waiting. Clock, runtime, application and waiter
// are shared engine state, which the test sets up first and puts back at the end.
struct FlagCase {
    std::vector<std::string> arguments;
    double seconds;         // the parsed value when accepted
    const char* errorPart;  // part of the error when refused, else nullptr
};

TEST(CommandLineTest, IdleReportTakesWholeSecondsAndNeedsAWindow) {
    const FlagCase cases[] = {
        {{"--idle-report", "20"}, 20.0, nullptr},
        {{"--idle-report=5"}, 5.0, nullptr},
        {{}, 0.0, nullptr},
        {{"--idle-report", "0"}, 0.0, "whole seconds"},
        {{"--idle-report", "2.5"}, 0.0, "whole seconds"},
        {{"--idle-report"}, 0.0, "needs a value"},
        {{"--idle-report", "5", "--headless"}, 0.0, "needs a window"},
    };
    for (const FlagCase& c : cases) {
        auto parsed = CommandLine::Parse(c.arguments);
        // front() on an empty vector is undefined, so the case without arguments gets a label of
        // its own.
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        if (c.errorPart) {
            ASSERT_FALSE(parsed) << shown;
            EXPECT_NE(parsed.error().find(c.errorPart), std::string::npos) << parsed.error();
        } else {
            ASSERT_TRUE(parsed) << shown << ": " << parsed.error();
            EXPECT_EQ(parsed->settings.idleReportSeconds, c.seconds) << shown;
        }
    }
}

TEST(CommandLineTest, DevelopmentTurnsTheDevelopmentBuildOnAndTakesNoValue) {
    auto plain = CommandLine::Parse({"--headless"});
    ASSERT_TRUE(plain) << plain.error();
    EXPECT_FALSE(plain->settings.development);
    auto development = CommandLine::Parse({"--headless", "--development"});
    ASSERT_TRUE(development) << development.error();
    EXPECT_TRUE(development->settings.development);
    auto valued = CommandLine::Parse({"--development=yes"});
    ASSERT_FALSE(valued);
    EXPECT_NE(valued.error().find("takes no value"), std::string::npos) << valued.error();
}

TEST(IdleReportTest, QuitsAfterSettlingAndMeasuringWithoutFramesInBetween) {
    engine::VirtualClock clock;
    engine::SetActiveClock(&clock);
    engine::Time::Reset();
    engine::Runtime::Get().Reset();
    engine::Application::ResetForTests();
    {
        // 4 seconds of settling plus 20 of measuring give the 24 seconds expected below. The inner
        // block destroys the report before the engine state is put back.
        IdleReport report(4.0, 20.0);
        // Stands in for sleeping: the time the loop asks to wait is added to the clock at once.
        engine::MainLoop::SetWaiter([&](double seconds) {
            clock.Advance(seconds);
            if (clock.MonotonicSeconds() > 100.0) engine::Application::Quit(9);  // a hang guard
        });
        testing::internal::CaptureStdout();
        // Exit code 0 tells the report's own quit from the hang guard's 9.
        EXPECT_EQ(engine::MainLoop::RunRealtime(), 0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("\"idle_cpu_percent\": "), std::string::npos) << out;
        EXPECT_NE(out.find("\"idle_seconds\": 20.0"), std::string::npos) << out;
        EXPECT_NEAR(clock.MonotonicSeconds(), 24.0, 0.1);
        EXPECT_LE(engine::Runtime::Get().FrameCount(), 5) << "the report is a timer, not a poll";
    }
    // The waiter refers to the local clock, so it must be gone before the clock is.
    engine::MainLoop::SetWaiter({});
    engine::Runtime::Get().Reset();
    engine::Application::ResetForTests();
    engine::SetActiveClock(nullptr);
    engine::Time::Reset();
}

}  // namespace
}  // namespace app
