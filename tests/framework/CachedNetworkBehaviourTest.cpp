// The cached-manager base: seeding the cache from the shipped copy on a fresh install and not on a second
// start, readiness announced exactly once either way, crash-safe replacement of the cache file, file
// errors as values with the text kept out of the log, and the named time-out that a new set-up re-arms.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/CachedNetworkBehaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "tests/framework/FrameworkFixture.h"

namespace frameworktest {
namespace {

using namespace engine;

constexpr const char* kFileName = "cache_probe.json";

// Counts the calls of the base instead of keeping flags, so that a second announcement or time-out
// shows up as a 2.
class CacheProbe : public CachedNetworkBehaviour {
public:
    int readyCalls = 0;
    int timedOutCalls = 0;

    std::string GetCacheFileName() const override { return kFileName; }
    void LoadDataFromCache() override {}
    void OnReadyToFetchData() override { ++readyCalls; }
    void OnTimedOut() override { ++timedOutCalls; }

    // What every subclass does with a backend answer: drop it after its time-out, else take it.
    bool AcceptAnswer() {
        // The flag has to be read before the cancel. A late answer leaves hasTimedOut set, so
        // further answers stay refused until the next SetupTimeOut clears it.
        if (hasTimedOut) return false;
        CancelTimeOut();
        return true;
    }
};

class CachedNetworkBehaviourTest : public FrameworkFixture {
protected:
    std::filesystem::path CachePath() const { return DataFolder() / kFileName; }
    std::filesystem::path ShippedPath() const { return AssetsFolder() / kFileName; }

