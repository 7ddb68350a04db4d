// The single-scene story menu's router, browsing pages, small screens and story grid buttons, on a menu
// built in code (one object per screen of the table). The backend is never reached: the connection's
// state is set by hand and covers come from file:// URLs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account_ui/ParentalGateScreen.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayFabManager.h"
#include "catalog/Category.h"
#include "catalog/Story.h"
#include "catalog/StoryManager.h"
#include "catalog/storymenu/DownloadManager.h"
#include "framework/MailLink.h"
#include "framework/OnBoardingMaster.h"
#include "framework/ZorlaManager.h"
#include "menu/CategoriesScreen.h"
#include "menu/CategoryButton_CategoriesScreen.h"
#include "menu/ContinueStoryScreen.h"
#include "menu/InAppNewsButton.h"
#include "menu/NoConnectionScreen.h"
#include "menu/ProcessingScreen.h"
#include "menu/ScreenBanner.h"
#include "menu/ScreenManager.h"
#include "menu/StoryButton_Synopsis.h"
#include "menu/StoryScreen.h"
#include "menu/StoryScreen_Category_Extended.h"
#include "menu/StoryScreen_Category_Minimal.h"
#include "menu/TipsButton.h"
#include "menu/StoryButton_Related.h"
#include "backend/AnalyticManager.h"
#include "catalog/CatalogBundle.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "menu/ImagePopupScreen.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/RawImage.h"
#include "tests/support/LoopbackServer.h"
#include "menu/ScrollRectPositionBased.h"
#include "menu/ExactPixelHeight.h"
#include "backend/AppTipsManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "menu/TopActionBar.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SystemInfo.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/AtomicFile.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Text.h"
#include "platform/services/LocalAnalytics.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/menu/StartSceneTypes.h"

using namespace engine;
using Page = ScreenManager::MenuScreen;

namespace {

// The active flag is applied after parenting and before the caller adds components, so with false
// the components join an object that is already off.
GameObject* Child(GameObject* parent, const std::string& name, bool active = true) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(parent->transform());
    object->SetActive(active);
    return object;
}

// Like Child, but the RectTransform is added before parenting, so the object already has one when
// it joins its parent. MakeRow and the categories test read it back with GetComponent.
GameObject* UiChild(GameObject* parent, const std::string& name, bool active = true) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<RectTransform>();
    object->transform()->SetParent(parent->transform(), false);
    object->SetActive(active);
    return object;
}

// The id drives the other fields: "s1" gives the display name "Story s1" and the bundled item
// "media-s1". The analytics tests compare against that name and against the class "Interactive".
// Flags such as showOnAndroid and isContainMusic go in through customData.
CatalogItem StoryItem(const std::string& id, const std::string& customData = "{}") {
    CatalogItem item;
    item.itemId = id;
    item.displayName = "Story " + id;
    item.itemClass = "Interactive";
    item.customData = customData;
    item.bundledItems = {"media-" + id};
    return item;
}

// The order of storyIds is kept in itemContents, and the row tests depend on it. The id "animals"
// gives the display name "Category animals", which is the name the CategoryOnSelect event is
// expected to carry.
std::shared_ptr<Category> MakeCategory(const std::string& id, std::vector<std::string> storyIds, bool onHome = true,
                                       bool onSelect = true) {
    CatalogItem item;
    item.itemId = id;
    item.displayName = "Category " + id;
    item.itemContents = std::move(storyIds);
    // Both flags are written as quoted strings, not JSON booleans. With onHome true and onSelect
    // false the result is {"showOnHome":"true","showOnCategorySelect":"false","iconName":"stars"}.
    item.customData = std::string(R"({"showOnHome":")") + (onHome ? "true" : "false") +
                      R"(","showOnCategorySelect":")" + (onSelect ? "true" : "false") + R"(","iconName":"stars"})";
    return std::make_shared<Category>(item);
}

// The picture is 4 by 3 rather than square, so the popup test can tell a computed aspect ratio of
// 4/3 from a default of 1.
std::vector<std::uint8_t> SmallPng() {
    Texture* texture = Texture::Create(4, 3);
    return texture->EncodeToPNG();
}

// Shared fixture: it resets state that lives outside the object tree (preferences, reachability,
// the link launcher, static flags) and offers builders for the menu. Tests then drive the router
// or a button directly and check three things: which objects are active, which events were
// recorded and which links were launched.
class StoryMenuScreensTest : public frameworktest::FrameworkFixture {
protected:
    // The base set-up runs first; the scene types are registered before a test body starts adding
    // components.
    void SetUp() override {
        FrameworkFixture::SetUp();
        Preferences::ReloadForTests();
        menutest::RegisterStartSceneTypes();
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        // The last launcher argument is kept because the tests compare it with the link. The
        // lambda captures this, so it writes to the launched list of the current test.
        UrlOpener::SetLauncherForTests([this](const std::vector<std::string>& arguments) {
            launched.push_back(arguments.back());
            return Status{};
        });
    }
    // Stored keys are wiped and reloaded so that they do not reach the next test. The first-run
    // test needs the played-before key to be absent, and the news test leaves an e-mail address
    // behind.
    void TearDown() override {
        FrameworkFixture::TearDown();
        Preferences::DeleteAll();
        Preferences::ReloadForTests();
    }
    // RegisterFromOnboarding is static, so destroying the menu objects does not clear it. Left at
    // true, it would send the account page's back button to the stories page in a later test that
    // expects Settings.
    void ResetAll() override {
        FrameworkFixture::ResetAll();
        OnBoardingMaster::RegisterFromOnboarding = false;
    }

