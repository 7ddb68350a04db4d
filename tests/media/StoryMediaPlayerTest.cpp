// The story media player over a scripted background-audio wrapper on the virtual clock: resume points per
// chapter of the story, the locked controls, seeks within both ends, moving on and the end panel, the time
// texts, and the saves a player makes when it goes away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/AnalyticManager.h"
#include "catalog/StoryManager.h"
#include "media/AudioPlayer.h"
#include "media/BackgroundAudioManager.h"
#include "media/BackgroundAudioManagerWrapper.h"
#include "media/MediaPlayer_Handle.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "story/OtherContentsManager.h"
#include "story/OtherContentsScreen.h"
#include "tests/framework/FrameworkFixture.h"

namespace storymediaplayertest {
namespace {

using BackgroundAudio::BackgroundAudioManager;
using BackgroundAudio::BackgroundAudioManagerWrapper;

// The service as the player sees it: the test sets the position, length and play state.
struct Service {
    // Lives in the fixture and not in the wrapper, so a test can still read the calls after the
    // player or the wrapper is gone. Positions, lengths and seeks are in milliseconds.
    int durationMs = 0;
    int positionMs = 0;
    bool playing = false;
    std::vector<std::string> urls;
    std::vector<int> seeks;
    std::vector<int> indexes;
    std::vector<bool> pauses;
    int stops = 0;
};

// Records what the player asks for and answers from the test's state. It sends no callbacks of its
// own: after PlayAudio or SetAudioIndex nothing starts until the test calls Start, and no chapter
// ends until it calls Finish.
class ScriptedWrapper : public BackgroundAudioManagerWrapper {
public:
    explicit ScriptedWrapper(Service& service) : s_(service) {}
    void PlayAudio(const std::vector<std::string>& urls, const std::vector<std::string>&) override { s_.urls = urls; }
    void StopAudio() override { ++s_.stops; }
    void PauseAudio(bool pause) override {
        s_.pauses.push_back(pause);
        // Keeps IsPlaying in step with the request, as a service that obeys at once would.
        s_.playing = !pause;
    }
    void SetAudioIndex(int index) override { s_.indexes.push_back(index); }
    void SeekAudio(int ms) override {
        s_.seeks.push_back(ms);
        // A seek takes effect immediately, so the next position read already gives the new place.
        s_.positionMs = ms;
    }
    int GetCurrentTimeMs() override { return s_.positionMs; }
    int GetDurationTimeMs() override { return s_.durationMs; }
    bool IsPlaying() override { return s_.playing; }

private:
    // Only borrowed; the Service has to outlive the wrapper.
    Service& s_;
};

// Gives both music settings the same address, so the choice between them does not affect the
// tests. The address goes into the JSON unescaped and must not contain quotes.
engine::CatalogItem Item(const std::string& id, const std::string& name, const std::string& url) {
    engine::CatalogItem item;
    item.itemId = id;
    item.displayName = name;
    item.customData = R"({"musicEnabledUrl":")" + url + R"(","musicDisabledUrl":")" + url + R"("})";
    return item;
}

class StoryMediaPlayerTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // The factory is set before the bridge component is added, so the bridge cannot end up
        // with a real platform wrapper.
        BackgroundAudioManagerWrapper::SetFactoryForTests(
            [this](BackgroundAudioManager&) { return std::make_unique<ScriptedWrapper>(service_); });
        bridge_ = engine::GameObject::Create("BackgroundAudioManager")->AddComponent<BackgroundAudioManager>();
    }

