// The shipped category page ("catalogViewScene") on a container whose subcategory keys form a tree by
// underscores: the rows of each level, the heading rules, drilling down and back through scene reloads,
// hidden rows, the remembered scroll position and a stored key the container lacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/SceneSwitcher.h"
#include "menu/CatalogItemControllerScript.h"
#include "menu/CatalogViewScene.h"
#include "menu/categoryTuple.h"
#include "menu/SubcategoryPanelScript.h"
#include "menu/subcategoryViewControllerScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/serial/Resources.h"
#include "platform/serial/SceneDocument.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollDragLink.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/menu/StartSceneTypes.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

using Bundle = std::shared_ptr<QX::CatalogBundle>;

// The ids and names follow from the key: "B" with 9 gives "B title 0" to "B title 8". The test of
// hidden titles spells out these names, so the pattern has to stay the same in both places.
std::vector<Bundle> Titles(const std::string& key, int count) {
    std::vector<Bundle> bundles;
    for (int i = 0; i < count; ++i) {
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->itemId = key + "-" + std::to_string(i);
        bundle->displayName = key + " title " + std::to_string(i);
        bundle->className = "Interactive";
        bundles.push_back(bundle);
    }
    return bundles;
}

// The level shown is kept in static fields of DataManager and not in the page, so drilling down or
// going back reloads the scene, and the new page builds itself from those fields.
class CategoryPageTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
        menutest::RegisterStartSceneTypes();
        for (const char* name : {"HomeScene", "catalogViewScene"}) {
            SceneSource source;
            source.name = name;
            source.buildIndex = 1;
            // The build function runs later, when the scene is loaded, so it captures its own copy
            // of the name. HomeScene only needs one object, as it serves as somewhere to go when
            // leaving the page.
            const std::string scene = name;
            source.build = [scene](Scene into) -> Status {
                if (scene == "HomeScene") {
                    GameObject::CreateInScene("Home", into);
                    return {};
                }
                const auto file = testsupport::SourceTree() / "assets" / "scenes" / (scene + ".json");
                auto loaded = SceneDocument::LoadIntoScene(file, into);
                // A scene file that does not load is reported to the scene manager as an error
                // status.
                if (!loaded.ok()) return Error(loaded.error());
                return {};
            };
            SceneManager::RegisterScene(std::move(source));
        }
        PlayerDataManager::PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>("Amira", 5, 0)};
        GameObject::Create("SceneSwitcher")->AddComponent<SceneSwitcher>();
        Frames(1);

        QX::CatalogContainer container;
        container.itemId = "container-tree";
        container.displayName = "Tree";
        // The number of underscores gives the level: A, B and C are level 0, A_x, A_y and BA_z
        // level 1, A_x_1 level 2. BA_z has no parent row of its own and is there because its key
        // contains "A". The sizes matter as well: 9 titles earn a heading button, 4 do not, and 20
        // are more than a row shows.
        QX::ContainerCustomData::NamedLists<Bundle> map;
        map["A"] = Titles("A", 9);
        map["B"] = Titles("B", 9);
        map["A_x"] = Titles("A_x", 9);
        map["A_y"] = Titles("A_y", 20);
        map["A_x_1"] = Titles("A_x_1", 9);
        map["BA_z"] = Titles("BA_z", 9);
        map["C"] = Titles("C", 4);
        container.customData.SubcategoryDictionary = std::move(map);
        // The page reads its container from here, so it has to be set before Open. Level 0 makes
        // the first page show the top keys.
        DataManager::CategoryToSubcategoryContainer = std::move(container);
        DataManager::subLevel = 0;
    }

    void ResetAll() override {
        FrameworkFixture::ResetAll();
        Resources::ClearCache();
    }

    // Loads the page through the navigator and lets it build.
    void Open() {
        // The frames let the load finish and the rows build, since the tests read the page right
        // after this returns.
        SceneSwitcher::instance.Get()->LoadScene("catalogViewScene");
        Frames(10);
    }

    // Looked up anew on each call because a reload replaces the page. A pointer kept across Drill,
    // Back or Open would refer to the old one.
    static SubcategoryPanelScript* Page() {
        auto pages = FindObjectsOfType<SubcategoryPanelScript>();
        return pages.empty() ? nullptr : pages.front();
    }

    // A copy of what a row shows, so a list taken before a reload can still be compared after it.
    // heading tells whether the heading button is active, not whether the row has a name.
    struct Row {
        std::string name;
        std::string key;
        std::size_t tiles;
        bool heading;
    };
    static std::vector<Row> Rows() {
        std::vector<Row> rows;
        SubcategoryPanelScript* page = Page();
        if (!page) return rows;
        for (const auto& ref : page->Rows()) {
            subcategoryViewControllerScript* row = ref.Get();
            // Inactive rows are left out, so a row that the page switches off counts as gone.
            if (!row || !row->gameObject()->activeSelf()) continue;
            rows.push_back({row->headingText.Get()->text(), row->key, row->Tiles().size(),
                            row->headingButton.Get()->gameObject()->activeSelf()});
        }
        return rows;
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const Row& row : Rows()) names.push_back(row.name);
        return names;
    }
    static std::string Title() { return Page() ? Page()->titleText.Get()->text() : std::string("(no page)"); }

    // The heading of the row with this name.
    static void Drill(const std::string& name) {
        SubcategoryPanelScript* page = Page();
        ASSERT_NE(page, nullptr);
        for (const auto& ref : page->Rows())
            if (ref.Get() && ref.Get()->headingText.Get()->text() == name) {
                // The handler is called directly and not through the button. It leads to a scene
                // reload that replaces the page and its rows, so the function must return here and
                // not go on with the loop.
                ref.Get()->CatalogViewScene();
                Frames(10);
                return;
            }
        FAIL() << "no row " << name;
    }
    static void Back() {
        Page()->BackSwitch();
        Frames(10);
    }
};