    // The properties of every event of that name, held back (no account yet) or sent, in order.
    static std::vector<nlohmann::json> Events(const std::string& title) {
        // Events are gathered from two places, first those the local client recorded and then
        // those still waiting in the queue. A title with no match gives an empty list, so a size
        // check works for "nothing was reported" too.
        std::vector<nlohmann::json> found;
        if (auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default()))
            for (const nlohmann::json& record : local->Recorded())
                if (record.value("event", "") == title)
                    found.push_back(record.value("properties", nlohmann::json::object()));
        // The queue pointer can be null, in which case the recorded events are the whole result.
        if (AnalyticsMaster::_queueAnalyticEvents)
            for (const auto& e : *AnalyticsMaster::_queueAnalyticEvents) {
                if (e->Title != title) continue;
                nlohmann::json properties = nlohmann::json::object();
                // Queued parameters are read as strings, which gives them the same shape as the
                // recorded ones and lets Param handle both.
                for (const auto& p : e->Paramters) properties[p.Key] = p.GetValue<std::string>();
                found.push_back(properties);
            }
        return found;
    }
    // A key that is absent or holds something other than a string becomes "<missing>", so a failed
    // expectation prints readable text instead of get throwing an exception.
    static std::string Param(const nlohmann::json& properties, const std::string& key) {
        return properties.contains(key) && properties[key].is_string() ? properties[key].get<std::string>()
                                                                       : "<missing>";
    }

    // The menu scene: router, banner, title bar and one object per screen of the table.
    struct Menu {
        // These are plain pointers that own nothing. They stay usable until the runtime is reset,
        // which the news slot test does at the end of each pass before it builds a new menu.
        ScreenManager* router = nullptr;
        GameObject* mainMenu = nullptr;
        ScreenBanner* banner = nullptr;
        TopActionBar* bar = nullptr;
        StoryScreen* stories = nullptr;
        StoryScreen_Category_Extended* extended = nullptr;
        // Holds an entry for each value that ScreenManager::KindOf accepts, keyed by that value.
        std::map<Page, GameObject*> objects;
        Text* bannerTitle = nullptr;
        RichTextLabel* barTitle = nullptr;
        // Stays null unless BuildMenu is called with withGate set to true.
        ParentalGateScreen* gate = nullptr;
        StoryManager* model = nullptr;
        // Asks for activeInHierarchy, so a page whose own flag is on still counts as not showing
        // while the main menu above it is off. A value outside the table makes at() throw.
        bool Showing(Page s) const { return objects.at(s)->activeInHierarchy(); }
    };

    // A row template: a Minimal row with a story-button template under a list.
    static StoryButton_Synopsis* ButtonTemplate(GameObject* parent) {
        // The template is created off, so it is not a visible story button itself.
        GameObject* button = UiChild(parent, "StoryButton", false);
        button->AddComponent<Button>();
        auto* synopsis = button->AddComponent<StoryButton_Synopsis>();
        GameObject* thumbnail = UiChild(button, "Thumbnail");
        synopsis->storyThumbnail = Ref<Image>(thumbnail->AddComponent<Image>());
        return synopsis;
    }
    // Works for both the Minimal and the Extended row because each has the same three members
    // filled in here: the story list, the button template and the name label.
    template <class Row>
    static Row* MakeRow(GameObject* parent, const std::string& name, bool active) {
        GameObject* object = UiChild(parent, name, active);
        Row* row = object->AddComponent<Row>();
        GameObject* list = UiChild(object, "Stories");
        row->storiesRectTransform = Ref<RectTransform>(list->GetComponent<RectTransform>());
        // The template sits beside the list under the row object, not inside the list, so it is
        // not one of the list's children.
        row->storyButtonTemplate = Ref<StoryButton_Synopsis>(ButtonTemplate(object));
        GameObject* label = UiChild(object, "Name");
        row->categoryText = Ref<Text>(label->AddComponent<Text>());
        return row;
    }

    // Creates the two managers first, then the router, then the screens, and wires the references
    // by hand. The returned struct is a set of handles into that tree. Nothing is shown yet: the
    // pages, the banner and the title bar are all created off, so what a test sees active was
    // turned on by the calls it made.
    Menu BuildMenu(bool withGate = false) {
        Menu menu;
        menu.model = GameObject::Create("StoryManager")->AddComponent<StoryManager>();
        GameObject::Create("ZorlaManager")->AddComponent<ZorlaManager>();
        GameObject* host = GameObject::Create("ScreenManager");
        menu.router = host->AddComponent<ScreenManager>();
        GameObject* canvas = UiChild(GameObject::Create("Canvas"), "Root");
        menu.mainMenu = UiChild(canvas, "MainMenu");
        menu.router->mainMenu = Ref<GameObject>(menu.mainMenu);

        GameObject* bannerObject = UiChild(menu.mainMenu, "Banner", false);
        menu.banner = bannerObject->AddComponent<ScreenBanner>();
        menu.bannerTitle = UiChild(bannerObject, "Title")->AddComponent<Text>();
        menu.banner->titleText = Ref<Text>(menu.bannerTitle);
        menu.banner->logo = Ref<GameObject>(UiChild(bannerObject, "Logo"));
        menu.banner->backButton = Ref<GameObject>(UiChild(bannerObject, "Back"));
        menu.banner->homeButton = Ref<GameObject>(UiChild(bannerObject, "Home"));
        menu.banner->categoriesButton = Ref<GameObject>(UiChild(bannerObject, "Categories"));
        menu.banner->settingsButton = Ref<GameObject>(UiChild(bannerObject, "Settings"));
        menu.router->screenBanner = Ref<ScreenBanner>(menu.banner);

        GameObject* barObject = UiChild(menu.mainMenu, "TitleBar", false);
        menu.bar = barObject->AddComponent<TopActionBar>();
        menu.barTitle = UiChild(barObject, "Title")->AddComponent<RichTextLabel>();
        menu.bar->titleText = Ref<RichTextLabel>(menu.barTitle);
        menu.bar->backButton = Ref<GameObject>(UiChild(barObject, "Back"));
        menu.router->topActionBar = Ref<TopActionBar>(menu.bar);

        // Walks the numeric range and lets KindOf decide which values get an object, since the
        // numbers have gaps. The refusal test treats 4 and 14 as two of them.
        for (int value = 0; value <= 25; ++value) {
            const Page s = static_cast<Page>(value);
            if (!ScreenManager::KindOf(s)) continue;
            GameObject* object = UiChild(menu.mainMenu, ScreenManager::ScreenName(s), false);
            menu.objects[s] = object;
            // The router finds a page's object through this pair of value and reference, so a page
            // left out here could not be shown.
            menu.router->screens.push_back({s, Ref<GameObject>(object)});
        }
        // The stories page with its two views.
        GameObject* page = menu.objects[Page::Stories];
        // The page is still off when the component is added, so the references below are in place
        // before the router first shows it.
        menu.stories = page->AddComponent<StoryScreen>();
        GameObject* all = UiChild(page, "AllCategories");
        GameObject* single = UiChild(page, "SingleCategory", false);
        menu.stories->allCategories = Ref<GameObject>(all);
        menu.stories->singleCategory = Ref<GameObject>(single);
        menu.stories->categoriesTransform = Ref<Transform>(all->transform());
        menu.stories->categoryTemplate =
            Ref<StoryScreen_Category_Minimal>(MakeRow<StoryScreen_Category_Minimal>(page, "RowTemplate", false));
        // The row itself is on, but its parent SingleCategory starts off, so it comes into view
        // when the page switches to the single-category view.
        menu.extended = MakeRow<StoryScreen_Category_Extended>(single, "Extended", true);
        menu.stories->extendedCategory = Ref<StoryScreen_Category_Extended>(menu.extended);
        menu.router->storyScreen = Ref<StoryScreen>(menu.stories);
        menu.router->continueStoryScreen =
            Ref<ContinueStoryScreen>(menu.objects[Page::ContinueStory]->AddComponent<ContinueStoryScreen>());
        menu.router->noConnectionScreen =
            Ref<NoConnectionScreen>(menu.objects[Page::NoConnection]->AddComponent<NoConnectionScreen>());
        // Without the gate, the ParentalGate page still has its object in the table, but that
        // object has no component and the router's reference stays unset. The test for locked
        // settings depends on exactly this state.
        if (withGate) {
            menu.gate = menu.objects[Page::ParentalGate]->AddComponent<ParentalGateScreen>();
            menu.router->parentalGateScreen = Ref<ParentalGateScreen>(menu.gate);
        }
        return menu;
    }

    // The login state is set straight on the component. Tests keep the returned pointer to change
    // it later, for example to go offline while covers are still queued.
    PlayFabManager* Connection(bool connected) {
        PlayFabManager* connection = GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
        connection->loggedIn = connected;
        return connection;
    }

    // One entry per launched link, oldest first. An empty list shows that no link was opened.
    std::vector<std::string> launched;
};

// ---- router ----

