// The audio-book player and its background-audio bridge, over the desktop service and its streamed-audio
// player (SDL's dummy audio driver, so mpv's output is null; the virtual clock): the bridge's answers with
// the service switched off, the skips and the slider, the whole-second guard, the continue question, the
// progress marks, the end of a title in and out of focus, and the "Content Play"/"Content Stop" events.
#include "tests/media/AudioBookFixture.h"

#include <cmath>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"

namespace mediatest {
namespace {

using engine::GameObject;

// Runs an audio player and the static bridge it plays through as one system, checking what a
// listener would hear and what ends up stored. In the player tests SelectBook sets up a title with
// a number of episodes of a given length in seconds, MakePlayer then builds the player on it, and
// a press starts playback that moves only as the test steps frames or seconds. Results are read
// back from the bridge, the slider, the profile's state and bookmarks, and the recorded events.
// Bridge and event lists are static, so a test that builds several players destroys each one and
// steps a frame before the next.
class AudioPlayerTest : public AudioBookFixture {};

// ---------------------------------------------------------------- the bridge

TEST_F(AudioPlayerTest, WithTheServiceOffTheBridgeAnswersNoneAndStillMakesOneObject) {
    // The switch goes off before the first Initialize, so every later call runs with no service
    // behind it, while the bridge object itself is still made.
    QXBackgroundAudio::SetServiceAvailable(false);
    QXBackgroundAudio::Initialize();
    QXBackgroundAudio::Initialize();
    EXPECT_EQ(engine::Runtime::Get().FindObjectsOfType<QXBackgroundAudio>().size(), 1u)
        << "a second Initialize makes none";
    ASSERT_TRUE(GameObject::Find(QXBackgroundAudio::kObjectName));

    // These four only have to return normally. The getters after them then answer with their
    // "none" values: -1 for numbers, false for flags.
    QXBackgroundAudio::Play(false, "x.wav", "X", "", "", R"(["x.wav"])", R"(["X"])", 1, 0);
    QXBackgroundAudio::Pause();
    QXBackgroundAudio::Resume();
    QXBackgroundAudio::SeekTo(500);
    EXPECT_EQ(QXBackgroundAudio::GetDuration(), -1);
    EXPECT_EQ(QXBackgroundAudio::GetCurrentPosition(), -1);
    EXPECT_EQ(QXBackgroundAudio::CurrentEpisodeIndex(), -1);
    EXPECT_FALSE(QXBackgroundAudio::IsPlaying());
    EXPECT_FALSE(QXBackgroundAudio::isPause());
    EXPECT_FALSE(QXBackgroundAudio::EpisodesCompleted());
    EXPECT_EQ(QXBackgroundAudio::GetVolume(), -1.0f);
    EXPECT_FALSE(QXBackgroundAudio::IsDesktop());

    EXPECT_TRUE(QXBackgroundAudio::Destroy().ok());
    EXPECT_FALSE(QXBackgroundAudio::Destroy().ok()) << "no bridge left to destroy";
}

TEST_F(AudioPlayerTest, ProxyCallbacksRaiseTheirEventsWithTheirTexts) {
    std::vector<std::string> journal;
    QXBackgroundAudio::onSeekComplete();  // nobody listens: nothing happens
    QXBackgroundAudio::OnErrorThrown.Add([&](const std::string& text) { journal.push_back(text); });
    // OnSeekComplete and onSeekComplete differ only in the case of the first letter: this one is
    // the event, the other is the incoming callback that raises it.
    QXBackgroundAudio::OnSeekComplete.Add([&](int value) { journal.push_back("seek " + std::to_string(value)); });
    QXBackgroundAudio::onIndexChangeAction.Add(
        [&](int index, bool valid) { journal.push_back(fmt::format("index {} {}", index, valid)); });
    // The two codes are written into one text, the seek callback carries no value so its event
    // gets -1, and index 2 is passed on with true.
    QXBackgroundAudio::onErrorThrown(3, -7);
    QXBackgroundAudio::onSeekComplete();
    QXBackgroundAudio::GetCurrentIndexAction(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"Error code 1= 3 Error Code 2= -7", "seek -1", "index 2 true"}));
}

// ---------------------------------------------------------------- shared steps