    // The story "moon" of five chapters, opened at `selected`.
    void MakeStory(int selected) {
        stories_ = engine::GameObject::Create("Zorla")->AddComponent<StoryManager>();
        engine::CatalogItem storyItem;
        storyItem.itemId = "moon";
        storyItem.displayName = "The Moon Lantern";
        auto story = std::make_shared<Story>(storyItem, StoryData{});
        story->storyID = "moon";
        stories_->SetActiveStory(story);
        StoryManager::ContentList media;
        // Only the chapters from the selected one onwards are loaded, so there are two ways of
        // counting. Opened at 2, the list is ch2, ch3, ch4, and clip 0 is track 2 of the story.
        // Start and Finish take the clip index, Saved takes the story's.
        for (int i = selected; i < 5; ++i)
            media.push_back(std::make_shared<StoryContent>(
                Item("ch" + std::to_string(i), "Chapter " + std::to_string(i + 1), "http://x/ch" + std::to_string(i))));
        stories_->SetStoryMedia(media);
        stories_->selectedTrackIndex = selected;
        // A counter and not a flag, so a story reported complete twice would be noticed.
        stories_->OnStoryCompleted.Add([this](std::shared_ptr<Story>) { ++completed_; });
        engine::GameObject* panelObject = engine::GameObject::Create("OtherContents");
        screen_ = panelObject->AddComponent<OtherContentsScreen>();
        panelObject->AddComponent<OtherContentsManager>()->OtherContentsScreen =
            engine::Ref<OtherContentsScreen>(screen_);
    }

    void MakePlayer() {
        engine::GameObject* root = engine::GameObject::Create("AudioPlayer");
        group_ = root->AddComponent<engine::CanvasGroup>();
        auto child = [root](const char* name) {
            engine::GameObject* object = engine::GameObject::Create(name);
            object->transform()->SetParent(root->transform());
            return object;
        };
        engine::GameObject* barObject = child("TimeBar");
        barObject->AddComponent<engine::Image>();
        bar_ = barObject->AddComponent<engine::Slider>();
        elapsed_ = child("Elapsed")->AddComponent<engine::Text>();
        remaining_ = child("Remaining")->AddComponent<engine::Text>();
        chapter_ = child("Chapter")->AddComponent<engine::Text>();
        // The component is added once its children exist, and its references are set before any
        // frame runs, so the player's first frame finds them all.
        player_ = root->AddComponent<AudioPlayer>();
        player_->timeBar = engine::Ref<engine::Slider>(bar_);
        player_->currentTimeText = engine::Ref<engine::Text>(elapsed_);
        player_->totalTimeText = engine::Ref<engine::Text>(remaining_);
        player_->chapterNameText = engine::Ref<engine::Text>(chapter_);
    }

    // The player loads its chapters half a second after its first frame.
    void LoadChapters() {
        Frames(1);
        // The extra 0.05 seconds takes the clock clearly past the delay. Start and Finish look up
        // addresses in the list loaded here, so they may be used only after this call.
        Seconds(AudioPlayer::kLoadDelaySeconds + 0.05);
        ASSERT_FALSE(service_.urls.empty());
    }
    void Start(int index, int durationMs) {
        service_.durationMs = durationMs;
        service_.positionMs = 0;
        service_.playing = true;
        bridge_->AudioStartedCallback(std::to_string(index) + ";" + service_.urls[static_cast<std::size_t>(index)]);
    }
    void Finish(int index) {
        // The service has already stopped when it reports the end, so the state changes before the
        // callback.
        service_.playing = false;
        bridge_->AudioFinishedCallback(std::to_string(index) + ";" + service_.urls[static_cast<std::size_t>(index)]);
    }
    // Reads the resume point in seconds. The default of -1 separates a chapter that was never
    // saved from a finished one, which is saved as 0.
    static float Saved(int track) {
        return engine::Preferences::GetFloat("AudioBook::LastReached::moon_Track::" + std::to_string(track), -1.0f);
    }

    Service service_;
    BackgroundAudioManager* bridge_ = nullptr;
    StoryManager* stories_ = nullptr;
    OtherContentsScreen* screen_ = nullptr;
    AudioPlayer* player_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    engine::Slider* bar_ = nullptr;
    engine::Text* elapsed_ = nullptr;
    engine::Text* remaining_ = nullptr;
    engine::Text* chapter_ = nullptr;
    int completed_ = 0;
};

