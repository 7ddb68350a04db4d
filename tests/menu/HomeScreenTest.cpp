// The home screen's parts on the shipped templates: the grid of a catalog row, the panel of rows and
// featured blocks, the catalog tile's markers and tap, the featured block, the scene's back action, the
// one-time preferences popup and the mini profile. On the virtual clock, with a catalog published by hand.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account_ui/PopUpHandler.h"
#include "account_ui/PreferencePopUpScript.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/TitleDataManager.h"
#include "backend/UserState.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/ItemCustomData.h"
#include "framework/DataManager.h"
#include "framework/ImageFadeAnim.h"
#include "framework/PopUpManagerScript.h"
#include "framework/SceneSwitcher.h"
#include "media/QXBackgroundAudio.h"
#include "media/VideoAndAudioLoader.h"
#include "menu/BackToHome.h"
#include "menu/CatalogItemControllerScript.h"
#include "menu/CatalogPanelController.h"
#include "menu/CatalogViewControllerScript.h"
#include "menu/CategoriesView.h"
#include "menu/FeatureHomePageViewController.h"
#include "menu/FeatureSpine.h"
#include "menu/FeatureSpineHideAndShow.h"
#include "framework/FeaturesData.h"
#include "menu/HomeScene.h"
#include "menu/MainView.h"
#include "menu/ProfileMiniView.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/Resources.h"
#include "platform/serial/SceneDocument.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/menu/StartSceneTypes.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

using Bundle = std::shared_ptr<QX::CatalogBundle>;
using Container = std::shared_ptr<QX::CatalogContainer>;
using Grid = CatalogViewControllerScript::Grid;

// Episode ids count from 0: MakeBundle("a", BundleType::Audio, 3) holds a-ep0, a-ep1 and a-ep2.
// The display name is "Title a", and that is what a child's hidden list must contain to hide the
// title. The class name is looked up by the enum's number, so the names must stand in the order of
// the values.
Bundle MakeBundle(const std::string& id, BundleType type = BundleType::Interactive, int episodes = 0) {
    auto bundle = std::make_shared<QX::CatalogBundle>();
    bundle->itemId = id;
    bundle->displayName = "Title " + id;
    bundle->className = std::string(EnumNames<BundleType>::names[static_cast<int>(type)]);
    bundle->customData.showOnAndroid = true;
    for (int i = 0; i < episodes; ++i) {
        auto item = std::make_shared<QX::CatalogItem>();
        item->itemId = id + "-ep" + std::to_string(i);
        bundle->items.push_back(item);
    }
    return bundle;
}

// The ids are the prefix and a number from 0. Tests with several containers pass a prefix for
// each, so that no id occurs twice.
std::vector<Bundle> MakeBundles(int count, const std::string& prefix = "b") {
    std::vector<Bundle> bundles;
    for (int i = 0; i < count; ++i) bundles.push_back(MakeBundle(prefix + std::to_string(i)));
    return bundles;
}

// itemsCount is the number of places in the row and expanded the position of the enlarged title,
// counted from the container's last bundle. The tests pass -1 where nothing is to be enlarged.
Container MakeContainer(const std::string& id, std::vector<Bundle> bundles, int itemsCount, int expanded,
                        int priority = 0) {
    auto container = std::make_shared<QX::CatalogContainer>();
    container->itemId = id;
    container->displayName = "Row " + id;
    container->customData.showOnHome = true;
    container->customData.orderPriority = priority;
    container->customData.homeScreenItemsCount = itemsCount;
    container->customData.expandedItemIndex = expanded;
    // The ids are copied out before the next statement moves the bundles away; in the other order
    // the list of ids would be empty.
    for (const Bundle& bundle : bundles) container->bundlesIds.push_back(bundle->itemId);
    container->bundles = std::move(bundles);
    return container;
}

// "E" the enlarged title, "D" a dummy, "." empty, else the title's id.
std::vector<std::string> Describe(const Grid& grid) {
    std::vector<std::string> rows;
    for (const auto& cells : grid) {
        std::string row;
        for (const auto& cell : cells) {
            if (!row.empty()) row += ' ';
            // An empty cell is a null pointer, so it has to be ruled out before the other branches
            // look inside. A row holding the enlarged title, a cell it covers and b1 reads "E D
            // b1".
            if (!cell)
                row += '.';
            else if (cell->isDummy)
                row += 'D';
            else if (cell->isExpanded)
                row += 'E';
            else
                row += cell->bundle->itemId;
        }
        rows.push_back(row);
    }
    return rows;
}