TEST_F(AudioPlayerTest, ASingleEpisodeTitleStaysUnepisodicAndTimesReadAsHoursMinutesSeconds) {
    auto book = SelectBook(1, 1.0);
    MakePlayer();
    EXPECT_FALSE(book->customData.AudioEpisode);
    EXPECT_EQ(title_->text(), "Episode 1");
    EXPECT_EQ(player_->nameList, (std::vector<std::string>{"Episode 1"}));
    // 3725000 ms is 3725 s, which is 3600 + 2 * 60 + 5, so one hour, two minutes and five seconds.
    // Each field is padded to two digits.
    EXPECT_EQ(AudioControllerClass::TimeConversionAudioStreaming(3725000), "01:02:05");
    EXPECT_EQ(AudioControllerClass::TimeConversionAudioStreaming(0), "00:00:00");

    auto longer = SelectBook(3, 1.0);
    // The same player is initialised again for the new title, so its lists must be replaced and
    // not extended: three names, not four.
    player_->initializAudioClass();
    EXPECT_TRUE(longer->customData.AudioEpisode) << "two or more episodes make a title episodic";
    EXPECT_EQ(player_->nameList, (std::vector<std::string>{"Episode 1", "Episode 2", "Episode 3"}));
    EXPECT_EQ(json::parse(player_->json).size(), 3u);
}

// ---------------------------------------------------------------- skips and the slider

struct SkipCase {
    const char* name;
    // Position in milliseconds that is sought just before the skip.
    int startMs;
    bool forward;
    int expectedMs;  // where the position lands
    // False only where the skip reaches the end of the episode, which turns the forward button
    // off.
    bool forwardEnabledAfter;
};

TEST_F(AudioPlayerTest, SkipsMoveThirtySecondsWithinTheEpisode) {
    SelectBook(1, 60.0);
    MakePlayer();
    ASSERT_TRUE(PressPlayAndWait());
    Frames(2);
    // The expected positions rest on a 60 s episode, so its length is confirmed before any skip.
    ASSERT_NEAR(player_->totalDuration, 60000, 50);
    // The target is held inside the episode: 20000 + 30000 gives 50000, 10000 - 30000 would be
    // -20000 and lands on 0, and 40000 + 30000 would be 70000 and lands on 60000. The case that
    // ends the episode comes last, so the others run while it is still playing.
    const SkipCase cases[] = {
        {"forward 30 s with 40 s left", 20000, true, 50000, true},
        {"back 30 s at 10 s", 10000, false, 0, true},
        {"forward 30 s with 20 s left", 40000, true, 60000, false},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Turned on again for each case, so the later check sees what this skip did and not what
        // an earlier one left behind.
        forward_->SetInteractable(true);
        QXBackgroundAudio::SeekTo(c.startMs);
        if (c.forward)
            player_->forward30secs();
        else
            player_->back30sec();
        // The last case ends the episode: the position then stays at its end.
        EXPECT_NEAR(QXBackgroundAudio::GetCurrentPosition(), c.expectedMs, 60);
        EXPECT_EQ(forward_->interactable(), c.forwardEnabledAfter);
    }
}

TEST_F(AudioPlayerTest, PlayWithTheSliderAtItsEndSeeksToTheStartFirst) {
    SelectBook(1, 5.0);
    MakePlayer();
    ASSERT_TRUE(PressPlayAndWait());
    Frames(2);
    player_->Play();  // pause
    ASSERT_FALSE(QXBackgroundAudio::IsPlaying());
    QXBackgroundAudio::SeekTo(4500);
    // Set without notifying, so the position stays at 4500 while the slider reads its end. The
    // return to the start below can then come only from Play looking at the slider.
    slider_->SetValueWithoutNotify(1.0f);
    player_->Play();  // resume
    EXPECT_LT(QXBackgroundAudio::GetCurrentPosition(), 100);
    EXPECT_TRUE(QXBackgroundAudio::IsPlaying());
}