// Follows the two counts through a change of chapter: clip 0 is track 2, clip 1 is track 3, and
// each resume point must land under the story's number. A finished chapter goes back to 0, while
// one left at 15000 ms is saved as 15 seconds.
TEST_F(StoryMediaPlayerTest, OpenedAtTheThirdChapterKeepsResumePointsUnderTheStoryIndexes) {
    MakeStory(2);
    MakePlayer();
    LoadChapters();
    EXPECT_EQ(service_.urls.size(), 3u);
    // The controls stay locked between loading and the first start, when there is no length to
    // seek in yet.
    EXPECT_FALSE(group_->interactable());
    Start(0, 60000);
    EXPECT_TRUE(group_->interactable());
    EXPECT_EQ(chapter_->text(), "Chapter 3");
    EXPECT_EQ(player_->currentClipIndex, 0);
    EXPECT_EQ(player_->currentTrackIndexFromStory, 2);
    service_.positionMs = 30000;
    Frames(1);
    // 30000 of 60000 ms puts the bar at the middle.
    EXPECT_FLOAT_EQ(bar_->value(), 0.5f);
    Finish(0);
    EXPECT_FLOAT_EQ(Saved(2), 0.0f);
    EXPECT_EQ(engine::Preferences::GetInt("AudioBook::LastTrack::moon", -1), 2);
    EXPECT_EQ(player_->currentClipIndex, 1);
    EXPECT_EQ(player_->currentTrackIndexFromStory, 3);
    Start(1, 60000);
    EXPECT_EQ(chapter_->text(), "Chapter 4");
    service_.positionMs = 15000;
    Frames(1);
    engine::Object::Destroy(player_->gameObject());
    // Destroy needs a frame to be carried out, and the saving and the stop come with it.
    Frames(1);
    EXPECT_FLOAT_EQ(Saved(3), 15.0f);
    EXPECT_EQ(service_.stops, 1);
}

TEST_F(StoryMediaPlayerTest, ASavedPointResumesOnlyForTheFirstChapterLoaded) {
    engine::Preferences::SetFloat("AudioBook::LastReached::moon_Track::0", 42.5f);
    engine::Preferences::SetFloat("AudioBook::LastReached::moon_Track::1", 42.5f);
    MakeStory(0);
    MakePlayer();
    LoadChapters();
    Start(0, 100000);
    ASSERT_FALSE(service_.seeks.empty());
    EXPECT_EQ(service_.seeks.back(), 42500);
    EXPECT_EQ(AnalyticManager::Instance()->currentContentResume, "True");
    // Comparing with this count leaves open how many seeks the first start made; only a further
    // one fails the test.
    const std::size_t seeksBefore = service_.seeks.size();
    Finish(0);
    EXPECT_EQ(AnalyticManager::Instance()->currentContentStartType, "Auto-Play");
    Start(1, 100000);
    EXPECT_EQ(service_.seeks.size(), seeksBefore);
}

TEST_F(StoryMediaPlayerTest, TheBarNearTheEndLocksTheControls) {
    MakeStory(0);
    MakePlayer();
    LoadChapters();
    Start(0, 100000);
    // With a length of 100 seconds, 0.99 locks and 0.98 does not. The locked case comes first, so
    // the later ones also show that the lock opens again when the position moves back.
    const std::vector<std::pair<int, bool>> cases = {{99000, false}, {98000, true}, {10000, true}};
    for (const auto& [position, open] : cases) {
        service_.positionMs = position;
        Frames(1);
        EXPECT_EQ(group_->interactable(), open) << position;
    }
}

TEST_F(StoryMediaPlayerTest, DraggingSeeksWithinBothEndsAndPlaysOnAfterwards) {
    MakeStory(0);
    MakePlayer();
    LoadChapters();
    Start(0, 100000);
    Frames(1);
    auto* handle = bar_->gameObject()->AddComponent<MediaPlayer_Handle>();
    handle->slider = engine::Ref<engine::Slider>(bar_);
    handle->mediaPlayer = engine::Ref<Zorla::MediaPlayer>(player_);
    engine::PointerEventData drag;
    // Sets the bar without raising its change event, so the seek can come only from OnDrag.
    bar_->SetValueWithoutNotify(0.0f);
    handle->OnDrag(drag);
    // The ends are kept 100 ms away: a bar at 0 seeks to 100, and one at 1 seeks to 100000 - 100 =
    // 99900. The time left is then 0.1 seconds, which the text cuts to 00:00.
    EXPECT_EQ(service_.seeks.back(), 100);
    // The first drag pauses both the player and the bridge; they stay paused through further drags
    // until OnEndDrag.
    EXPECT_FALSE(player_->isPlaying);
    EXPECT_TRUE(bridge_->IsPaused());
    bar_->SetValueWithoutNotify(1.0f);
    handle->OnDrag(drag);
    EXPECT_EQ(service_.seeks.back(), 99900);
    EXPECT_EQ(remaining_->text(), "- 00:00");
    handle->OnEndDrag(drag);
    EXPECT_TRUE(player_->isPlaying);
    EXPECT_FALSE(bridge_->IsPaused());
}