// Rows, tiles and blocks are copied from the shipped templates onto one canvas and checked
// directly, while the panel and the scenes draw on what Publish and SetFeatures stored beforehand.
// Much of the state is static, such as the profile list, the selected title and the scroll
// position, so a test sets it before building the part that reads it.
class HomeScreenTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Points the loader at the assets of the source tree. This and the type registration below
        // have to precede the first template a test loads.
        Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
        menutest::RegisterStartSceneTypes();
        // A single child. Tests that need a second one add it themselves.
        PlayerDataManager::PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>("Amira", 5, 1)};
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        catalog_ = GameObject::Create("CatalogManager")->AddComponent<CatalogManager>();
        titleData_ = GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();
        canvas_ = RectTransform::Create("Canvas");
        canvas_->gameObject()->AddComponent<Canvas>();
        // Gives the two managers and the canvas a frame to start before a test publishes anything.
        Frames(1);
    }

    void TearDown() override {
        // Preferences written here are this test's; the next test's data folder starts clean.
        Preferences::DeleteAll();
        (void)Preferences::Save();
        FrameworkFixture::TearDown();
    }

    // Loaded templates are kept in a cache, which is emptied here so that none is carried over
    // into another test.
    void ResetAll() override {
        FrameworkFixture::ResetAll();
        Resources::ClearCache();
    }

    // The first profile whatever CurrentPlayerProfileIndex says; the list must not be empty.
    PlayerProfile& Child() { return *(*PlayerDataManager::PlayerProfileList)[0]; }

    void Publish(CatalogManager::ContainerList tree) { catalog_->AssignChildContainersAndCacheIcons(std::move(tree)); }

    // Hands the JSON over as one title data entry. The panel reads it while it is being built, so
    // this has to be called before BuildPanel.
    void SetFeatures(const std::string& json) { titleData_->ReadTitleData({{"FeaturesHomePage", json}}); }

    // Returns null when the template cannot be loaded, which the tests assert against first. The
    // tiles exist as soon as PopulateItems returns, so no frame is needed before looking at them,
    // but the child's hidden titles must have been set earlier.
    CatalogViewControllerScript* BuildRow(const Container& container, int index = 0) {
        auto* original = Resources::Load<CatalogViewControllerScript>("Home/CatalogRow");
        if (!original) return nullptr;
        CatalogViewControllerScript* row = Instantiate(original, canvas_);
        row->PopulateItems(container, index);
        return row;
    }

    // The panel of the shipped home scene's layout: rows and blocks under a content rect.
    CatalogPanelController* BuildPanel() {
        auto* original = Resources::Load<CatalogViewControllerScript>("Home/CatalogRow");
        auto* block = Resources::Load<FeatureHomePageViewController>("Home/FeatureBlock");
        if (!original || !block) return nullptr;
        GameObject* host = GameObject::Create("Rows");
        // The host and the content are siblings under the canvas, so destroying the host does not
        // remove the content rect, and each call makes a new one.
        host->transform()->SetParent(canvas_);
        RectTransform* content = RectTransform::Create("Content", canvas_);
        auto* panel = host->AddComponent<CatalogPanelController>();
        // The panel's references are filled in between adding the component and the frame below;
        // once that frame has run it is too late.
        panel->catalogViewTemplate = Ref<CatalogViewControllerScript>(original);
        panel->featureHomePageViewTemplate = Ref<FeatureHomePageViewController>(block);
        panel->parent = Ref<RectTransform>(content);
        Frames(1);  // its first frame builds the panel
        return panel;
    }

    // "row <container id>" or "feature <index>" for every live child of the panel, in order.
    static std::vector<std::string> PanelOrder(const CatalogPanelController& panel) {
        std::vector<std::string> order;
        for (const auto& child : panel.Children()) {
            GameObject* go = child.Get();
            // Children that were destroyed or switched off do not count, so a row that took itself
            // away is missing from the order.
            if (!go || !go->activeSelf()) continue;
            // Each child is told apart by the component it carries. A block is named by its
            // record's id, as in "feature lion".
            if (auto* row = go->GetComponent<CatalogViewControllerScript>())
                order.push_back("row " + (row->_container ? row->_container->itemId : std::string("?")));
            else if (auto* block = go->GetComponent<FeatureHomePageViewController>())
                order.push_back("feature " + block->data.id);
        }
        return order;
    }

    // The tile works out its bookmark and its finished marker in AssignComponents, so the child's
    // UserState must be in place before this call.
    CatalogItemControllerScript* MakeTile(const Bundle& bundle) {
        auto* original = Resources::Load<CatalogItemControllerScript>("Home/CatalogTile");
        if (!original) return nullptr;
        CatalogItemControllerScript* tile = Instantiate(original, canvas_);
        tile->AssignComponents(bundle, false, 0);
        return tile;
    }

    static std::vector<nlohmann::json> Recorded(const std::string& event) {
        std::vector<nlohmann::json> found;
        // Only the local client keeps a record of what was sent. With another client the answer is
        // an empty list.
        auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default());
        if (!local) return found;
        // Events come back in the order they were sent. An entry without an event name reads as ""
        // here and does not throw.
        for (const auto& record : local->Recorded())
            if (record.value("event", "") == event) found.push_back(record);
        return found;
    }

    CatalogManager* catalog_ = nullptr;
    TitleDataManager* titleData_ = nullptr;
    RectTransform* canvas_ = nullptr;
};

// ---------------------------------------------------------------- the grid

TEST(HomeGridTest, TitlesFillTheThreeHighGridRowByRowAroundAnEnlargedTitle) {
    struct Case {
        const char* name;
        int titles;
        int itemsCount;
        int expanded;
        std::vector<std::string> grid;
    };
    // In all these cases the columns are the shown titles, plus three if one is enlarged, divided
    // by the three tile rows and rounded up. Five titles with one enlarged take 8 cells and so 3
    // columns; four plain titles take 2. The enlarged title covers its own cell, the one to its
    // right and the two below, and the next titles go around it.
    const std::vector<Case> cases = {
        {"4 titles, 6 places, none enlarged: 2 columns, the third tile row empty", 4, 6, -1, {"b0 b1", "b2 b3", ". ."}},
        {"5 titles, the first enlarged, 9 places: 3 columns", 5, 9, 0, {"E D b1", "D D b2", "b3 b4 ."}},
        {"more titles than places: only the places are filled", 10, 3, -1, {"b0", "b1", "b2"}},
        {"2 titles, the first enlarged", 2, 3, 0, {"E D", "D D", "b1 ."}},
        {"an enlarged title in the second tile row covers the cells below it", 3, 3, 2, {"b0 b1", "E D", "D D"}},
        {"an enlarged title in the last column covers nothing; past the last title, dummies",
         2,
         3,
         1,
         {"b0 E", ". D", "D D"}},
    };
    for (const Case& c : cases) {
        // The placing needs only the titles and two numbers and no scene, so these cases run
        // without the fixture.
        const Grid grid = CatalogViewControllerScript::PlaceItems(MakeBundles(c.titles), c.itemsCount, c.expanded);
        EXPECT_EQ(Describe(grid), c.grid) << c.name;
    }
}

TEST(HomeGridTest, TheEnlargedTitleIsCountedFromTheContainersLastBundle) {
    const auto bundles = MakeBundles(5);
    const Container container = MakeContainer("c", bundles, 9, 1);
    std::vector<Bundle> shown(bundles.rbegin(), bundles.rend());  // as the row shows them
    // Index 1 from the end of b0 to b4 is b3. The row shows b4, b3, b2, b1, b0, so b3 is at
    // position 1 there too.
    EXPECT_EQ(CatalogViewControllerScript::GetExpandedItemIndex(*container, shown), 1);
    // The enlarged title hidden for the child: no position at all.
    std::vector<Bundle> withoutIt = shown;
    // Takes out b3 itself. The title that moves up into position 1, b2, must not be enlarged in
    // its place.
    withoutIt.erase(withoutIt.begin() + 1);
    EXPECT_EQ(CatalogViewControllerScript::GetExpandedItemIndex(*container, withoutIt), -1);
    // Another title left out: the enlarged one is found where it now stands.
    std::vector<Bundle> withoutFirst(shown.begin() + 1, shown.end());
    // With b4 left out the shown list starts with b3, so the position is 0 although the container
    // still says 1. The title is what is looked for, not the number.
    EXPECT_EQ(CatalogViewControllerScript::GetExpandedItemIndex(*container, withoutFirst), 0);
}