TEST_F(AudioPlayerTest, UnderASecondOfDurationGivesSliderZeroAndNoMarks) {
    for (const bool serviceOn : {true, false}) {
        SCOPED_TRACE(serviceOn ? "a 0.5 s episode" : "the service's -1");
        QXBackgroundAudio::SetServiceAvailable(serviceOn);
        SelectBook(1, 0.5);
        // A new state for each round, so a mark written in the first could not be mistaken for one
        // from the second.
        Profile().UserState.emplace();
        MakePlayer();
        // The click is called directly, without waiting for playback, because with the service off
        // nothing ever reports that it is playing.
        player_->onPlayCLick();
        Frames(3);
        if (serviceOn) {
            // Integer division drops the fraction: about 500 ms gives 0 whole seconds.
            EXPECT_EQ(QXBackgroundAudio::GetDuration() / 1000, 0);
        }
        // The duration is put in by hand as the bridge reports it, about 500 or -1. Both are under
        // a whole second, so the slider, the time and the save must all treat the title as having
        // no usable length.
        player_->totalDuration = QXBackgroundAudio::GetDuration();
        EXPECT_EQ(slider_->value(), 0.0f);
        EXPECT_EQ(player_->GetTime(), 0.0f);
        player_->SaveAudioBook();
        EXPECT_FALSE(State().Audio->count("ep0"));
        EXPECT_FALSE(Holds(State().Halfway, "ep0"));
        GameObject::DestroyImmediate(player_->gameObject());
        GameObject::DestroyImmediate(launcher_->gameObject());
        Frames(1);
    }
}

TEST_F(AudioPlayerTest, ASynopsisVisitWithoutPlayingLeavesTheStoredPositionAlone) {
    SelectBook(3, 2.0);
    Profile().UserState->Audio->emplace("ep0", 1234);
    Profile().UserState->Halfway->emplace("ep0", true);
    MakePlayer();
    // Focus lost, focus regained and destruction follow each other with no play before them. None
    // may overwrite the stored 1234 or add a mark.
    engine::Runtime::Get().SendApplicationFocus(false);
    engine::Runtime::Get().SendApplicationFocus(true);
    GameObject::Destroy(player_->gameObject());
    Frames(1);
    EXPECT_EQ(State().Audio->at("ep0"), 1234);
    EXPECT_TRUE(Holds(State().Halfway, "ep0"));
    EXPECT_FALSE(Holds(Profile().BookMark->IsCompleted, "ep0"));
    EXPECT_TRUE(Sent("Content Stop").empty()) << "nothing was heard";
}

// ---------------------------------------------------------------- the continue question

TEST_F(AudioPlayerTest, ContinueQuestionYesSeeksToTheSavedPositionAndNoRestartsAtTheFirstEpisode) {
    auto book = SelectBook(2, 20.0);
    // The index counts from zero, so the title resumes at its second episode, "ep1", 12000 ms into
    // 20000.
    book->customData.AudioEpisodeIndex = 1;
    Profile().UserState->Audio->emplace("ep1", 12000);
    Profile().UserState->Halfway->emplace("ep1", true);
    MakePlayer();
    EXPECT_TRUE(player_->continuepopupflag);
    player_->onPlayCLick();
    EXPECT_TRUE(question_->activeSelf()) << "the first press asks";
    EXPECT_FALSE(QXBackgroundAudio::IsPlaying());

    // The press only opened the question; the answer is what starts playback. The start takes some
    // frames, hence the wait before the position is read.
    launcher_->ContinueYes();
    EXPECT_FALSE(question_->activeSelf());
    ASSERT_TRUE(StepUntil([] { return QXBackgroundAudio::IsPlaying(); }));
    Frames(2);
    // The static flag is used up by this start, so it cannot carry over into the next one.
    EXPECT_FALSE(SynopsisButton::yesContinue);
    EXPECT_NEAR(QXBackgroundAudio::GetCurrentPosition(), 12000, 200);
    EXPECT_EQ(QXBackgroundAudio::CurrentEpisodeIndex(), 1);

    // Answering no moves the stored index from 1 back to 0, so playback begins near the start of
    // "ep0" and not at the saved 12000 ms.
    launcher_->ContinueNo();
    ASSERT_TRUE(StepUntil([] { return QXBackgroundAudio::IsPlaying(); }));
    Frames(2);
    EXPECT_EQ(book->customData.AudioEpisodeIndex, 0);
    EXPECT_EQ(QXBackgroundAudio::CurrentEpisodeIndex(), 0);
    EXPECT_LT(QXBackgroundAudio::GetCurrentPosition(), 500);
}

// ---------------------------------------------------------------- progress marks

struct MarkCase {
    const char* name;
    float slider;
    double fraction;  // of the duration
    // Expected for a slider at 0.5, but not at exactly 0.01 or 0.8, so both limits are excluded. A
    // completed episode does not get it either, whatever the slider says.
    bool halfway;
    // Follows position over duration, not the slider: exactly 0.8 is not enough, 0.81 is.
    bool completed;
};