TEST_F(CategoryPageTest, LevelsOpenByTheirHeadingsAndBackReturnsLevelByLevel) {
    Open();
    EXPECT_EQ(Title(), "Tree");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    const auto top = Rows();
    EXPECT_TRUE(top[0].heading);
    EXPECT_FALSE(top[2].heading);  // 4 titles: no way further down from this row
    EXPECT_EQ(DataControllerSynopsisScene::contentSource, std::optional<std::string>("Categories"));

    Drill("A");
    EXPECT_EQ(Title(), "A");
    // Level-1 keys containing "A", another parent's (BA_z) included; each row is named after its last part.
    EXPECT_EQ(Names(), (std::vector<std::string>{"x", "y", "z"}));
    const auto levelOne = Rows();
    EXPECT_EQ(levelOne[1].tiles, 8u);  // 20 titles: 8 tiles and the heading
    EXPECT_TRUE(levelOne[1].heading);

    // The row x stands for the key A_x, whose only deeper key is A_x_1, shown by its last part as
    // "1".
    Drill("x");
    EXPECT_EQ(Title(), "x");
    EXPECT_EQ(Names(), (std::vector<std::string>{"1"}));
    Back();
    EXPECT_EQ(Title(), "A");
    EXPECT_EQ(Names(), (std::vector<std::string>{"x", "y", "z"}));

    Drill("y");  // a leaf: one row of every title, no heading
    const auto leaf = Rows();
    ASSERT_EQ(leaf.size(), 1u);
    EXPECT_EQ(leaf[0].key, "A_y");
    // On its own page A_y shows all 20 titles, where its row one level up stopped at 8.
    EXPECT_EQ(leaf[0].tiles, 20u);
    EXPECT_FALSE(leaf[0].heading);

    // The first step leads from the leaf y to A, the second from A to the top. An empty stack and
    // level 0 show that each way down was undone exactly once.
    Back();
    Back();
    EXPECT_EQ(Title(), "Tree");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(DataManager::subLevel, 0);
    EXPECT_TRUE(DataManager::subNavigationStackv.empty());
}

TEST_F(CategoryPageTest, ARowOfHiddenTitlesDisappears) {
    std::vector<std::string> hidden;
    // Titles are hidden by display name, not by item id. All nine of B's titles are listed, which
    // leaves its row with nothing to show.
    for (int i = 0; i < 9; ++i) hidden.push_back("B title " + std::to_string(i));
    (*PlayerDataManager::PlayerProfileList)[0]->hideContent = hidden;
    Open();
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
}

TEST_F(CategoryPageTest, ReopeningAPageRestoresItsScrollPosition) {
    Open();
    Page()->parent.Get()->SetAnchoredPosition({-300.0f, 0.0f});
    // Leaving through the navigator is what stores the position, under the container's display
    // name "Tree". The page opened afterwards is a new object, so -300 can only come from that
    // store.
    SceneSwitcher::instance.Get()->LoadScene("HomeScene");
    Frames(10);
    EXPECT_FLOAT_EQ(DataControllerSynopsisScene::SubcategoryScrollPosFor("Tree"), -300.0f);
    Open();
    EXPECT_FLOAT_EQ(Page()->parent.Get()->anchoredPosition().x, -300.0f);
}

TEST_F(CategoryPageTest, AStoredKeyTheContainerLacksLeavesItsRowOutWithALogLine) {
    // Sets the state that drilling into a row "Q" would leave, though the container has no such
    // key. The title still reads "Q" because it comes from the stored string and not from the
    // container.
    DataManager::subLevel = 1;
    DataManager::subKey = "Q";
    DataManager::subLevelString = "Q";
    Debug::ScopedCapture log;
    Open();
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(Title(), "Q");
    EXPECT_EQ(log.CountContaining("no subcategory \"Q\""), 1u);
}

}  // namespace

// ---------------------------------------------------------------- the second page builder