TEST(HomeGridTest, AnEnlargedIndexBeyondTheContainersTitlesEnlargesNothing) {
    const auto bundles = MakeBundles(3);
    // Index 7 in a container of three titles. It has to be caught before it is used to reach into
    // the bundles.
    const Container container = MakeContainer("c", bundles, 9, 7);
    std::vector<Bundle> shown(bundles.rbegin(), bundles.rend());
    EXPECT_EQ(CatalogViewControllerScript::GetExpandedItemIndex(*container, shown), -1);
}

TEST(HomeGridTest, TheForbiddenCountryListDecidesWhenBothAreSet) {
    struct Case {
        std::vector<std::string> allowed, forbidden;
        std::optional<std::string> region;
        bool shown;
    };
    // A forbidden list that is not empty decides alone: with GB allowed and FR forbidden, DE is
    // shown although the allowed list does not name it. The allowed list counts only when nothing
    // is forbidden, and then a child without a region sees nothing. With both lists empty the
    // title is shown.
    const std::vector<Case> cases = {
        {{}, {}, "GB", true},          {{}, {"GB"}, "GB", false},         {{}, {"GB"}, "FR", true},
        {{"GB"}, {}, "GB", true},      {{"GB"}, {}, "FR", false},         {{"GB"}, {"FR"}, "DE", true},
        {{"GB"}, {"GB"}, "GB", false}, {{"GB"}, {}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        DataControllerSynopsisScene::CurrencyCode = c.region;
        QX::CatalogBundle bundle;
        bundle.customData.countriesAllowedV2 = c.allowed;
        bundle.customData.countriesForbiddenV2 = c.forbidden;
        EXPECT_EQ(CatalogViewControllerScript::RegionContentCheck(bundle), c.shown)
            << "region " << c.region.value_or("(none)") << ", allowed " << c.allowed.size() << ", forbidden "
            << c.forbidden.size();
    }
    // The region is static and this test has no fixture to put it back, so it is cleared by hand
    // for the tests that follow.
    DataControllerSynopsisScene::CurrencyCode.reset();
}

TEST(HomeGridTest, ARowOrBlockIsActiveExactlyWithinHalfAViewportEitherSide) {
    // The visible part runs from 0 to 1, and half a viewport is added at each side. The limits
    // -0.5 and 1.5 still count as in view.
    for (float x : {-0.5f, 0.0f, 0.5f, 1.0f, 1.5f}) EXPECT_TRUE(FeatureSpineHideAndShow::IsInView(x)) << x;
    for (float x : {-0.51f, 1.51f, -3.0f, 4.0f}) EXPECT_FALSE(FeatureSpineHideAndShow::IsInView(x)) << x;
}

// ---------------------------------------------------------------- rows

TEST_F(HomeScreenTest, ARowShowsTheContainersLastBundleFirst) {
    const Container container = MakeContainer("c", MakeBundles(4), 6, -1);
    CatalogViewControllerScript* row = BuildRow(container);
    ASSERT_NE(row, nullptr);
    std::vector<std::string> ids;
    for (const Bundle& bundle : row->GetAvailableBundles()) ids.push_back(bundle->itemId);
    EXPECT_EQ(ids, (std::vector<std::string>{"b3", "b2", "b1", "b0"}));
    // The row has six places and four titles. The cells left empty get no tile, so the count is 4.
    ASSERT_EQ(row->Tiles().size(), 4u);
    EXPECT_EQ(row->Tiles().front().Get()->_bundle->itemId, "b3");
    EXPECT_EQ(row->HeadingText()->text(), "Row c");
}

TEST_F(HomeScreenTest, RowsLeaveOutHiddenTitlesAndDisappearWithoutPlaces) {
    // Matches by display name: this hides b1 and leaves b0 and b2.
    Child().hideContent = std::vector<std::string>{"Title b1"};
    CatalogViewControllerScript* row = BuildRow(MakeContainer("c", MakeBundles(3), 6, -1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Tiles().size(), 2u);

    CatalogViewControllerScript* none = BuildRow(MakeContainer("zero", MakeBundles(3), 0, -1));
    ASSERT_NE(none, nullptr);
    // A Ref notices when its object is destroyed, which a plain pointer would not. The row is
    // switched off at once, so it is never seen, and is removed in the next frame.
    const Ref<GameObject> gone(none->gameObject());
    EXPECT_FALSE(gone->activeSelf());
    Frames(1);
    EXPECT_FALSE(gone.Get());
}

TEST_F(HomeScreenTest, AHiddenEnlargedTitleLeavesTheRowWithoutAnEnlargedTile) {
    const auto bundles = MakeBundles(5);
    Child().hideContent = std::vector<std::string>{"Title b4"};  // the last bundle: the enlarged one
    // Index 0 from the end is b4, the hidden title. The row now starts with b3, which must stay
    // small even though it stands where the enlarged one would have been.
    CatalogViewControllerScript* row = BuildRow(MakeContainer("c", bundles, 9, 0));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->Tiles().size(), 4u);  // no dummies: nothing is enlarged
    for (const auto& tile : row->Tiles()) EXPECT_FLOAT_EQ(tile.Get()->transform()->localScale().x, row->smallItemScale);
}

TEST_F(HomeScreenTest, TheEnlargedTileCoversItsFourCellsAndTheDummiesGo) {
    CatalogViewControllerScript* row = BuildRow(MakeContainer("c", MakeBundles(5), 9, 0));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->Tiles().size(), 8u);  // 5 titles and the 3 cells under the enlarged one
    int dummies = 0;
    // The covered cells do get tiles, to keep the layout's places, but these are switched off.
    // They are therefore counted in Tiles() and have to be told apart by activeSelf.
    for (const auto& tile : row->Tiles())
        if (!tile.Get()->gameObject()->activeSelf()) ++dummies;
    EXPECT_EQ(dummies, 3);
    CatalogItemControllerScript* enlarged = row->Tiles().front().Get();
    EXPECT_EQ(enlarged->_bundle->itemId, "b4");
    EXPECT_FLOAT_EQ(enlarged->transform()->localScale().x, row->largeItemScale);
    // With the pivot at the top left corner the larger scale spreads the tile to the right and
    // downwards, exactly over the three covered cells.
    EXPECT_EQ(enlarged->GetComponent<RectTransform>()->pivot(), (Vector2{0.0f, 1.0f}));
    EXPECT_FALSE(enlarged->bookMark.Get()->activeSelf());
}