    CacheProbe* AddProbe() { return GameObject::Create("Manager")->AddComponent<CacheProbe>(); }

    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(CachedNetworkBehaviourTest, FreshInstallCopiesTheShippedCopyAndAnnouncesReadinessOnce) {
    WriteText(ShippedPath(), R"({"containers":[{"itemId":"seed"}]})");
    Debug::ScopedCapture log;
    CacheProbe* probe = AddProbe();
    ASSERT_TRUE(StepUntil([&] { return probe->readyCalls > 0; }));
    // The wait ends at the first announcement; the extra frames give a second one the chance to
    // show before the count is compared.
    Frames(5);

    EXPECT_EQ(probe->readyCalls, 1);
    EXPECT_TRUE(probe->isReadyToFetchData);
    EXPECT_EQ(ReadText(CachePath()), R"({"containers":[{"itemId":"seed"}]})");
    EXPECT_EQ(log.CountContaining("Android Loaded!"), 1u) << log.Text();
    EXPECT_EQ(DataFiles(), std::vector<std::string>{kFileName}) << "no temporary file is left behind";
}

TEST_F(CachedNetworkBehaviourTest, SecondStartIsReadyInTheFirstFrameAndLeavesTheShippedCopyUnread) {
    WriteText(CachePath(), "saved by the last run");
    // The two texts differ so that the cache shows which one survived. Neither is JSON: start-up
    // takes an existing cache file as it is, and the parse check happens in GetCachedJson.
    WriteText(ShippedPath(), "shipped");
    Debug::ScopedCapture log;
    CacheProbe* probe = AddProbe();
    Frames(1);  // the probe's first frame

    EXPECT_EQ(probe->readyCalls, 1);
    EXPECT_TRUE(probe->isReadyToFetchData);
    Frames(5);
    EXPECT_EQ(probe->readyCalls, 1);
    EXPECT_EQ(ReadText(CachePath()), "saved by the last run");
    EXPECT_FALSE(log.Contains("Android Loading..")) << log.Text();
}

TEST_F(CachedNetworkBehaviourTest, UnreadableShippedCopyStillAnnouncesReadinessAndWritesNothing) {
    enum class Shipped { Missing, Folder, Empty };
    struct Case {
        const char* name;
        Shipped shipped;
    };
    for (const Case& c : {Case{"missing from the package", Shipped::Missing},
                          Case{"a folder in its place", Shipped::Folder}, Case{"an empty file", Shipped::Empty}}) {
        SCOPED_TRACE(c.name);
        // Clears what the round before left. The folder of the second round has to go before a
        // file of that name can be written in the third.
        std::filesystem::remove_all(ShippedPath());
        if (c.shipped == Shipped::Folder) std::filesystem::create_directories(ShippedPath());
        if (c.shipped == Shipped::Empty) WriteText(ShippedPath(), "");
        Debug::ScopedCapture log;
        CacheProbe* probe = AddProbe();
        ASSERT_TRUE(StepUntil([&] { return probe->readyCalls > 0; }));
        Frames(5);

        EXPECT_EQ(probe->readyCalls, 1);
        EXPECT_TRUE(probe->isReadyToFetchData);
        EXPECT_FALSE(std::filesystem::exists(CachePath()));
        EXPECT_FALSE(log.Contains("Android Loaded!"));
        EXPECT_TRUE(DataFiles().empty());
        Object::Destroy(probe->gameObject());
        Frames(1);
    }
}

TEST_F(CachedNetworkBehaviourTest, SaveCacheReplacesTheWholeFileAndReadsBackWithoutLoggingTheText) {
    CacheProbe* probe = AddProbe();
    WriteText(CachePath(), std::string(4096, 'x') + R"({"ContactUsCredentialsData":"old-password"})");

    ASSERT_TRUE(probe->SaveCache(R"({"pw":"new-password"})").ok());
    EXPECT_EQ(ReadText(CachePath()), R"({"pw":"new-password"})") << "a shorter text leaves no tail of the old one";
    EXPECT_EQ(DataFiles(), std::vector<std::string>{kFileName});

    // The capture starts after the save, so the checks below speak for GetCachedJson alone: it
    // logs the path once, and not the text.
    Debug::ScopedCapture log;
    Result<std::string> read = probe->GetCachedJson();
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(*read, R"({"pw":"new-password"})");
    EXPECT_EQ(log.CountContaining("Android File cache Json File path is " + CachePath().string()), 1u) << log.Text();
    EXPECT_FALSE(log.Contains("new-password")) << "a cache can hold credentials; the log never shows its text";
}

TEST_F(CachedNetworkBehaviourTest, MissingOrUnwritableCacheFileIsAnErrorValueAndKeepsTheOldFile) {
    CacheProbe* probe = AddProbe();
    {
        Debug::ScopedCapture log;
        Result<std::string> read = probe->GetCachedJson();
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(log.Count(), 0u) << "a missing file is the caller's to report";
    }
    // A folder where the file should be: the write fails and whatever is there stays.
    std::filesystem::create_directories(CachePath() / "kept");
    // The folder holds an entry, so neither renaming a file over it nor a plain remove can
    // succeed. SaveCache reports that through its result.
    EXPECT_FALSE(probe->SaveCache("{}").ok());
    EXPECT_TRUE(std::filesystem::exists(CachePath() / "kept"));
}

TEST_F(CachedNetworkBehaviourTest, LateAnswerAfterTimeOutIsDroppedAndANewSetUpAcceptsAnswersAgain) {
    CacheProbe* probe = AddProbe();
    Frames(1);

    probe->SetupTimeOut(5.0f);
    Seconds(4.9);
    EXPECT_FALSE(probe->hasTimedOut);
    Seconds(0.2);
    EXPECT_TRUE(probe->hasTimedOut);
    EXPECT_EQ(probe->timedOutCalls, 1);
    EXPECT_FALSE(probe->AcceptAnswer()) << "the answer came after its time-out";

    probe->SetupTimeOut(5.0f);
    EXPECT_FALSE(probe->hasTimedOut);
    Seconds(1.0);
    EXPECT_TRUE(probe->AcceptAnswer());
    // The answer was taken 1 second into the 5. Ten more seconds pass the point where the time-out
    // would have fired, and the count stays at 1.
    Seconds(10.0);
    EXPECT_EQ(probe->timedOutCalls, 1) << "an accepted answer cancelled its time-out";
    EXPECT_FALSE(probe->hasTimedOut);
}

TEST_F(CachedNetworkBehaviourTest, EachSetUpSchedulesOneTimeOutThatRunsEvenWhileInactive) {
    CacheProbe* probe = AddProbe();
    Frames(1);
    probe->SetupTimeOut(1.0f);
    // A second set-up adds to the first instead of replacing it: the time-outs fire at 1 and 2
    // seconds, so OnTimedOut runs twice. A subclass has to cope with one call per set-up.
    probe->SetupTimeOut(2.0f);
    probe->gameObject()->SetActive(false);
    Seconds(3.0);
    EXPECT_EQ(probe->timedOutCalls, 2);
}

TEST_F(CachedNetworkBehaviourTest, UncopyableShippedCopyIsOneWarningAndTheManagerGoesOn) {
    std::filesystem::remove_all(ShippedPath());
    Debug::ScopedCapture log;
    CacheProbe* probe = AddProbe();
    ASSERT_TRUE(StepUntil([&] { return probe->readyCalls > 0; }));
    EXPECT_EQ(log.CountContaining("could not read the shipped " + std::string(kFileName)), 1u) << log.Text();
    EXPECT_TRUE(probe->isReadyToFetchData);
}

TEST_F(CachedNetworkBehaviourTest, HalfWrittenOrGarbageCacheFallsBackToTheSeedWithOneLine) {
    const std::string seed = R"({"containers":[{"itemId":"seed"}]})";
    CacheProbe* probe = AddProbe();
    // An object cut off midway, bytes that are no JSON, and a complete value with more text behind
    // it. The last one needs a parse of the whole text, since a reader that stops after the first
    // value would accept the {} in front.
    for (const char* damaged : {R"({"containers":[{"itemId":"sa)", "\x01\x02 not json at all", "{}{"}) {
        SCOPED_TRACE(damaged);
        WriteText(ShippedPath(), seed);
        WriteText(CachePath(), damaged);
        Debug::ScopedCapture log;
        // No frames are stepped in this test: the check, the read of the seed and the repair of
        // the cache file all happen inside this call.
        Result<std::string> read = probe->GetCachedJson();
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(*read, seed);
        EXPECT_EQ(ReadText(CachePath()), seed) << "the damaged file is replaced for the next start";
        EXPECT_EQ(log.CountContaining("does not parse"), 1u) << log.Text();
        EXPECT_FALSE(log.Contains(damaged));
    }
    // No usable seed either: an error value and one line; the damaged file is left for the caller.
    WriteText(ShippedPath(), "also broken");
    WriteText(CachePath(), "{");
    Debug::ScopedCapture log;
    EXPECT_FALSE(probe->GetCachedJson().ok());
    EXPECT_EQ(log.CountContaining("does not parse"), 1u) << log.Text();
}

TEST_F(CachedNetworkBehaviourTest, KillDuringSaveCacheLeavesAParseableFile) {
    CacheProbe* probe = AddProbe();
    // The texts are about 160 and 270 kilobytes, large enough to give a kill time to land inside a
    // write, and their different lengths let a mixture of the two show.
    const std::string first = nlohmann::json{{"items", std::vector<std::string>(20000, "first")}}.dump();
    const std::string second = nlohmann::json{{"items", std::vector<std::string>(30000, "second")}}.dump();
    ASSERT_TRUE(probe->SaveCache(first).ok());
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // The child gets its own copy of the probe and shares the files on disk and the pipe. It
        // stays in its loop until killed, so it doesn't return into gtest.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves without pause until killed; the first save tells the parent it is under way.
            close(ready[0]);
            bool told = false;
            for (int i = 0;; ++i) {
                (void)probe->SaveCache(i % 2 ? first : second);
                // Told after a save has returned, so the kill comes during a later one. Saves
                // alternate, starting with second at i = 0.
                if (!told) {
                    (void)!write(ready[1], "x", 1);
                    told = true;
                }
            }
        }
        // Without this the parent would hold a write end itself, and a child that died early would
        // not end the wait: poll would sit out its 20 seconds instead of seeing the pipe close.
        close(ready[1]);
        // A hang guard only: the first save takes milliseconds.
        pollfd waitFor{ready[0], POLLIN, 0};
        const bool started = poll(&waitFor, 1, 20000) == 1;
        char byte = 0;
        // poll also returns 1 when the pipe is closed with nothing in it; the read then gives 0,
        // so one byte is what proves a finished save.
        const bool told = started && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so that nothing writes to the file while it is read. The
        // check of told comes after this, so a failed round leaves no process behind.
        waitpid(child, &status, 0);
        ASSERT_TRUE(told) << "the saving process never got going";
        const std::string text = ReadText(CachePath());
        EXPECT_TRUE(nlohmann::json::accept(text)) << "a kill mid-save left " << text.size() << " unreadable bytes";
        EXPECT_TRUE(text == first || text == second);
    }
}

}  // namespace
}  // namespace frameworktest
