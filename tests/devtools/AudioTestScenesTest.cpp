// The background-audio test scenes: the time format, the playlist tester's address lines, its copy of
// streaming-assets files (names that could leave the data folder, files that cannot be read, the controls
// coming back either way) and its previous/next buttons; the download-and-play pair's saved tracks (plain
// file names, written whole), its play button offline, and the audio scene's choice of source.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devtools/AudioSceneManager.h"
#include "devtools/AudioTestTime.h"
#include "devtools/MainSceneManager.h"
#include "devtools/MenuSceneManager.h"
#include "media/BackgroundAudioManager.h"
#include "media/BackgroundAudioManagerWrapper.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/framework/FrameworkFixture.h"

using namespace engine;

namespace {

// The bridge's platform side as the tests drive it: it records what it is asked and plays when told.
class FakeWrapper : public BackgroundAudio::BackgroundAudioManagerWrapper {
public:
    // The list belongs to the fixture; the wrapper only adds to it, so it must not outlive the
    // fixture.
    explicit FakeWrapper(std::vector<std::string>* calls) : calls_(calls) {}
    // Records one line per address, in order. The second list is ignored.
    void PlayAudio(const std::vector<std::string>& urls, const std::vector<std::string>&) override {
        for (const auto& url : urls) calls_->push_back("play " + url);
    }
    void StopAudio() override { calls_->push_back("stop"); }
    void PauseAudio(bool pause) override { calls_->push_back(pause ? "pause" : "resume"); }
    void SetAudioIndex(int index) override { calls_->push_back("index " + std::to_string(index)); }
    void SeekAudio(int ms) override { calls_->push_back("seek " + std::to_string(ms)); }
    // Together with the duration below, these are the values the audio scene test expects to read
    // as 1:05 and 2:10.
    int GetCurrentTimeMs() override { return 65000; }
    int GetDurationTimeMs() override { return 130000; }
    bool IsPlaying() override { return playing; }
    // Static because the wrapper is created inside the factory and the tests never hold a pointer
    // to it. SetUp puts it back to false, as it would carry over to the next test.
    static inline bool playing = false;

private:
    std::vector<std::string>* calls_;
};

// Builds the scenes' object trees by hand and replaces the platform's audio with FakeWrapper. What
// a scene asks of the audio ends up in calls, so a test can compare the whole order of requests.
class AudioTestScenesTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        FakeWrapper::playing = false;
        // Has to be set before a test calls Bridge(), so that the manager made there gets the fake
        // and not a real player.
        BackgroundAudio::BackgroundAudioManagerWrapper::SetFactoryForTests(
            [this](BackgroundAudio::BackgroundAudioManager&) { return std::make_unique<FakeWrapper>(&calls); });
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        // Reachability is process-wide, and some tests go offline; restoring it here covers a test
        // that ended early on a failed assertion.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        FrameworkFixture::TearDown();
    }

    // Makes a named child that carries one component and returns a reference to the component,
    // ready for a scene script's field.
    template <class T>
    static Ref<T> Child(GameObject* parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        child->transform()->SetParent(parent->transform());
        return Ref<T>(child->AddComponent<T>());
    }
    // Creates the audio manager, which the scenes and tests then reach through its Instance.
    static GameObject* Bridge() {
        GameObject* bridge = GameObject::Create("Bridge");
        bridge->AddComponent<BackgroundAudio::BackgroundAudioManager>();
        return bridge;
    }
    // The playlist tester over `addresses`, after its first frame.
    BackgroundAudio::MainSceneManager* Playlist(const std::string& addresses) {
        Bridge();
        GameObject* root = GameObject::Create("Playlist");
        // Inactive until every field is filled, so the tester's start-up code does not run into
        // unset references.
        root->SetActive(false);
        auto* tester = root->AddComponent<BackgroundAudio::MainSceneManager>();
        tester->_urlsToPlayText = Child<InputField>(root, "Urls");
        // Comes before the text, so the addresses go into a field that already accepts several
        // lines.
        tester->_urlsToPlayText->SetLineType(InputField::LineType::MultiLineNewline);
        tester->_urlsToPlayText->SetText(addresses);
        tester->_pauseAudioButtonText = Child<Text>(root, "PauseLabel");
        tester->_infoText = Child<Text>(root, "Info");
        tester->_currentTimeText = Child<Text>(root, "Current");
        tester->_totalTimeText = Child<Text>(root, "Total");
        tester->_playButton = Child<Button>(root, "Play");
        tester->_stopButton = Child<Button>(root, "Stop");
        tester->_pauseButton = Child<Button>(root, "Pause");
        tester->_prevAudioButton = Child<Button>(root, "Prev");
        tester->_nextAudioButton = Child<Button>(root, "Next");
        tester->_progressSlider = Child<Slider>(root, "Bar");
        root->SetActive(true);
        Frames(1);
        return tester;
    }
    // Covers play, stop and pause. Previous and next are left out because they follow the position
    // in the list and can be off while the rest is on.
    static bool Controls(BackgroundAudio::MainSceneManager* t) {
        return t->_playButton->interactable() && t->_stopButton->interactable() && t->_pauseButton->interactable();
    }
    // A scene of that name that only records it was opened.
    static void StubScene(const std::string& name) {
        SceneSource source;
        source.name = name;
        source.build = [](Scene) -> Status { return {}; };
        SceneManager::RegisterScene(std::move(source));
    }
    Assets::MenuSceneManager* Menu(const std::vector<Assets::AudioInfo>& tracks) {
        GameObject* root = GameObject::Create("Menu");
        // Same pattern as the playlist: fields first, then activation, then one frame.
        root->SetActive(false);
        auto* menu = root->AddComponent<Assets::MenuSceneManager>();
        menu->_audioInfos = tracks;
        menu->_playButtonText = Child<Text>(root, "PlayLabel");
        menu->_playButton = Child<Button>(root, "Play");
        menu->_saveButton = Child<Button>(root, "Save");
        menu->_deleteButton = Child<Button>(root, "Delete");
        menu->_audioDropdown = Child<Text>(root, "Track");
        menu->_nextTrackButton = Child<Button>(root, "NextTrack");
        GameObject* bar = GameObject::Create("Bar");
        bar->transform()->SetParent(root->transform());
        menu->_downloadingProgressBar = Ref<GameObject>(bar);
        GameObject* error = GameObject::Create("Error");
        error->transform()->SetParent(root->transform());
        menu->_connectionErrorLabel = Ref<GameObject>(error);
        root->SetActive(true);
        Frames(1);
        return menu;
    }
    // A file address into the assets folder, so a "download" runs through the real code without a
    // network.
    std::string FileUrl(const std::string& name) const { return "file://" + (AssetsFolder() / name).string(); }

    std::vector<std::string> calls;
};

