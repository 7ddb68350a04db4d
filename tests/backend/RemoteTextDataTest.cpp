// The story menu's remote texts: the tips holder (its cache file, the backend's tips taken only while
// logged in and online, random and next tips wrapping round) and the value copy of the "RemoteData" record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "backend/AppTipsManager.h"
#include "backend/PlayFabManager.h"
#include "backend/RemoteTextLoaderManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/SourceTree.h"

namespace {

using namespace engine;

// Runs the tips holder and the remote-text record as real components, fed with JSON text directly
// instead of by a server. Each test loads text through LoadFromPlayFab or ReadTitleData, then
// checks the held values, the cache file on disk or the number of logged lines. The login flag
// sits on the PlayFabManager object, so a test that expects backend text to be taken has to add
// one with the flag set before it loads. A restart is imitated by resetting the objects or statics
// while the files stay, so what is read afterwards comes from disk.
class RemoteTextDataTest : public frameworktest::FrameworkFixture {
protected:
    AppTipsManager* AddTips() { return GameObject::Create("AppTips")->AddComponent<AppTipsManager>(); }
    // Sets the flag by hand, without any login. The returned pointer lets a test flip it later on
    // the same object.
    PlayFabManager* AddBackend(bool loggedIn) {
        PlayFabManager* backend = GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
        backend->loggedIn = loggedIn;
        return backend;
    }
    std::string CacheText() const { return ReadText(AppTipsManager::CacheFilePath()); }