TEST_F(StoryMenuScreensTest, StoriesOverTheSynopsisHidesItAndRemembersIt) {
    Menu menu = BuildMenu();
    // A null story is enough here: the page and its title are expected to appear without one.
    menu.router->ShowSynopsisScreen(nullptr);
    ASSERT_TRUE(menu.Showing(Page::Synopsis));
    EXPECT_EQ(menu.bannerTitle->text(), "Synopsis");
    menu.router->ChangeScreen(Page::Stories);
    EXPECT_FALSE(menu.Showing(Page::Synopsis));
    EXPECT_TRUE(menu.Showing(Page::Stories));
    EXPECT_TRUE(menu.banner->gameObject()->activeSelf());
    // The stories page has no title of its own, so the "Synopsis" text has to be cleared rather
    // than left standing.
    EXPECT_EQ(menu.bannerTitle->text(), "");
    EXPECT_EQ(menu.router->previousScreen(), Page::Synopsis);
}

// Covers the two kinds of change. An overlay turns its own object on and leaves the page beneath
// alone, while a page change turns the others off. Going back from an overlay is a page change to
// the remembered screen, which is why the popup disappears.
TEST_F(StoryMenuScreensTest, AnOverlayLeavesThePageAndPreviousReturnsThroughAPageChange) {
    Menu menu = BuildMenu();
    menu.router->ShowSynopsisScreen(nullptr);
    auto story = std::shared_ptr<Story>(std::move(*Story::Create(StoryItem("a"))));
    menu.router->ShowContinuePopup(story);
    EXPECT_TRUE(menu.Showing(Page::Synopsis)) << "an overlay only adds itself";
    EXPECT_TRUE(menu.Showing(Page::ContinueStory));
    EXPECT_EQ(menu.router->continueStoryScreen->story, story);
    EXPECT_EQ(menu.router->previousScreen(), Page::Synopsis);
    menu.router->ShowPreviousScreen();
    EXPECT_EQ(menu.router->currentScreen(), Page::Synopsis);
    EXPECT_TRUE(menu.Showing(Page::Synopsis));
    EXPECT_FALSE(menu.Showing(Page::ContinueStory)) << "a full page change hides the overlay";
}

// Follows the locked route: the settings button raises the gate, the gate remembers Categories as
// the last screen, and solving it swaps the gate for Settings. Back must then lead to Categories,
// not to the gate that was current just before.
TEST_F(StoryMenuScreensTest, SettingsThroughTheGateFromCategoriesAndBack) {
    Menu menu = BuildMenu(/*withGate=*/true);
    menu.router->ChangeScreen(Page::Categories);
    menu.banner->OnSettingsButtonPressed();
    EXPECT_EQ(Events("settings").size(), 1u);
    EXPECT_EQ(menu.router->currentScreen(), Page::ParentalGate);
    EXPECT_TRUE(menu.Showing(Page::Categories)) << "the gate is an overlay";
    EXPECT_EQ(menu.router->lastScreen(), Page::Categories);
    EXPECT_FALSE(menu.Showing(Page::Settings)) << "nothing opens before the gate is solved";
    // Called directly in place of solving the gate by hand. This call, not the button press, is
    // what opens Settings.
    menu.gate->OnSequenceComplete();
    EXPECT_TRUE(menu.Showing(Page::Settings));
    EXPECT_EQ(menu.barTitle->text(), "Settings");
    EXPECT_FALSE(menu.Showing(Page::ParentalGate));
    menu.bar->OnBackButtonPressed();
    EXPECT_EQ(menu.router->currentScreen(), Page::Categories) << "back to the screen under the gate";
    EXPECT_TRUE(menu.Showing(Page::Categories));

    // Closing the gate unsolved returns to the page under it and opens nothing.
    menu.banner->OnSettingsButtonPressed();
    menu.gate->OnClosePressed();
    EXPECT_EQ(menu.router->currentScreen(), Page::Categories);
    EXPECT_FALSE(menu.Showing(Page::Settings));
    EXPECT_FALSE(menu.Showing(Page::ParentalGate));
}

// A missing gate must not count as a solved one. The test does not fix which screen becomes
// current after the press, just that it is not Settings and that going back from there lands on
// Categories.
TEST_F(StoryMenuScreensTest, WithoutAGateSettingsStaysLockedAndClosingFindsTheScreenBefore) {
    Menu menu = BuildMenu();
    menu.router->ChangeScreen(Page::Categories);
    menu.banner->OnSettingsButtonPressed();
    EXPECT_NE(menu.router->currentScreen(), Page::Settings) << "a parents' page never opens unchecked";
    menu.router->ShowPreviousScreen();  // what the gate's close does
    EXPECT_EQ(menu.router->currentScreen(), Page::Categories);
}

// The category outlives the view that showed it. Home switches to all categories but keeps
// "animals" as the active one, and Back then does two things: it clears that category and returns
// to Categories, the screen visited before the stories page.
TEST_F(StoryMenuScreensTest, SingleCategoryBannerCategoriesHomeThenBackClearsTheCategory) {
    Menu menu = BuildMenu();
    // An empty category is enough, because the test looks at the views and at the held pointer,
    // not at stories.
    const auto animals = MakeCategory("animals", {});
    menu.router->ShowStoryScreen(animals);
    EXPECT_TRUE(menu.stories->singleCategory->activeSelf());
    menu.banner->OnCategoriesButtonPressed();
    EXPECT_TRUE(menu.Showing(Page::Categories));
    menu.banner->OnHomeButtonPressed();
    EXPECT_TRUE(menu.stories->allCategories->activeSelf()) << "home shows all categories";
    EXPECT_EQ(menu.router->activeCategory(), animals) << "while the category is still held";
    EXPECT_TRUE(menu.banner->backButton->activeSelf()) << "so the banner offers back";
    menu.banner->OnBackButtonPressed();
    EXPECT_EQ(menu.router->activeCategory(), nullptr);
    EXPECT_EQ(menu.router->currentScreen(), Page::Categories) << "the screen before the stories page";
}

// The first call finds no played-before key, stores "true" and puts the music question over the
// stories page. The second call finds the key and makes a plain page change to Stories, which also
// removes the question.
TEST_F(StoryMenuScreensTest, TheFirstShowMainMenuAsksAboutMusicLaterOnesDoNot) {
    Menu menu = BuildMenu();
    menu.router->ShowMainMenu();
    EXPECT_EQ(Preferences::GetString(ScreenManager::kPlayedBeforeKey), "true");
    EXPECT_EQ(menu.router->currentScreen(), Page::MusicToggle);
    EXPECT_TRUE(menu.Showing(Page::MusicToggle));
    EXPECT_TRUE(menu.Showing(Page::Stories)) << "over the stories page";
    menu.router->ShowMainMenu();
    EXPECT_EQ(menu.router->currentScreen(), Page::Stories);
    EXPECT_FALSE(menu.Showing(Page::MusicToggle));
}

TEST_F(StoryMenuScreensTest, RegisterFromOnboardingGoesBackToTheMenuALaterOneToSettings) {
    Menu menu = BuildMenu();
    // Set in advance so that going back to the main menu counts as a later visit. Otherwise the
    // first-visit music question would be current instead of Stories.
    Preferences::SetString(ScreenManager::kPlayedBeforeKey, "true");
    OnBoardingMaster::RegisterFromOnboarding = true;
    menu.router->ChangeScreen(Page::Register);
    EXPECT_EQ(menu.barTitle->text(), "Account");
    menu.bar->OnBackButtonPressed();
    // The flag works once: the first Back uses it and clears it, so the second visit to the same
    // page goes back to Settings.
    EXPECT_FALSE(OnBoardingMaster::RegisterFromOnboarding);
    EXPECT_EQ(menu.router->currentScreen(), Page::Stories);
    menu.router->ChangeScreen(Page::Register);
    menu.bar->OnBackButtonPressed();
    EXPECT_EQ(menu.router->currentScreen(), Page::Settings);
}