TEST_F(AudioTestScenesTest, TimesReadAsMinutesAndPaddedSeconds) {
    // Minutes are not rolled over into hours: 3723000 ms is 3723 seconds, 62 minutes and 3
    // seconds. Fractions are cut, so 59999 ms is still 0:59, and a negative time reads as zero.
    const std::pair<long long, const char*> cases[] = {{125000, "2:05"},  {0, "0:00"},  {59999, "0:59"},
                                                       {600000, "10:00"}, {-5, "0:00"}, {3723000, "62:03"}};
    for (const auto& [ms, text] : cases) EXPECT_EQ(AudioTestTime::Format(ms), text) << ms;
}

TEST_F(AudioTestScenesTest, AddressLinesSplitOnEveryLineEndAndDropEmptyLines) {
    using Lines = std::vector<std::string>;
    // The pair \r\n, a lone \r and a lone \n each end a line, so text from any platform splits
    // alike.
    EXPECT_EQ(BackgroundAudio::MainSceneManager::SplitLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(BackgroundAudio::MainSceneManager::SplitLines("\n\na\n\r\n"), (Lines{"a"}));
    EXPECT_TRUE(BackgroundAudio::MainSceneManager::SplitLines("").empty());
}

TEST_F(AudioTestScenesTest, APlaylistWithoutStreamingAssetsEntriesEnablesTheControlsAtOnce) {
    auto* tester = Playlist("http://example.invalid/a.mp3\nhttp://example.invalid/b.mp3");
    EXPECT_TRUE(tester->_canInteract);
    EXPECT_TRUE(Controls(tester));
    EXPECT_EQ(tester->_pauseAudioButtonText->text(), "Pause");
}

TEST_F(AudioTestScenesTest, PreviousAndNextFollowTheIndexOfAThreeEntryList) {
    WriteText(AssetsFolder() / "one.mp3", "one");
    // The spaces around the second address and the newline at the end are deliberate: the expected
    // list shows them trimmed and not counted as a fourth entry.
    auto* tester = Playlist("stras://one.mp3\n  http://example.invalid/two.mp3  \nhttp://example.invalid/three.mp3\n");
    ASSERT_TRUE(StepUntil([&] { return tester->_canInteract; }));
    EXPECT_EQ(ReadText(DataFolder() / "one.mp3"), "one") << "the streaming-assets file is copied";

    // Forgets what start-up may have recorded, so the comparison below covers the play button
    // alone.
    calls.clear();
    tester->_playButton->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return tester->_audiosCount == 3; }));
    const std::string folder = DataFolder().string() + "/";
    // Whatever was playing is stopped first. The copied file is played from its place in the data
    // folder, the other two from their addresses, and the order typed is kept.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"stop", "play " + folder + "one.mp3", "play http://example.invalid/two.mp3",
                                        "play http://example.invalid/three.mp3"}));
    struct Step {
        const char* press;
        int index;
        bool previous, next;
    };
    // The empty first step checks the state right after play: index 0, nothing before it. The
    // third "next" finds the index at 2, the last of three, and must leave it there; going back to
    // 0 turns the previous button off again.
    const Step steps[] = {{"", 0, false, true},     {"next", 1, true, true},     {"next", 2, true, false},
                          {"next", 2, true, false}, {"previous", 1, true, true}, {"previous", 0, false, true}};
    for (const Step& s : steps) {
        if (std::string(s.press) == "next") tester->Next();
        if (std::string(s.press) == "previous") tester->Previous();
        EXPECT_EQ(tester->_currentAudioIndex, s.index) << s.press;
        EXPECT_EQ(tester->_prevAudioButton->interactable(), s.previous) << s.press << " to " << s.index;
        EXPECT_EQ(tester->_nextAudioButton->interactable(), s.next) << s.press << " to " << s.index;
    }

    tester->_pauseButton->onClick.Invoke();
    EXPECT_EQ(tester->_pauseAudioButtonText->text(), "Continue");
    EXPECT_TRUE(BackgroundAudio::BackgroundAudioManager::Instance->IsPaused());
    tester->_stopButton->onClick.Invoke();
    EXPECT_EQ(tester->_pauseAudioButtonText->text(), "Pause");
    // Stop leaves no current entry to move from, so both direction buttons go off, even though the
    // list still has three entries.
    EXPECT_FALSE(tester->_prevAudioButton->interactable());
    EXPECT_FALSE(tester->_nextAudioButton->interactable());
}

