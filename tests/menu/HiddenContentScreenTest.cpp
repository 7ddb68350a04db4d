// The hidden-content screen: the cells of the child's hidden titles, ticking, select all and unhiding,
// with the selection of an earlier visit never applied.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/OfflineDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "menu/HideContentSpawn.h"
#include "menu/HideContentToggle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/menu/BrowsingFixture.h"

using namespace engine;

namespace {

// Ticking a cell changes a static selection list that the unhide reads, and that list outlives the
// screen. The tests therefore compare three things: the cells' ticks, the static list and the
// child's own hideContent.
class HiddenContentScreenTest : public menutest::BrowsingFixture {
protected:
    void SetUp() override {
        BrowsingFixture::SetUp();
        const Bundle moon = Title("moon", "The Moon");
        const Bundle birds = Title("birds", "Song Birds");
        const Bundle cat = Title("cat", "Happy Cat");
        const Bundle owl = Title("owl", "Sleepy Owl");
        Publish({Shelf("stories", "Stories", {moon, birds, owl}), Shelf("animals", "Animals", {birds, cat})});
        // Hidden titles are kept by display name, not by id. The order differs from the catalog's
        // on purpose, and "Gone Title" matches no title, so it gets no cell.
        Child().hideContent = std::vector<std::string>{"Song Birds", "Happy Cat", "The Moon", "Gone Title"};
        cellTemplate_ = GameObject::CreateTemplate("HideCell");
        auto* cell = cellTemplate_->AddComponent<HideContentToggle>();
        cell->downloadTargetImage = Ref<Image>(cellTemplate_->AddComponent<Image>());
    }

    HideContentSpawn* Open() {
        GameObject* root = GameObject::Create("HideContent");
        root->transform()->SetParent(canvas_);
        RectTransform* panel = RectTransform::Create("Panel", canvas_);
        auto* selectAll = RectTransform::Create("SelectAll", canvas_)->gameObject()->AddComponent<Button>();
        auto* unhide = RectTransform::Create("Unhide", canvas_)->gameObject()->AddComponent<Button>();
        auto* screen = root->AddComponent<HideContentSpawn>();
        screen->cellTemplate = Ref<HideContentToggle>(cellTemplate_->GetComponent<HideContentToggle>());
        screen->panel = Ref<RectTransform>(panel);
        screen->selectAllButton = Ref<Button>(selectAll);
        screen->unHideButton = Ref<Button>(unhide);
        // Three hidden titles need three frames for their cells; the rest is to spare.
        Frames(6);  // the first frame starts the cells, one a frame
        return screen;
    }

    // Cells that are gone or have no title yet are passed over. A miss records a failure and
    // returns null, which the callers dereference at once.
    static HideContentToggle* Cell(HideContentSpawn* screen, const std::string& name) {
        for (const auto& ref : screen->downloadedBundleList)
            if (HideContentToggle* cell = ref.Get(); cell && cell->bundle && cell->bundle->displayName == name)
                return cell;
        ADD_FAILURE() << "no cell for " << name;
        return nullptr;
    }

    static std::vector<std::string> CellNames(HideContentSpawn* screen) {
        std::vector<std::string> names;
        for (const auto& ref : screen->downloadedBundleList)
            if (HideContentToggle* cell = ref.Get()) names.push_back(cell->bundle->displayName);
        return names;
    }

    // An unset list reads as empty, so a test that must tell the two apart has to look at the
    // profile itself.
    std::vector<std::string> Hidden() { return Child().hideContent.value_or(std::vector<std::string>{}); }