TEST_F(StoryMenuScreensTest, AValueOutsideTheTableIsRefusedAndEveryChangeIsReported) {
    Menu menu = BuildMenu();
    menu.router->ChangeScreen(Page::Categories);
    // Changing to the screen already shown is not skipped. It makes Categories the previous screen
    // as well and is reported, which accounts for the two events expected below.
    menu.router->ChangeScreen(Page::Categories);
    // Two gaps inside the numbered range and one value past each end. A refused change must leave
    // the current screen, the previous screen and the visible page as they were.
    for (int outside : {4, 14, 26, -1}) {
        SCOPED_TRACE(outside);
        menu.router->ChangeScreen(static_cast<Page>(outside));
        EXPECT_EQ(menu.router->currentScreen(), Page::Categories);
        EXPECT_EQ(menu.router->previousScreen(), Page::Categories);
        EXPECT_TRUE(menu.Showing(Page::Categories));
    }
    const auto shown = Events("ShowScreen");
    ASSERT_EQ(shown.size(), 2u) << "both changes, none for the refused values";
    EXPECT_EQ(Param(shown[0], "ScreenName"), "Categories");
    EXPECT_EQ(Param(shown[1], "ScreenName"), "Categories");
}

TEST_F(StoryMenuScreensTest, TheFirstInitMenuPrebuildsTheStoriesPageAndTurnsTheMenuOff) {
    Menu menu = BuildMenu();
    // The menu starts off so that the test can see InitMenu turn it on for the build and off again
    // afterwards.
    menu.mainMenu->SetActive(false);
    menu.model->SetCategories({MakeCategory("c1", {})});
    menu.router->InitMenu();
    EXPECT_TRUE(menu.mainMenu->activeSelf());
    EXPECT_TRUE(menu.Showing(Page::Stories));
    // The checks straddle the delay. Half a second in, the single category already has its row
    // even though it has no stories; after one second in all, the main menu is off again.
    Seconds(0.5);
    EXPECT_EQ(menu.stories->categories.size(), 1u) << "the rows were built behind the overlay";
    Seconds(0.5);
    EXPECT_FALSE(menu.mainMenu->activeSelf());
}

TEST_F(StoryMenuScreensTest, TheContactLinkCarriesTheDeviceDetails) {
    Menu menu = BuildMenu();
    Connection(true)->PlayFabId = "PLAYER42";
    SystemInfo::OverrideDeviceModel("Tablet X");
    menu.router->ShowContactUS();
    // The call made before an address is set launches nothing, so the one link counted below comes
    // from the second call.
    EXPECT_TRUE(launched.empty()) << "no support address set: no link";
    MailLink::SetSupportAddress("help@zorla.example");
    menu.router->ShowContactUS();
    ASSERT_EQ(launched.size(), 1u);
    const std::string& link = launched[0];
    EXPECT_EQ(link.rfind("mailto:help@zorla.example?subject=&body=", 0), 0u) << link;
    // The details are percent-encoded: "PlyfbID: PLAYER42" turns into "PlyfbID%3A%20PLAYER42", and
    // the line break before "Model" becomes %0A.
    EXPECT_NE(link.find("PlyfbID%3A%20PLAYER42"), std::string::npos) << link;
    EXPECT_NE(link.find("%0AModel%3A%20Tablet%20X"), std::string::npos) << link;
    EXPECT_EQ(link.find(' '), std::string::npos);
    // In a mailto link a plus sign is read literally, not as a space. Form-style encoding would
    // therefore show plus signs in the mail text, so spaces have to be %20.
    EXPECT_EQ(link.find('+'), std::string::npos);
    const std::string body = ScreenManager::ContactMailBody();
    EXPECT_NE(body.find("\nDvBuild\t: False"), std::string::npos);
    EXPECT_EQ(body.substr(0, 4), "\n\n\n\n");
    // There were two calls so far but one event: the call without a support address is not
    // reported.
    EXPECT_EQ(Events("contact_us").size(), 1u);

    // An address that would add fields of its own is refused.
    MailLink::SetSupportAddress("a@b.example?cc=x@y.example");
    menu.router->ShowContactUS();
    // The count is unchanged from before, so the refused address launched nothing.
    EXPECT_EQ(launched.size(), 1u);
    // A space becomes %20, a plus %2B and an ampersand %26, while letters pass through. An
    // unescaped ampersand would end the body field and start another.
    EXPECT_EQ(ScreenManager::MyEscapeURL("a b+c&d"), "a%20b%2Bc%26d");
}

// ---- stories page ----

struct StoryModel {
    // Kept in the order the stories were added, which the row tests make different from the order
    // in the category.
    std::vector<std::shared_ptr<Story>> stories;
    // Story::Create's result is dereferenced and moved into a shared pointer, and that same
    // pointer is both stored and returned, so tests can compare identity.
    std::shared_ptr<Story> Add(const std::string& id, const std::string& customData = "{}") {
        auto story = std::shared_ptr<Story>(std::move(*Story::Create(StoryItem(id, customData))));
        stories.push_back(story);
        return story;
    }
};

// Lists the story ids of the row's buttons in their order, passing over empty entries and buttons
// that are switched off. It looks at each button's own flag, so a row on a hidden page can be read
// too, and spare buttons kept for reuse do not appear.
std::vector<std::string> Shown(const StoryScreen_Category& row) {
    std::vector<std::string> ids;
    for (const auto& button : row.buttonsForCategory())
        if (button && button->gameObject()->activeSelf()) ids.push_back(button->story->catalogItem.itemId);
    return ids;
}

TEST_F(StoryMenuScreensTest, RowsListStoriesLastListedFirstAndLeaveOutAndroidHidden) {
    Menu menu = BuildMenu();
    StoryModel model;
    // The model's order differs from the category's on purpose. The expected "unset, C, B, A" is
    // the category's list read backwards without "hidden", so the category decides the order.
    // "unset" has no showOnAndroid flag and still appears.
    model.Add("B");
    model.Add("hidden", R"({"showOnAndroid":"false"})");
    model.Add("A");
    model.Add("unset");
    model.Add("C");
    menu.model->SetStories(model.stories);
    menu.router->ShowStoryScreen(MakeCategory("mixed", {"A", "B", "hidden", "C", "unset"}));
    EXPECT_EQ(Shown(*menu.extended), (std::vector<std::string>{"unset", "C", "B", "A"}));
    menu.router->ShowStoryScreen(MakeCategory("abc", {"A", "B", "C"}));
    EXPECT_EQ(Shown(*menu.extended), (std::vector<std::string>{"C", "B", "A"}));
    // The first category needed four buttons and the second needs three, so one is switched off
    // rather than destroyed and the total stays at four.
    EXPECT_EQ(menu.extended->buttons().size(), 4u) << "the pool is reused";
}

TEST_F(StoryMenuScreensTest, LatestShowsTenAndMusicHiddenStoriesDoNotCount) {
    Menu menu = BuildMenu();
    StoryModel model;
    std::vector<std::string> ids;
    for (int i = 0; i < 15; ++i) {
        ids.push_back("s" + std::to_string(i));
        model.Add(ids.back());
    }
    // The three music stories are listed last, and rows start from the last listed. If they used
    // up places before being hidden, 7 of the 10 would be left; a full ten shows that they are
    // filtered out before the limit is applied.
    for (int i = 0; i < 3; ++i) {
        ids.push_back("m" + std::to_string(i));
        model.Add(ids.back(), R"({"isContainMusic":"true"})");
    }
    menu.model->SetStories(model.stories);
    ZorlaManager::Instance()->SetIsMusicEnabled(false);
    menu.router->ShowStoryScreen(MakeCategory("latest", ids));
    const auto shown = Shown(*menu.extended);
    EXPECT_EQ(shown.size(), 10u);
    EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](const std::string& id) { return id[0] == 'm'; }));
}

