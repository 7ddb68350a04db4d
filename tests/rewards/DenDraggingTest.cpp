// Dragging toys in the den with one finger: out of the strip into the room, back onto the strip, into the
// train's boxes, and inside the room's limits.
#include <gtest/gtest.h>

#include <string>

#include "rewards/DenFeatureUnlocking.h"
#include "tests/rewards/DenSceneFixture.h"

using namespace engine;

namespace {

// Each test opens a den with OpenDen, drives one finger across screen points, then checks the
// strip, the room and the stored layout against each other. Whatever the scene depends on, such as
// owned toys, the tutorial flag or the hours, is set before OpenDen, because that call builds the
// scene and starts the clock.
class DenDraggingTest : public dentest::DenSceneFixture {
protected:
    // freeToys holds the indices unlocked from the start. The default leaves 7 draggable and 3
    // locked, and the tests below rely on both.
    void OpenDen(std::set<int> freeToys = {0, 7}) {
        Build(std::move(freeToys));
        StartClock();
        Seconds(1.2);  // past the strip's filling and the entry voice-over
    }
    // Aims at the item's first child, not at the item itself. The point is worked out at each
    // call, so ask again after the strip has changed.
    Vector2 IconOf(int index) const { return ScreenPoint(StripItem(index)->transform()->GetChild(0)->gameObject()); }
    // A toy dragged from the strip to `to`.
    void PlaceFromStrip(int index, Vector2 to) { DragFinger(IconOf(index), to); }
};

TEST_F(DenDraggingTest, ALockedToyIsNotPickedUpAndATapExplainsItsLock) {
    Child().hasPassedDenTutorial = true;
    OpenDen();
    ASSERT_NE(StripItem(3), nullptr);
    EXPECT_EQ(StripItem(3)->tag(), "Untagged");
    DragFinger(IconOf(3), {640, 400});
    EXPECT_TRUE(RoomToys().empty());
    EXPECT_TRUE(StripItem(3)->activeSelf());
    TapFinger(IconOf(3));
    ASSERT_EQ(popUpParent_->transform()->childCount(), 1);
    auto* popup = popUpParent_->transform()->GetChild(0)->gameObject()->GetComponent<UnlockBackgroundsPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleText.Get()->text(), "This toy is not unlocked yet");
    // The target is read from the rules instead of being written out, so changing a rule's count
    // does not break this test.
    const int target = DenFeatureUnlocking::GetDescription(3, DenRewardType::Toy).second;
    EXPECT_EQ(popup->progress.Get()->text(), "( 0/" + std::to_string(target) + " )");
}

TEST_F(DenDraggingTest, AStripToyStaysPutInTheStripAndIsCopiedIntoTheRoomAboveIt) {
    OpenDen();
    const Vector2 from = IconOf(7);
    // The pointer events are fed by hand because the checks below look at the scene while the
    // finger is still down.
    Input::FeedPointerDown(0, from);
    Frames(1);
    for (int i = 1; i <= 5; ++i) {
        Input::FeedPointerMove(0, {from.x, from.y + 6.0f * static_cast<float>(i)});
        Frames(1);
    }
    // Premise of the next two checks: after five steps of 6 the finger is 30 higher and must still
    // be below 144.
    ASSERT_LT(from.y + 30.0f, 144.0f);
    EXPECT_TRUE(RoomToys().empty());
    EXPECT_TRUE(StripItem(7)->activeSelf());
    for (int i = 1; i <= 5; ++i) {
        Input::FeedPointerMove(0, Vector2::Lerp({from.x, from.y + 30}, {500, 400}, static_cast<float>(i) / 5.0f));
        Frames(1);
    }
    // The copy is in the room and the strip item is hidden before the finger lifts, so this state
    // does not wait for the release.
    EXPECT_EQ(RoomToys(), std::vector<int>{7});
    EXPECT_FALSE(StripItem(7)->activeSelf());
    EXPECT_TRUE(Flag("IsFirstLaunch"));
    Input::FeedPointerUp(0, {500, 400});
    Frames(1);
    ASSERT_NE(RoomToy(7), nullptr);
    EXPECT_NEAR(RoomToy(7)->transform()->position().x, 500, 0.5);
    EXPECT_NEAR(RoomToy(7)->transform()->position().y, 400, 0.5);
    ASSERT_TRUE(layout_->PositionOf(7).has_value());
    EXPECT_NEAR(layout_->PositionOf(7)->xPosition, 500, 0.5);
}

