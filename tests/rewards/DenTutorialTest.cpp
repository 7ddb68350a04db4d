// The den's first-visit tutorial, its train hints and its voice-overs on the virtual clock.
#include <gtest/gtest.h>

#include <string>

#include "tests/rewards/DenSceneFixture.h"

using namespace engine;

namespace {

// Drives the den tutorial scene through simulated time and finger drags, then reads flags, hand
// objects and the voice source. A test calls OpenDen after setting up toys, hours or volume,
// because the scene is built from that state.
class DenTutorialTest : public dentest::DenSceneFixture {
protected:
    // The scene is built before the clock starts, so times in the tests count from a finished den.
    // With the default free toys 0 and 7, the tests find the hint on strip item 7.
    void OpenDen(std::set<int> freeToys = {0, 7}) {
        Build(std::move(freeToys));
        StartClock();
    }
    // A drag has to start on the item's first child, so the point is taken from there and not from
    // the item itself.
    Vector2 IconOf(int index) const { return ScreenPoint(StripItem(index)->transform()->GetChild(0)->gameObject()); }
    GameObject* Hand() const { return tutorial_->handImage.Get(); }
    GameObject* ClickOne() const { return tutorial_->handClickOne.Get(); }
    GameObject* ClickTwo() const { return tutorial_->handClickTwo.Get(); }
};

TEST_F(DenTutorialTest, AFirstVisitWelcomesThenPointsFromTheFirstToyIntoTheRoom) {
    OpenDen();
    Seconds(1.05);
    EXPECT_EQ(VoiceClip(), "welcome");
    EXPECT_FALSE(arrow_->interactable());
    EXPECT_FALSE(backgroundsButton_->interactable());
    EXPECT_FALSE(Flag("DragToyOnScreen"));
    // This brings the total to 4.05 s; the welcome has given way to the drag hint.
    Seconds(3.0);
    EXPECT_TRUE(Flag("DragToyOnScreen"));
    EXPECT_EQ(VoiceClip(), "drag-a-toy");
    ASSERT_TRUE(Hand()->activeInHierarchy());
    EXPECT_EQ(Hand()->transform()->parent()->gameObject(), StripItem(7));
    const Vector3 start = Hand()->transform()->position();
    // The hand is compared with its own earlier height, so the check holds wherever the strip lies
    // on screen.
    Seconds(2.0);
    EXPECT_GT(Hand()->transform()->position().y, start.y);
}

TEST_F(DenTutorialTest, AVisitWithoutADraggableToyOnlyHearsAnEntryVoiceOver) {
    // An empty set leaves no toy to drag, so the arrow stays usable and no hand appears.
    OpenDen({});
    Seconds(1.05);
    EXPECT_EQ(VoiceClip(), "entry");
    Seconds(4);
    EXPECT_FALSE(Flag("DragToyOnScreen"));
    EXPECT_FALSE(Hand()->activeSelf());
    EXPECT_TRUE(arrow_->interactable());
}

TEST_F(DenTutorialTest, AfterTheFirstToyTheHandsBlinkOnTheArrowASecondPerPhaseUntilTheStripIsShownAgain) {
    OpenDen();
    // Just past 4.05 s, where the first-visit test finds the drag hint running.
    Seconds(4.1);
    DragFinger(IconOf(7), {600, 400});
    Frames(1);
    ASSERT_EQ(RoomToys(), std::vector<int>{7});
    EXPECT_TRUE(Flag("IsFirstLaunch"));
    EXPECT_TRUE(Flag("Disable"));
    EXPECT_FALSE(Hand()->activeSelf());
    EXPECT_TRUE(arrow_->interactable());
    EXPECT_EQ(ClickOne()->transform()->parent(), arrow_->transform());
    Seconds(0.5);  // the middle of the first phase
    struct Phase {
        bool one, two;
    } phases[] = {{true, false}, {false, true}, {false, false}, {true, false}};
    // Samples fall at 0.5, 1.5, 2.5 and 3.5 s, mid-phase each time: first hand, second hand, none,
    // then the first again, which proves the cycle repeats.
    for (const Phase& phase : phases) {
        EXPECT_EQ(ClickOne()->activeSelf(), phase.one);
        EXPECT_EQ(ClickTwo()->activeSelf(), phase.two);
        Seconds(1.0);
    }
    // Hiding the strip pauses the blink, showing it passes the tutorial.
    arrowHandler_->OnClickPanelArrow();
    EXPECT_FALSE(Flag("Enable"));
    Seconds(0.5);
    arrowHandler_->OnClickPanelArrow();
    EXPECT_TRUE(Flag("Enable"));
    EXPECT_TRUE(Child().hasPassedDenTutorial);
    EXPECT_TRUE(backgroundsButton_->interactable());
    EXPECT_FALSE(ClickOne()->activeSelf());
    EXPECT_FALSE(ClickTwo()->activeSelf());
    // Passing must reach the offline copy too, not only the profile in memory.
    auto copy = OfflineDataManager::GetOfflineProfilesData();
    ASSERT_TRUE(copy && (*copy)[0]);
    EXPECT_TRUE((*copy)[0]->hasPassedDenTutorial);
    // Passed: releasing the pointer no longer brings the blink back.
    DragFinger(ScreenPoint(RoomToy(7)->transform()->GetChild(0)->gameObject()), {700, 420});
    // A blink restarted by this release would be in its second phase at 1.5 s, with ClickTwo
    // showing, so the checks below would catch it.
    Seconds(1.5);
    EXPECT_FALSE(ClickOne()->activeSelf());
    EXPECT_FALSE(ClickTwo()->activeSelf());
}

TEST_F(DenTutorialTest, PassingTheTutorialRunsTheTrainCheck) {
    // These toys and hours let the train arrive once the check runs; the first expectation shows
    // that it does not run while the tutorial is open.
    Own({1, 2, 3, 4});
    SetHours(20000);
    OpenDen();
    Seconds(4.1);
    EXPECT_FALSE(den_->trainArrived());
    DragFinger(IconOf(7), {600, 400});
    arrowHandler_->OnClickPanelArrow();
    arrowHandler_->OnClickPanelArrow();
    EXPECT_TRUE(den_->trainArrived());
}

TEST_F(DenTutorialTest, WithoutAProfileShowingTheStripOnlyMarksTheTutorialPassed) {
    // Same toys and hours as in the test above, so a missing train here comes from the missing
    // profile and not from unmet conditions.
    Own({1, 2, 3, 4});
    SetHours(20000);
    OpenDen();
    Seconds(1.2);
    auto profiles = PlayerDataManager::PlayerProfileList;
    PlayerDataManager::CurrentPlayerProfileIndex = -1;
    tutorial_->EnableSlider();
    // The preference key ends in the profile index, so with no current profile the mark lands
    // under -1.
    EXPECT_EQ(Preferences::GetInt(std::string("Enable_") + dentest::kEmail + "_-1", 0), 1);
    EXPECT_FALSE(den_->trainArrived());
    // The index is restored before the child's own record is checked for being untouched.
    PlayerDataManager::CurrentPlayerProfileIndex = 0;
    EXPECT_FALSE(Child().hasPassedDenTutorial);
    EXPECT_FALSE(OfflineDataManager::GetOfflineProfilesData().has_value());
}

struct VolumeCase {
    const char* name;
    std::optional<float> remote;
    float expected;
};

class DenVoiceVolumeTest : public DenTutorialTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(DenVoiceVolumeTest, EveryVoiceOverPlaysAtTheRemoteDenVolume) {
    // Set before the den opens; without a remote value the built-in 0.85 is expected.
    if (GetParam().remote) titleData_->SetDenVOVolume(*GetParam().remote);
    OpenDen();
    Seconds(1.05);
    EXPECT_EQ(VoiceClip(), "welcome");
    EXPECT_FLOAT_EQ(voiceSource_->volume(), GetParam().expected);
    Seconds(3);
    EXPECT_EQ(VoiceClip(), "drag-a-toy");
    EXPECT_FLOAT_EQ(voiceSource_->volume(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Volumes, DenVoiceVolumeTest,
                         ::testing::Values(VolumeCase{"Half", 0.5f, 0.5f}, VolumeCase{"BuiltIn", std::nullopt, 0.85f}),
                         [](const ::testing::TestParamInfo<VolumeCase>& info) { return std::string(info.param.name); });

TEST_F(DenTutorialTest, ThePutToyOnTrainAndNotRespondingVoiceOversPlayOncePerVisit) {
    // With the tutorial already passed, its own voice-overs cannot mix with the train ones.
    Child().hasPassedDenTutorial = true;
    Own({1, 2, 3, 4});
    SetHours(20000);
    OpenDen();
    Seconds(0.5 + 2 + 9 + 0.1);
    ASSERT_TRUE(den_->IsTrainStops());
    Seconds(1.0);
    EXPECT_EQ(VoiceClip(), "put-toy-on-train");
    // Stopping the source by hand means any clip found later was started anew.
    voiceSource_->Stop();
    Seconds(13);  // a whole round of train hints and the start of the next
    EXPECT_EQ(VoiceClip(), "");

    RectTransform* toy = Box(boxes_[0]->transform(), "Toy", {70, 60}, {60, 60});
    toy->gameObject()->AddComponent<ToyIndexHandler>()->Index = 4;
    tutorial_->PlayTrainHandleAnimation();
    bool handShown = false;
    // The handle hint restarts whenever the train hints hand over to it; it shows within a few rounds.
    for (int frame = 0; frame < 60 * 40 && VoiceClip() != "not-responding"; ++frame) {
        Frames(1);
        // Remembered across frames, because the hand may be hidden again by the time the
        // voice-over starts.
        handShown = handShown || tutorial_->trainHandleHand.Get()->activeInHierarchy();
    }
    EXPECT_TRUE(handShown);
    EXPECT_EQ(VoiceClip(), "not-responding");
    voiceSource_->Stop();
    // Checking each of the 1500 frames catches even a short replay that one check at the end would
    // miss.
    for (int frame = 0; frame < 60 * 25; ++frame) {
        Frames(1);
        ASSERT_EQ(VoiceClip(), "") << "frame " << frame;
    }
}

}  // namespace