TEST_F(AudioPlayerTest, SavingMarksHalfwayByTheSliderAndCompletionByThePosition) {
    SelectBook(1, 10.0);
    MakePlayer();
    ASSERT_TRUE(PressPlayAndWait());
    Frames(2);
    player_->Play();  // paused: the per-frame step leaves slider and duration alone
    const MarkCase cases[] = {
        {"slider 0.5 at 50 %", 0.5f, 0.5, true, false},
        {"slider 0.01 exactly", 0.01f, 0.01, false, false},
        {"slider 0.8 exactly at 80 %", 0.8f, 0.8, false, false},
        {"slider 0.5 at 81 %", 0.5f, 0.81, false, true},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // State and bookmarks start empty for each case, since a mark kept from the case before
        // would satisfy or spoil the checks.
        Profile().UserState.emplace();
        Profile().BookMark.emplace();
        QXBackgroundAudio::SeekTo(static_cast<int>(10000 * c.fraction));
        // Read back and not assumed, because a seek may land slightly beside its target. A landing
        // at 8040 for the 0.8 case gives a duration of 10050, so the fraction is still 0.8 and the
        // limit is tested exactly.
        const int position = QXBackgroundAudio::GetCurrentPosition();
        // The duration the position is that fraction of, exactly.
        player_->totalDuration = static_cast<int>(std::lround(position / c.fraction));
        slider_->SetValueWithoutNotify(c.slider);
        player_->SaveAudioBook();
        EXPECT_EQ(Holds(State().Halfway, "ep0"), c.halfway);
        EXPECT_EQ(Holds(State().IsCompleted, "ep0"), c.completed);
        // A completed episode keeps no position, so of the two entries exactly one is present
        // after a save.
        EXPECT_EQ(State().Audio->count("ep0") == 1, !c.completed);
        if (!c.completed) {
            EXPECT_EQ(State().Audio->at("ep0"), position);
        }
        EXPECT_TRUE(Holds(Profile().BookMark->IsCompleted, "ep0")) << "bookmarked either way";
    }
}

TEST_F(AudioPlayerTest, ABookmarkWithoutAPositionStillGetsItsMarks) {
    SelectBook(1, 10.0);
    // Only the bookmark is stored, with no position beside it, so the save has to create the
    // position entry itself.
    Profile().BookMark->IsCompleted->emplace("ep0", true);
    MakePlayer();
    ASSERT_TRUE(PressPlayAndWait());
    QXBackgroundAudio::SeekTo(4000);
    // One step lets the slider follow the seek. 4000 of 10000 ms is 0.4, inside the halfway range.
    Frames(1);
    player_->saveAudioState();
    EXPECT_NEAR(State().Audio->at("ep0"), 4000, 100);
    EXPECT_TRUE(Holds(State().Halfway, "ep0"));
}

// ---------------------------------------------------------------- the end of a title

struct EndCase {
    const char* name;
    int episodes;
    // Whether the application keeps its focus while the title plays to its end.
    bool focused;
};