// ---------------------------------------------------------------- the panel

TEST_F(HomeScreenTest, FeaturesFollowTheRowTheyNameStrictlyInTheirOrder) {
    struct Case {
        const char* name;
        const char* features;
        std::vector<std::string> order;
    };
    // The panel waits for one feature at a time and counts rows from 1. While lion waits for row
    // 3, row 1 goes by, so owl, which names row 1, never gets its turn. A first feature at 0 waits
    // for a row that never comes and holds back those after it.
    const std::vector<Case> cases = {
        {"3 then 1: one block after the third row, the second never shown",
         R"({"features":[{"id":"lion","homepageIndex":3},{"id":"owl","homepageIndex":1}]})",
         {"row a", "row b", "row c", "feature lion", "row d"}},
        {"a first feature at 0 hides every feature",
         R"({"features":[{"id":"lion","homepageIndex":0},{"id":"owl","homepageIndex":1}]})",
         {"row a", "row b", "row c", "row d"}},
        {"1 and 2: a block after each of the first two rows",
         R"({"features":[{"id":"lion","homepageIndex":1},{"id":"owl","homepageIndex":2}]})",
         {"row a", "feature lion", "row b", "feature owl", "row c", "row d"}},
    };
    for (const Case& c : cases) {
        Publish({MakeContainer("a", MakeBundles(2, "a"), 3, -1, 40), MakeContainer("b", MakeBundles(2, "b"), 3, -1, 30),
                 MakeContainer("c", MakeBundles(2, "c"), 3, -1, 20),
                 MakeContainer("d", MakeBundles(2, "d"), 3, -1, 10)});
        // Publishing and the features both come before the panel is built, since its first frame
        // reads them and they are not read again here.
        SetFeatures(c.features);
        CatalogPanelController* panel = BuildPanel();
        ASSERT_NE(panel, nullptr) << c.name;
        EXPECT_EQ(PanelOrder(*panel), c.order) << c.name;
        // Takes the panel away before the next case, so that only one panel exists at a time.
        Object::Destroy(panel->gameObject());
        Frames(1);
    }
}

TEST_F(HomeScreenTest, ABrokenEnlargedIndexInTheSecondContainerStillGivesEveryLaterRow) {
    // Container b names title 12 of its three as the enlarged one. That must cost it only the
    // enlarged tile, not its row, and must not stop the loop before c and d.
    Publish({MakeContainer("a", MakeBundles(2, "a"), 3, -1, 40), MakeContainer("b", MakeBundles(3, "b"), 9, 12, 30),
             MakeContainer("c", MakeBundles(2, "c"), 3, -1, 20), MakeContainer("d", MakeBundles(2, "d"), 3, -1, 10)});
    CatalogPanelController* panel = BuildPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(PanelOrder(*panel), (std::vector<std::string>{"row a", "row b", "row c", "row d"}));
    // No features are set in this test, so child 1 is the second row, b.
    auto* row = panel->Children()[1].Get()->GetComponent<CatalogViewControllerScript>();
    EXPECT_EQ(row->Tiles().size(), 3u);  // built without an enlarged tile
}

TEST_F(HomeScreenTest, AFeaturedCharacterWithoutATemplateLeavesTheBlockWithoutItsCharacter) {
    Publish({MakeContainer("a", MakeBundles(2, "a"), 3, -1, 40), MakeContainer("b", MakeBundles(2, "b"), 3, -1, 30)});
    // There is no template for "dragon". The block has to be built all the same, with its text and
    // its place after row a.
    SetFeatures(R"({"features":[{"id":"dragon","homepageIndex":1,"main":"Hello"}]})");
    CatalogPanelController* panel = BuildPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(PanelOrder(*panel), (std::vector<std::string>{"row a", "feature dragon", "row b"}));
    auto* block = panel->Children()[1].Get()->GetComponent<FeatureHomePageViewController>();
    EXPECT_FALSE(block->spineAsset.Get());
    EXPECT_EQ(block->main.Get()->text(), "Hello");
}

TEST_F(HomeScreenTest, ThePanelNamesBundlesAfterTheirContainersAndKeepsItsScrollPosition) {
    const Bundle shared = MakeBundle("shared");
    // One and the same bundle object is listed in both containers, so the name written for b
    // replaces the one written for a.
    Publish({MakeContainer("a", {shared, MakeBundle("x")}, 3, -1, 40), MakeContainer("b", {shared}, 3, -1, 30)});
    // Set before the panel is built, which starts at 0 because of it and then clears it. That is
    // why the second panel below takes the stored position instead.
    DataControllerSynopsisScene::firstTime = true;
    CatalogPanelController* panel = BuildPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(shared->customData.baseCategory, "Row b");  // the last container listing it
    EXPECT_EQ(DataControllerSynopsisScene::contentSource, std::optional<std::string>("Home"));
    EXPECT_FALSE(DataControllerSynopsisScene::firstTime);
    EXPECT_FLOAT_EQ(panel->parent.Get()->anchoredPosition().x, 0.0f);  // the first visit starts at 0

    panel->parent.Get()->SetAnchoredPosition({-420.0f, 0.0f});
    // The position is stored when the panel goes away, so the frame after this line has to run
    // before the static is read.
    Object::Destroy(panel->gameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(DataControllerSynopsisScene::HomesceneScrollPos, -420.0f);
    CatalogPanelController* again = BuildPanel();
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->parent.Get()->anchoredPosition().x, -420.0f);
}

TEST_F(HomeScreenTest, ScrolledRowsSwitchOffBeyondHalfAViewportAndBackOn) {
    GameObject* cameraHost = GameObject::Create("CatalogCamera");
    // The tag is how the switcher finds its camera. The camera and the scroll rect must both exist
    // before the switcher is added, because the references are checked right after that, without a
    // frame.
    cameraHost->SetTag("CatalogCamera");
    cameraHost->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraHost->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    RectTransform* view = RectTransform::Create("Rows", canvas_);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = RectTransform::Create("Content", view);
    scroll->SetContent(content);
    GameObject* row = RectTransform::Create("Row", content)->gameObject();
    auto* switcher = row->AddComponent<FeatureSpineHideAndShow>();
    ASSERT_EQ(switcher->refCamera.Get(), camera);
    ASSERT_EQ(switcher->scrollRect.Get(), scroll);

    struct Case {
        float viewportX;
        bool active;
    };
    // The order matters: each switch off is followed by a position in view, so the row has to come
    // back from being inactive and not merely stay on.
    for (const Case& c : {Case{1.5f, true}, Case{1.52f, false}, Case{0.3f, true}, Case{-0.5f, true},
                          Case{-0.52f, false}, Case{1.0f, true}}) {
        // The camera stands at z -10, so a depth of 10 gives a point on the plane z 0, where the
        // row lies. Only x differs between the cases.
        const Vector3 world = camera->ViewportToWorldPoint({c.viewportX, 0.5f, 10.0f});
        row->transform()->SetPosition({world.x, 0.0f, 0.0f});
        // Fires the scroll event by hand. The row must keep listening while it is switched off, or
        // nothing could switch it on again.
        scroll->onValueChanged.Invoke({0.0f, 0.0f});
        EXPECT_EQ(row->activeSelf(), c.active) << "viewport x " << c.viewportX;
    }
}