TEST_F(CategoryPageTest, TheRowBuilderShowsEverySubcategoryWithTwelveTilesAndAPlusButtonBeyond) {
    // This builder takes its widgets from references, so the test makes the title, the rows'
    // parent and a row template by hand and uses no scene file.
    GameObject* page = GameObject::Create("Page");
    auto* title = GameObject::Create("Title")->AddComponent<Text>();
    GameObject* rows = GameObject::Create("Rows");
    GameObject* first = GameObject::Create("Panel");
    first->AddComponent<RectTransform>();
    GameObject* rowTemplate = GameObject::Create("RowTemplate");
    auto* tuple = rowTemplate->AddComponent<categoryTuple>();
    GameObject* rowTitle = GameObject::Create("Title");
    rowTitle->transform()->SetParent(rowTemplate->transform());
    tuple->Title = Ref<Text>(rowTitle->AddComponent<Text>());
    GameObject* plus = GameObject::Create("Plus");
    plus->transform()->SetParent(rowTemplate->transform());
    tuple->plusBtn = Ref<GameObject>(plus);
    GameObject* content = GameObject::Create("Content");
    content->transform()->SetParent(rowTemplate->transform());
    tuple->content = Ref<GameObject>(content);
    GameObject* view = GameObject::Create("View");
    view->transform()->SetParent(rowTemplate->transform());
    auto* viewRect = view->AddComponent<RectTransform>();
    view->AddComponent<ScrollRect>()->SetVertical(false);
    tuple->scrollView = Ref<RectTransform>(viewRect);
    // The template stays inactive so that it is not shown as a row itself.
    rowTemplate->SetActive(false);

    auto* tile = Resources::Load<GameObject>("Home/CatalogTile");
    ASSERT_NE(tile, nullptr);
    // The title starts with another text, so finding "Tree" below proves that the builder replaced
    // it.
    CatalogViewScene::AssignTitle("Loading");
    auto* builder = page->AddComponent<CatalogViewScene>();
    // The references are filled in before the first frame runs, which is when the builder needs
    // them.
    builder->_titleText = Ref<Text>(title);
    builder->panel = Ref<RectTransform>(first->GetComponent<RectTransform>());
    builder->scrollerContent = Ref<GameObject>(rows);
    builder->categoryTupleTemplate = Ref<categoryTuple>(tuple);
    builder->_categoryButton = Ref<CatalogItemControllerScript>(tile->GetComponent<CatalogItemControllerScript>());
    Debug::ScopedCapture log;
    Frames(2);

    EXPECT_EQ(title->text(), "Tree");
    // Unlike the category page, this builder ignores levels: the seven keys of the map each get a
    // row at once, named after the full key.
    ASSERT_EQ(builder->categoryLists.size(), 7u);
    auto rowNamed = [&](const std::string& key) -> categoryTuple* {
        for (const auto& row : builder->categoryLists)
            if (row.Get() && row.Get()->gameObject()->name() == key) return row.Get();
        return nullptr;
    };
    // Returns the tiles shown and the tiles that exist. For 20 titles the pair is 12 and 20: the
    // other eight are already made but inactive.
    auto activeTiles = [](categoryTuple* row) {
        int shown = 0;
        Transform* tiles = row->content.Get()->transform();
        for (int i = 0; i < tiles->childCount(); ++i)
            if (tiles->GetChild(i)->gameObject()->activeSelf()) ++shown;
        return std::pair{shown, tiles->childCount()};
    };
    categoryTuple* twenty = rowNamed("A_y");
    ASSERT_NE(twenty, nullptr);
    EXPECT_EQ(twenty->Title.Get()->text(), "A_y");
    EXPECT_EQ(activeTiles(twenty), (std::pair{12, 20}));
    EXPECT_TRUE(twenty->plusBtn.Get()->activeSelf());
    // Every row counts alike: 9 and 4 titles show no plus button, the first row included.
    EXPECT_FALSE(rowNamed("A")->plusBtn.Get()->activeSelf());
    EXPECT_FALSE(rowNamed("C")->plusBtn.Get()->activeSelf());
    // Only A_y has 20 titles, so this line must appear exactly once.
    EXPECT_EQ(log.CountContaining(LogType::Log, "COUNTER: 20"), 1u) << log.Text();

    // The total stays at 20, so the button reveals the waiting tiles and creates no new ones.
    twenty->plusButtonFun();
    EXPECT_EQ(activeTiles(twenty), (std::pair{20, 20}));

    // Each row's scroll view hands the drags it does not take to the row before it; the first row's go to
    // the page around the rows.
    ASSERT_EQ(builder->scrollRects.size(), 7u);
    auto scrollOf = [&](std::size_t i) {
        return builder->scrollRects[i].Get()->gameObject()->GetComponent<ScrollRect>();
    };
    EXPECT_EQ(builder->scrollRects[0].Get()->gameObject()->GetComponent<ScrollDragLink>(), nullptr);
    // Starts at 1 because row 0 has no row before it. Row 1 must link to the scroll view of row 0,
    // row 2 to that of row 1, and so on.
    for (std::size_t i = 1; i < builder->scrollRects.size(); ++i) {
        auto* link = builder->scrollRects[i].Get()->gameObject()->GetComponent<ScrollDragLink>();
        ASSERT_NE(link, nullptr) << "row " << i;
        EXPECT_EQ(link->parentScrollView(), scrollOf(i - 1)) << "row " << i;
    }

    builder->spawnCategories();  // keys already shown are not added again
    EXPECT_EQ(builder->categoryLists.size(), 7u);
}
