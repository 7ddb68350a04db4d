// The story-media background-audio bridge: the plugin's message and argument texts as data, the manager's
// events and pause flag over a recording wrapper, the clip lengths file, and the desktop wrapper playing
// sample chapters on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "catalog/AudioClipInfoStorage.h"
#include "media/BackgroundAudioManager.h"
#include "media/BackgroundAudioManagerWrapper.h"
#include "media/BackgroundAudioManagerWrapperEditor.h"
#include "media/BackgroundAudioMessages.h"
#include "platform/audio/AudioSource.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempFolder.h"

namespace backgroundaudiotest {
namespace {

using namespace BackgroundAudio;
namespace fs = std::filesystem;

// Tests background audio from its text formats up to real playback. The parsers and argument texts
// are checked as tables. The manager is then run over a wrapper that only records: calls go down
// from manager to wrapper, and the player's texts come back through the manager's callbacks and
// leave as events. The last two fixtures play sample chapters through the desktop and the fallback
// wrapper and compare the order of the events raised. The manager gets its wrapper from a factory,
// so a test that wants its own must set that factory before it creates the manager.
TEST(BackgroundAudioMessagesTest, TrackMessages) {
    struct Case {
        std::string text;
        std::optional<int> index;
        std::string url;
    };
    const std::vector<Case> cases = {
        {"2;http://a/b;c", 2, "http://a/b;c"},
        {"0;/data/moon-1.wav", 0, "/data/moon-1.wav"},
        {"11;", 11, ""},
        {"x;url", std::nullopt, ""},
        {"2x;url", std::nullopt, ""},
        {";url", std::nullopt, ""},
        {"3", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto track = BackgroundAudioMessages::ParseTrack(c.text);
        // A fatal check, because the lines below read both optionals: once they agree, a parsed
        // track means the expected index is set as well.
        ASSERT_EQ(track.has_value(), c.index.has_value()) << c.text;
        if (track) {
            EXPECT_EQ(track->index, *c.index) << c.text;
            EXPECT_EQ(track->url, c.url) << c.text;
        }
    }
}

TEST(BackgroundAudioMessagesTest, ErrorMessages) {
    struct Case {
        std::string text;
        std::optional<int> index;
        std::string url;
        std::string error;
    };
    // The index may come as a number or as a numeric string, so 3 and "4" both pass. A word, a
    // missing index, broken JSON or an array at the top gives no result at all, not a partly
    // filled one.
    const std::vector<Case> cases = {
        {R"({"url":"http://a","index":3,"error":"gone"})", 3, "http://a", "gone"},
        {R"({"url":"http://a","index":"4","error":"timeout"})", 4, "http://a", "timeout"},
        {R"({"url":"http://a","index":"four","error":"x"})", std::nullopt, "", ""},
        {R"({"url":"http://a","error":"x"})", std::nullopt, "", ""},
        {R"({"url":"http://a","index":1,)", std::nullopt, "", ""},
        {R"(["url","index"])", std::nullopt, "", ""},
        {"not json", std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        const auto failure = BackgroundAudioMessages::ParseError(c.text);
        ASSERT_EQ(failure.has_value(), c.index.has_value()) << c.text;
        if (failure) {
            EXPECT_EQ(failure->index, *c.index) << c.text;
            EXPECT_EQ(failure->url, c.url) << c.text;
            EXPECT_EQ(failure->error, c.error) << c.text;
        }
    }
}

TEST(BackgroundAudioMessagesTest, ArgumentTexts) {
    // The text is compared exactly, with the spaces inside the brackets and after the comma.
    EXPECT_EQ(BackgroundAudioMessages::JsonArray({"a", "b"}), "[ \"a\", \"b\" ]");
    // Booleans and numbers are written as quoted strings, so 1500 becomes "1500" with its quotes.
    EXPECT_EQ(BackgroundAudioMessages::Quoted(true), "\"true\"");
    EXPECT_EQ(BackgroundAudioMessages::Quoted(false), "\"false\"");
    EXPECT_EQ(BackgroundAudioMessages::Quoted(1500), "\"1500\"");
    // The first seven pairs get a backslash form. The slash, the accented letter and the control
    // character 0x01 go through unchanged.
    const std::vector<std::pair<std::string, std::string>> escapes = {
        {"\\", "\\\\"}, {"\"", "\\\""}, {"\b", "\\b"}, {"\f", "\\f"}, {"\n", "\\n"},
        {"\r", "\\r"},  {"\t", "\\t"},  {"/", "/"},    {"é", "é"},    {"\x01", "\x01"},
    };
    // The character sits between two letters, so a lost or doubled neighbour would show up too.
    for (const auto& [raw, written] : escapes)
        EXPECT_EQ(BackgroundAudioMessages::JsonArray({"a" + raw + "b"}), "[ \"a" + written + "b\" ]") << raw;
}

// Keeps every call the manager forwards.
struct Calls {
    std::vector<std::string> log;
    // What the recording wrapper answers to IsPlaying. Tests set it by hand; no recorded call
    // changes it.
    bool playing = false;
};

class RecordingWrapper : public BackgroundAudioManagerWrapper {
public:
    // Only a reference is kept, so the fixture's Calls must outlive the wrapper. That is also what
    // lets a test read the log after the manager has been destroyed.
    explicit RecordingWrapper(Calls& calls) : calls_(calls) {}
    // The titles are left out of the log; only the addresses are recorded.
    void PlayAudio(const std::vector<std::string>& urls, const std::vector<std::string>&) override {
        calls_.log.push_back("play " + BackgroundAudioMessages::JsonArray(urls));
    }
    void PauseAudio(bool pause) override { calls_.log.push_back("pause " + BackgroundAudioMessages::Quoted(pause)); }
    void StopAudio() override { calls_.log.push_back("stop"); }
    void SeekAudio(int ms) override { calls_.log.push_back("seek " + BackgroundAudioMessages::Quoted(ms)); }
    bool IsPlaying() override { return calls_.playing; }

private:
    Calls& calls_;
};

class BackgroundAudioManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Points the data path at the temporary folder, where the clip lengths file is then
        // written and read.
        engine::Application::SetPersistentDataPath(folder_.path());
        // Has to be in place before MakeManager, or the manager would come up with another wrapper
        // than the recording one.
        BackgroundAudioManagerWrapper::SetFactoryForTests(
            [this](BackgroundAudioManager&) { return std::make_unique<RecordingWrapper>(calls_); });
        StartClock();
    }
    BackgroundAudioManager* MakeManager() {
        return engine::GameObject::Create("BackgroundAudioManager")->AddComponent<BackgroundAudioManager>();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before anything reads it. Each call replaces the earlier content.
    void WriteClipLengths(const std::string& text) { std::ofstream(AudioClipInfoStorage::FilePath()) << text; }

    testsupport::TempFolder folder_{"bgaudio"};
    Calls calls_;
};

TEST_F(BackgroundAudioManagerTest, MessagesRaiseEventsAndBadOnesRaiseNothing) {
    BackgroundAudioManager* manager = MakeManager();
    ASSERT_EQ(BackgroundAudioManager::Instance.Get(), manager);
    std::vector<std::string> raised;
    // The event passes the address first and the index second; the journal writes them the other
    // way round.
    manager->AudioStarted.Add(
        [&](const std::string& url, int i) { raised.push_back("started " + std::to_string(i) + " " + url); });
    manager->AudioFinished.Add(
        [&](const std::string& url, int i) { raised.push_back("finished " + std::to_string(i) + " " + url); });
    manager->AllAudiosFinished.Add([&] { raised.push_back("all"); });
    manager->AudioError.Add([&](const std::string& url, int i, const std::string& e) {
        raised.push_back("error " + std::to_string(i) + " " + url + " " + e);
    });
    engine::Debug::ScopedCapture capture;
    manager->AudioStartedCallback("2;http://a/b;c");
    manager->AudioStartedCallback("x;url");
    manager->AudioFinishedCallback("1;u");
    // The text is ignored, so any content raises the event.
    manager->AllAudiosFinishedCallback("whatever");
    manager->AudioErrorCallback(R"({"url":"u","index":"5","error":"bad"})");
    manager->AudioErrorCallback("{oops");
    EXPECT_EQ(raised, (std::vector<std::string>{"started 2 http://a/b;c", "finished 1 u", "all", "error 5 u bad"}));
    // A rejected message is still logged as it arrived, between angle brackets. The search accepts
    // it on any line, since other messages may be logged around it.
    bool loggedBadOne = false;
    for (const auto& line : capture.Lines()) loggedBadOne = loggedBadOne || line.message == "started callback: <x;url>";
    EXPECT_TRUE(loggedBadOne);
}

TEST_F(BackgroundAudioManagerTest, PauseFlagFollowsOnlyTheLastCall) {
    BackgroundAudioManager* manager = MakeManager();
    EXPECT_FALSE(manager->IsPaused());
    manager->PauseAudio(true);
    calls_.playing = true;  // the service resumed by itself: the flag does not follow it
    EXPECT_TRUE(manager->IsPaused());
    // A new play clears the pause flag without a resume call; the log below shows no second pause
    // entry between the two.
    manager->PlayAudio({"a", "b"}, {"A", "B"});
    EXPECT_FALSE(manager->IsPaused());
    // Paused again, so that StopAudio has a set flag to clear.
    manager->PauseAudio(true);
    manager->StopAudio();
    EXPECT_FALSE(manager->IsPaused());
    manager->SeekAudio(1500);
    EXPECT_EQ(calls_.log, (std::vector<std::string>{"pause \"true\"", "play [ \"a\", \"b\" ]", "pause \"true\"", "stop",
                                                    "seek \"1500\""}));
}

TEST_F(BackgroundAudioManagerTest, InstanceReadsAbsentOnceDestroyed) {
    BackgroundAudioManager* manager = MakeManager();
    engine::Object::Destroy(manager->gameObject());
    // Destroy takes effect only when the frame is stepped. After that the static Instance reads
    // null.
    Frames(1);
    EXPECT_EQ(BackgroundAudioManager::Instance.Get(), nullptr);
    // Destroying the manager stops the audio exactly once, though nothing was ever played.
    EXPECT_EQ(calls_.log, (std::vector<std::string>{"stop"}));
}

TEST_F(BackgroundAudioManagerTest, ClipLengthsFile) {
    BackgroundAudioManagerWrapper wrapper;
    // The first entry for an address wins and its length is cut to whole seconds before it becomes
    // milliseconds: 12.9 gives 12000, not 12900, and the later 3 is ignored. By the same cut 0.5
    // gives 0, which is also the answer for an unknown address.
    WriteClipLengths(R"({"AudioClipInfosData":[{"Url":"/a.wav","Duration":12.9},{"Url":"/a.wav","Duration":3},)"
                     R"({"Url":"/b.wav","Duration":0.5}]})");
    EXPECT_EQ(wrapper.GetDurationTimeMsFromUrl("/a.wav"), 12000);
    EXPECT_EQ(wrapper.GetDurationTimeMsFromUrl("/b.wav"), 0);
    EXPECT_EQ(wrapper.GetDurationTimeMsFromUrl("/c.wav"), 0);

    // A cut-off text, an empty file and an array at the top all count as unreadable. Each gives 0
    // and two log lines: one with the path, then a reason that must not be empty.
    for (const char* broken : {"{\"AudioClipInfosData\":[{\"Url\":", "", "[1, 2]"}) {
        WriteClipLengths(broken);
        engine::Debug::ScopedCapture capture;
        EXPECT_EQ(wrapper.GetDurationTimeMsFromUrl("/a.wav"), 0) << broken;
        ASSERT_EQ(capture.Lines().size(), 2u) << broken;
        EXPECT_EQ(capture.Lines()[0].message,
                  "The file could not be read: " + AudioClipInfoStorage::FilePath().string());
        EXPECT_FALSE(capture.Lines()[1].message.empty());
    }
    // A missing file is handled like an unreadable one: 0 and the same number of log lines.
    fs::remove(AudioClipInfoStorage::FilePath());
    engine::Debug::ScopedCapture capture;
    EXPECT_EQ(wrapper.GetDurationTimeMsFromUrl("/a.wav"), 0);
    EXPECT_EQ(capture.Lines().size(), 2u);
}

// The desktop wrapper over the streamed-audio player, with two sample chapters.
class DesktopBackgroundAudioTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartClock();
        // Virtual, and called from SetUp and not from a constructor, so a derived fixture can
        // build the manager over another wrapper. The handlers are added before any test plays, so
        // no early event is missed.
        MakeManager();
        manager_->AudioStarted.Add(
            [this](const std::string&, int i) { raised_.push_back("started " + std::to_string(i)); });
        manager_->AudioFinished.Add(
            [this](const std::string&, int i) { raised_.push_back("finished " + std::to_string(i)); });
        manager_->AllAudiosFinished.Add([this] { raised_.push_back("all"); });
        manager_->AudioError.Add(
            [this](const std::string&, int i, const std::string&) { raised_.push_back("error " + std::to_string(i)); });
    }
    virtual void MakeManager() {
        manager_ = engine::GameObject::Create("BackgroundAudioManager")->AddComponent<BackgroundAudioManager>();
    }
    static std::string Chapter(const char* name) {
        return (testsupport::SourceTree() / "content/media/audio" / name).string();
    }
    bool Raised(const std::string& what) const {
        return std::find(raised_.begin(), raised_.end(), what) != raised_.end();
    }

    // Not owned here. It belongs to its game object and must not be used once that object is
    // destroyed.
    BackgroundAudioManager* manager_ = nullptr;
    // Events in the order they were raised, with the index but without the address.
    std::vector<std::string> raised_;
};

TEST_F(DesktopBackgroundAudioTest, PlaysEveryChapterThenReportsAllFinished) {
    manager_->PlayAudio({Chapter("bedtime-1.wav"), Chapter("bedtime-2.wav")}, {"One", "Two"});
    // "all" comes last, so waiting for it leaves the complete sequence to compare.
    ASSERT_TRUE(StepUntil([&] { return Raised("all"); }));
    EXPECT_EQ(raised_, (std::vector<std::string>{"started 0", "finished 0", "started 1", "finished 1", "all"}));
}

TEST_F(DesktopBackgroundAudioTest, AChapterThatCannotPlayIsReportedAndSkipped) {
    // The empty address fails as chapter 0: it raises an error in place of started and finished,
    // playback moves on to chapter 1, and the end of the list is still reported.
    manager_->PlayAudio({"", Chapter("bedtime-2.wav")}, {"Empty", "Two"});
    ASSERT_TRUE(StepUntil([&] { return Raised("all"); }));
    EXPECT_EQ(raised_, (std::vector<std::string>{"error 0", "started 1", "finished 1", "all"}));
}

TEST_F(DesktopBackgroundAudioTest, SeekAndPauseWithinAChapter) {
    manager_->PlayAudio({Chapter("moon-1.wav")}, {"Moon"});
    ASSERT_TRUE(StepUntil([&] { return Raised("started 0"); }));
    // The chapter must be longer than 1000 ms, or the seek below would fall outside it.
    EXPECT_GT(manager_->GetDurationTimeMs(), 1000);
    manager_->SeekAudio(1000);
    EXPECT_NEAR(manager_->GetCurrentTimeMs(), 1000, 50);
    manager_->PauseAudio(true);
    // Over the desktop player, pausing is given two frames and resuming is waited for, since
    // neither is expected to show within the call.
    Frames(2);
    EXPECT_FALSE(manager_->IsPlaying());
    manager_->PauseAudio(false);
    ASSERT_TRUE(StepUntil([&] { return manager_->IsPlaying(); }));
    EXPECT_EQ(manager_->GetPlayingUrl(), Chapter("moon-1.wav"));
}

TEST_F(DesktopBackgroundAudioTest, DestroyingTheManagerMidChapterRaisesNothing) {
    manager_->PlayAudio({Chapter("bedtime-1.wav")}, {"One"});
    ASSERT_TRUE(StepUntil([&] { return Raised("started 0"); }));
    engine::Object::Destroy(manager_->gameObject());
    // Time enough for a late finished or all event to arrive; the list must still hold only the
    // start.
    Seconds(3);
    EXPECT_EQ(BackgroundAudioManager::Instance.Get(), nullptr);
    EXPECT_EQ(raised_, (std::vector<std::string>{"started 0"}));
}

// The fallback wrapper, playing clips on the manager's own audio source.
class FallbackBackgroundAudioTest : public DesktopBackgroundAudioTest {
protected:
    void SetUp() override {
        // Installed before the base SetUp, because that is where the manager and its wrapper are
        // created.
        engine::MainThreadDispatcher::Install();
        DesktopBackgroundAudioTest::SetUp();
    }
    void TearDown() override {
        // The network thread stops before the base takes the engine down, so no work is left
        // running on it during the teardown.
        engine::NetworkThread::Get().Shutdown();
        DesktopBackgroundAudioTest::TearDown();
    }
    void MakeManager() override {
        BackgroundAudioManagerWrapper::SetFactoryForTests(
            [](BackgroundAudioManager& m) { return std::make_unique<BackgroundAudioManagerWrapperEditor>(m); });
        engine::GameObject* object = engine::GameObject::Create("BackgroundAudioManager");
        // The source goes on the object before the manager, so it is already there when the
        // manager and its wrapper come up. It must not play by itself, since only PlayAudio should
        // start a chapter.
        object->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
        manager_ = object->AddComponent<BackgroundAudioManager>();
    }
};

TEST_F(FallbackBackgroundAudioTest, TheLastChapterEndsWithFinishedThenAllFinished) {
    manager_->PlayAudio({Chapter("bedtime-1.wav"), Chapter("bedtime-2.wav")}, {"One", "Two"});
    ASSERT_TRUE(StepUntil([&] { return Raised("all"); }));
    // The same sequence as over the desktop wrapper, so listeners need not know which of the two
    // is playing.
    EXPECT_EQ(raised_, (std::vector<std::string>{"started 0", "finished 0", "started 1", "finished 1", "all"}));
}

TEST_F(FallbackBackgroundAudioTest, SeekPauseAndTimesFollowTheSource) {
    manager_->PlayAudio({Chapter("moon-1.wav")}, {"Moon"});
    ASSERT_TRUE(StepUntil([&] { return Raised("started 0"); }));
    EXPECT_GT(manager_->GetDurationTimeMs(), 1000);
    manager_->SeekAudio(1000);
    EXPECT_NEAR(manager_->GetCurrentTimeMs(), 1000, 50);
    manager_->PauseAudio(true);
    // Checked at once, with no frame in between: on the audio source, pause and resume show
    // immediately.
    EXPECT_FALSE(manager_->IsPlaying());
    manager_->PauseAudio(false);
    EXPECT_TRUE(manager_->IsPlaying());
    EXPECT_EQ(manager_->GetPlayingUrl(), Chapter("moon-1.wav"));
}

TEST_F(FallbackBackgroundAudioTest, AWrongIndexLogsAndPlaysNothing) {
    manager_->PlayAudio({Chapter("bedtime-1.wav")}, {"One"});
    ASSERT_TRUE(StepUntil([&] { return Raised("started 0"); }));
    engine::Debug::ScopedCapture capture;
    // With one chapter only index 0 exists. The log names the index asked for and then the length
    // of the list, here 3 and 1.
    manager_->SetAudioIndex(3);
    Frames(3);
    bool logged = false;
    for (const auto& line : capture.Lines()) logged = logged || line.message == "load audio clip: wrong index 3; 1";
    EXPECT_TRUE(logged);
    // A wrong index raises no event, not even an error, and the address stays that of the chapter
    // already started.
    EXPECT_EQ(raised_, (std::vector<std::string>{"started 0"}));
    EXPECT_EQ(manager_->GetPlayingUrl(), Chapter("bedtime-1.wav"));
}

TEST_F(FallbackBackgroundAudioTest, AMissingFileRaisesTheErrorEvent) {
    manager_->PlayAudio({"/no/such/chapter.wav"}, {"Gone"});
    // The wait ends at the error, so the comparison covers what was raised up to that moment, with
    // no started event before it.
    ASSERT_TRUE(StepUntil([&] { return Raised("error 0"); }));
    EXPECT_EQ(raised_, (std::vector<std::string>{"error 0"}));
}

TEST_F(FallbackBackgroundAudioTest, DestroyingTheManagerRaisesNothing) {
    // Makes sure the factory really supplied the fallback wrapper, as the events alone would not
    // tell the two apart.
    ASSERT_NE(dynamic_cast<BackgroundAudioManagerWrapperEditor*>(manager_->wrapper()), nullptr);
    manager_->PlayAudio({Chapter("bedtime-1.wav")}, {"One"});
    // Destroyed right after PlayAudio with no frame in between, so the chapter has not started
    // yet. The seconds that follow give a pending load time to end, and even then not so much as
    // "started 0" may be raised.
    engine::Object::Destroy(manager_->gameObject());
    Seconds(3);
    EXPECT_EQ(BackgroundAudioManager::Instance.Get(), nullptr);
    EXPECT_TRUE(raised_.empty());
}

}  // namespace
}  // namespace backgroundaudiotest
