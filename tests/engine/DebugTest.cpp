/*
 * Checks that one logging call yields one line that can go three ways: to the handlers on the log
 * hook, to open ScopedCapture objects, and to stderr while the console switch is on and no capture
 * is open. The fixture resets the engine around each test, because the handlers and the console
 * switch are global state. The first tests follow single lines on one thread, including handlers
 * that log or throw from inside the hook. The last two log from several threads at once, and join
 * their workers before checking results.
 */
#include "platform/engine/Debug.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {
namespace {

struct HookLine {
    std::string condition;
    std::string stackTrace;
    LogType type;
};

class DebugTest : public ::testing::Test {
protected:
    void SetUp() override { Application::ResetForTests(); }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        // The console switch outlives a test. HandlersCanBeAddedAndRemovedWhileWorkersLog leaves
        // it off, and tests that read stderr need it on.
        Debug::SetConsoleOutput(true);
    }

    // Subscribes a handler that records every line raised on the hook.
    void RecordHook() {
        // The handler holds this, so it must not be called once the fixture is gone. It appends
        // without a lock, so use it only in tests that log from one thread.
        Debug::AddLogHandler([this](const std::string& condition, const std::string& stackTrace, LogType type) {
            hookLines_.push_back({condition, stackTrace, type});
        });
    }

    std::vector<HookLine> hookLines_;
};

TEST_F(DebugTest, EveryCallReachesTheHookAndCapturesWithItsType) {
    struct Case {
        std::function<void()> log;
        LogType type;
        std::string message;
    };
    // The Format rows use fmt placeholders; for example {:03} pads 7 with zeros to give "code
    // 007".
    const std::vector<Case> cases = {
        {[] { Debug::Log("plain"); }, LogType::Log, "plain"},
        {[] { Debug::LogWarning("careful"); }, LogType::Warning, "careful"},
        {[] { Debug::LogError("broken"); }, LogType::Error, "broken"},
        {[] { Debug::LogException("thrown"); }, LogType::Exception, "thrown"},
        {[] { Debug::Assert(false, "must hold"); }, LogType::Assert, "must hold"},
        {[] { Debug::LogFormat("{} of {}", 3, "five"); }, LogType::Log, "3 of five"},
        {[] { Debug::LogWarningFormat("retry {}", 2); }, LogType::Warning, "retry 2"},
        {[] { Debug::LogErrorFormat("code {:03}", 7); }, LogType::Error, "code 007"},
    };
    RecordHook();
    Debug::ScopedCapture capture;
    for (const Case& c : cases) c.log();

    // Stops the test on a size mismatch, since the loop below indexes both lists by the case
    // number.
    ASSERT_EQ(hookLines_.size(), cases.size());
    auto captured = capture.Lines();
    ASSERT_EQ(captured.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].message);
        EXPECT_EQ(hookLines_[i].condition, cases[i].message);
        EXPECT_EQ(hookLines_[i].type, cases[i].type);
        // The stack trace arrives empty for all eight calls, errors and exceptions included.
        EXPECT_EQ(hookLines_[i].stackTrace, "");
        EXPECT_EQ(captured[i].message, cases[i].message);
        EXPECT_EQ(captured[i].type, cases[i].type);
    }
    EXPECT_EQ(capture.ErrorCount(), 4u);  // two Errors, the Exception and the Assert
    EXPECT_EQ(capture.Count(LogType::Warning), 2u);
    // Both the type and the text must match: "broken" is an Error too but lacks "code", so one
    // line is left.
    EXPECT_EQ(capture.CountContaining(LogType::Error, "code"), 1u);
}

TEST_F(DebugTest, AssertThatHoldsLogsNothing) {
    RecordHook();
    Debug::ScopedCapture capture;
    Debug::Assert(true, "fine");
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_TRUE(hookLines_.empty());
}

TEST_F(DebugTest, ConsoleLinesCarryTheLevelAndCanBeSilenced) {
    ::testing::internal::CaptureStderr();
    Debug::LogWarning("disk nearly full");
    Debug::Log("hello");
    Debug::SetConsoleOutput(false);
    Debug::LogError("silenced by the switch");
    Debug::SetConsoleOutput(true);
    {
        // The capture keeps the line off the console only while it lives. Its end at the closing
        // brace lets "loud again" through.
        Debug::ScopedCapture capture;
        Debug::LogError("silenced by the capture");
    }
    Debug::LogError("loud again");
    std::string console = ::testing::internal::GetCapturedStderr();
    // An exact comparison, so it also fixes the level prefix, the single newline per line and the
    // absence of both silenced lines.
    EXPECT_EQ(console, "[Warning] disk nearly full\n[Log] hello\n[Error] loud again\n");
}