// ---------------------------------------------------------------- the tile

TEST_F(HomeScreenTest, AudioBookMarkersFollowTheirEpisodes) {
    struct Case {
        const char* name;
        int episodes;
        int episodeIndex;
        std::vector<std::string> halfway, completed;
        bool bookmark, done;
    };
    // The bookmark looks up only the episode the index points to: index 1 of book "a" is "a-ep1".
    // The finished marker needs all of the episodes, and a book without episodes must not count as
    // finished just because none is missing.
    const std::vector<Case> cases = {
        {"the episode left half-way shows the bookmark, not the book's own id", 3, 1, {"a-ep1"}, {}, true, false},
        {"the book's own id does not count for an audio book", 3, 1, {"a"}, {}, false, false},
        {"every episode finished: the marker, and no bookmark",
         3,
         1,
         {"a-ep1"},
         {"a-ep0", "a-ep1", "a-ep2"},
         false,
         true},
        {"one episode missing: no marker", 3, 0, {}, {"a-ep0", "a-ep2"}, false, false},
        {"no episodes: no marker", 0, 0, {}, {"a"}, false, false},
        {"an episode index outside the episodes: no bookmark", 2, 5, {"a-ep0", "a-ep1"}, {}, false, false},
        {"a negative episode index: no bookmark", 2, -1, {"a-ep0"}, {}, false, false},
    };
    for (const Case& c : cases) {
        UserState state;
        // Both maps are optional. They are created empty here, so a case without entries tests a
        // missing id and not a missing map.
        state.Halfway.emplace();
        state.IsCompleted.emplace();
        for (const auto& id : c.halfway) (*state.Halfway)[id] = true;
        for (const auto& id : c.completed) (*state.IsCompleted)[id] = true;
        // Assigned before the tile is made, because the markers are not worked out again
        // afterwards in this test.
        Child().UserState = state;
        Bundle book = MakeBundle("a", BundleType::Audio, c.episodes);
        book->customData.AudioEpisodeIndex = c.episodeIndex;
        CatalogItemControllerScript* tile = MakeTile(book);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->bookMark.Get()->activeSelf(), c.bookmark) << c.name;
        EXPECT_EQ(tile->markerBg.Get()->activeSelf(), c.done) << c.name;
    }
}

TEST_F(HomeScreenTest, OtherTitlesUseTheirOwnIdForTheMarkers) {
    UserState state;
    // The same id stands in both maps, so the two markers compete and one has to give way.
    state.Halfway = std::map<std::string, bool>{{"s", true}};
    state.IsCompleted = std::map<std::string, bool>{{"s", true}};
    Child().UserState = state;
    CatalogItemControllerScript* tile = MakeTile(MakeBundle("s"));
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->markerBg.Get()->activeSelf());
    EXPECT_FALSE(tile->bookMark.Get()->activeSelf());  // finished wins over half-way
}

TEST_F(HomeScreenTest, AHiddenTitlesTapSelectsItShowsTheNoticeAndGoesNowhere) {
    PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
    Child().hideContent = std::vector<std::string>{"Title s"};
    const Bundle story = MakeBundle("s");
    CatalogItemControllerScript* tile = MakeTile(story);
    ASSERT_NE(tile, nullptr);
    int notices = 0;
    // The handler refers to a local counter, so the event must not be raised after this test has
    // returned.
    PopUpHandler::onShowHidden.Add([&] { ++notices; });
    QXBackgroundAudio::Initialize();  // an audio book left playing in the background
    ASSERT_NE(QXBackgroundAudio::sharedInstance.Get(), nullptr);

    tile->TaskOnClick();
    // The tap selects the title and raises the notice before it stops. The event and the category
    // name belong to the part after that, so neither may be found below.
    EXPECT_EQ(DataControllerSynopsisScene::catalogBundle, story);
    EXPECT_TRUE(DataManager::HideBAse);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(QXBackgroundAudio::sharedInstance.Get(), nullptr);  // released first
    EXPECT_TRUE(Recorded(CatalogItemControllerScript::kContentSelectEvent).empty());
    EXPECT_TRUE(story->customData.categoryName.empty());  // stopped before naming it
}

TEST_F(HomeScreenTest, ContentSelectCarriesItsParametersInOrderWithTheContainersName) {
    const Bundle video = MakeBundle("v", BundleType::Video);
    // categoryName is left empty and only baseCategory is set, which is the name the panel gives a
    // title from its container. The tap copies it over.
    video->customData.baseCategory = "Videos";
    DataControllerSynopsisScene::contentSource = "Home";
    CatalogItemControllerScript* tile = MakeTile(video);
    ASSERT_NE(tile, nullptr);
    PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
    tile->TaskOnClick();
    EXPECT_EQ(video->customData.categoryName, "Videos");  // never set: the container's name

    // Builds the event without sending it; the single event found below comes from the tap. The
    // order of the parameters has to be checked here, because a JSON object sorts its keys and no
    // longer shows it.
    const AnalyticsEvent event = CatalogItemControllerScript::ContentSelectEvent(*video);
    std::vector<std::string> keys;
    for (const auto& parameter : event.Paramters) keys.push_back(parameter.Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Category Name", "Content Type", "Content Name", "Content Source",
                                              "Recommendation"}));
    const auto sent = Recorded(CatalogItemControllerScript::kContentSelectEvent);
    ASSERT_EQ(sent.size(), 1u);
    const nlohmann::json& properties = sent[0]["properties"];
    EXPECT_EQ(properties.value("Category Name", ""), "Videos");
    EXPECT_EQ(properties.value("Content Type", ""), "Video");
    EXPECT_EQ(properties.value("Content Name", ""), "Title v");
    EXPECT_EQ(properties.value("Content Source", ""), "Home");
    // The default is true, so a missing parameter fails as well as a wrong one.
    EXPECT_EQ(properties.value("Recommendation", true), false);
}