TEST_F(AudioTestScenesTest, ATypedNameThatLeavesTheDataFolderIsRefusedAndTheControlsComeBack) {
    WriteText(AssetsFolder() / "x", "shipped");
    Debug::ScopedCapture capture;
    // The first name climbs out of the data folder and the second goes into a subfolder; only
    // plain file names are accepted.
    auto* tester = Playlist("stras://../x\nstras://sub/x");
    ASSERT_TRUE(StepUntil([&] { return tester->_canInteract; }));
    EXPECT_TRUE(Controls(tester));
    EXPECT_FALSE(std::filesystem::exists(DataFolder().parent_path() / "x")) << "nothing is written outside";
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "sub"));
    // One error for each refused entry.
    EXPECT_EQ(capture.CountContaining(LogType::Error, "MainSceneManager"), 2u) << capture.Text();

    tester->_playButton->onClick.Invoke();
    // Refused entries must not leave the play button's work waiting for ever.
    ASSERT_TRUE(StepUntil([&] { return tester->_canInteract; }));
    Frames(1);
    EXPECT_EQ(tester->_audiosCount, 0) << "refused names are not played";
}

TEST_F(AudioTestScenesTest, AMissingStreamingAssetsFileIsReportedAndTheControlsComeBack) {
    WriteText(AssetsFolder() / "here.mp3", "here");
    Debug::ScopedCapture capture;
    // The missing file comes first on purpose: its failure must not keep the next one from being
    // copied.
    auto* tester = Playlist("stras://missing.mp3\nstras://here.mp3");
    ASSERT_TRUE(StepUntil([&] { return tester->_canInteract; }));
    EXPECT_TRUE(Controls(tester));
    EXPECT_EQ(capture.CountContaining("Error while reading file: missing.mp3; "), 1u) << capture.Text();
    EXPECT_EQ(ReadText(DataFolder() / "here.mp3"), "here");
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "missing.mp3"));
}