TEST_F(DenDraggingTest, ARoomToyDroppedBackOnTheStripShowsItsItemAndLeavesTheLayout) {
    OpenDen();
    PlaceFromStrip(7, {500, 400});
    ASSERT_EQ(RoomToys(), std::vector<int>{7});
    // Starts exactly where the toy was dropped, otherwise the finger would miss it.
    DragFinger({500, 400}, {300, 60});
    Frames(1);
    EXPECT_TRUE(RoomToys().empty());
    EXPECT_TRUE(StripItem(7)->activeSelf());
    EXPECT_EQ(StripItems().front().first, 7);
    EXPECT_FALSE(layout_->Contains(7));
    // Removing the last toy leaves an empty object in the profile, not an empty or absent text.
    EXPECT_EQ(*Child().denStateJson, "{}");
}

TEST_F(DenDraggingTest, AToyReleasedPastTwoLimitsMovesToTheLeftLimitOnly) {
    OpenDen();
    PlaceFromStrip(7, {40, 690});
    ASSERT_NE(RoomToy(7), nullptr);
    // Released at x 40, the toy is moved to 80, while y stays at 690. Scene and layout must agree
    // on the corrected place.
    EXPECT_NEAR(RoomToy(7)->transform()->position().x, 80, 0.5);
    EXPECT_NEAR(RoomToy(7)->transform()->position().y, 690, 0.5);
    EXPECT_NEAR(layout_->PositionOf(7)->xPosition, 80, 0.5);
    EXPECT_NEAR(layout_->PositionOf(7)->yPosition, 690, 0.5);
}

TEST_F(DenDraggingTest, TheFifthToyPlacedFromTheStripPlaysTheFirstMilestoneTheSixthNothing) {
    Own({1, 2, 3, 4});
    OpenDen({0, 7});
    // Four owned toys and two free ones make six. n == 4 is the fifth placement, toy 1, and the
    // drop points run from x 200 to 950 in steps of 150 so that the toys land apart.
    const int order[] = {7, 4, 3, 2, 1, 0};
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n + 1);
        // Stops the previous clip, so that the name read after the placement can only come from
        // this placement.
        voiceSource_->Stop();
        PlaceFromStrip(order[n], {200.0f + 150.0f * static_cast<float>(n), 400});
        EXPECT_EQ(static_cast<int>(RoomToys().size()), n + 1);
        EXPECT_EQ(VoiceClip(), n == 4 ? "toys-0" : "");
    }
}

TEST_F(DenDraggingTest, AToyDroppedOnAFullBoxTakesItsPlaceAndSendsTheOtherBackToTheStrip) {
    Child().hasPassedDenTutorial = true;
    Own({1, 2, 3, 4});
    SetHours(20000);
    OpenDen({0, 7});
    Seconds(12);
    ASSERT_TRUE(den_->IsTrainStops());
    // Taken only once the train has stopped, since the same point serves both drops.
    const Vector2 box = ScreenPoint(boxes_[1]);
    PlaceFromStrip(7, box);
    Seconds(0.6);
    // Child 0 belongs to the box and child 1 is the loaded toy. The count is still 2 after the
    // swap, which shows that toy 4 replaced toy 7 and was not added beside it.
    ASSERT_EQ(boxes_[1]->transform()->childCount(), 2);
    EXPECT_EQ(boxes_[1]->transform()->GetChild(1)->gameObject()->GetComponent<ToyIndexHandler>()->Index, 7);
    EXPECT_EQ(den_->GetLoadedToysCountFromTrain(), 1);
    EXPECT_EQ(VoiceClip(), "first-donation");
    PlaceFromStrip(4, box);
    Seconds(0.6);
    ASSERT_EQ(boxes_[1]->transform()->childCount(), 2);
    EXPECT_EQ(boxes_[1]->transform()->GetChild(1)->gameObject()->GetComponent<ToyIndexHandler>()->Index, 4);
    EXPECT_TRUE(StripItem(7)->activeSelf());
    EXPECT_FALSE(StripItem(4)->activeSelf());
    EXPECT_EQ(den_->GetLoadedToysCountFromTrain(), 1);
}

}  // namespace