    // One-letter tips in alphabetical order let a test work out the expected text from the index:
    // index 2 shows as 'a' + 2, "c". The prefix is five characters long.
    static constexpr const char* kTips = R"({"BeginText":"Tip: ","Tips":["a","b","c"]})";
};

TEST_F(RemoteTextDataTest, AFirstStartWritesAnEmptyTipsFileAndGivesNoTips) {
    // Opened before the holder is created, so the single error expected below also shows that
    // starting without a file logs none.
    Debug::ScopedCapture log;
    AppTipsManager* tips = AddTips();
    EXPECT_EQ(CacheText(), R"({"BeginText":"","Tips":[]})");
    EXPECT_EQ(tips->GetRandomTips(), "");
    EXPECT_EQ(tips->GetNextTips(), "");
    EXPECT_EQ(tips->tipIndex, 0);
    EXPECT_EQ(log.ErrorCount(), 1u) << "the next tip of none is an error, the random one only a note";
}

TEST_F(RemoteTextDataTest, NextTipFollowsTheRandomOneAndWrapsRound) {
    AddBackend(true);
    AppTipsManager* tips = AddTips();
    tips->LoadFromPlayFab(kTips);
    // Indexed by the tip shown: after index 2 ("c") comes next[2], "a", and the second call
    // expects next[(2 + 1) % 3], "b".
    const std::string next[] = {"b", "c", "a"};  // after a, b, c in turn
    // The pick is random, so one round could miss the wrap from the last tip to the first.
    for (int round = 0; round < 10; ++round) {
        const std::string random = tips->GetRandomTips();
        ASSERT_EQ(random.substr(0, 5), "Tip: ");
        // Read before the next-tip calls, because each of them moves on from the tip shown last.
        const int shown = tips->tipIndex;
        EXPECT_EQ(random, "Tip: " + std::string(1, static_cast<char>('a' + shown)));
        EXPECT_EQ(tips->GetNextTips(), "Tip: " + next[shown]);
        EXPECT_EQ(tips->GetNextTips(), "Tip: " + next[(shown + 1) % 3]);
    }
}

TEST_F(RemoteTextDataTest, BackendTipsAreTakenOnlyWhileLoggedInAndOnlineAndSurviveARestart) {
    struct Case {
        const char* name;
        bool loggedIn;
        bool online;
        bool taken;
    };
    for (const Case& c : {Case{"logged out", false, true, false}, Case{"offline", true, false, false},
                          Case{"logged in and online", true, true, true}}) {
        SCOPED_TRACE(c.name);
        Runtime::Get().Reset();
        // Without this, tips cached by an earlier case or run could pass for ones taken here.
        std::filesystem::remove(AppTipsManager::CacheFilePath());
        Application::SetInternetReachability(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                      : NetworkReachability::NotReachable);
        AddBackend(c.loggedIn);
        AddTips()->LoadFromPlayFab(kTips);
        // Creating the holder already wrote the empty record, so the file still equals it exactly
        // when the backend's tips were refused.
        EXPECT_EQ(CacheText() == R"({"BeginText":"","Tips":[]})", !c.taken);
        Runtime::Get().Reset();  // the next start reads the file
        // No backend object is added after the reset, so three tips here can only come from the
        // file.
        EXPECT_EQ(AddTips()->TipsData.Tips.size(), c.taken ? 3u : 0u);
    }
}

TEST_F(RemoteTextDataTest, UnreadableTipsKeepTheOnesHeld) {
    AddBackend(true);
    AppTipsManager* tips = AddTips();
    tips->LoadFromPlayFab(kTips);
    Debug::ScopedCapture log;
    // Valid JSON, but a string stands where the list belongs. The readable "x" must not be taken
    // either: the prefix checked further down is still the old one.
    tips->LoadFromPlayFab(R"({"BeginText":"x","Tips":"not a list"})");
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_EQ(tips->TipsData.Tips.size(), 3u);

    WriteText(AppTipsManager::CacheFilePath(), "{broken");
    tips->LoadFromCache();
    // The capture is still the same one, so two means one new error for the broken file.
    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_EQ(tips->TipsData.BeginText, "Tip: ");
    EXPECT_EQ(ReadText(AppTipsManager::CacheFilePath()), "{broken") << "a broken file is not overwritten on reading";
}

TEST_F(RemoteTextDataTest, RemoteDataCopiesAreIndependentAndEmptyBeforeTheFirstLoad) {
    // Asked before any TitleDataManager exists, and GetData still answers with an empty record.
    EXPECT_TRUE(RemoteTextLoaderManager::GetData().MemoryGameData.Levels.empty()) << "no remote configuration yet";
    TitleDataManager* config = GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();
    EXPECT_EQ(RemoteTextLoaderManager::GetData().PrivacyPolicy, "") << "nothing loaded yet";
    config->ReadTitleData(
        {{"RemoteData", R"({"PrivacyPolicy":"P","AndroidMinAppVersion":"","MemoryGameData":{"Padding":8,)"
                        R"("UncoverTime":1.5,"ShowHintTime":2,"Levels":[{"DifficultyName":"Easy","TotalCards":6},)"
                        R"({"DifficultyName":"Hard","TotalCards":20}]}})"}});
    RemoteTextLoaderManager::RemoteData first = RemoteTextLoaderManager::GetData();
    // Changes only the caller's copy; the second call below must still see both levels.
    first.MemoryGameData.Levels.clear();
    const RemoteTextLoaderManager::RemoteData second = RemoteTextLoaderManager::GetData();
    ASSERT_EQ(second.MemoryGameData.Levels.size(), 2u);
    EXPECT_EQ(second.MemoryGameData.Levels[1].DifficultyName, "Hard");
    EXPECT_EQ(second.MemoryGameData.Levels[1].TotalCards, 20);
    EXPECT_FLOAT_EQ(second.MemoryGameData.UncoverTime, 1.5f);
    EXPECT_EQ(second.PrivacyPolicy, "P");
    EXPECT_EQ(second.AndroidMinAppVersion, "") << "no minimum";
}

// The story menu's own copy of "RemoteData", fed from its backend connection's title data.
TEST_F(RemoteTextDataTest, TheStoryMenusCopyIsTakenOnlyWhileLoggedInAndKeptWhenUnreadable) {
    const std::string minimum = R"({"AndroidMinAppVersion":"3.0.0"})";
    PlayFabManager* backend = AddBackend(false);
    RemoteTextLoaderManager::LoadFromPlayFab(minimum);
    EXPECT_EQ(RemoteTextLoaderManager::GetData().AndroidMinAppVersion, "") << "not logged in: ignored";
    // The refused text must not reach the disk either, or the next start would pick it up.
    EXPECT_FALSE(std::filesystem::exists(RemoteTextLoaderManager::CacheFilePath()));

    backend->loggedIn = true;
    RemoteTextLoaderManager::LoadFromPlayFab(minimum);
    EXPECT_EQ(RemoteTextLoaderManager::GetData().AndroidMinAppVersion, "3.0.0");
    {
        Debug::ScopedCapture log;
        // A number where a string belongs. This is logged as a warning, whereas the tips holder
        // logs an error.
        RemoteTextLoaderManager::LoadFromPlayFab(R"({"AndroidMinAppVersion":4})");
        EXPECT_EQ(log.Count(LogType::Warning), 1u);
    }
    // Checking after the reset shows that the cache file, too, still holds the earlier value.
    RemoteTextLoaderManager::ResetForTests();  // a new start reads the file
    EXPECT_EQ(RemoteTextLoaderManager::GetData().AndroidMinAppVersion, "3.0.0")
        << "an unreadable value changes nothing";

    // Where the remote configuration has loaded (the catalog front end), its record wins.
    TitleDataManager* config = GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();
    // Deliberately lower than the 3.0.0 held so far: the source decides, not the higher version.
    config->ReadTitleData({{"RemoteData", R"({"AndroidMinAppVersion":"1.0.0"})"}});
    EXPECT_EQ(RemoteTextLoaderManager::GetData().AndroidMinAppVersion, "1.0.0");
}

// The sample title data's "AppTips" has the shape the tips holder reads.
TEST_F(RemoteTextDataTest, TheSampleAppTipsRead) {
    const std::string sample = ReadText(testsupport::SourceTree() / "content" / "title_data.json");
    // The value is itself JSON text inside a string, so it is unwrapped here and parsed again by
    // the holder. A missing key throws and fails the test.
    const std::string appTips = nlohmann::json::parse(sample).at("AppTips").get<std::string>();
    AddBackend(true);
    AppTipsManager* tips = AddTips();
    Debug::ScopedCapture log;
    tips->LoadFromPlayFab(appTips);
    EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();
    EXPECT_FALSE(tips->TipsData.Tips.empty());
    EXPECT_FALSE(tips->GetRandomTips().empty());
}

}  // namespace