TEST_F(AudioPlayerTest, FinishingEveryEpisodeCountsTheTitleOnceAndRaisesTheEndOnce) {
    const EndCase cases[] = {
        {"one episode, in focus", 1, true},
        {"one episode, out of focus", 1, false},
        {"five episodes, in focus", 5, true},
        {"five episodes, out of focus", 5, false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new profile for each case, so the achievement count starts afresh and the 1 expected
        // below belongs to this title alone.
        PlayerDataManager::PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>("Maryam", 5, 0)};
        auto book = SelectBook(c.episodes, 1.5);
        MakePlayer();
        int ends = 0;
        // The event is static and the handler refers to a local counter, so it has to be cleared
        // before this round's locals go out of scope.
        AudioControllerClass::AudioCompleteRecommendationAction.Add([&] { ++ends; });
        // Whenever an episode starts, none after it is marked finished yet.
        bool markedAhead = false;
        QXBackgroundAudio::OnPlayerReady.Add([&] {
            // The starting episode is checked too: at index 2 of five, "ep2", "ep3" and "ep4" must
            // all still be unmarked.
            const int index = QXBackgroundAudio::CurrentEpisodeIndex();
            for (int i = index; i < c.episodes; ++i)
                if (Holds(State().IsCompleted, "ep" + std::to_string(i))) markedAhead = true;
        });
        ASSERT_TRUE(PressPlayAndWait());
        if (!c.focused) {
            // Both calls are needed: one sets the focus state the application reports, the other
            // delivers the change to the components.
            engine::Application::SetFocused(false);
            engine::Runtime::Get().SendApplicationFocus(false);
        }
        // Longer than the audio, to leave room for the gaps between episodes: five episodes of 1.5
        // s last 7.5 s and get 9 s, a single one gets 2.6 s.
        Seconds(1.6 * c.episodes + 1.0);
        if (!c.focused) {
            // One past the last zero-based index: 5 for five episodes. No item exists there, so
            // the current catalogue item must stay on the last one.
            EXPECT_EQ(book->customData.AudioEpisodeIndex, c.episodes) << "the service reported the end of the list";
            EXPECT_EQ(DataControllerSynopsisScene::catalogitem, book->items.back())
                << "an index at the end prepares nothing";
            engine::Application::SetFocused(true);
            // The player handles its return to focus here, the point where the end could be raised
            // a second time.
            engine::Runtime::Get().SendApplicationFocus(true);
            Frames(1);
        }
        EXPECT_FALSE(markedAhead);
        EXPECT_EQ(Profile().playerAchievementsList->Audio, 1);
        EXPECT_EQ(ends, 1) << "the end is raised once, also after the focus comes back";
        for (int i = 0; i < c.episodes; ++i) {
            EXPECT_TRUE(Holds(State().IsCompleted, "ep" + std::to_string(i)));
            EXPECT_FALSE(Holds(Profile().BookMark->IsCompleted, "ep" + std::to_string(i)));
        }
        AudioControllerClass::AudioCompleteRecommendationAction.Clear();
        QXBackgroundAudio::OnPlayerReady.Clear();
        GameObject::DestroyImmediate(player_->gameObject());
        GameObject::DestroyImmediate(launcher_->gameObject());
        Frames(1);
    }
}

// ---------------------------------------------------------------- analytics

TEST_F(AudioPlayerTest, ContentPlayAndStopCarryTheirParametersInOrder) {
    SelectBook(1, 10.0);
    MakePlayer();
    ASSERT_TRUE(PressPlayAndWait());
    // The press and this direct call together must leave just one "Content Play" among the sent
    // events.
    auto play = player_->ContentPlayEvent();
    ASSERT_TRUE(play);
    EXPECT_EQ(Keys(*play), (std::vector<std::string>{"Category Name", "Content Type", "Content Name", "Content Source",
                                                     "Recommendation", "Content Start Type"}));
    const auto sentPlay = Sent("Content Play");
    ASSERT_EQ(sentPlay.size(), 1u);
    EXPECT_EQ(sentPlay[0]["Category Name"], "Stories");
    EXPECT_EQ(sentPlay[0]["Content Type"], "Audio");
    EXPECT_EQ(sentPlay[0]["Content Name"], "Bedtime Tales");
    EXPECT_EQ(sentPlay[0]["Content Source"], "Synopsis Scene");
    EXPECT_EQ(sentPlay[0]["Recommendation"], false);
    EXPECT_EQ(sentPlay[0]["Content Start Type"], "Streaming");

    EXPECT_FALSE(player_->ContentStopEvent()) << "under a whole second heard";
    // The event carries whole seconds, so 2.5 s heard is reported as 2.
    Seconds(2.5);
    auto stop = player_->ContentStopEvent();
    ASSERT_TRUE(stop);
    EXPECT_EQ(Keys(*stop), (std::vector<std::string>{"Category Name", "Content Type", "Content Name", "Content Source",
                                                     "Content Duration", "Audio Progress", "Recommendation"}));
    // Taken before the player is destroyed, because the bridge goes with it and could no longer
    // tell the position.
    const int position = QXBackgroundAudio::GetCurrentPosition();
    GameObject::Destroy(player_->gameObject());
    Frames(1);
    const auto sentStop = Sent("Content Stop");
    ASSERT_EQ(sentStop.size(), 1u);
    EXPECT_EQ(sentStop[0]["Content Duration"], 2);
    EXPECT_EQ(sentStop[0]["Audio Progress"], position / 1000);
    EXPECT_FALSE(QXBackgroundAudio::sharedInstance) << "the bridge goes with the player";
}

}  // namespace
}  // namespace mediatest
