// The den's toy strip and room backgrounds: the strip's order, the return of donated toys, the layout put
// back into the room, the strip's hidden state across visits, and the background choice with its popup.
#include <gtest/gtest.h>

#include <string>

#include "backend/DatabaseManager.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/services/SqliteConnectionComponent.h"
#include "platform/store/SqliteDatabase.h"
#include "tests/rewards/DenSceneFixture.h"

using namespace engine;

namespace {

class DenStripTest : public dentest::DenSceneFixture {
protected:
    // Runs 1.2 s, well past the 0.1 s after which the strip is filled. Profile and preferences
    // have to be set before this call.
    void OpenDen(std::set<int> freeToys = {0, 7}) {
        Build(std::move(freeToys));
        StartClock();
        Seconds(1.2);
    }
    // Drops the shown flag, so hidden toys are listed too; a toy missing from the result has no
    // item in the strip.
    std::vector<int> Indices() const {
        std::vector<int> out;
        for (auto [index, shown] : StripItems()) out.push_back(index);
        return out;
    }
    void OpenDatabase() {
        GameObject* database = GameObject::Create("Database");
        // Inactive until the file name is set, so that the connection does not wake without it.
        database->SetActive(false);
        database->AddComponent<SqliteConnectionComponent>()->databaseFileName = "local/bookkeeping.db";
        database->AddComponent<DatabaseManager>();
        database->SetActive(true);
        // A failed assertion in a helper returns from the helper alone; the test that called it
        // goes on.
        ASSERT_NE(DatabaseManager::SharedDatabase(), nullptr);
    }
    // Gives the three backgrounds pictures once the den is built.
    void PaintBackgrounds() {
        // Iterates by reference, so the sprites land in the toy data the den shares. Each
        // background gets a sprite of its own, which lets tests tell them apart by pointer.
        for (auto& background : toys_->denBackgroundsData) {
            Texture* texture = Texture::Create(4, 4);
            background.orignalBackground = Ref<Sprite>(Sprite::Create(texture, Rect(0, 0, 4, 4)));
        }
    }
};

// Free toys 0 and 7 and collected toys 1 and 4 are the unlocked ones, giving 7, 4, 1, 0; the other
// six follow from 2 up to 9.
TEST_F(DenStripTest, UnlockedToysComeFirstInDescendingOrderThenTheLockedOnesAscending) {
    Own({1, 4});
    OpenDen({0, 7});
    EXPECT_EQ(Indices(), (std::vector<int>{7, 4, 1, 0, 2, 3, 5, 6, 8, 9}));
    for (auto [index, shown] : StripItems()) {
        EXPECT_TRUE(shown) << index;
        const bool unlocked = index == 7 || index == 4 || index == 1 || index == 0;
        // The tag separates toys the child may use from locked ones, which are visible in the
        // strip as well.
        EXPECT_EQ(StripItem(index)->tag(), unlocked ? "Toy" : "Untagged") << index;
    }
}

// One den opening: the free, collected and donated toys going in, then whether the donations are
// cleared and the exact strip order expected. `name` becomes the end of the test's name.
struct ResetCase {
    const char* name;
    std::set<int> freeToys;
    std::vector<int> owned;
    std::vector<int> donated;
    bool resets;
    std::vector<int> strip;
};

// The fixture already derives from the gtest base class, so the parameter comes in through
// WithParamInterface and not TestWithParam, which would bring in a second base.
class DenDonationResetTest : public DenStripTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(DenDonationResetTest, DonatedToysComeBackOnceEnoughToysWereEarned) {
    const ResetCase& c = GetParam();
    Own(c.owned);
    Donated(c.donated);
    OpenDen(c.freeToys);
    if (c.resets) {
        // The clearing has to reach both the live profile and the saved offline copy; otherwise
        // the toys would be donated again on the next load.
        EXPECT_TRUE(Child().collectedRewards->donatedToys->empty());
        auto copy = OfflineDataManager::GetOfflineProfilesData();
        ASSERT_TRUE(copy && (*copy)[0]);
        EXPECT_TRUE((*copy)[0]->collectedRewards->donatedToys->empty());
    } else {
        EXPECT_EQ(*Child().collectedRewards->donatedToys, c.donated);
    }
    // Collected toys stay the same in both outcomes. Toys that come back, like 6 and 8 in the
    // first case, return as locked ones at the end of the strip.
    EXPECT_EQ(*Child().collectedRewards->toys, c.owned);
    EXPECT_EQ(Indices(), c.strip);
}

// The share is donated plus collected toys over those that are not free, here 10 - 2 = 8, and the
// limit is 0.8. In the last case toy 1 is both free and collected yet appears once, and the
// donated toy 2 is left out although it is free.
INSTANTIATE_TEST_SUITE_P(
    Shares, DenDonationResetTest,
    ::testing::Values(
        // (2 + 5) / 8 = 0.875
        ResetCase{"SevenOfEight", {0, 7}, {1, 2, 3, 4, 5}, {6, 8}, true, {7, 5, 4, 3, 2, 1, 0, 6, 8, 9}},
        // (2 + 3) / 8 = 0.625; the donated free toy 0 stays out of the strip too
        ResetCase{"FiveOfEight", {0, 7}, {1, 2, 3}, {0, 6}, false, {7, 3, 2, 1, 4, 5, 8, 9}},
        // no toy is earnable: nothing to divide by, nothing resets
        ResetCase{"EveryToyFree", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1}, {2}, false, {9, 8, 7, 6, 5, 4, 3, 1, 0}}),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

TEST_F(DenStripTest, ADonationShareIsDividedByTheEarnableToysOnly) {
    // The arguments are donated, collected, total and free toys, then the limit: (2 + 5) / (10 -
    // 2) = 0.875 passes and 5 / 8 = 0.625 does not.
    EXPECT_TRUE(ScrollIndexManager::ShouldResetDonations(2, 5, 10, 2, 0.8f));
    EXPECT_FALSE(ScrollIndexManager::ShouldResetDonations(2, 3, 10, 2, 0.8f));
    EXPECT_FALSE(ScrollIndexManager::ShouldResetDonations(1, 1, 10, 10, 0.8f));
    // With no toys and a limit of 0 a plain comparison of 0 with 0 could pass, so this pins down
    // that an empty divisor means no reset.
    EXPECT_FALSE(ScrollIndexManager::ShouldResetDonations(0, 0, 0, 0, 0.0f));
}

TEST_F(DenStripTest, APlacedToyIsBackInTheRoomAndHiddenInTheStrip) {
    Own({4});
    // The layout is keyed by toy index. Toy 4 is collected and toy 7 is free, so both are unlocked
    // and may stand in the room.
    Child().denStateJson = R"({"4":{"xPosition":500,"yPosition":300},"7":{"xPosition":700.5,"yPosition":420}})";
    OpenDen();
    EXPECT_EQ(RoomToys(), (std::vector<int>{4, 7}));
    EXPECT_NEAR(RoomToy(7)->transform()->position().x, 700.5, 0.01);
    EXPECT_NEAR(RoomToy(7)->transform()->position().y, 420, 0.01);
    EXPECT_TRUE(RoomToy(7)->activeSelf());
    // A placed toy keeps its strip item, merely switched off, so the item is found and its flag is
    // false.
    EXPECT_FALSE(StripItem(4)->activeSelf());
    EXPECT_FALSE(StripItem(7)->activeSelf());
    EXPECT_TRUE(StripItem(0)->activeSelf());
}

TEST_F(DenStripTest, ALayoutFromAWiderWindowIsDrawnInsideTheRoomAndKeptUntilAToyMoves) {
    const std::string stored = R"({"7":{"xPosition":2400,"yPosition":300},"0":{"xPosition":640,"yPosition":900}})";
    Child().denStateJson = stored;
    OpenDen();
    ASSERT_NE(RoomToy(7), nullptr);
    // The right limit is at 1200 and the upper one at 640, so x 2400 and y 900 are pulled in while
    // y 300 is kept.
    EXPECT_NEAR(RoomToy(7)->transform()->position().x, 1200, 0.01);
    EXPECT_NEAR(RoomToy(7)->transform()->position().y, 300, 0.01);
    EXPECT_NEAR(RoomToy(0)->transform()->position().y, 640, 0.01);
    Seconds(6);  // a periodic save ran
    EXPECT_EQ(*Child().denStateJson, stored);
    // Takes hold of the toy at its first child's position and drops it inside the limits, which
    // makes it a real move that has to be stored.
    DragFinger(ScreenPoint(RoomToy(7)->transform()->GetChild(0)->gameObject()), {900, 400});
    ASSERT_TRUE(layout_->PositionOf(7).has_value());
    EXPECT_NEAR(layout_->PositionOf(7)->xPosition, 900, 1);
    ASSERT_TRUE(layout_->PositionOf(0).has_value());
    // Moving toy 7 rewrites its own entry only: toy 0 keeps the stored 900, not the 640 at which
    // it is drawn.
    EXPECT_NEAR(layout_->PositionOf(0)->yPosition, 900, 0.01);
}

TEST_F(DenStripTest, TheStripHiddenInOneVisitOpensHiddenInTheNext) {
    OpenDen();
    // 0 stands for shown and 1 for hidden. The default of -1 shows a key that was not written, so
    // the check also proves that opening the den stored the state.
    EXPECT_EQ(Preferences::GetInt("ScrollState", -1), 0);
    arrowHandler_->OnClickPanelArrow();
    EXPECT_EQ(Preferences::GetInt("ScrollState", -1), 1);
    EXPECT_FLOAT_EQ(ToysDragManager::sliderValue, 0.0f);
}

TEST_F(DenStripTest, AStripStoredHiddenStartsHiddenAndTheArrowShowsItAgain) {
    // Stored before the den opens, since the state is picked up on opening. This takes up where
    // the previous test ends.
    Preferences::SetInt("ScrollState", 1);
    OpenDen();
    EXPECT_FALSE(arrowHandler_->isClicked);
    EXPECT_FLOAT_EQ(ToysDragManager::sliderValue, 0.0f);
    EXPECT_NEAR(strip_->transform()->localPosition().y, -100, 0.5);
    arrowHandler_->OnClickPanelArrow();
    // Gives the strip time to slide back before its state is read.
    Seconds(0.5);
    EXPECT_TRUE(arrowHandler_->isClicked);
    EXPECT_FLOAT_EQ(ToysDragManager::sliderValue, 0.2f);
    EXPECT_EQ(Preferences::GetInt("ScrollState", -1), 0);
    EXPECT_TRUE(Flag("Enable"));
}

TEST_F(DenStripTest, AChosenFreeBackgroundIsStoredAndShownWhenTheDenOpens) {
    Child().denBackgroundIndex = 1;
    // Build is called directly, because the pictures have to be added between building the den and
    // starting the clock.
    Build({0, 7});
    PaintBackgrounds();
    // The den came alive inside Build, before the pictures: show the stored one again as a new visit would.
    den_->SetBackground(Child().denBackgroundIndex, true);
    StartClock();
    Seconds(0.5);
    EXPECT_EQ(room_->sprite(), toys_->GetBackgroundSprite(1));
    ASSERT_EQ(bgContent_->transform()->childCount(), 3);
    // Child 0 is the item for background 0, also free, so the tap changes the room at once and
    // stores the choice in the profile and its offline copy.
    bgContent_->transform()->GetChild(0)->gameObject()->GetComponent<BackgroundDataManager>()->OnTapped();
    Seconds(0.5);
    EXPECT_EQ(room_->sprite(), toys_->GetBackgroundSprite(0));
    EXPECT_EQ(Child().denBackgroundIndex, 0);
    auto copy = OfflineDataManager::GetOfflineProfilesData();
    ASSERT_TRUE(copy && (*copy)[0]);
    EXPECT_EQ((*copy)[0]->denBackgroundIndex, 0);
}

TEST_F(DenStripTest, AStoredBackgroundThatIsNeitherFreeNorCollectedIsNotRestored) {
    Child().denBackgroundIndex = 2;
    Build({0, 7});
    PaintBackgrounds();
    // Taken after the pictures are in place, so an equal sprite afterwards means that
    // SetBackground left the room alone. Background 2 has a picture by then, so a missing one
    // cannot be the reason.
    Sprite* before = room_->sprite();
    den_->SetBackground(2, true);
    StartClock();
    Seconds(0.5);
    EXPECT_EQ(room_->sprite(), before);
}

TEST_F(DenStripTest, ALockedBackgroundExplainsItsRuleWithTheChildsProgress) {
    // Database, unlock rule and progress row are all in place before the den opens.
    OpenDatabase();
    // Two adjacent raw strings form one JSON array with a single rule for background 2, which asks
    // for a count of 5.
    titleData_->SetDenUnlockDataJson(
        R"([{"targetType":"finishContent","targetCount":5,"targetValue":["story-a","story-b"],)"
        R"("rewardType":"Background","rewardId":2,"description":"Finish five stories"}])");
    // The first 2 is the count reached, the second the background's id, and 0 the profile index.
    // Reward, index and email have to match the rule and the child for the progress to be found.
    ASSERT_TRUE(
        DatabaseManager::SharedDatabase()
            ->Execute("INSERT INTO DenUnlockingMechanismData (targetType, targetCount, targetValue, rewardType, "
                      "rewardId, profileindex, profileEmail) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      "finishContent", 2, "story-a", "Background", 2, 0, dentest::kEmail)
            .ok());
    Child().hasPassedDenTutorial = true;
    OpenDen();
    ASSERT_EQ(bgContent_->transform()->childCount(), 3);
    auto* item = bgContent_->transform()->GetChild(2)->gameObject()->GetComponent<BackgroundDataManager>();
    EXPECT_TRUE(item->backgroundImage.Get()->transform()->GetChild(1)->gameObject()->activeSelf());  // the lock
    item->OnTapped();
    Frames(1);
    ASSERT_EQ(popUpParent_->transform()->childCount(), 1);
    auto* popup = popUpParent_->transform()->GetChild(0)->gameObject()->GetComponent<UnlockBackgroundsPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->description.Get()->text(), "Finish five stories");
    // The 2 comes from the database row and the 5 from the rule's targetCount.
    EXPECT_EQ(popup->progress.Get()->text(), "( 2/5 )");
    EXPECT_EQ(Child().denBackgroundIndex, 0);
    popup->OnPressOkButton();
    // Leaves the popup time to close and be removed from its parent.
    Seconds(1.5);
    EXPECT_EQ(popUpParent_->transform()->childCount(), 0);
}

}  // namespace