TEST_F(AudioTestScenesTest, TheMenuScenePlaysOfflineOnlyFromASavedFile) {
    StubScene(Assets::MenuSceneManager::kAudioScene);
    WriteText(DataFolder() / "saved.mp3", "saved");
    struct Case {
        const char* id;
        bool opens;
        const char* label;
    };
    // The same offline start twice, with only the saved file making the difference: saved.mp3 is
    // in the data folder, online.mp3 is not.
    const Case cases[] = {{"saved.mp3", true, "PLAY NOW"}, {"online.mp3", false, "PLAY ONLINE"}};
    StubScene("Start");
    for (const Case& c : cases) {
        // Leaves the scene the previous case may have opened, so the check on the active scene
        // starts fresh.
        SceneManager::LoadScene("Start");
        Frames(1);
        // Set before the menu is built, so the menu starts offline and does not see a change
        // later.
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        auto* menu = Menu({{c.id, FileUrl(c.id)}});
        Frames(1);
        EXPECT_EQ(menu->_playButtonText->text(), c.label) << c.id;
        EXPECT_TRUE(menu->_connectionErrorLabel->activeSelf()) << "offline shows the error label";
        // A new capture for each case, opened after start-up, so the message can only come from
        // pressing play.
        Debug::ScopedCapture capture;
        menu->_playButton->onClick.Invoke();
        Frames(2);
        EXPECT_EQ(SceneManager::GetActiveScene().name() == Assets::MenuSceneManager::kAudioScene, c.opens) << c.id;
        EXPECT_EQ(capture.Contains("can't start without internet"), !c.opens) << c.id;
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
}

TEST_F(AudioTestScenesTest, SavingATrackWritesItUnderItsIdAndUnsafeIdsAreLeftOut) {
    WriteText(AssetsFolder() / "song.mp3", "the whole song");
    Debug::ScopedCapture capture;
    // Both entries point at the same readable file, so the id alone decides that the first is left
    // out.
    auto* menu = Menu({{"../escape.mp3", FileUrl("song.mp3")}, {"song.mp3", FileUrl("song.mp3")}});
    EXPECT_EQ(Assets::MenuSceneManager::AudioInfoById.size(), 1u);
    // With the first track dropped, the menu shows the first one that remains.
    EXPECT_EQ(menu->_audioDropdown->text(), "song.mp3");
    EXPECT_GE(capture.CountContaining(LogType::Error, "MenuSceneManager"), 1u) << capture.Text();
    EXPECT_TRUE(menu->_saveButton->gameObject()->activeSelf());
    EXPECT_FALSE(menu->_deleteButton->gameObject()->activeSelf());

    menu->_saveButton->onClick.Invoke();
    EXPECT_TRUE(menu->_downloadingProgressBar->activeSelf());
    // The local address is filled in once the file is saved, so it marks the end of the download
    // better than a fixed number of frames.
    ASSERT_TRUE(StepUntil([&] { return Assets::MenuSceneManager::AudioStateById["song.mp3"].LocalUrl.has_value(); }));
    EXPECT_EQ(ReadText(DataFolder() / "song.mp3"), "the whole song");
    EXPECT_EQ(capture.CountContaining("downloading finished: True; "), 1u) << capture.Text();
    EXPECT_EQ(menu->_playButtonText->text(), "PLAY NOW");
    EXPECT_TRUE(menu->_deleteButton->gameObject()->activeSelf());
    EXPECT_FALSE(menu->_saveButton->gameObject()->activeSelf());
    EXPECT_FALSE(menu->_downloadingProgressBar->activeSelf());
    // The track is written under a temporary name until it is complete; none of those may stay
    // behind after a good save.
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    menu->_deleteButton->onClick.Invoke();
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "song.mp3"));
    // Deleting takes the track back to its online state, in the label as well as on disk.
    EXPECT_EQ(menu->_playButtonText->text(), "PLAY ONLINE");
}