TEST_F(StoryMenuScreensTest, MusicBackOnAndThePageReEnabledShowsMusicStoriesAgain) {
    Menu menu = BuildMenu();
    StoryModel model;
    model.Add("plain");
    model.Add("song", R"({"isContainMusic":"true"})");
    menu.model->SetStories(model.stories);
    menu.model->SetCategories({MakeCategory("home", {"plain", "song"})});
    ZorlaManager::Instance()->SetIsMusicEnabled(false);
    menu.router->ShowStoryScreen();
    // The home rows are not read straight after the call; a couple of frames are stepped first to
    // let them be built.
    Frames(2);
    ASSERT_EQ(menu.stories->categories.size(), 1u);
    // The same row object is read before and after the change, so the test checks that an existing
    // row refreshes itself, not that a new one is built.
    const StoryScreen_Category& row = *menu.stories->categories[0].Get();
    EXPECT_EQ(Shown(row), (std::vector<std::string>{"plain"}));
    ZorlaManager::Instance()->SetIsMusicEnabled(true);
    // Leaving the stories page turns it off, so the next call turns it on again, and that is when
    // the row picks up the music setting. No frame is stepped afterwards, so the refresh must be
    // immediate.
    menu.router->ChangeScreen(Page::Categories);
    menu.router->ShowStoryScreen();
    EXPECT_EQ(Shown(row), (std::vector<std::string>{"song", "plain"}));
}

TEST_F(StoryMenuScreensTest, CategoryButtonOpensTheCategoryAloneScrolledToTheTop) {
    Menu menu = BuildMenu();
    StoryModel model;
    model.Add("a");
    menu.model->SetStories(model.stories);
    const auto animals = MakeCategory("animals", {"a"});
    // This category is allowed on the home page but not on the categories page, so one button is
    // expected for the two categories.
    const auto hidden = MakeCategory("hidden", {"a"}, true, false);
    menu.model->SetCategories({animals, hidden});
    // The categories page: a button template under a list.
    GameObject* page = menu.objects[Page::Categories];
    auto* categories = page->AddComponent<CategoriesScreen>();
    GameObject* list = UiChild(page, "List");
    // The list is both the parent of the buttons and the content that scrolls, so its anchored
    // position is the scroll position checked below.
    categories->categoryButtonsTransform = Ref<Transform>(list->transform());
    categories->scrollContentRect = Ref<RectTransform>(list->GetComponent<RectTransform>());
    categories->buttonTemplate = Ref<CategoryButton_CategoriesScreen>(
        UiChild(page, "ButtonTemplate", false)->AddComponent<CategoryButton_CategoriesScreen>());
    menu.router->categoriesScreen = Ref<CategoriesScreen>(categories);
    menu.router->ChangeScreen(Page::Categories);
    Frames(2);
    ASSERT_EQ(categories->categoryButtons.size(), 1u) << "only categories shown on the categories page";
    // Stands for a list the user has scrolled. Leaving and re-entering the page must bring y back
    // to 0.
    list->GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});
    menu.router->ChangeScreen(Page::Stories);
    menu.router->ChangeScreen(Page::Categories);
    EXPECT_EQ(list->GetComponent<RectTransform>()->anchoredPosition().y, 0.0f) << "scrolled up on every enable";

    // Both coordinates are moved off zero to show that the reset is vertical: {5, 250} has to
    // become {5, 0}, with x kept.
    menu.extended->storiesRectTransform->SetAnchoredPosition({5, 250});
    categories->categoryButtons[0]->OnClick();
    EXPECT_EQ(menu.router->currentScreen(), Page::Stories);
    EXPECT_TRUE(menu.stories->singleCategory->activeSelf());
    EXPECT_FALSE(menu.stories->allCategories->activeSelf());
    EXPECT_EQ(menu.router->activeCategory(), animals);
    EXPECT_EQ(menu.extended->storiesRectTransform->anchoredPosition(), (Vector2{5, 0}));
    EXPECT_EQ(Shown(*menu.extended), (std::vector<std::string>{"a"}));
    const auto selected = Events("CategoryOnSelect");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(Param(selected[0], "CategoryName"), "Category animals");
    // The stories page was reached through a category button, so it names the categories page as
    // the source of the content.
    EXPECT_EQ(menu.stories->GetContentSourceScreenName(), "Categories Page");
}

// ---- news ----

TEST_F(StoryMenuScreensTest, NewsByConditionAccountAndState) {
    // deviceUser is the expected answer with no stored e-mail address, emailUser the answer with
    // one. Each JSON text is tried both ways.
    struct Case {
        const char* name;
        const char* json;
        bool deviceUser;
        bool emailUser;
    };
    // An item with an empty condition list suits both kinds of account, while "guest" and
    // "registered" split them. The last three rows are broken in different ways: cut-off text, a
    // list where an object is expected, and a string where active should be a boolean. Each must
    // give a plain false, not an exception.
    const Case cases[] = {
        {"no condition", R"({"active":true,"type":2,"content":"Hi","conditions":[]})", true, true},
        {"guest", R"({"active":true,"type":2,"content":"Hi","conditions":["guest"]})", true, false},
        {"registered", R"({"active":true,"type":2,"content":"Hi","conditions":["registered"]})", false, true},
        {"ios", R"({"active":true,"type":2,"content":"Hi","conditions":["ios"]})", false, false},
        {"inactive", R"({"active":false,"type":2,"content":"Hi"})", false, false},
        {"bad JSON", R"({"active":true,"type":)", false, false},
        {"not an object", R"([1,2])", false, false},
        {"wrong field type", R"({"active":"yes","type":2})", false, false},
    };
    Connection(true);
    auto* news = GameObject::Create("News")->AddComponent<InAppNewsButton>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pass before leaves an address stored, so without this line the device-login check
        // would see an e-mail account from the second case on.
        Preferences::DeleteKey(PlayFabManager::USER_EMAIL_KEY);
        EXPECT_EQ(news->HasNews(c.json), c.deviceUser) << "device login";
        Preferences::SetString(PlayFabManager::USER_EMAIL_KEY, "parent@example.com");
        EXPECT_EQ(news->HasNews(c.json), c.emailUser) << "e-mail account";
    }
}

// A click acts on the item last given to HasNews. Type 2 opens the text container with the
// content; type 1 treats the content as a link and sends it through the gate first.
TEST_F(StoryMenuScreensTest, NewsClicksByTypeAndAClosedGateOpensNoLink) {
    Menu menu = BuildMenu(/*withGate=*/true);
    auto* news = GameObject::Create("News")->AddComponent<InAppNewsButton>();
    GameObject* container = Child(news->gameObject(), "TextContainer", false);
    news->TextContainer = Ref<GameObject>(container);
    news->newsText = Ref<RichTextLabel>(container->AddComponent<RichTextLabel>());

    news->HasNews(R"({"active":false,"type":2,"content":"Quiet"})");
    news->OnClick();
    EXPECT_FALSE(container->activeSelf()) << "an inactive item's click does nothing";

    news->HasNews(R"({"active":true,"type":2,"content":"Eid Mubarak"})");
    news->OnClick();
    EXPECT_TRUE(container->activeSelf());
    EXPECT_EQ(news->newsText->text(), "Eid Mubarak");

    // Puts a page under the gate, so closing it has a screen to return to.
    menu.router->ShowStoryScreen();
    news->HasNews(R"({"active":true,"type":1,"content":"https://zorla.example/news"})");
    news->OnClick();
    EXPECT_TRUE(menu.gate->gameObject()->activeSelf()) << "a link asks the gate first";
    // The text container was still open from the item before, so the link item has to close it.
    EXPECT_FALSE(container->activeSelf());
    menu.gate->OnClosePressed();
    EXPECT_TRUE(launched.empty()) << "closed unsolved: no link";
    // No new HasNews call is made here: the item is still held after a closed gate, and a second
    // click asks again.
    news->OnClick();
    menu.gate->OnSequenceComplete();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], "https://zorla.example/news");
    EXPECT_FALSE(menu.gate->gameObject()->activeSelf());
}

