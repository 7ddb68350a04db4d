// The word page on the virtual clock: the entry sequence per language and with a recording, the tutorial
// hand, taps queued during the character's feedback, leaving the page mid-sequence, and the
// press-and-hold control.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "minigames/RecordingsStore.h"
#include "tests/minigames/WordPageFixture.h"

namespace minigamestest {
namespace {

using QX::WordFun::RecordingsStore;
using QX::WordFun::SelectedLanguage;

// TimeWhen sees changes only between frames, so the tests give their tolerances as a number of
// these steps.
constexpr double kFrame = 1.0 / 60.0;
// The set-up runs 3 frames after the page is entered.
constexpr double kSetUp = 3 * kFrame;

class WordPageTest : public WordPageFixture {
protected:
    // Every test starts with a finished but disabled page and has to enter it, unless it tries a
    // control that works without that.
    void SetUp() override {
        WordPageFixture::SetUp();
        BuildPage();
    }
    bool HandShown() const { return hand->gameObject()->activeSelf(); }
};

TEST_F(WordPageTest, AllWithoutARecordingSaysEnglishThenArabicThenShowsTheHand) {
    const double entered = Enter(SelectedLanguage::All);
    // Each search starts where the one before it stopped, so these calls must stay in the order in
    // which the events happen; a moment already passed would not be found again.
    const double englishStarts = TimeWhen([this] { return english->IsInteracting(); });
    // Counted from the entry, English starts at about 0.55 s and stops pulsing at 1.55 s, and
    // Arabic starts at 2.55 s. The hand follows 0.75 s after the Arabic pulse ends.
    EXPECT_NEAR(englishStarts - entered, 0.5 + kSetUp, 2 * kFrame);
    EXPECT_TRUE(english->IsPlaying());
    EXPECT_FALSE(arabic->IsInteractable()) << "the other word waits while one pulses";
    const double englishEnds = TimeWhen([this] { return !english->IsInteracting(); });
    EXPECT_NEAR(englishEnds - englishStarts, 1.0, 2 * kFrame);

    const double arabicStarts = TimeWhen([this] { return arabic->IsInteracting(); });
    EXPECT_NEAR(arabicStarts - englishEnds, 1.0, 2 * kFrame) << "Arabic 1 s after English ends";
    const double arabicEnds = TimeWhen([this] { return !arabic->IsInteracting(); });
    // Once the last pulse is over, neither word blocks the other and both can be tapped.
    EXPECT_TRUE(english->IsInteractable());
    EXPECT_TRUE(arabic->IsInteractable());

    const double handShows = TimeWhen([this] { return HandShown(); });
    EXPECT_NEAR(handShows - arabicEnds, 0.75, 2 * kFrame);
}

TEST_F(WordPageTest, ASingleLanguageSaysOnlyItsWord) {
    for (const SelectedLanguage language : {SelectedLanguage::English, SelectedLanguage::Arabic}) {
        SCOPED_TRACE(static_cast<int>(language));
        // The second round needs this: the page is still on from the first, and only switching it
        // off and on enters it again.
        page->SetEnabled(false);
        // Counts are kept per word and start fresh in each round. Reading a word that did not
        // pulse gives 0.
        std::map<InteractableWord*, int> pulses;
        auto e = english->OnInteractionStart.Add([&](InteractableWord* w) { ++pulses[w]; });
        auto a = arabic->OnInteractionStart.Add([&](InteractableWord* w) { ++pulses[w]; });
        Enter(language);
        // Long enough to catch a wrong second word, which would start at about 2.55 s if the page
        // behaved as it does for both languages.
        Seconds(5.0);
        InteractableWord* said = language == SelectedLanguage::English ? english : arabic;
        InteractableWord* silent = language == SelectedLanguage::English ? arabic : english;
        EXPECT_EQ(pulses[said], 1);
        EXPECT_EQ(pulses[silent], 0);
        EXPECT_FALSE(silent->gameObject()->activeSelf()) << "the other word is not shown";
        // The handlers refer to this round's map, so they are taken off before the map goes out of
        // scope.
        english->OnInteractionStart.Remove(e);
        arabic->OnInteractionStart.Remove(a);
    }
}

TEST_F(WordPageTest, TheChildsRecordingPlaysFirstAndTheWordsHalfASecondAfterIt) {
    engine::AudioClip* recording = Clip(Sound({{1.0, 0.3f}}));
    ASSERT_TRUE(RecordingsStore::Save("cat", *recording).ok());
    const double entered = Enter(SelectedLanguage::All);
    // The recording plays from the page's own source, while each word has a source of its own.
    // That is how the test tells the child's voice from the words.
    engine::AudioSource* voice = page->GetComponent<engine::AudioSource>();
    const double recordingStarts = TimeWhen([voice] { return voice->isPlaying(); });
    EXPECT_NEAR(recordingStarts - entered, 0.5 + kSetUp, 2 * kFrame);
    EXPECT_FALSE(english->IsInteracting());
    const double englishStarts = TimeWhen([this] { return english->IsInteracting(); });
    // The recording lasts 1 s and the pause after it 0.5 s, so English starts 1.5 s after the
    // recording does, about 2.05 s after the entry.
    EXPECT_NEAR(englishStarts - recordingStarts, 1.0 + 0.5, 2 * kFrame);
}

TEST_F(WordPageTest, TapsDuringFeedbackReplayAfterItInTapOrderEachOnce) {
    bool arabicSaid = false;
    arabic->OnInteractionEnd.Add([&](InteractableWord*) { arabicSaid = true; });
    Enter(SelectedLanguage::All);
    // Waits for the end of the Arabic pulse and of its clip, so that the taps below meet a page at
    // rest.
    ASSERT_GT(TimeWhen([&] { return arabicSaid && !arabic->IsPlaying(); }), 0) << "the entry sequence ends";
    std::vector<std::string> journal;
    // These listeners are added after the entry sequence, so the journal holds only the plays
    // caused by taps.
    english->OnInteractionStart.Add([&](InteractableWord*) { journal.push_back("English"); });
    arabic->OnInteractionStart.Add([&](InteractableWord*) { journal.push_back("Arabic"); });

    page->OnSpineButtonPressed();
    ASSERT_TRUE(page->IsPlayingFeedback());
    arabic->OnButtonPressed();
    Frames(1);
    // Arabic is tapped a second time while it is already waiting. The repeat must not add a third
    // play to the journal.
    arabic->OnButtonPressed();
    english->OnButtonPressed();
    Frames(5);
    EXPECT_TRUE(journal.empty()) << "nothing plays during the feedback";

    const double feedbackEnds = TimeWhen([this] { return !page->IsPlayingFeedback(); });
    // Looks for exactly one entry. If both words started in the same frame the size would jump
    // from 0 to 2, the search would return -1 and the timing check would fail.
    const double arabicPressed = TimeWhen([&] { return journal.size() == 1; });
    const double englishPressed = TimeWhen([&] { return journal.size() == 2; });
    EXPECT_NEAR(arabicPressed - feedbackEnds, 0.0, 2 * kFrame);
    EXPECT_NEAR(englishPressed - arabicPressed, 1.5, 2 * kFrame);
    // Further time in which a word that was queued twice would play again and lengthen the
    // journal.
    Seconds(4.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"Arabic", "English"}));
    // A queued time of -1 means that no tap is waiting, so both words have left the queue.
    EXPECT_EQ(arabic->QueuedTime, -1.0f);
    EXPECT_EQ(english->QueuedTime, -1.0f);
}

