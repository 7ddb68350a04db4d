// The search screen: which titles a text and the category filter find, in which order, and the strip that
// shows them (the looped scroll view, the remembered text when the screen is opened again).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/DataControllerSynopsisScene.h"
#include "framework/ZorlaAppManager.h"
#include "menu/CategoriesItemsHomescreen.h"
#include "menu/CategoryButton.h"
#include "menu/CatalogItemControllerScript.h"
#include "menu/FavoriteItemsHomeScreen.h"
#include "platform/engine/SceneManager.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LoopScrollView.h"
#include "platform/ui/ScrollRect.h"
#include "framework/SceneSwitcher.h"
#include "platform/ui/Text.h"
#include "tests/menu/BrowsingFixture.h"

using namespace engine;

namespace {

// Checks the catalog search at two levels: the static search functions called directly on a small
// hand-made catalog, and the whole screen with its strip and filter buttons run frame by frame.
// SetUp builds that catalog for every test, and SearchStripTest inherits it, so both levels expect
// results from the same titles. The screen tests read their results back from the tiles alive in
// the strip after a few frames have run. The category filter and the last search term are static
// state held outside the screen object, so they outlive a destroyed screen.
class SearchScreenTest : public menutest::BrowsingFixture {
protected:
    void SetUp() override {
        BrowsingFixture::SetUp();
        const Bundle moon = Title("moon", "The Moon");
        const Bundle moonSong = Title("moon-song", "Moon Song");
        const Bundle birds = Title("song-birds", "Song Birds");
        const Bundle garden = Title("noor", "Noor's Garden");
        const Bundle cat = Title("cat", "Happy Cat");
        const Bundle dance = Title("dance", "Moon Dance", BundleType::Video);
        // The music flag belongs to the title, not to the shelf: Moon Song also stands on the
        // Music shelf below but is not flagged, so it stays findable when music is off.
        dance->customData.isContainMusic = true;
        const Bundle river = Title("river", "Moon River");
        const Bundle fox = Title("fox", "Moon Fox");
        // The ban works by matching this list against CurrencyCode, set to the same "XX" on the
        // next line; change one without the other and Moon Fox turns up in the results.
        fox->customData.countriesForbiddenV2 = {"XX"};
        DataControllerSynopsisScene::CurrencyCode = "XX";
        ZorlaAppManager::SetMusicStatus(MusicStatus::ON);
        // Hidden titles are listed by display name, while the favourites on the next line are
        // listed by bundle id. The favourites are also put in the reverse of catalog order, to
        // show that a search returns catalog order.
        Child().hideContent = std::vector<std::string>{"Moon River"};
        Child().favoriteItems = std::vector<std::string>{"cat", "moon-song"};
        // Two titles stand on two shelves on purpose. Song Birds, under Stories and Animals, is
        // what a filter with both must find; Moon Song, under Stories and Music, shows that a
        // title met twice is returned once.
        containers_ = {Shelf("stories", "Stories", {moon, moonSong, garden, birds, river}),
                       Shelf("animals", "Animals", {birds, cat, fox}), Shelf("music", "Music", {dance, moonSong})};
        Publish(containers_);
    }

    // Runs the search without a screen and turns the result into display names, so the tables can
    // compare plain strings.
    std::vector<std::string> Found(const std::string& text, const std::vector<std::string>& filter = {}) {
        return Names(FavoriteItemsHomeScreen::Search(containers_, text, filter));
    }

    CatalogManager::ContainerList containers_;
};

TEST_F(SearchScreenTest, ATextAndTheFilterFindTheseTitlesInThisOrder) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> filter;
        std::vector<std::string> found;
    };
    // Ranking in numbers: "song moon" scores 2 on Moon Song and 1 on The Moon, Moon Dance and Song
    // Birds, so the single best title wins. For "moon" every hit scores 1, so all of them are
    // returned.
    const std::vector<Case> cases = {
        {"an exact title is the only result", "the moon", {}, {"The Moon"}},
        {"the title with both words wins over titles with one", "song moon", {}, {"Moon Song"}},
        {"both words in the title's order: an exact match", "moon song", {}, {"Moon Song"}},
        {"one word: every allowed title holding it, in catalog order, once",
         "moon",
         {},
         {"The Moon", "Moon Song", "Moon Dance"}},
        {"capitals in the text do not matter", "SONG", {}, {"Moon Song", "Song Birds"}},
        {"the filter Stories: every allowed title under Stories",
         "",
         {"Stories"},
         {"The Moon", "Moon Song", "Noor's Garden", "Song Birds"}},
        {"Stories and Animals: only titles under both", "", {"Stories", "Animals"}, {"Song Birds"}},
        {"a text with a filter: matches under the filter's containers", "song", {"Animals"}, {"Song Birds"}},
        {"My Favourites alone: the child's favourites from the whole catalog",
         "",
         {"My Favourites"},
         {"Moon Song", "Happy Cat"}},
        {"My Favourites with a text: no container has that name", "moon", {"My Favourites"}, {}},
        {"a word with an apostrophe never matches the cleaned title", "noor's", {}, {}},
        {"the cleaned title still matches its other words", "garden", {}, {"Noor's Garden"}},
        {"a title hidden for the child is never found", "river", {}, {}},
        {"a title banned in the child's country is never found", "fox", {}, {}},
        {"no text and no filter: nothing", "", {}, {}},
        {"no word matches: nothing", "dragon", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Found(c.text, c.filter), c.found) << c.name;
}

