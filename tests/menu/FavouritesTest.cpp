// Favourites: the synopsis page's heart (the child's favoriteItems, saved with the profile each tap, the
// older preference list still read) and the favourites screen's tiles and empty hint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/DataControllerSynopsisScene.h"
#include "menu/CatalogItemControllerScript.h"
#include "menu/FavHeartIcon.h"
#include "menu/MyFavorites.h"
#include "platform/ui/Image.h"
#include "tests/menu/BrowsingFixture.h"

using namespace engine;

namespace {

// The heart takes its title from a static of the synopsis scene and the child's list from the
// profile, then notes the result in the title's isFavorite. That flag sits on the shared catalog
// title, so it must be worked out anew for each child. The favourites screen walks the published
// catalog and picks out what the list names.
class FavouritesTest : public menutest::BrowsingFixture {
protected:
    void SetUp() override {
        BrowsingFixture::SetUp();
        moon_ = Title("moon", "The Moon");
        birds_ = Title("birds", "Song Birds");
        cat_ = Title("cat", "Happy Cat");
        Publish({Shelf("stories", "Stories", {moon_, birds_}), Shelf("animals", "Animals", {cat_, birds_})});
        // Counts the profile writes from here on. The handler holds this fixture, so it must not
        // be called once the test is over.
        PlayerDataManager::CurrentProfileWritten.Add([this] { ++saves_; });
    }

    FavHeartIcon* Heart(const Bundle& bundle) {
        // Set before the heart is created, as the heart has no other way to learn its title. After
        // the frame below, isFavorite matches the current child.
        DataControllerSynopsisScene::catalogBundle = bundle;
        GameObject* object = GameObject::Create("Heart");
        auto* heart = object->AddComponent<FavHeartIcon>();
        heart->HeartIcon = Ref<Image>(object->AddComponent<Image>());
        Frames(1);
        return heart;
    }

    MyFavorites* OpenFavourites() {
        GameObject* root = GameObject::Create("MyFavorites");
        auto* screen = root->AddComponent<MyFavorites>();
        screen->panel = Ref<RectTransform>(RectTransform::Create("Panel", canvas_));
        // The hint is an object of its own, not a child of the screen, and stays when the screen
        // is destroyed.
        screen->heartIcon = Ref<GameObject>(GameObject::Create("Hint"));
        screen->tileTemplate =
            Ref<CatalogItemControllerScript>(Resources::Load<CatalogItemControllerScript>("Home/CatalogTile"));
        Frames(1);
        return screen;
    }

    static std::vector<std::string> TileNames(const MyFavorites& screen) {
        std::vector<std::string> names;
        for (const auto& tile : screen.Tiles())
            if (tile) names.push_back(tile->_bundle->displayName);
        return names;
    }

    // An unset list reads as an empty one here, so this helper cannot tell the two apart.
    std::vector<std::string> Favourites(int child = 0) {
        return Child(child).favoriteItems.value_or(std::vector<std::string>{});
    }

    Bundle moon_, birds_, cat_;
    int saves_ = 0;
};

TEST_F(FavouritesTest, TappingTheHeartTwiceRestoresTheListWithTheIdAtTheEndAndSavesTwice) {
    Child().favoriteItems = std::vector<std::string>{"moon", "cat"};
    FavHeartIcon* heart = Heart(moon_);
    EXPECT_TRUE(moon_->isFavorite);
    heart->HeartFavSwitch();
    EXPECT_EQ(Favourites(), std::vector<std::string>{"cat"});
    EXPECT_FALSE(moon_->isFavorite);
    heart->HeartFavSwitch();
    EXPECT_EQ(Favourites(), (std::vector<std::string>{"cat", "moon"}));
    EXPECT_TRUE(moon_->isFavorite);
    // Two taps, two writes: opening the heart has written nothing, or the count would be higher.
    EXPECT_EQ(saves_, 2);
}

TEST_F(FavouritesTest, AfterAChildSwitchTheHeartsFirstTapAdds) {
    Child(0).favoriteItems = std::vector<std::string>{"moon"};
    Heart(moon_);
    EXPECT_TRUE(moon_->isFavorite);
    PlayerDataManager::CurrentPlayerProfileIndex = 1;
    // The flag still says true from child 0 at this point. If the tap trusted it, it would remove
    // the title for child 1 instead of adding it.
    FavHeartIcon* heart = Heart(moon_);
    EXPECT_FALSE(moon_->isFavorite);
    heart->HeartFavSwitch();
    EXPECT_EQ(Favourites(1), std::vector<std::string>{"moon"});
    EXPECT_EQ(Favourites(0), std::vector<std::string>{"moon"});
}

TEST_F(FavouritesTest, TheOlderPreferenceListStillMarksTheHeartAndIsNeverWritten) {
    // A count of 2 covers the entries numbered 0 and 1. The title looked for is in the second, so
    // a search that stopped after the first would miss it.
    Preferences::SetInt("favListCount", 2);
    Preferences::SetInt("similarListCount", 2);
    Preferences::SetString("Favorite0", "cat");
    Preferences::SetString("Favorite1", "moon");
    FavHeartIcon* heart = Heart(moon_);
    EXPECT_TRUE(moon_->isFavorite);
    // Called twice, since a method that appended to the old list would raise the counts from 2.
    heart->showFavorites();
    heart->showFavorites();
    EXPECT_EQ(Preferences::GetInt("favListCount", 0), 2);
    EXPECT_EQ(Preferences::GetInt("similarListCount", 0), 2);
}

TEST_F(FavouritesTest, AFavouriteInTwoContainersShowsOnceAtItsFirstPlaceInCatalogOrder) {
    Child().favoriteItems = std::vector<std::string>{"cat", "birds", "moon"};
    MyFavorites* screen = OpenFavourites();
    // The list names cat, birds, moon, but the shelves decide: The Moon and Song Birds from
    // Stories, then Happy Cat from Animals, where Song Birds is passed over as already shown.
    EXPECT_EQ(TileNames(*screen), (std::vector<std::string>{"The Moon", "Song Birds", "Happy Cat"}));
    EXPECT_FALSE(screen->heartIcon->activeSelf());
}

TEST_F(FavouritesTest, TheHintShowsWhenNoFavouriteMakesATile) {
    struct Case {
        const char* name;
        std::vector<std::string> favourites;
        std::vector<std::string> hidden;
    };
    const std::vector<Case> cases = {
        {"no favourites", {}, {}},
        {"every favourite hidden for the child", {"moon", "cat"}, {"The Moon", "Happy Cat"}},
        {"favourites the catalog no longer holds", {"gone"}, {}},
    };
    for (const Case& c : cases) {
        Child().favoriteItems = c.favourites;
        Child().hideContent = c.hidden;
        // The static outlives a round, so it is emptied for the next screen to start without the
        // earlier one.
        MyFavorites::instance = {};
        MyFavorites* screen = OpenFavourites();
        EXPECT_TRUE(TileNames(*screen).empty()) << c.name;
        EXPECT_TRUE(screen->heartIcon->activeSelf()) << c.name;
        // Titles that are hidden or gone from the catalog only lack a tile; opening the screen
        // must not strike them from the child's list.
        EXPECT_EQ(Favourites(), c.favourites) << c.name << ": the list is kept";
        Object::Destroy(screen->gameObject());
        Frames(1);
    }
}

}  // namespace