TEST_F(HomeScreenTest, MediaUrlsAreChosenBeforeTheSynopsisLoadAndPictureBooksDropTheFilterAfterIt) {
    struct Case {
        BundleType type;
        bool urlChosenAtLoad;
        bool filterAtLoad, filterAfter;
    };
    // Audio and video need their address before the next scene loads, so it must be set when the
    // callback runs. A picture book changes the filter flag only once the load has been asked for,
    // and the last two types touch neither.
    for (const Case& c : {Case{BundleType::Audio, true, false, false}, Case{BundleType::Video, true, false, false},
                          Case{BundleType::Picture, false, false, true}, Case{BundleType::Games, false, false, false},
                          Case{BundleType::Interactive, false, false, false}}) {
        // The loader and the filter flag are static, so each round starts by putting them back;
        // otherwise a value from the type before would pass for this one's.
        VideoAndAudioLoader::ResetForTests();
        DataManager::ShouldRemoveFilter = false;
        const Bundle bundle = MakeBundle("t", c.type, 1);
        int loads = 0;
        bool urlChosen = false, filterAtLoad = false;
        // The callback takes the place of the scene load and notes what is set at that very
        // moment. The flag is read again after OpenByType returns, and the difference between the
        // two readings shows the order.
        CatalogItemControllerScript::OpenByType(bundle, [&] {
            ++loads;
            urlChosen = VideoAndAudioLoader::itemId == "t";
            filterAtLoad = DataManager::ShouldRemoveFilter;
        });
        const std::string type(EnumNames<BundleType>::names[static_cast<int>(c.type)]);
        EXPECT_EQ(loads, 1) << type;
        EXPECT_EQ(urlChosen, c.urlChosenAtLoad) << type;
        EXPECT_EQ(filterAtLoad, c.filterAtLoad) << type;
        EXPECT_EQ(DataManager::ShouldRemoveFilter, c.filterAfter) << type;
    }
}

TEST_F(HomeScreenTest, ACoverForAnotherTitleOrAfterTheTileIsGoneTouchesNothing) {
    CatalogItemControllerScript* tile = MakeTile(MakeBundle("s"));
    ASSERT_NE(tile, nullptr);
    // A title without a cached cover leaves the image switched off, so no empty picture shows.
    EXPECT_FALSE(tile->itemImage.Get()->gameObject()->activeSelf());  // no cached cover
    tile->ScaleIconToHalf();
    // Each call halves the current scale and does not set it to one half: 1 becomes 0.5 and then
    // 0.25.
    tile->ScaleIconToHalf();
    EXPECT_FLOAT_EQ(tile->itemIcon.Get()->transform()->localScale().x, 0.25f);
    EXPECT_FLOAT_EQ(tile->itemIcon.Get()->transform()->localScale().z, 0.25f);
}

// ---------------------------------------------------------------- the featured block

TEST_F(HomeScreenTest, FeaturedTextsGrowOnScreensUnderSevenInches) {
    struct Case {
        float inches;
        bool small;
    };
    // The limit itself belongs to the large screens: at 7.0 nothing grows.
    for (const Case& c : {Case{6.9f, true}, Case{7.0f, false}}) {
        // 3:4-shaped screens at 100 dots per inch: 552 x 414 pixels is 6.9 inches across, 560 x 420 is 7.0.
        Screen::SetResolution(c.small ? 552 : 560, c.small ? 414 : 420);
        // The size is the diagonal: 552 by 414 pixels gives 690, which at 100 dots is 6.9 inches,
        // and 560 by 420 gives 700 and so 7.0.
        Screen::SetDpi(100.0f);
        auto* original = Resources::Load<FeatureHomePageViewController>("Home/FeatureBlock");
        ASSERT_NE(original, nullptr);
        // Read from the template before the copy is made, as the size a large screen has to keep.
        const int mainSize = original->main.Get()->fontSize();
        const int captionSize = original->buttonText.Get()->fontSize();
        FeatureHomePageViewController* block = Instantiate(original, canvas_);
        // The sizes are compared after the copy has had its first frame.
        Frames(1);
        EXPECT_NEAR(FeatureHomePageViewController::ScreenInches(), c.inches, 0.001f);
        EXPECT_EQ(block->main.Get()->fontSize(), c.small ? 52 : mainSize) << c.inches;
        EXPECT_EQ(block->buttonText.Get()->fontSize(), c.small ? 45 : captionSize) << c.inches;
        EXPECT_FLOAT_EQ(block->button.Get()->transform()->localScale().x, c.small ? 1.3f : 1.0f) << c.inches;
    }
}

TEST_F(HomeScreenTest, AFeaturedTitleTheCatalogLacksOpensNothing) {
    const Bundle previous = MakeBundle("earlier");
    Publish({MakeContainer("a", {MakeBundle("s")}, 3, -1)});
    // A selection from before, so that the check below can tell "left alone" from "set to
    // nothing".
    DataControllerSynopsisScene::catalogBundle = previous;
    auto* original = Resources::Load<FeatureHomePageViewController>("Home/FeatureBlock");
    ASSERT_NE(original, nullptr);
    FeatureHomePageViewController* block = Instantiate(original, canvas_);
    FeaturesHomePageData record;
    record.id = "lion";
    record.containerOrBundle = "bundle";
    // The published catalog holds only "s", so looking for this id finds nothing.
    record.itemID = "no-such-title";
    block->PopulateItems(record, 0, 0);
    int notices = 0;
    PopUpHandler::onShowHidden.Add([&] { ++notices; });
    PopUpHandler::onHideHidden.Add([&] { ++notices; });
    // Has to be in place before the tap, since it captures only what is logged while it lives. One
    // message naming the missing title is expected.
    Debug::ScopedCapture log;
    block->TakeToCategory();
    EXPECT_EQ(DataControllerSynopsisScene::catalogBundle, previous);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(log.CountContaining("no-such-title"), 1u);
}