TEST_F(SearchScreenTest, MusicTitlesAreLeftOutWhileMusicIsOff) {
    EXPECT_EQ(Found("dance"), std::vector<std::string>{"Moon Dance"});
    ZorlaAppManager::SetMusicStatus(MusicStatus::Off);
    EXPECT_TRUE(Found("dance").empty());
    // The Moon and Moon Song remain, which shows that turning music off removes the flagged title
    // and not the whole result.
    EXPECT_EQ(Found("moon"), (std::vector<std::string>{"The Moon", "Moon Song"}));
}

TEST_F(SearchScreenTest, MatchingWordsCountEachQueryWordOnceInsideTheTitlesWords) {
    using S = FavoriteItemsHomeScreen;
    EXPECT_EQ(S::GetMatchingWords({"song", "moon"}, "Moon Song"), 2);
    // A repeated query word adds nothing, otherwise typing "moon moon" would outrank a title that
    // really holds two different words.
    EXPECT_EQ(S::GetMatchingWords({"moon", "moon"}, "Moon Moon"), 1);
    EXPECT_EQ(S::GetMatchingWords({"oon"}, "The Moon"), 1);  // inside a word
    // Blank words must count as 0: an empty string is contained in every title, and the split
    // below does produce one for a double blank.
    EXPECT_EQ(S::GetMatchingWords({"", " "}, "The Moon"), 0);
    EXPECT_EQ(S::SplitOnBlank("a  b"), (std::vector<std::string>{"a", "", "b"}));
    // Cleaning drops the apostrophe and the exclamation mark but keeps blanks, hyphens and digits.
    // This is why the query "noor's" finds nothing in the table above: the title it is compared
    // with reads "Noors Garden".
    EXPECT_EQ(S::CleanName("Noor's Garden-2!"), "Noors Garden-2");
}

// A strip of the shipped tile on a looped scroll view, as the search scene lays it out.
class SearchStripTest : public SearchScreenTest {
protected:
    // Builds the screen by hand in a new active scene and returns it before a frame has run, so
    // callers step a few frames before they use it. It may be called again after the former screen
    // is destroyed; loop_ then points to the new strip.
    FavoriteItemsHomeScreen* OpenScreen() {
        Scene scene = SceneManager::CreateScene(std::string(SceneSwitcher::homeSearchScene));
        SceneManager::SetActiveScene(scene);
        GameObject* root = GameObject::CreateInScene("Screen", scene);
        RectTransform* rect = root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        RectTransform* fieldRect = RectTransform::Create("Field", rect);
        auto* field = fieldRect->gameObject()->AddComponent<InputField>();
        RectTransform* view = RectTransform::Create("Strip", rect);
        view->SetSizeDelta({600, 200});
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        RectTransform* content = RectTransform::Create("Content", view);
        scroll->SetContent(content);
        scroll->SetHorizontal(true);
        auto* loop = view->gameObject()->AddComponent<LoopScrollView>();
        // With 140 units a cell, the longest result expected here, four titles, takes 560 of the
        // strip's 600 units before any spacing. A longer result could leave titles outside the
        // live cells that Shown() reads.
        loop->cellSize = {140, 140};
        GameObject* pool = GameObject::CreateInScene("Pool", scene);
        // The pool is inactive, so a tile parked under it is inactive in the hierarchy too.
        pool->SetActive(false);
        auto* screen = root->AddComponent<FavoriteItemsHomeScreen>();
        screen->inputText = Ref<InputField>(field);
        screen->parent = Ref<RectTransform>(content);
        screen->poolTransform = Ref<Transform>(pool->transform());
        screen->tileTemplate =
            Ref<CatalogItemControllerScript>(Resources::Load<CatalogItemControllerScript>("Home/CatalogTile"));
        screen->scrollView = Ref<LoopScrollView>(loop);
        loop_ = loop;
        return screen;
    }

    // The titles of the live tiles, in strip order.
    std::vector<std::string> Shown() const {
        // A live cell without a tile or a bundle is reported as "(empty)" instead of being
        // skipped, so an unfilled cell breaks the comparison.
        std::vector<std::string> names;
        for (int index : loop_->AliveIndices()) {
            RectTransform* cell = loop_->CellAt(index);
            auto* tile = cell ? cell->gameObject()->GetComponent<CatalogItemControllerScript>() : nullptr;
            names.push_back(tile && tile->_bundle ? tile->_bundle->displayName : "(empty)");
        }
        return names;
    }