TEST_F(WordPageTest, ATapOnTheCharacterWhileAWordPulsesIsIgnored) {
    Enter(SelectedLanguage::English);
    ASSERT_GT(TimeWhen([this] { return english->IsInteracting(); }), 0);
    page->OnSpineButtonPressed();
    // Checked straight after the tap, with no frame in between. An accepted tap starts the
    // feedback inside the call, so nothing has to be waited for.
    EXPECT_FALSE(page->IsPlayingFeedback());
}

TEST_F(WordPageTest, LeavingDuringTheSequenceCancelsTheArabicPartAndComingBackStartsOver) {
    std::map<InteractableWord*, int> pulses;
    english->OnInteractionStart.Add([&](InteractableWord* w) { ++pulses[w]; });
    arabic->OnInteractionStart.Add([&](InteractableWord* w) { ++pulses[w]; });
    Enter(SelectedLanguage::All);
    // Stops in the 1 s pause between the words: English has been said and Arabic is still to come.
    ASSERT_GT(TimeWhen([&] { return pulses[english] == 1 && !english->IsInteracting(); }), 0);
    page->SetEnabled(false);
    // Three times the pause that was left, so an Arabic part that survived the exit would show up
    // in the count.
    Seconds(3.0);
    EXPECT_EQ(pulses[arabic], 0) << "the pending Arabic part was cancelled";
    EXPECT_FALSE(english->IsPlaying());

    const double back = Enter(SelectedLanguage::All);
    // The counts carry on from the first visit, so the second English pulse belongs to the new
    // entry.
    const double englishAgain = TimeWhen([&] { return pulses[english] == 2; });
    EXPECT_NEAR(englishAgain - back, 0.5 + kSetUp, 2 * kFrame);
    EXPECT_GT(TimeWhen([&] { return pulses[arabic] == 1; }), 0);
}

