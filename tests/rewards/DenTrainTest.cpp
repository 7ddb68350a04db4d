// The den's donation train on the virtual clock: when it comes, what the handle does, what a departure
// donates, and the way out of the den.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/SceneSwitcher.h"
#include "platform/engine/Handheld.h"
#include "tests/rewards/DenSceneFixture.h"

using namespace engine;

namespace {

class DenTrainTest : public dentest::DenSceneFixture {
protected:
    // A child who passed the tutorial, with four free toys and two collected ones.
    void ReadyForATrain(int collected = 2) {
        // Set on the profile before the den is built; the arrival test overrides the tutorial flag
        // afterwards.
        Child().hasPassedDenTutorial = true;
        std::vector<int> owned;
        // Collected toys begin at 4 because OpenDen makes 0 to 3 free, so the two groups do not
        // overlap: 2 gives toys 4 and 5, six unlocked in all.
        for (int i = 0; i < collected; ++i) owned.push_back(4 + i);
        Own(owned);
    }
    // Unlike the strip tests' opening, this runs no time, so tests count their seconds from the
    // moment the den starts.
    void OpenDen() {
        Build({0, 1, 2, 3});
        StartClock();
    }
    // The train stands at the handle: 0.5 s to the check, 2 s to the run, 9 s of run.
    void WaitForTheTrain() {
        // Adds up to 11.7 s, of which 0.2 s is slack past the end of the run at 11.5 s.
        Seconds(0.5 + 2.0 + 9.0 + 0.2);
        ASSERT_TRUE(den_->IsTrainStops());
    }
    // Calls the handler directly instead of tapping, so a pull reaches the den whatever state the
    // button is in; the test of later pulls needs that.
    void Pull() {
        den_->OnTrainHandlePressed();
        Frames(1);
    }
    // Puts a toy into a box without a drag. It becomes child 1, after the placeholder, and carries
    // the tag and index that mark it as a toy. The boxes exist only after Build.
    void LoadBox(int box, int toy) {
        RectTransform* loaded = Box(boxes_[box]->transform(), "Toy" + std::to_string(toy), {70, 60}, {60, 60});
        loaded->gameObject()->AddComponent<ToyIndexHandler>()->Index = toy;
        loaded->gameObject()->SetTag("Toy");
    }
};

// The two times are hours on the den's own count, the scale SetHours takes. A last departure of 0
// with the clock at 20000 lies far beyond the cool-down.
struct ArrivalCase {
    const char* name;
    int collected;
    bool passed;
    double lastLeave;  // hours
    double now;        // hours
    bool comes;
};

class DenTrainArrivalTest : public DenTrainTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(DenTrainArrivalTest, ComesWithEnoughToysTheTutorialPassedAndNoRecentDeparture) {
    const ArrivalCase& c = GetParam();
    ReadyForATrain(c.collected);
    Child().hasPassedDenTutorial = c.passed;
    Child().trainLastLeaveTimeHours = static_cast<float>(c.lastLeave);
    SetHours(c.now);
    OpenDen();
    // The train is due at 2.5 s. At 2.4 s nothing may have happened yet, and at 2.6 s the
    // vibration tells whether it is coming.
    Seconds(0.5 + 1.9);
    EXPECT_EQ(Handheld::vibrationCount(), 0);
    Seconds(0.2);
    EXPECT_EQ(Handheld::vibrationCount(), c.comes ? 1 : 0);
    EXPECT_EQ(den_->trainArrived(), c.comes);
    // Reaches 11.8 s, past the 9 s run, so a train that was coming now stands and one that was not
    // still does not.
    Seconds(9.2);
    EXPECT_EQ(den_->IsTrainStops(), c.comes);
}

// Six toys are enough and five are not. The cool-down is 336 hours, or 14 days: after a departure
// at 1000 the train is refused at 1335.9, six minutes early, and comes at 1336.
INSTANTIATE_TEST_SUITE_P(Table, DenTrainArrivalTest,
                         ::testing::Values(ArrivalCase{"FourFreeAndTwoCollected", 2, true, 0, 20000, true},
                                           ArrivalCase{"FiveToysAreTooFew", 1, true, 0, 20000, false},
                                           ArrivalCase{"TutorialNotPassed", 2, false, 0, 20000, false},
                                           ArrivalCase{"JustBeforeTheCoolDownEnds", 2, true, 1000.0, 1335.9, false},
                                           ArrivalCase{"WhenTheCoolDownEnds", 2, true, 1000.0, 1336.0, true}),
                         [](const ::testing::TestParamInfo<ArrivalCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DenTrainTest, ArrivesAtTheHandleOpensTheStripAndLocksTheStripButtonsUntilItLeaves) {
    ReadyForATrain();
    SetHours(20000);
    // The strip is stored as hidden, so finding it open later shows that the train opened it.
    Preferences::SetInt("ScrollState", 1);
    OpenDen();
    Seconds(0.5 + 2.1);
    EXPECT_FALSE(handle_->interactable());
    EXPECT_EQ(Preferences::GetInt("ScrollState", -1), 0);
    EXPECT_FLOAT_EQ(ToysDragManager::sliderValue, 0.2f);
    EXPECT_FALSE(arrow_->interactable());
    EXPECT_EQ(VoiceClip(), "train-arrives");
    Seconds(9.1);
    EXPECT_TRUE(handle_->interactable());
    // The train's stop is measured from the handle and not from the screen, so the check follows
    // the handle wherever the panel has brought it.
    EXPECT_NEAR(train_->transform()->position().x, handle_->transform()->position().x + 230, 0.5);
    EXPECT_TRUE(panelPicture_->transform()->GetChild(1)->gameObject()->activeSelf());
}

TEST_F(DenTrainTest, TheFirstPullSoundsTheHornTwiceTheSecondSendsTheTrainAwayLaterPullsDoNothing) {
    ReadyForATrain();
    SetHours(20000);
    OpenDen();
    WaitForTheTrain();
    AudioSource* horn = train_->transform()->GetChild(0)->gameObject()->GetComponent<AudioSource>();
    Pull();
    EXPECT_TRUE(horn->isPlaying());
    EXPECT_FALSE(handle_->interactable());
    // The clip lasts three seconds and would still be playing at 2.05 s; stopping it by hand means
    // that a horn heard then is the second one.
    horn->Stop();
    Seconds(2.05);
    EXPECT_TRUE(horn->isPlaying());
    // About 4 s after the pull both horns are over and the handle can be used again, with the
    // train still standing.
    Seconds(2.0);
    EXPECT_TRUE(handle_->interactable());
    EXPECT_TRUE(den_->IsTrainStops());

    const float start = train_->transform()->position().x;
    Pull();
    EXPECT_FALSE(den_->IsTrainStops());
    // The departure takes 8 s, and 0.1 s is slack.
    Seconds(8.1);
    EXPECT_NEAR(train_->transform()->position().x, destroyPoint_->transform()->position().x, 0.5);
    EXPECT_GT(train_->transform()->position().x, start);
    Pull();
    // The third pull is counted but does not move the train, which stays at its end point.
    EXPECT_EQ(den_->trainHandleClickCounter, 3);
    EXPECT_NEAR(train_->transform()->position().x, destroyPoint_->transform()->position().x, 0.5);
}

TEST_F(DenTrainTest, AnEmptyTrainStillLeavesWithItsVoiceOverAndStartsTheCoolDown) {
    ReadyForATrain();
    SetHours(20000);
    OpenDen();
    WaitForTheTrain();
    Pull();
    // Waits out the two horns of the first pull, so the next pull counts as the one that sends the
    // train off.
    Seconds(4.1);
    Pull();
    EXPECT_EQ(VoiceClip(), "train-leaves-empty");
    // The tolerance of 0.01 hours is 36 seconds, enough for the rounding of the float that holds
    // the time.
    EXPECT_NEAR(Child().trainLastLeaveTimeHours, DenManager::GetCurrentTimeInHours(), 0.01);
    auto copy = OfflineDataManager::GetOfflineProfilesData();
    ASSERT_TRUE(copy && (*copy)[0]);
    EXPECT_NEAR((*copy)[0]->trainLastLeaveTimeHours, Child().trainLastLeaveTimeHours, 0.01);
    EXPECT_FALSE(den_->HasTrainCooledDown());
    // The panel goes down 3 s later, the handle with it, and the strip buttons come back.
    Seconds(4.2);
    EXPECT_TRUE(arrow_->interactable());
    EXPECT_EQ(panelPicture_->transform()->parent()->Find("HandleHolder"), nullptr);
}

TEST_F(DenTrainTest, ThreeBoxedToysAreDonatedAndLeaveTheCollectedToysTheLayoutAndTheStrip) {
    ReadyForATrain(5);  // owns 4, 5, 6, 7, 8
    SetHours(20000);
    OpenDen();
    WaitForTheTrain();
    // Leaves the state a drag into the room would leave: an entry in the layout and a hidden strip
    // item.
    for (int toy : {4, 6, 8}) {
        layout_->SetToysData(toy, 300, 300);
        den_->UpdateContentObjectAppearance(toy, false, nullptr);
    }
    // Toy 5 is collected and placed but not boxed, so it shows that a departure takes nothing
    // beyond the boxed toys.
    layout_->SetToysData(5, 400, 400);
    LoadBox(0, 4);
    LoadBox(1, 6);
    LoadBox(2, 8);
    Pull();
    Seconds(4.1);
    Pull();
    // Two frames give the removed strip items time to go before they are looked up.
    Frames(2);
    EXPECT_EQ(*Child().collectedRewards->donatedToys, (std::vector<int>{4, 6, 8}));
    EXPECT_EQ(*Child().collectedRewards->toys, (std::vector<int>{5, 7}));
    EXPECT_FALSE(layout_->Contains(4) || layout_->Contains(6) || layout_->Contains(8));
    EXPECT_TRUE(layout_->Contains(5));
    for (int toy : {4, 6, 8}) EXPECT_EQ(StripItem(toy), nullptr) << toy;
    EXPECT_NE(StripItem(5), nullptr);
    // Child 1 is the loaded toy. It loses its tag on donation and so no longer counts as a toy.
    EXPECT_EQ(boxes_[0]->transform()->GetChild(1)->gameObject()->tag(), "Untagged");
    EXPECT_NE(VoiceClip(), "train-leaves-empty");
    auto copy = OfflineDataManager::GetOfflineProfilesData();
    ASSERT_TRUE(copy && (*copy)[0]);
    EXPECT_EQ(*(*copy)[0]->collectedRewards->donatedToys, (std::vector<int>{4, 6, 8}));
}

TEST_F(DenTrainTest, AProfileStoredWithoutADonationListStillKeepsTheDonation) {
    ReadyForATrain();
    SetHours(20000);
    // Removes the list itself, which differs from an empty one: the donation has to create it
    // before toy 4 can be added.
    Child().collectedRewards->donatedToys.reset();
    OpenDen();
    WaitForTheTrain();
    LoadBox(0, 4);
    Pull();
    Seconds(4.1);
    Pull();
    Frames(2);
    ASSERT_TRUE(Child().collectedRewards->donatedToys.has_value());
    EXPECT_EQ(*Child().collectedRewards->donatedToys, std::vector<int>{4});
}

// The parameter picks the button: true is home, false is back.
class DenTrainExitTest : public DenTrainTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DenTrainExitTest, HomeAndBackStopTheTrainSoundsAndLeaveWithoutANavigatorEntry) {
    const bool home = GetParam();
    const std::string expected = home ? "HomeScene" : "profileScene";
    std::string loaded;
    // Stands in for the real target scene: its loader just notes the name, so the test sees which
    // scene was asked for without building it.
    SceneManager::RegisterScene({expected, "", 1, [&loaded, expected](Scene) {
                                     loaded = expected;
                                     return Status{};
                                 }});
    SceneSwitcher* navigator = GameObject::Create("SceneSwitcher")->AddComponent<SceneSwitcher>();
    // Keeps the navigator through the scene change; the test reads it after the load.
    Object::DontDestroyOnLoad(navigator->gameObject());
    ReadyForATrain();
    SetHours(20000);
    OpenDen();
    // At 2.6 s the train has just set off, so the three second arrival sound is certain to be
    // playing when the button is pressed.
    Seconds(0.5 + 2.1);
    AudioSource* arrival = train_->transform()->GetChild(1)->gameObject()->GetComponent<AudioSource>();
    ASSERT_TRUE(arrival->isPlaying());
    if (home)
        den_->OnClickHomeButton();
    else
        den_->OnClickBackButton();
    // Checked before a frame has run, so the click itself has to stop the sound; the scene change
    // comes in the frames after it.
    EXPECT_FALSE(arrival->isPlaying());
    Frames(2);
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), expected);
    ASSERT_TRUE(Ref<SceneSwitcher>(navigator).Get());
    // The target becomes the current scene without being added to the navigator's list of loaded
    // scenes.
    EXPECT_TRUE(navigator->loadedScenes.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, DenTrainExitTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Home" : "Back"; });

}  // namespace