TEST_F(HomeScreenTest, AFeaturedTitleHiddenForTheChildShowsTheNotice) {
    const Bundle story = MakeBundle("s");
    Publish({MakeContainer("a", {story}, 3, -1)});
    Child().hideContent = std::vector<std::string>{"Title s"};
    auto* original = Resources::Load<FeatureHomePageViewController>("Home/FeatureBlock");
    ASSERT_NE(original, nullptr);
    FeatureHomePageViewController* block = Instantiate(original, canvas_);
    FeaturesHomePageData record;
    record.id = "owl";
    record.containerOrBundle = "bundle";
    record.itemID = "s";
    block->PopulateItems(record, 1, 1);
    ASSERT_TRUE(block->spineAsset.Get());
    int shown = 0;
    PopUpHandler::onShowHidden.Add([&] { ++shown; });
    // Unlike a title the catalog lacks, a hidden one is found and selected; only the notice then
    // takes the place of opening it.
    block->TakeToCategory();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(DataControllerSynopsisScene::catalogBundle, story);
    // Ground pieces alternate: the second block (index 1) shows piece 0.
    EXPECT_TRUE(block->groundImages[0].Get()->gameObject()->activeSelf());
    EXPECT_FALSE(block->groundImages[1].Get()->gameObject()->activeSelf());
}

TEST_F(HomeScreenTest, TappingOneCharacterSendsTheOtherBackToIdle) {
    PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
    auto* original = Resources::Load<FeatureHomePageViewController>("Home/FeatureBlock");
    ASSERT_NE(original, nullptr);
    std::vector<FeatureSpine*> characters;
    // Two copies of one template, told apart by their index and their character, standing side by
    // side as on the home page.
    for (int index : {0, 1}) {
        FeatureHomePageViewController* block = Instantiate(original, canvas_);
        FeaturesHomePageData record;
        record.id = index == 0 ? "lion" : "owl";
        // The same animation name for both, so a tapped character is recognised by
        // CurrentAnimation() alone.
        record.tapAnimName = "tap";
        record.spineScale = 70.0f;
        record.spinePosX = -150.0f;
        block->PopulateItems(record, index, index);
        ASSERT_TRUE(block->spineAsset.Get());
        characters.push_back(block->spineAsset.Get());
    }
    Frames(1);
    EXPECT_EQ(characters[0]->CurrentAnimation(), "idle");
    EXPECT_FLOAT_EQ(characters[0]->transform()->localScale().x, 70.0f);

    characters[1]->CLickButton();
    EXPECT_EQ(characters[1]->CurrentAnimation(), "tap");
    // Nothing in the test links the two blocks, yet this tap must also reach the other character
    // and end its animation before that has run out.
    characters[0]->CLickButton();
    EXPECT_EQ(characters[0]->CurrentAnimation(), "tap");
    EXPECT_EQ(characters[1]->CurrentAnimation(), "idle");
    // Longer than the tap animation, so its end has been handled when the check runs.
    Seconds(1.5);  // the tap animation ends: back to idle
    EXPECT_EQ(characters[0]->CurrentAnimation(), "idle");
    const auto taps = Recorded(FeatureSpine::kFeatureSelectEvent);
    ASSERT_EQ(taps.size(), 2u);
    // FeatureNumber is the index the block was filled with, and the events stand in tap order: the
    // second character, index 1, was tapped first.
    EXPECT_EQ(taps[0]["properties"].value("FeatureNumber", -1), 1);
    EXPECT_EQ(taps[1]["properties"].value("FeatureNumber", -1), 0);
}

TEST_F(HomeScreenTest, TheDeveloperOverrideShowsAnotherCharacterWhereTheTableSays) {
    // The override is stored under a key for each block index and read while the block is filled,
    // so it must be written before PopulateItems.
    Preferences::SetString(FeatureSpine::OverrideKey(0), "owl");
    auto* original = Resources::Load<FeatureHomePageViewController>("Home/FeatureBlock");
    ASSERT_NE(original, nullptr);
    FeatureHomePageViewController* block = Instantiate(original, canvas_);
    FeaturesHomePageData record;
    record.id = "lion";
    record.tapAnimName = "wave";  // the lion's own; the owl taps with the table's animation
    record.spineScale = 10.0f;
    block->PopulateItems(record, 0, 0);
    FeatureSpine* spine = block->spineAsset.Get();
    ASSERT_NE(spine, nullptr);
    // Instantiate adds "(Clone)" to the template's name, which shows that the owl's template was
    // copied and not the lion's.
    EXPECT_EQ(spine->gameObject()->name(), "Owl(Clone)");
    const FeaturesData* table = block->featuresData.Get();
    ASSERT_NE(table, nullptr);
    // The scale and the place come from the table's entry for the owl. The record's 10 was meant
    // for the lion and must not be applied to another character.
    EXPECT_FLOAT_EQ(spine->transform()->localScale().x, table->GetTargetScale("owl"));
    EXPECT_EQ(spine->GetComponent<RectTransform>()->anchoredPosition(), table->GetTargetPos("owl"));
    spine->CLickButton();
    EXPECT_EQ(spine->CurrentAnimation(), table->GetDefaultTapAnimName("owl"));
}

// ---------------------------------------------------------------- the scene

class HomeSceneDocumentTest : public HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        for (const char* name : {"HomeScene", "SynopsisScene"}) {
            SceneSource source;
            source.name = name;
            source.buildIndex = 1;
            // Registering only stores this function; the file is read when the scene is loaded. It
            // captures the pointer to the name by value, which stays valid because string literals
            // last for the whole run.
            source.build = [name](Scene scene) -> Status {
                const auto file = testsupport::SourceTree() / "assets" / "scenes" / (std::string(name) + ".json");
                auto loaded = SceneDocument::LoadIntoScene(file, scene);
                // A file that cannot be read fails the scene load with its own error instead of
                // leaving a half-built scene without a reason.
                if (!loaded.ok()) return Error(loaded.error());
                return {};
            };
            SceneManager::RegisterScene(std::move(source));
        }
        // Published before a test loads the home scene, whose panel takes its rows from the
        // catalog.
        Publish({MakeContainer("a", MakeBundles(4, "a"), 6, -1, 40)});
    }

    // The load needs a few frames to finish and for the new scene to start. Returns null when no
    // home screen came up, so callers assert before using it.
    HomeScene* LoadHome() {
        SceneManager::LoadScene("HomeScene");
        Frames(3);
        auto roots = FindObjectsOfType<HomeScene>();
        return roots.empty() ? nullptr : roots.front();
    }
};