// News and tips share one slot, so exactly one of them should be on. News wins when the user is
// logged in, the title data has the key and the item suits the account; otherwise the tips show.
TEST_F(StoryMenuScreensTest, TheSlotShowsNewsForThisUserElseTips) {
    struct Case {
        const char* name;
        bool loggedIn;
        const char* news;  // nullptr: no key in the title data
        bool showsNews;
    };
    for (const Case& c : {Case{"news for a device login", true,
                               R"({"active":true,"type":2,"content":"Hi","conditions":["guest"]})", true},
                          Case{"news for e-mail accounts only", true,
                               R"({"active":true,"type":"Text","content":"Hi","conditions":["registered"]})", false},
                          Case{"no news key", true, nullptr, false},
                          Case{"not logged in", false, R"({"active":true,"type":2})", false}}) {
        SCOPED_TRACE(c.name);
        Menu menu = BuildMenu();
        PlayFabManager* connection = Connection(c.loggedIn);
        // The title data is created empty even for the case without a key, so that case tests a
        // missing entry rather than missing data.
        connection->GlobalTitleData.emplace();
        if (c.news) (*connection->GlobalTitleData)[StoryScreen::kNewsTitleDataKey] = c.news;
        GameObject* page = menu.objects[Page::Stories];
        // The two buttons start in the tips state, news off and tips on. The first case therefore
        // has to flip both.
        auto* news = UiChild(page, "News", false)->AddComponent<InAppNewsButton>();
        auto* tips = UiChild(page, "Tips")->AddComponent<TipsButton>();
        menu.stories->inAppNewsButton = Ref<InAppNewsButton>(news);
        menu.stories->tipsButton = Ref<TipsButton>(tips);
        menu.router->ShowStoryScreen();
        EXPECT_EQ(news->gameObject()->activeSelf(), c.showsNews);
        EXPECT_EQ(tips->gameObject()->activeSelf(), !c.showsNews);
        // Each case needs a menu of its own, so the objects of this pass are dropped here and the
        // scene types are registered again before the next BuildMenu adds components.
        Runtime::Get().Reset();
        menutest::RegisterStartSceneTypes();
    }
}

TEST_F(StoryMenuScreensTest, TheTipsButtonShowsTheNextTipAndReportsTheClick) {
    auto* manager = GameObject::Create("AppTipsManager")->AddComponent<AppTipsManager>();
    manager->TipsData.BeginText = "Tip: ";
    manager->TipsData.Tips = {"one", "two"};
    GameObject* object = GameObject::Create("Tips");
    // The button stays off until its label is set, because turning it on already shows the first
    // tip.
    object->SetActive(false);
    auto* tips = object->AddComponent<TipsButton>();
    tips->tipsText = Ref<RichTextLabel>(Child(object, "Text")->AddComponent<RichTextLabel>());
    object->SetActive(true);
    const std::string first = tips->tipsText->text();
    // Either tip may come first. With just two of them, "next" can still be checked as "different
    // from the first", whichever that was.
    EXPECT_TRUE(first == "Tip: one" || first == "Tip: two") << first;
    tips->OnClick();
    EXPECT_NE(tips->tipsText->text(), first);
    EXPECT_EQ(Events("TipsButtonClicked").size(), 1u);
}

TEST_F(StoryMenuScreensTest, ARectFollowsTheScrollByTheGradientsAlpha) {
    GameObject* object = GameObject::Create("Follower");
    // The position is set while the object is off, because the component takes its original
    // position when it comes alive. Every later move is measured from {10, 20}.
    object->SetActive(false);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({10, 20});
    auto* follower = object->AddComponent<ScrollRectPositionBased>();
    // Three colours spread over the scroll range give alpha 0 at the start, 1 in the middle and
    // 0.5 at the end. At 0.25 alpha is halfway, 0.5, so x is 10 + 100 × 0.5 = 60 and y is 20 - 40
    // × 0.5 = 0.
    follower->Colors = {Color(1, 1, 1, 0), Color(1, 1, 1, 1), Color(1, 1, 1, 0.5f)};
    follower->Offset = {100, -40, 7};
    object->SetActive(true);
    EXPECT_EQ(follower->OriginalPosition, (Vector3{10, 20, 0}));
    for (const auto& [position, alpha] :
         std::vector<std::pair<float, float>>{{0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {1, 0.5f}}) {
        SCOPED_TRACE(position);
        follower->OnScroll(position);
        EXPECT_NEAR(rect->anchoredPosition().x, 10 + 100 * alpha, 1e-3);
        EXPECT_NEAR(rect->anchoredPosition().y, 20 - 40 * alpha, 1e-3);
    }
}

TEST_F(StoryMenuScreensTest, ExactPixelHeightScalesTheHeightOneFrameLater) {
    Screen::SetResolution(800, 1600);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({400, 1200});
    GameObject* object = UiChild(canvas, "Bar");
    auto* rect = object->GetComponent<RectTransform>();
    // With both anchors on the same point, sizeDelta is the rect's actual size. With stretched
    // anchors it would be a difference from the parent, and the expected height would not hold.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({300, 100});
    object->AddComponent<ExactPixelHeight>();
    // The change comes a frame late, so two frames are stepped before the size is read.
    Frames(1);
    Frames(1);
    // ((1200 / 1600) + (400 / 800)) × 0.5 = 0.625
    EXPECT_NEAR(rect->sizeDelta().y, 62.5f, 1e-3);
    // Just the height is scaled, 100 × 0.625 = 62.5, while the width keeps its 300.
    EXPECT_EQ(rect->sizeDelta().x, 300.0f);
}

TEST_F(StoryMenuScreensTest, TheImagePopupShowsAWebPictureAndStaysOpenEmptyOtherwise) {
    const std::vector<std::uint8_t> png = SmallPng();
    // The request handler below captures this string by reference. It is declared before the
    // server and is therefore destroyed after it, so a late request cannot read a dead string.
    const std::string body(png.begin(), png.end());
    testsupport::LoopbackServer server;
    server.server().Get("/news.png", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(body, "image/png");
    });
    ASSERT_TRUE(server.Start());
    // The local file holds the same valid picture that the server offers. When it is not shown,
    // the cause is the kind of URL and not the data.
    const std::filesystem::path local = DataFolder() / "local.png";
    WriteText(local, body);

    GameObject* object = GameObject::Create("ImagePopup");
    object->SetActive(false);
    auto* popup = object->AddComponent<ImagePopupScreen>();
    GameObject* picture = Child(object, "Image");
    auto* image = picture->AddComponent<RawImage>();
    // Starts off, so that enabled() turning true later proves that a picture was put in.
    image->SetEnabled(false);
    auto* fitter = picture->AddComponent<AspectRatioFitter>();
    popup->Image = Ref<RawImage>(image);
    // One URL has no handler on the server, the other points at a readable local file. Both should
    // end the same way: popup open, image off, no texture.
    for (const std::string& unshown : {server.url("/missing.png"), "file://" + local.string()}) {
        SCOPED_TRACE(unshown);
        popup->ShowFromURL(unshown);
        ASSERT_TRUE(StepUntilQuiet());
        EXPECT_TRUE(object->activeSelf()) << "the popup stays open with its close control";
        EXPECT_FALSE(image->enabled());
        EXPECT_EQ(image->texture(), nullptr);
    }
    ImagePopupScreen::Show(server.url("/news.png"));  // the popup that came alive last
    ASSERT_TRUE(StepUntil([&] { return image->texture() != nullptr; }));
    EXPECT_TRUE(image->enabled());
    // The ratio comes from the loaded picture, 4 wide and 3 high.
    EXPECT_NEAR(fitter->aspectRatio(), 4.0f / 3.0f, 1e-4);
    popup->Close();
    EXPECT_FALSE(object->activeSelf());
}

