// The cached-manager base: seeding the cache from the shipped copy on a fresh install and not on a second
// start, readiness announced exactly once either way, crash-safe replacement of the cache file, file
// errors as values with the text kept out of the log, and the named time-out that a new set-up re-arms.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/CachedNetworkBehaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "tests/framework/FrameworkFixture.h"

namespace frameworktest {
namespace {

using namespace engine;

constexpr const char* kFileName = "cache_probe.json";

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
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(CachedNetworkBehaviourTest, FreshInstallCopiesTheShippedCopyAndAnnouncesReadinessOnce) {
    WriteText(ShippedPath(), R"({"containers":[{"itemId":"seed"}]})");
    Debug::ScopedCapture log;
    CacheProbe* probe = AddProbe();
    ASSERT_TRUE(StepUntil([&] { return probe->readyCalls > 0; }));
    Frames(5);

    EXPECT_EQ(probe->readyCalls, 1);
    EXPECT_TRUE(probe->isReadyToFetchData);
    EXPECT_EQ(ReadText(CachePath()), R"({"containers":[{"itemId":"seed"}]})");
    EXPECT_EQ(log.CountContaining("Android Loaded!"), 1u) << log.Text();
    EXPECT_EQ(DataFiles(), std::vector<std::string>{kFileName}) << "no temporary file is left behind";
}

TEST_F(CachedNetworkBehaviourTest, SecondStartIsReadyInTheFirstFrameAndLeavesTheShippedCopyUnread) {
    WriteText(CachePath(), "saved by the last run");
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
    for (const Case& c : {Case{"missing from the package", Shipped::Missing}, Case{"a folder in its place", Shipped::Folder},
                          Case{"an empty file", Shipped::Empty}}) {
        SCOPED_TRACE(c.name);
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
    Seconds(10.0);
    EXPECT_EQ(probe->timedOutCalls, 1) << "an accepted answer cancelled its time-out";
    EXPECT_FALSE(probe->hasTimedOut);
}

TEST_F(CachedNetworkBehaviourTest, EachSetUpSchedulesOneTimeOutThatRunsEvenWhileInactive) {
    CacheProbe* probe = AddProbe();
    Frames(1);
    probe->SetupTimeOut(1.0f);
    probe->SetupTimeOut(2.0f);
    probe->gameObject()->SetActive(false);
    Seconds(3.0);
    EXPECT_EQ(probe->timedOutCalls, 2);
}

}  // namespace
}  // namespace frameworktest