TEST_F(DebugTest, HandlerThatLogsIsNotCalledAgainForItsOwnLines) {
    int calls = 0;
    Debug::AddLogHandler([&](const std::string& condition, const std::string&, LogType) {
        ++calls;
        // Logs from inside the hook. If this line were raised on the hook again, the handler would
        // call itself without end.
        Debug::LogWarning("handler saw: " + condition);
    });
    Debug::ScopedCapture capture;
    Debug::Log("outer");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.Count(), 2u);  // the handler's own line still reaches the log
    EXPECT_TRUE(capture.Contains("handler saw: outer"));

    Debug::Log("second");  // the guard is released after the first dispatch
    EXPECT_EQ(calls, 2);
}

TEST_F(DebugTest, ThrowingHandlerStopsAtTheLogCall) {
    int calls = 0;
    Debug::AddLogHandler([&](const std::string&, const std::string&, LogType) {
        ++calls;
        throw std::runtime_error("handler bug");
    });
    Debug::ScopedCapture capture;
    EXPECT_NO_THROW(Debug::Log("first"));
    EXPECT_NO_THROW(Debug::Log("second"));
    EXPECT_EQ(calls, 2);
    // An exception leaving a handler becomes an Exception line holding its text, one per log call.
    // As calls stays at 2, those lines do not go back to the handler that threw.
    EXPECT_EQ(capture.CountContaining(LogType::Exception, "handler bug"), 2u) << capture.Text();
}

TEST_F(DebugTest, NestedCapturesEachSeeTheirOwnLifetime) {
    Debug::ScopedCapture outer;
    Debug::Log("one");
    {
        Debug::ScopedCapture inner;
        Debug::LogError("two");
        EXPECT_EQ(inner.Count(), 1u);
        // Clearing the inner capture empties only its own list; the outer one still holds "two"
        // and ends with three lines.
        inner.Clear();
        EXPECT_EQ(inner.Count(), 0u);
    }
    Debug::Log("three");
    EXPECT_EQ(outer.Count(), 3u);
    EXPECT_EQ(outer.Text(), "[Log] one\n[Error] two\n[Log] three\n");
}

// Workers log at once: every line reaches the hook on the thread that logged it, and console
// lines come out whole.
TEST_F(DebugTest, LoggingFromManyThreadsIsSafeAndRaisedOnTheLoggingThread) {
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::atomic<int> raised{0};
    std::atomic<int> wrongThread{0};
    // Each thread has its own copy, and the handler reads the copy of the thread it runs on. A
    // handler run on the main thread would see -1 and find no match.
    thread_local int workerIndex = -1;
    Debug::AddLogHandler([&](const std::string& condition, const std::string&, LogType) {
        ++raised;
        // The result must be 0, not merely found: the line has to start with this worker's number.
        if (condition.find(fmt::format("worker {} ", workerIndex)) != 0) ++wrongThread;
    });

    ::testing::internal::CaptureStderr();
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([t] {
            workerIndex = t;
            for (int i = 0; i < kLines; ++i)
                Debug::LogFormat("worker {} line {} padding-padding-padding-padding", t, i);
        });
    // All workers must finish before stderr is read, or late lines would be missing from the
    // count.
    for (auto& worker : workers) worker.join();
    std::string console = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(raised.load(), kThreads * kLines);
    EXPECT_EQ(wrongThread.load(), 0);
    std::istringstream lines(console);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        int worker = -1;
        int index = -1;
        char padding[64] = {};
        // The width of 63 leaves room for the terminating zero in padding. Rebuilding the whole
        // line from the parsed numbers then catches extra or mixed text that sscanf would accept.
        ASSERT_EQ(std::sscanf(line.c_str(), "[Log] worker %d line %d %63s", &worker, &index, padding), 3) << line;
        ASSERT_EQ(line, fmt::format("[Log] worker {} line {} padding-padding-padding-padding", worker, index));
    }
    EXPECT_EQ(count, kThreads * kLines);
}

// Subscribing and unsubscribing through Debug while workers log must not corrupt the handler list.
TEST_F(DebugTest, HandlersCanBeAddedAndRemovedWhileWorkersLog) {
    // Keeps the flood of "busy" lines off stderr; TearDown turns the console back on.
    Debug::SetConsoleOutput(false);
    std::atomic<bool> stop{false};
    std::atomic<long> calls{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            while (!stop) Debug::Log("busy");
        });
    for (int i = 0; i < 2000; ++i) {
        auto token = Debug::AddLogHandler([&](const std::string&, const std::string&, LogType) { ++calls; });
        // Each token is removed once, straight after it was added, so each removal has to find its
        // entry even while workers are logging.
        EXPECT_TRUE(Debug::RemoveLogHandler(token));
    }
    stop = true;
    // The workers use stop, and the handlers calls, by reference, so the threads must end before
    // these locals do. The value of calls is not checked because it depends on timing.
    for (auto& worker : workers) worker.join();
    EXPECT_TRUE(Application::logMessageReceived.Empty());
}

}  // namespace
}  // namespace engine