// ---- processing popup ----

TEST_F(StoryMenuScreensTest, ProcessingResultsHideThePopupAndRunEachCallbackTwoAndAHalfSecondsAfterItsCall) {
    GameObject* popup = GameObject::Create("Processing");
    auto* processing = popup->AddComponent<ProcessingScreen>();
    GameObject* waiting = Child(popup, "Waiting");
    GameObject* success = Child(popup, "Success", false);
    GameObject* failure = Child(popup, "Failure", false);
    processing->WaitingMessage = Ref<GameObject>(waiting);
    processing->SuccessfulMessage = Ref<GameObject>(success);
    processing->FailedMessage = Ref<GameObject>(failure);
    // Lists all three messages, so that showing one result can turn the other two off, as the
    // checks on Success and Failure expect.
    processing->Messages = {Ref<GameObject>(waiting), Ref<GameObject>(success), Ref<GameObject>(failure)};
    processing->ErrorText = Ref<RichTextLabel>(failure->AddComponent<RichTextLabel>());
    // Each callback records its name and the unscaled time it ran at, which lets the test check
    // both the order and the delay.
    std::vector<std::pair<std::string, double>> ran;
    auto now = [] { return Time::unscaledTime(); };

    processing->Init("Logging in");
    // Taken after Init, so whatever Init itself starts is part of the baseline and does not affect
    // the Waiting check.
    const std::size_t tweensBefore = TweenManager::Instance().ActiveCount();
    bool waitingRan = false;
    processing->ShowPopup(
        ProcessingScreen::ProcessMessageType::Waiting, [&] { waitingRan = true; }, "x");
    EXPECT_TRUE(waiting->activeSelf()) << "Waiting changes nothing";
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), tweensBefore) << "and starts no timer";

    const double start = now();
    // Starts the first timer at time 0; its callback is due at 2.5 seconds.
    processing->ShowPopup(
        ProcessingScreen::ProcessMessageType::Failed,
        [&] {
            ran.push_back({"failed", now()});
        },
        "Wrong password");
    EXPECT_TRUE(failure->activeSelf());
    EXPECT_FALSE(waiting->activeSelf());
    EXPECT_EQ(processing->ErrorText->text(), "Wrong password");
    Seconds(1.0);
    // Asked for one second later, while the first timer still runs. The message changes at once,
    // but the first timer is not cancelled, so this callback is due at 1.0 + 2.5 = 3.5 seconds.
    processing->ShowPopup(
        ProcessingScreen::ProcessMessageType::Successful,
        [&] {
            ran.push_back({"successful", now()});
        },
        "Login successful");
    EXPECT_TRUE(success->activeSelf());
    EXPECT_FALSE(failure->activeSelf());
    // Brings the clock to about 2.6 seconds, past the first timer and short of the second, so
    // exactly one callback has run.
    Seconds(1.6);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_FALSE(popup->activeSelf()) << "the first timer hides the whole popup";
    EXPECT_NEAR(ran[0].second - start, 2.5, 0.05);
    // At about 3.8 seconds the second callback has run too, although the popup was already hidden
    // by then. Hiding the object does not stop a pending timer.
    Seconds(1.2);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1].first, "successful");
    EXPECT_NEAR(ran[1].second - start, 3.5, 0.05);
    EXPECT_FALSE(waitingRan);
}

// ---- story grid buttons ----