    // Set by OpenScreen; not to be read before the first call, nor between destroying a screen and
    // opening the next.
    LoopScrollView* loop_ = nullptr;
};

TEST_F(SearchStripTest, ASearchFillsTheStripAndTheSameTextShowsTheSameTitlesAgain) {
    FavoriteItemsHomeScreen* screen = OpenScreen();
    Frames(2);
    screen->inputText->SetText("song");
    screen->SearchButton();
    Frames(2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Moon Song", "Song Birds"}));
    EXPECT_EQ(FavoriteItemsHomeScreen::lastSearchTerm, "song");
    screen->SearchButton();
    Frames(2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Moon Song", "Song Birds"}));
    // A blank text searches but is not remembered.
    screen->inputText->SetText(" ");
    screen->SearchButton();
    Frames(2);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(FavoriteItemsHomeScreen::lastSearchTerm, "song");
}

TEST_F(SearchStripTest, AFilterButtonSearchesAgainAndOpeningTheScreenSearchesTheLastText) {
    FavoriteItemsHomeScreen* screen = OpenScreen();
    Frames(2);
    // No text is typed and SearchButton is not called: changing the filter alone must start the
    // search. Moon Fox is under Animals too but stays out because of its country.
    DataControllerSynopsisScene::SetCatalogFilter("Animals", true);
    Frames(2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Song Birds", "Happy Cat"}));
    // The filter is static and would also narrow the next screen's search, and The Moon is not
    // under Animals. Destroy takes effect with the frame that follows, so one is run before the
    // second screen is built.
    DataControllerSynopsisScene::SetCatalogFilter("Animals", false);
    Object::Destroy(screen->gameObject());
    Frames(1);

    FavoriteItemsHomeScreen::lastSearchTerm = "the moon";
    FavoriteItemsHomeScreen* again = OpenScreen();
    Frames(3);
    EXPECT_EQ(again->inputText->text(), "the moon");
    EXPECT_EQ(Shown(), std::vector<std::string>{"The Moon"});
}

// The shipped filter buttons under the strip: one per category of the search's filter asset, named after its
// badge; a tap adds that category to the filter (the strip searches again), a second tap takes it away.
TEST_F(SearchStripTest, TheShippedFilterButtonsNarrowTheStripByTheirCategoryAndASecondTapTakesItAway) {
    OpenScreen();
    GameObject* row = GameObject::CreateInScene("Filters", SceneManager::GetActiveScene());
    row->AddComponent<RectTransform>();
    auto* strip = row->AddComponent<CategoriesItemsHomescreen>();
    strip->categoriesButtonsParent = Ref<Transform>(row->transform());
    strip->categoryButtonTemplate = Ref<ZQD::CategoryButton>(Resources::Load<ZQD::CategoryButton>("Home/FilterButton"));
    strip->categories = Ref<CategoryScriptable>(Resources::Load<CategoryScriptable>("Home/SearchFilters"));
    // Both assets must have loaded, since the strip builds its buttons from them in the next
    // frames.
    ASSERT_TRUE(strip->categoryButtonTemplate && strip->categories);
    Frames(2);

    std::vector<std::string> captions;
    for (const auto& made : strip->buttons) {
        ASSERT_TRUE(made);
        captions.push_back(made->titleText->text());
        EXPECT_EQ(made->transform()->parent(), row->transform());
        EXPECT_TRUE(made->gameObject()->activeInHierarchy());
    }
    // An assertion, not an expectation: the lines below index three buttons.
    ASSERT_EQ(captions, (std::vector<std::string>{"Stories", "Animals", "My Favourites"}));
    ZQD::CategoryButton* stories = strip->buttons[0].Get();
    ZQD::CategoryButton* animals = strip->buttons[1].Get();
    ZQD::CategoryButton* favourites = strip->buttons[2].Get();
    // Invokes the click event directly, then runs two frames for the search and the strip to catch
    // up.
    auto tap = [&](ZQD::CategoryButton* button) {
        button->GetComponent<Button>()->onClick.Invoke();
        Frames(2);
    };
    auto ringShown = [](ZQD::CategoryButton* button) { return button->selectedSprite->gameObject()->activeSelf(); };

    tap(animals);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Song Birds", "Happy Cat"}));
    EXPECT_TRUE(ringShown(animals));
    tap(stories);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Song Birds"}) << "only titles under both";
    tap(animals);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"The Moon", "Moon Song", "Noor's Garden", "Song Birds"}));
    EXPECT_FALSE(ringShown(animals));
    // The filter list itself is checked, as the right titles could also come from a stale strip.
    EXPECT_EQ(DataControllerSynopsisScene::catalogFilter, std::vector<std::string>{"Stories"});
    // Stories goes first, so that My Favourites stands alone in the filter and brings the child's
    // favourites from the whole catalog.
    tap(stories);
    tap(favourites);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Moon Song", "Happy Cat"}));
    tap(favourites);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(DataControllerSynopsisScene::catalogFilter.empty());
}

}  // namespace