// Opened at 3, the story has two clips left, so the end of clip 1 is the end of track 4 and of the
// story.
TEST_F(StoryMediaPlayerTest, TheLastChapterEndsOnTheEndPanelOnce) {
    MakeStory(3);
    MakePlayer();
    LoadChapters();
    Start(0, 10000);
    Finish(0);
    Start(1, 10000);
    service_.positionMs = 9000;
    Frames(1);
    Finish(1);
    EXPECT_FLOAT_EQ(Saved(4), 0.0f);
    EXPECT_FALSE(player_->isPlaying);
    EXPECT_TRUE(bridge_->IsPaused());
    EXPECT_EQ(completed_, 1);
    EXPECT_TRUE(screen_->gameObject()->activeSelf());
    ASSERT_TRUE(screen_->RequestReplay);
    screen_->RequestReplay();
    // Replay picks clip 1, the last one, in the loaded list. It is the only index set in the whole
    // test, since the move from clip 0 to clip 1 is the service's own and the player merely
    // follows the callbacks.
    EXPECT_EQ(service_.indexes, (std::vector<int>{1}));
}

TEST_F(StoryMediaPlayerTest, LeavingBeforeAChapterStartsKeepsTheSavedPoint) {
    engine::Preferences::SetFloat("AudioBook::LastReached::moon_Track::0", 42.5f);
    MakeStory(0);
    MakePlayer();
    // Two frames are fewer than the load delay needs, so the player goes away before anything has
    // played. Saving its position then would replace 42.5 with 0.
    Frames(2);
    engine::Object::Destroy(player_->gameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(Saved(0), 42.5f);
}

TEST_F(StoryMediaPlayerTest, FocusFollowsTheService) {
    MakeStory(0);
    MakePlayer();
    LoadChapters();
    Start(0, 10000);
    // The state is changed behind the player's back, without PauseAudio and without a callback.
    // Regaining focus is the only occasion for the player to notice, and it must bring its own
    // flag and the bridge's into line in both directions.
    service_.playing = false;  // paused from the notification while the app was away
    engine::Runtime::Get().SendApplicationFocus(true);
    EXPECT_FALSE(player_->isPlaying);
    EXPECT_TRUE(bridge_->IsPaused());
    service_.playing = true;  // and played again from there
    engine::Runtime::Get().SendApplicationFocus(true);
    EXPECT_TRUE(player_->isPlaying);
    EXPECT_FALSE(bridge_->IsPaused());
}

TEST_F(StoryMediaPlayerTest, WithoutAStoryManagerTheListCannotBeBuilt) {
    // The capture must exist before the call, or the message would be missed. No story is made in
    // this test, so the list stays empty and the reason is logged.
    engine::Debug::ScopedCapture capture;
    EXPECT_TRUE(Zorla::MediaPlayer::GetMediaFilePaths().empty());
    bool logged = false;
    for (const auto& line : capture.Lines())
        logged = logged || line.message == "Must load this scene from Zorla main menu";
    EXPECT_TRUE(logged);
}

TEST(StoryMediaPlayerTimeTest, TimeTexts) {
    // Seconds are cut, not rounded, so 59.9 gives 00:59. Hours are dropped: 3725 seconds is 62
    // minutes and 5 seconds, shown as 02:05. A negative time counts as 0, and the flag for time
    // left adds the leading "- ".
    const std::vector<std::tuple<float, bool, std::string>> cases = {
        {75.0f, false, "01:15"}, {75.0f, true, "- 01:15"}, {3725.0f, false, "02:05"},
        {0.0f, false, "00:00"},  {59.9f, false, "00:59"},  {-3.0f, true, "- 00:00"},
    };
    for (const auto& [secs, left, text] : cases) EXPECT_EQ(Zorla::MediaPlayer::SecsToTime(secs, left), text) << secs;
}

}  // namespace
}  // namespace storymediaplayertest