class StoryButtonCoverTest : public StoryMenuScreensTest {
protected:
    // Builds a button outside the menu. The object is off until its Button and thumbnail exist and
    // is turned on before Initialise. When this returns, the button has already made its first
    // check for a cover.
    StoryButton_Synopsis* MakeButton(const std::shared_ptr<Story>& story) {
        GameObject* object = GameObject::Create("Button " + story->catalogItem.itemId);
        object->SetActive(false);
        object->AddComponent<Button>();
        auto* button = object->AddComponent<StoryButton_Synopsis>();
        button->storyThumbnail = Ref<Image>(Child(object, "Thumbnail")->AddComponent<Image>());
        object->SetActive(true);
        button->Initialise(story, "Home");
        Frames(1);  // a button looks at its cover once the frame is laid out
        return button;
    }
    // Used as the sign that a cover is in place, since a button without one is expected not to be
    // interactable.
    static bool Clickable(const StoryButton_Synopsis* button) {
        return button->gameObject()->GetComponent<Button>()->interactable();
    }
    // The limit is set while the object is off, so it applies from the moment the queue comes
    // alive. A limit of 0 keeps requests waiting, which makes the queue length easy to check.
    DownloadManager* Queue(int limit) {
        GameObject* object = GameObject::Create("DownloadManager");
        object->SetActive(false);
        auto* queue = object->AddComponent<DownloadManager>();
        queue->MaxSimultaneousDownload = limit;
        object->SetActive(true);
        Frames(1);  // its first frame restarts the queue
        return queue;
    }
    // The address has to be on the item before Story::Create is called, since the story is built
    // from that item.
    std::shared_ptr<Story> StoryWithCover(const std::string& id, const std::string& url) {
        CatalogItem item = StoryItem(id);
        item.itemImageUrl = url;
        return std::shared_ptr<Story>(std::move(*Story::Create(item)));
    }
    // The bytes are viewed as characters with an explicit length, so zero bytes inside the picture
    // do not cut it short. ASSERT_TRUE in a helper returns from the helper alone; the calling test
    // goes on with the failure recorded.
    void WriteCover(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(
            WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }
};

TEST_F(StoryButtonCoverTest, ACachedCoverShowsAndClicksOfflineNoCoverStaysTinted) {
    Connection(false);
    DownloadManager* queue = Queue(1);
    auto cached = StoryWithCover("cached", "http://127.0.0.1:9/cached.png");
    auto missing = StoryWithCover("missing", "http://127.0.0.1:9/missing.png");
    // Written before the button is made, because MakeButton steps the frame in which the button
    // looks for its cached cover.
    WriteCover(StoryButton_Synopsis::IconFilePath("cached"), SmallPng());
    StoryButton_Synopsis* withCover = MakeButton(cached);
    StoryButton_Synopsis* without = MakeButton(missing);
    EXPECT_NE(withCover->storyThumbnail->sprite(), nullptr);
    EXPECT_EQ(withCover->storyThumbnail->color(), Color::White());
    EXPECT_TRUE(Clickable(withCover));
    // The story and the button hold the very same sprite, so the story has the loaded cover itself
    // and not a second one.
    EXPECT_EQ(cached->storyThumbnail.Get(), withCover->storyThumbnail->sprite()) << "kept for the story";
    EXPECT_EQ(without->storyThumbnail->sprite(), nullptr);
    EXPECT_EQ(without->storyThumbnail->color(), StoryButton_Synopsis::kPlaceholderTint);
    EXPECT_FALSE(Clickable(without));
    EXPECT_EQ(queue->QueuedCount(), 0u) << "nothing is queued offline";
}

TEST_F(StoryButtonCoverTest, ACorruptCachedCoverIsFetchedAgainAndCachedAsPng) {
    Connection(true);
    Queue(1);
    const std::filesystem::path served = DataFolder() / "served.png";
    WriteCover(served, SmallPng());
    auto story = StoryWithCover("broken", "file://" + served.string());
    // The cache file exists but cannot be decoded, so finding a file at that path is not enough to
    // count as having a cover.
    WriteText(StoryButton_Synopsis::IconFilePath("broken"), "not a picture");
    StoryButton_Synopsis* button = MakeButton(story);
    // One frame has passed and the button is still waiting: the bad file was not accepted, and the
    // replacement has yet to arrive.
    EXPECT_FALSE(Clickable(button));
    ASSERT_TRUE(StepUntil([&] { return Clickable(button); }));
    EXPECT_NE(button->storyThumbnail->sprite(), nullptr);
    // Read again from the same path, so the bad text must have been overwritten. A PNG file starts
    // with an 8-byte signature whose second to fourth bytes are the letters "PNG".
    const std::string cached = ReadText(StoryButton_Synopsis::IconFilePath("broken"));
    ASSERT_GE(cached.size(), 8u);
    EXPECT_EQ(cached.substr(1, 3), "PNG");
}

TEST_F(StoryButtonCoverTest, OfflineAButtonDropsOnlyItsOwnQueuedRequest) {
    PlayFabManager* connection = Connection(true);
    DownloadManager* queue = Queue(0);  // nothing starts: the requests stay queued
    std::vector<StoryButton_Synopsis*> buttons;
    for (const char* id : {"one", "two", "three"})
        buttons.push_back(MakeButton(StoryWithCover(id, std::string("http://127.0.0.1:9/") + id)));
    ASSERT_EQ(queue->QueuedCount(), 3u);
    // Changing the flag does nothing to the queue by itself. The requests are looked at again when
    // a button is re-enabled.
    connection->loggedIn = false;
    // Turning the button off and on makes it look for its cover again, this time offline. It takes
    // back its own request, so the count goes from 3 to 2 and the two untouched buttons keep
    // theirs.
    buttons[1]->gameObject()->SetActive(false);
    buttons[1]->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(queue->QueuedCount(), 2u) << "the other covers stay queued";
    EXPECT_FALSE(Clickable(buttons[1]));
}

TEST_F(StoryButtonCoverTest, ARelatedStoryOpensItsSynopsisFromTheRecommendationPage) {
    struct Case {
        const char* name;
        bool bundleSelected;
    };
    Menu menu = BuildMenu();
    // Both cases run in one test and recorded events add up, so each pass compares with the count
    // left by the one before.
    std::size_t sentBefore = 0;
    for (const Case& c : {Case{"no title selected", false}, Case{"a title selected", true}}) {
        SCOPED_TRACE(c.name);
        // Returns to the stories page first; otherwise the second pass would start on the synopsis
        // and the screen check would prove nothing.
        menu.router->ShowStoryScreen();
        // The selected title is a static member, so it is cleared before each pass and again at
        // the end to keep it from leaking into another test.
        DataControllerSynopsisScene::catalogBundle.reset();
        if (c.bundleSelected) {
            auto bundle = std::make_shared<QX::CatalogBundle>();
            bundle->displayName = "Moon Lantern";
            bundle->className = "Interactive";
            bundle->customData.categoryName = "Bedtime";
            DataControllerSynopsisScene::catalogBundle = bundle;
        }
        // Given a value on purpose, so that the empty name expected after the click shows it was
        // cleared.
        AnalyticManager::Instance()->currentCategoryName = "Home";
        GameObject* object = GameObject::Create(std::string("Related ") + c.name);
        object->SetActive(false);
        object->AddComponent<Button>();
        auto* related = object->AddComponent<StoryButton_Related>();
        related->storyThumbnail = Ref<Image>(Child(object, "Thumbnail")->AddComponent<Image>());
        object->SetActive(true);
        auto story = StoryWithCover("next", "http://127.0.0.1:9/next.png");
        related->Initialise(story, "");
        int completed = 0;
        related->OnComplete.AddListener([&] { ++completed; });
        // Runs the step that opens the related story, called directly. The synopsis, the selected
        // story, the recommendation flag and the completion callback are expected whether or not a
        // title was selected before.
        related->AfterUnloading();
        EXPECT_EQ(menu.router->currentScreen(), Page::Synopsis);
        EXPECT_EQ(StoryManager::Instance()->selectedStory, story);
        EXPECT_TRUE(AnalyticManager::Instance()->fromRecommendation);
        EXPECT_EQ(AnalyticManager::Instance()->currentCategoryName, "");
        EXPECT_EQ(completed, 1);
        const auto selected = Events("content_select");
        ASSERT_EQ(selected.size() - sentBefore, c.bundleSelected ? 1u : 0u)
            << "no selected title: only the event is skipped";
        if (c.bundleSelected) {
            // The event describes the title that was selected beforehand, "Moon Lantern" in
            // "Bedtime", and not the story being opened, whose display name is "Story next".
            EXPECT_EQ(Param(selected.back(), "content_source"), "Recommendation Page");
            EXPECT_EQ(Param(selected.back(), "category_name"), "Bedtime");
            EXPECT_EQ(Param(selected.back(), "content_type"), "Interactive");
            EXPECT_EQ(Param(selected.back(), "content_title"), "Moon Lantern");
        }
        sentBefore = selected.size();
        DataControllerSynopsisScene::catalogBundle.reset();
    }
}

TEST_F(StoryButtonCoverTest, AClickOpensTheSynopsisWithContentSelectFromThePage) {
    Menu menu = BuildMenu();
    Connection(false);
    auto story = StoryWithCover("s1", "http://127.0.0.1:9/s1.png");
    StoryButton_Synopsis* button = MakeButton(story);
    menu.router->ShowStoryScreen();
    // Calls the handler directly, so it does not matter that the button has no cover and would not
    // be interactable for a user.
    button->OnClick();
    EXPECT_EQ(menu.router->currentScreen(), Page::Synopsis);
    EXPECT_EQ(StoryManager::Instance()->selectedStory, story);
    // Separates this path from the related-story button, which opens the same page but sets the
    // flag to true.
    EXPECT_FALSE(AnalyticManager::Instance()->fromRecommendation);
    const auto selected = Events("content_select");
    ASSERT_EQ(selected.size(), 1u);
    // Opened from the stories page, the event names "Home" as its source and takes its type and
    // title from the clicked story itself, unlike the related-story event.
    EXPECT_EQ(Param(selected[0], "content_source"), "Home");
    EXPECT_EQ(Param(selected[0], "category_name"), "Home");
    EXPECT_EQ(Param(selected[0], "content_type"), "Interactive");
    EXPECT_EQ(Param(selected[0], "content_title"), "Story s1");
}

}  // namespace