TEST_F(HomeSceneDocumentTest, TheBackActionFirstClosesTheSidebarAndThenQuits) {
    HomeScene* home = LoadHome();
    ASSERT_NE(home, nullptr);
    CategoriesView* sidebar = CategoriesView::instance.Get();
    ASSERT_NE(sidebar, nullptr);
    MainView* view = home->mainView.Get();
    ASSERT_NE(view, nullptr);
    // Opened through the main view, as a press on the button would do it, so that the view knows
    // the sidebar is open when the back action asks.
    view->OnInteractableUIButtonPressed(true, sidebar);
    // The state changes at once; the half second below lets the movement finish before the next
    // action.
    EXPECT_FALSE(sidebar->IsCollapsed());
    Seconds(0.5);

    // An open sidebar uses up the first back action, so no quit may be requested yet. Only the
    // second, with nothing left to close, asks for it.
    home->OnBackButtonPressed();
    EXPECT_TRUE(sidebar->IsCollapsed());
    EXPECT_FALSE(Application::QuitRequested());
    home->OnBackButtonPressed();
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(HomeSceneDocumentTest, OpeningTheSidebarClosesTheNotificationsAndABackgroundTapClosesAll) {
    HomeScene* home = LoadHome();
    ASSERT_NE(home, nullptr);
    MainView* view = home->mainView.Get();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->interactableUI.size(), 2u);
    // The order comes from the scene file: the sidebar is entry 0 and the notifications entry 1.
    MainViewInteractableChild* sidebar = view->interactableUI[0].Get();
    MainViewInteractableChild* notifications = view->interactableUI[1].Get();
    ASSERT_TRUE(sidebar && notifications);
    ImageFadeAnim* blur = view->blurBackgoundToUse.Get();
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur, view->blurBackground.Get());  // no graphics memory reported: the plain blur

    view->OnInteractableUIButtonPressed(true, notifications);
    Seconds(0.5);
    EXPECT_FALSE(notifications->IsCollapsed());
    EXPECT_TRUE(blur->gameObject()->activeSelf());
    // Only the sidebar is opened here. The view itself has to close the notifications, so that one
    // part at most stands open.
    view->OnInteractableUIButtonPressed(true, sidebar);
    Seconds(0.5);
    EXPECT_FALSE(sidebar->IsCollapsed());
    EXPECT_TRUE(notifications->IsCollapsed());

    view->OnBackgroundPressed();
    Seconds(0.5);
    EXPECT_TRUE(sidebar->IsCollapsed());
    // The blur is switched off only when its fade has ended, which is why half a second passes
    // before this check.
    EXPECT_FALSE(blur->gameObject()->activeSelf());
}

TEST_F(HomeSceneDocumentTest, ThePreferencesPopupShowsOnTheFirstVisitOnlyAndClosingItReloadsHome) {
    // The factory as the loading scene holds it: kept across scene loads from when it wakes.
    GameObject* host = GameObject::Create("PopUpManager");
    // Switched off so that the component does not wake when it is added. It has to wake with its
    // fields filled in, and that happens when the host is switched on below.
    host->SetActive(false);
    auto* factory = host->AddComponent<PopUpManagerScript>();
    factory->dontDestroyOnLoad = true;
    factory->PreferencesPopUp = Ref<GameObject>(Resources::Load<GameObject>("Popups/PreferencesPopUp"));
    ASSERT_TRUE(factory->PreferencesPopUp.Get());
    host->SetActive(true);
    SceneSwitcher* navigator = GameObject::Create("SceneSwitcher")->AddComponent<SceneSwitcher>();
    ASSERT_NE(navigator, nullptr);

    // Held through a Ref, so that the check after the reload can see that this very screen was
    // destroyed.
    const Ref<HomeScene> first(LoadHome());
    ASSERT_TRUE(first.Get());
    auto popups = FindObjectsOfType<PreferencePopUpScript>();
    ASSERT_EQ(popups.size(), 1u);
    // The mark is stored when the popup is shown, not when it is closed, and it is what keeps the
    // second visit from showing it again.
    EXPECT_EQ(Preferences::GetInt(HomeScene::kPreferencePopUpKey, 0), 1);
    popups[0]->OnPressOkay();
    // Closing the popup starts a scene change, which takes several frames to remove the old scene
    // and start the new one.
    Frames(8);
    EXPECT_FALSE(first.Get());  // "HomeScene" was loaded again
    ASSERT_FALSE(FindObjectsOfType<HomeScene>().empty());
    EXPECT_TRUE(FindObjectsOfType<PreferencePopUpScript>().empty());  // not shown a second time
}

TEST_F(HomeSceneDocumentTest, TheMiniProfileShowsTheChildAndNoAvatarForAnIndexTheTableLacks) {
    struct Case {
        int avatarIndex;
        bool shown;
    };
    for (const Case& c : {Case{1, true}, Case{-1, false}, Case{12, false}}) {
        // Changed before the load, because the view reads the profile as it starts.
        Child().avatarIndex = c.avatarIndex;
        LoadHome();
        auto minis = FindObjectsOfType<ProfileMiniView>();
        // Each round loads the scene again. Exactly one view also shows that the one of the round
        // before has gone with its scene.
        ASSERT_EQ(minis.size(), 1u);
        EXPECT_EQ(minis[0]->name.Get()->text(), "Amira");
        EXPECT_EQ(minis[0]->age.Get()->text(), "5");
        // An index without an entry must leave the image both switched off and without a sprite,
        // since an enabled image with no sprite would draw a blank box.
        EXPECT_EQ(minis[0]->avatar.Get()->enabled(), c.shown) << c.avatarIndex;
        EXPECT_EQ(minis[0]->avatar.Get()->sprite() != nullptr, c.shown) << c.avatarIndex;
    }
}

TEST_F(HomeSceneDocumentTest, AProfileIndexOutsideTheListShowsTheFirstChildAndStoresZero) {
    // With two children the valid indexes are 0 and 1, so 2 is the first one past the end, 9 lies
    // far beyond it and -1 before the start.
    PlayerDataManager::PlayerProfileList->push_back(std::make_shared<PlayerProfile>("Yusuf", 7, 0));
    for (int index : {-1, 2, 9}) {
        PlayerDataManager::CurrentPlayerProfileIndex = index;
        LoadHome();
        auto minis = FindObjectsOfType<ProfileMiniView>();
        ASSERT_EQ(minis.size(), 1u);
        EXPECT_EQ(minis[0]->name.Get()->text(), "Amira") << index;
        // The index itself is put right and not just worked around in the view, so that whatever
        // reads it later finds a child.
        EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 0) << index;
    }
}

}  // namespace