TEST_F(AudioTestScenesTest, TheAudioScenePlaysTheSavedFileOrOnlineAndPausesWhileTheNetworkIsGone) {
    StubScene(Assets::AudioSceneManager::kMenuScene);
    Bridge();
    // Stands in for the menu scene, which hands the choice over through these statics. They are
    // set before the audio scene wakes, and the empty local address makes it choose the online
    // source.
    Assets::MenuSceneManager::SelectedAudioInfo = Assets::AudioInfo{"track", "http://example.invalid/track.mp3"};
    Assets::MenuSceneManager::AudioStateById["track"] = Assets::AudioState{"track", std::nullopt};
    GameObject* root = GameObject::Create("Audio");
    root->SetActive(false);
    auto* scene = root->AddComponent<Assets::AudioSceneManager>();
    scene->_playButton = Child<Button>(root, "Play");
    scene->_playButtonText = Child<Text>(root, "PlayLabel");
    scene->_trackNameText = Child<Text>(root, "Name");
    scene->_currentTimeText = Child<Text>(root, "Current");
    scene->_totalTimeText = Child<Text>(root, "Total");
    GameObject* error = GameObject::Create("Error");
    error->transform()->SetParent(root->transform());
    scene->_connectionErrorLabel = Ref<GameObject>(error);
    root->SetActive(true);
    Frames(1);
    EXPECT_EQ(scene->_trackNameText->text(), "track");
    EXPECT_TRUE(scene->_isOnline);
    EXPECT_FALSE(scene->_playButton->interactable()) << "the controls wait for the audio to start";
    EXPECT_EQ(calls, (std::vector<std::string>{"play http://example.invalid/track.mp3"}));

    // The fake never raises events, so the test plays the part of the platform and reports the
    // start itself.
    BackgroundAudio::BackgroundAudioManager::Instance->AudioStarted.Invoke("http://example.invalid/track.mp3", 0);
    EXPECT_TRUE(scene->_playButton->interactable());
    EXPECT_EQ(scene->_playButtonText->text(), "Pause");
    // The scene reads its times from the wrapper, so the next frame turns 65000 and 130000 ms into
    // the two labels.
    FakeWrapper::playing = true;
    Frames(1);
    EXPECT_EQ(scene->_currentTimeText->text(), "1:05");
    EXPECT_EQ(scene->_totalTimeText->text(), "2:10");

    calls.clear();
    // Losing the network must pause the audio and lock the button; its return undoes both without
    // a press.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Frames(1);
    EXPECT_FALSE(scene->_playButton->interactable());
    EXPECT_TRUE(error->activeSelf());
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Frames(1);
    EXPECT_TRUE(scene->_playButton->interactable());
    EXPECT_FALSE(error->activeSelf());
    // One request for each change, not one per frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));

    BackgroundAudio::BackgroundAudioManager::Instance->AudioFinished.Invoke("http://example.invalid/track.mp3", 0);
    // The finished track sends the scene back to the menu; the frames let that load take effect.
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), Assets::AudioSceneManager::kMenuScene);
}

}  // namespace