    GameObject* cellTemplate_ = nullptr;
};

TEST_F(HiddenContentScreenTest, EachHiddenTitleGetsOneCellInCatalogOrderEvenWhenListedTwice) {
    HideContentSpawn* screen = Open();
    // Four hidden names give three cells: Song Birds stands on two shelves but is taken once, and
    // the last name is in no shelf.
    EXPECT_EQ(CellNames(screen), (std::vector<std::string>{"The Moon", "Song Birds", "Happy Cat"}));
    EXPECT_TRUE(screen->selectAllButton->interactable());
    EXPECT_TRUE(screen->unHideButton->interactable());
}

TEST_F(HiddenContentScreenTest, SelectAllTicksEveryCellAndTheSecondPressUnticksThem) {
    HideContentSpawn* screen = Open();
    screen->SelectAll();
    // The selection and the ticks are separate state, so both are checked after each press. The
    // name without a cell is not selected.
    EXPECT_EQ(DataControllerSynopsisScene::hideContentStaticList.size(), 3u);
    for (const auto& ref : screen->downloadedBundleList) EXPECT_TRUE(ref->Ticked());
    screen->SelectAll();
    EXPECT_TRUE(DataControllerSynopsisScene::hideContentStaticList.empty());
    for (const auto& ref : screen->downloadedBundleList) EXPECT_FALSE(ref->Ticked());
}

TEST_F(HiddenContentScreenTest, ATickOfAnEarlierVisitIsNotAppliedByALaterUnhide) {
    HideContentSpawn* first = Open();
    Cell(first, "The Moon")->HideToggle();
    Object::Destroy(first->gameObject());
    Frames(1);

    HideContentSpawn* second = Open();
    // Opening the screen empties the static selection. Otherwise The Moon would still be in it and
    // be unhidden below.
    EXPECT_TRUE(DataControllerSynopsisScene::hideContentStaticList.empty());
    Cell(second, "Happy Cat")->HideToggle();
    second->Delete();
    // Only Happy Cat is taken out; the other names keep their order, and the one the catalog lacks
    // stays too.
    EXPECT_EQ(Hidden(), (std::vector<std::string>{"Song Birds", "The Moon", "Gone Title"}));
}

TEST_F(HiddenContentScreenTest, UntickingATitleAfterSelectAllKeepsItHidden) {
    HideContentSpawn* screen = Open();
    Cell(screen, "The Moon")->HideToggle();
    // With one cell of three ticked, the press ticks the rest and does not untick the one.
    screen->SelectAll();
    // Takes The Moon out again, which leaves Song Birds and Happy Cat selected for the unhide.
    Cell(screen, "The Moon")->HideToggle();
    screen->Delete();
    EXPECT_EQ(Hidden(), (std::vector<std::string>{"The Moon", "Gone Title"}));
    // The cells are built again over several frames after an unhide, so the list is read only now.
    Frames(4);
    EXPECT_EQ(CellNames(screen), std::vector<std::string>{"The Moon"});
}

TEST_F(HiddenContentScreenTest, UnhidingEveryTitleOfflineWritesTheOfflineCopyAndSwitchesTheButtonsOff) {
    // Replaces the four names from SetUp with two the catalog holds, so that select all can empty
    // the list completely.
    Child().hideContent = std::vector<std::string>{"Song Birds", "Happy Cat"};
    // Must come before the unhide, which takes the offline path because of it.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    HideContentSpawn* screen = Open();
    screen->SelectAll();
    screen->Delete();
    EXPECT_TRUE(Hidden().empty());
    EXPECT_FALSE(screen->selectAllButton->interactable());
    EXPECT_FALSE(screen->unHideButton->interactable());
    EXPECT_TRUE(OfflineDataManager::UseOfflineData);
    const auto copy = OfflineDataManager::GetOfflineProfilesData();
    ASSERT_TRUE(copy.has_value());
    ASSERT_EQ(copy->size(), 2u);
    // The default is a list with one entry, so a copy whose hideContent is unset fails here; it
    // has to be present and empty.
    EXPECT_TRUE((*copy)[0]->hideContent.value_or(std::vector<std::string>{"?"}).empty());
    Frames(3);
    EXPECT_TRUE(CellNames(screen).empty());
}

}  // namespace