TEST_F(WordPageTest, AShortAndALongPressAreToldApartAndTheRingWaitsATenthOfASecond) {
    int shorts = 0, longs = 0;
    press->OnShortPressed.Add([&] { ++shorts; });
    press->OnLongPressed.Add([&] { ++longs; });
    engine::GameObject* ring = press->holdIndicator->gameObject();
    struct Case {
        double hold;
        int shorts, longs;
    };
    // A hold of 0.6 s counts as short and one of 1.2 s as long, and each raises only its own
    // event.
    for (const Case c : {Case{0.6, 1, 0}, Case{1.2, 0, 1}}) {
        SCOPED_TRACE(c.hold);
        shorts = longs = 0;
        press->OnPressedDown({100, 100});
        Seconds(0.05);
        EXPECT_FALSE(ring->activeSelf()) << "hidden for the first 0.1 s";
        Seconds(0.1);
        if (c.hold < 1.0) {
            EXPECT_TRUE(ring->activeSelf());
        }
        // The two waits above used up 0.15 s, so the whole hold comes to c.hold; for the first row
        // 0.45 s is left.
        Seconds(c.hold - 0.15);
        press->OnPressedUp();
        Frames(1);
        EXPECT_EQ(shorts, c.shorts);
        EXPECT_EQ(longs, c.longs);
        EXPECT_FALSE(ring->activeSelf());
        // The panel is hidden and any feedback is left to finish before the next row, since a
        // press made during feedback would not count.
        page->recordingUI->Hide();
        ASSERT_GT(TimeWhen([this] { return !page->IsPlayingFeedback(); }), 0);
    }
}

TEST_F(WordPageTest, APressDuringFeedbackCountsOnlyOnceTheFingerMovesAfterIt) {
    int starts = 0;
    press->OnPressStart.Add([&] { ++starts; });
    page->SetEnabled(true);
    // Five frames take the page past its set-up but end well before the first word at about 0.55
    // s, so a pulsing word cannot make it ignore the tap.
    Frames(5);
    page->OnSpineButtonPressed();
    ASSERT_TRUE(page->IsPlayingFeedback());
    press->OnPressedDown({100, 100});
    // The press is held back: neither the start event nor the holding state appears while the
    // character is busy.
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(press->IsHoldingTouch());
    ASSERT_GT(TimeWhen([this] { return !page->IsPlayingFeedback(); }), 0);
    Seconds(0.5);
    EXPECT_EQ(starts, 0) << "a still finger never counts";
    // The finger was not lifted and no new press was made; a movement of 10 units after the
    // feedback is what makes the old press count.
    press->OnPressed({110, 100});
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(press->IsHoldingTouch());
}

TEST_F(WordPageTest, TheHandsCycleLastsTwoSecondsAndEndsInactive) {
    // The hand is driven alone here, without entering the page. Its position is set first, because
    // activating it starts the cycle.
    hand->SetDefaultPos(0, 100, 0);
    const double shown = engine::Time::time();
    hand->gameObject()->SetActive(true);
    const double hidden = TimeWhen([this] { return !HandShown(); });
    EXPECT_NEAR(hidden - shown, 2.0, 3 * kFrame);
}

TEST_F(WordPageTest, WithoutThePermissionALongPressRecordsNothingAndNoHintShows) {
    // Only the system permission is withdrawn and the consent stays, so one of the two missing is
    // enough to stop recording and its hints.
    QX::WordFun::PermissionsController::SetSystemPermission(false);
    Enter(SelectedLanguage::English);
    // With the permission, the hand would come 0.75 s after the word ends, well within these 4 s.
    Seconds(4.0);
    EXPECT_FALSE(HandShown()) << "no tutorial hand without the permission";
    press->OnPressedDown({100, 100});
    Seconds(0.5);
    EXPECT_FALSE(press->holdIndicator->gameObject()->activeSelf()) << "no ring without the permission";
    // Brings the hold to 1.2 s, the same length as the long row of the press test above.
    Seconds(0.7);
    EXPECT_TRUE(page->HasLongPressed()) << "the long press still fires";
    EXPECT_FALSE(page->IsRecording());
    press->OnPressedUp();
    // A long idle wait, so that a hint that comes late or is repeated would be noticed as well.
    Seconds(12.0);
    EXPECT_FALSE(HandShown());
}

}  // namespace
}  // namespace minigamestest
