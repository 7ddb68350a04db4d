// The story menu's start-up: the splash screen's first run, the onboarding slides, the start-up overlay's
// login watch, version gate and hand-over, the menu router's pages, and the menu's app manager (playback
// switches and icons). The backend is unreachable loopback (nothing answers on port 9) unless a test sets
// the connection's state by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/BackendClient.h"
#include "backend/NotificationsController.h"
#include "backend/PlayFabManager.h"
#include "backend/RemoteTextLoaderManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/Category.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/OnBoardingElementsAnimation.h"
#include "framework/OnBoardingMaster.h"
#include "framework/SplashScreen.h"
#include "framework/StartupScreen.h"
#include "framework/ZorlaManager.h"
#include "menu/NoConnectionScreen.h"
#include "menu/ScreenManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/video/FullScreenMovie.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/SourceTree.h"
#include "tests/support/LocalBackend.h"

using namespace engine;
using Page = ScreenManager::MenuScreen;

namespace {

class StoryMenuStartTest : public frameworktest::FrameworkFixture {
protected:
    // The version set here is the installed one that the version tests compare with. The menu
    // scene has to be registered before a test can see the splash or the slides load it.
    void SetUp() override {
        FrameworkFixture::SetUp();
        Application::SetVersion("2.3.1");
        Preferences::ReloadForTests();
        BackendClient::Configure(testsupport::TestBackendSettings("http://127.0.0.1:9", 2));
        RegisterMenuScene();
    }
    // A stand-in menu scene to load; a runtime reset forgets it.
    static void RegisterMenuScene() {
        // The index is -1, so the scene is outside the build list and is reached by its name.
        // Tests recognise the hand-over by "Zorla" becoming the active scene.
        SceneManager::RegisterScene(SceneSource{"Zorla", "test", -1, [](Scene scene) {
                                                    GameObject::CreateInScene("MenuRoot", scene);
                                                    return Status{};
                                                }});
    }
    // Preferences are wiped and read again at the end, so that a stored first-run mark, e-mail or
    // music switch cannot turn the next test's fresh install into a later start.
    void TearDown() override {
        SceneManager::UnregisterScene("Zorla");
        BackendClient::Reset();
        FrameworkFixture::TearDown();
        Preferences::DeleteAll();
        Preferences::ReloadForTests();
    }
    void ResetAll() override {
        FrameworkFixture::ResetAll();
        // The default mixer is shared by the whole process. A volume left there would let a later
        // test read a value that its own manager did not set.
        AudioMixer::Default().ClearFloat(ZorlaManager::kMusicVolumeParameter);
    }

    // Titles of the analytics events held back so far (no account record exists in these tests).
    static std::vector<std::string> TrackedEvents() {
        std::vector<std::string> titles;
        // The queue may not exist yet, which reads as no events. After a login the list is empty
        // because the events were sent, so tests pair it with Sent to tell the two apart.
        if (AnalyticsMaster::_queueAnalyticEvents)
            for (const auto& e : *AnalyticsMaster::_queueAnalyticEvents) titles.push_back(e->Title);
        return titles;
    }
    static int Count(const std::vector<std::string>& titles, const std::string& title) {
        return static_cast<int>(std::count(titles.begin(), titles.end(), title));
    }

    // The properties of every event of that name the analytics client has recorded, in order.
    static std::vector<nlohmann::json> Sent(const std::string& name) {
        std::vector<nlohmann::json> found;
        auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default());
        // The failure is recorded without ending the test, because a fatal assertion cannot be
        // used in a function that returns a value. The caller then goes on with an empty list.
        if (!local) {
            ADD_FAILURE() << "the default analytics client is not the local one";
            return found;
        }
        for (const nlohmann::json& record : local->Recorded())
            if (record.value("event", "") == name) found.push_back(record["properties"]);
        return found;
    }

    PlayFabManager* AddConnection() { return GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>(); }

    // The menu scene's router with one page per screen the start-up uses, and the overlay over it.
    struct Menu {
        // These are plain pointers into the running scene. They are good only until the next
        // Runtime reset, so the looping tests build a new Menu in each round.
        ScreenManager* router = nullptr;
        GameObject* mainMenu = nullptr;
        std::map<Page, GameObject*> pages;
        NoConnectionScreen* noConnection = nullptr;
        StartupScreen* overlay = nullptr;
        // Looks at the whole parent chain: an active page under a hidden main menu does not count
        // as showing. A page that BuildMenu did not create makes at() throw.
        bool Showing(Page s) const { return pages.at(s)->activeInHierarchy(); }
    };
    // Builds the router's table first and the overlay last, so the overlay finds a complete menu.
    // Tests set up the connection before calling this for the same reason.
    Menu BuildMenu(bool withOverlay = true) {
        Menu menu;
        GameObject* host = GameObject::Create("ScreenManager");
        menu.router = host->AddComponent<ScreenManager>();
        menu.mainMenu = GameObject::Create("MainMenu");
        menu.router->mainMenu = Ref<GameObject>(menu.mainMenu);
        // These pages are children of the main menu, so hiding the menu hides them all, whatever
        // their own switch says.
        for (Page s : {Page::Stories, Page::Synopsis, Page::Loading, Page::MusicToggle, Page::Register}) {
            GameObject* page = GameObject::Create(ScreenManager::ScreenName(s));
            page->transform()->SetParent(menu.mainMenu->transform());
            page->SetActive(false);
            menu.pages[s] = page;
            menu.router->screens.push_back({s, Ref<GameObject>(page)});
        }
        menu.mainMenu->SetActive(false);
        // These two stand outside the main menu and can be shown while it is hidden, which is the
        // situation during start-up and under a forced update.
        for (Page s : {Page::NoConnection, Page::ForceUpdateVersion}) {
            GameObject* page = GameObject::Create(ScreenManager::ScreenName(s));
            // The component is added while the page is still active and the page is hidden
            // afterwards, so the component can wake.
            if (s == Page::NoConnection) menu.noConnection = page->AddComponent<NoConnectionScreen>();
            page->SetActive(false);
            menu.pages[s] = page;
            menu.router->screens.push_back({s, Ref<GameObject>(page)});
        }
        menu.router->noConnectionScreen = Ref<NoConnectionScreen>(menu.noConnection);
        if (withOverlay) menu.overlay = GameObject::Create("StartupScreen")->AddComponent<StartupScreen>();
        return menu;
    }

    void SetMinimumVersion(const std::string& version) {
        TitleDataManager* config = GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();
        // The minimum is JSON text inside a title data value: "99.0.0" gives
        // {"AndroidMinAppVersion": "99.0.0"}. The text is pasted in without escaping, so a version
        // with a quote in it would break the JSON.
        config->ReadTitleData({{"RemoteData", R"({"AndroidMinAppVersion": ")" + version + R"("})"}});
    }
};

// ---- splash screen ----

TEST_F(StoryMenuStartTest, FirstRunSendsFirstTimeUseOnceAndStaysForTheSlides) {
    AddConnection();
    GameObject::Create("Splash")->AddComponent<SplashScreen>();
    // The device login fails against the unreachable backend; the splash moves on all the same.
    ASSERT_TRUE(StepUntil([] { return Preferences::HasKey(SplashScreen::FIRST_TIME_USER_KEY); }));
    // Waiting for quiet and then a few more frames gives a late login answer time to send a second
    // event or to load the menu, which the checks below would notice.
    ASSERT_TRUE(StepUntilQuiet());
    Frames(3);
    EXPECT_EQ(Count(TrackedEvents(), "FirstTimeUse"), 1);
    EXPECT_EQ(Preferences::GetInt(SplashScreen::FIRST_TIME_USER_KEY), 1);
    EXPECT_NE(SceneManager::GetActiveScene().name(), "Zorla");
}

// Each round sets up one kind of returning user and expects the menu scene without a first-use
// event. The event is thus tied to the stored traces of earlier use, not to the start itself.
TEST_F(StoryMenuStartTest, ALaterStartOrAnOlderInstallGoesStraightToTheMenu) {
    struct Case {
        const char* name;
        std::optional<int> firstTimeUser;
        bool musicEnabled;
        bool emailAccount;
    };
    for (const Case& c : {Case{"seen before", 1, false, false}, Case{"older install", std::nullopt, true, false},
                          Case{"e-mail account", 1, false, true}}) {
        SCOPED_TRACE(c.name);
        Preferences::DeleteAll();
        if (c.firstTimeUser) Preferences::SetInt(SplashScreen::FIRST_TIME_USER_KEY, *c.firstTimeUser);
        // The stored value is 0, so it is the presence of the key that marks an older install, not
        // music being on.
        if (c.musicEnabled) Preferences::SetInt("musicEnabled", 0);
        if (c.emailAccount) Preferences::SetString(PlayFabManager::USER_EMAIL_KEY, "parent@example.com");
        // The analytics state is static and is cleared by hand here, so that events of the round
        // before cannot be counted in this one.
        AnalyticsMaster::ResetForTests();
        AnalyticsMaster::applicationIsQuitting = false;
        // No connection object: the splash logs and moves on at once.
        GameObject::Create("Splash")->AddComponent<SplashScreen>();
        ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().name() == "Zorla"; }));
        EXPECT_EQ(Count(TrackedEvents(), "FirstTimeUse"), 0);
        // Without this reset "Zorla" would still be the active scene in the next round and its
        // wait would succeed at once. The reset also forgets registered scenes, hence the new
        // registration.
        Runtime::Get().Reset();
        RegisterMenuScene();
    }
}

TEST_F(StoryMenuStartTest, SplashMovesOnOnceWhateverTheLoginAnswers) {
    GameObject* host = GameObject::Create("Splash");
    SplashScreen* splash = host->AddComponent<SplashScreen>();
    Frames(1);
    // A second answer (both callbacks, or a late one) must not turn the first run into a later run.
    splash->MoveToNextScreen();
    Frames(3);
    EXPECT_EQ(Count(TrackedEvents(), "FirstTimeUse"), 1);
    EXPECT_NE(SceneManager::GetActiveScene().name(), "Zorla");
}

// ---- onboarding slides ----

TEST_F(StoryMenuStartTest, EachSlideArrivalSendsItsViewEvent) {
    GameObject* host = GameObject::Create("Slides");
    OnBoardingMaster* slides = host->AddComponent<OnBoardingMaster>();
    GameObject* labelHost = GameObject::Create("Secondary");
    labelHost->AddComponent<RectTransform>();
    Text* label = labelHost->AddComponent<Text>();
    slides->SecondayActionText = Ref<Text>(label);
    // Back and forth: page 2 counts on every arrival; pages outside 1..5 send nothing.
    for (auto [current, previous] :
         std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}, {2, 1}, {5, 2}, {6, 5}, {0, 6}})
        slides->SetCurrentPage(current, previous);
    const std::vector<std::string> expected = {"slide_1_view", "slide_2_view", "slide_1_view", "slide_2_view",
                                               "slide_5_view"};
    EXPECT_EQ(TrackedEvents(), expected);
    EXPECT_EQ(label->text(), "Register");
}

// The story menu loads no account record: its backend login is what held-back events wait for.
TEST_F(StoryMenuStartTest, TheStoryMenuLoginSendsHeldEventsAndLaterOnesAtOnce) {
    Preferences::SetString(PlayFabManager::USER_EMAIL_KEY, "parent@example.com");
    PlayFabManager* connection = AddConnection();
    OnBoardingMaster* slides = GameObject::Create("Slides")->AddComponent<OnBoardingMaster>();
    // No login has been processed yet, so the event has to wait in the queue and nothing may have
    // reached the client.
    slides->SetCurrentPage(1, 1);
    EXPECT_EQ(TrackedEvents(), std::vector<std::string>{"slide_1_view"}) << "held until the login";
    EXPECT_TRUE(Sent("slide_1_view").empty());

    connection->ProcessLogin("PLAYER-7", false);
    EXPECT_TRUE(TrackedEvents().empty()) << "the login flushes the queue";
    ASSERT_EQ(Sent("slide_1_view").size(), 1u);
    // The event was queued before the player id existed and still carries it, so the id is filled
    // in when the queue is sent and not when the event is made.
    EXPECT_EQ(Sent("slide_1_view")[0].value("play_fab_id", ""), "PLAYER-7");
    EXPECT_EQ(Sent("slide_1_view")[0].value("Email", ""), "parent@example.com");

    // The other path: once logged in, an event goes straight to the client and does not stay in
    // the queue.
    slides->SetCurrentPage(2, 1);
    EXPECT_TRUE(TrackedEvents().empty());
    ASSERT_EQ(Sent("slide_2_view").size(), 1u) << "logged in: sent at once";
    EXPECT_EQ(Sent("slide_2_view")[0].value("play_fab_id", ""), "PLAYER-7");
}

// Runs both ways out of the slides. They end in the same scene, so they are told apart by the
// static flag, the event sent and the registration type.
TEST_F(StoryMenuStartTest, SkipAndRegisterBothLoadTheMenuOnlyRegisterSetsTheFlag) {
    for (bool registering : {false, true}) {
        SCOPED_TRACE(registering ? "register" : "skip");
        AnalyticsMaster::ResetForTests();
        AnalyticsMaster::applicationIsQuitting = false;
        // Both values are static and outlive the Runtime reset, so each round must start from a
        // known state or it would see what the round before had set.
        OnBoardingMaster::RegisterFromOnboarding = false;
        DataControllerSynopsisScene::registrationType.reset();
        OnBoardingMaster* slides = GameObject::Create("Slides")->AddComponent<OnBoardingMaster>();
        if (registering)
            slides->OnSecondarActionClick();
        else
            slides->SkipIntro();
        ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().name() == "Zorla"; }));
        EXPECT_EQ(OnBoardingMaster::RegisterFromOnboarding, registering);
        const std::vector<std::string> events = TrackedEvents();
        EXPECT_EQ(Count(events, "slide_skip"), registering ? 0 : 1);
        EXPECT_EQ(Count(events, "sign_up_select"), registering ? 1 : 0);
        if (registering) {
            // Reads the front of the queue, so the sign-up event must also be the first one held
            // in this round. Its single parameter names where the sign-up came from.
            const auto& signUp = AnalyticsMaster::_queueAnalyticEvents->front();
            ASSERT_EQ(signUp->Paramters.size(), 1u);
            EXPECT_EQ(signUp->Paramters[0].Key, "sign_up_source");
            EXPECT_EQ(signUp->Paramters[0].GetValue<std::string>(), "Onboarding Slide");
        } else {
            EXPECT_EQ(DataControllerSynopsisScene::registrationType.value_or(""), "OnBoarding");
        }
        Runtime::Get().Reset();
        RegisterMenuScene();
    }
}

TEST_F(StoryMenuStartTest, AnElementMovesOutOnItsPagesAndBackElsewhere) {
    GameObject* host = GameObject::Create("Cloud");
    // The object is kept inactive while position, offset, duration and pages are set. It wakes at
    // SetActive(true) with all of them in place and records its original position then.
    host->SetActive(false);
    RectTransform* rect = host->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({10, 20});
    OnBoardingElementsAnimation* element = host->AddComponent<OnBoardingElementsAnimation>();
    element->Offset = Vector3{100, -50, 7};
    element->Duration = 0.25f;
    element->Pages = {2, 3};
    host->SetActive(true);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{10, 20}));
    // The anchored position has two parts, so the recorded original gets a z of 0. The z of 7 in
    // the offset does not show up in the positions checked below.
    EXPECT_EQ(element->OriginalPosition, (Vector3{10, 20, 0}));

    struct Step {
        int page;
        Vector2 at;
    };
    int previous = 1;
    // Page 2 adds the offset to the original: 10 + 100 = 110 and 20 - 50 = -30. Page 3 is also
    // listed, so the element must stay there and not move on to 210. Page 4 brings it back, and
    // page 1 leaves it at rest.
    for (const Step& step : {Step{2, {110, -30}}, Step{3, {110, -30}}, Step{4, {10, 20}}, Step{1, {10, 20}}}) {
        SCOPED_TRACE(step.page);
        element->OnSliderPageChangedEvent(step.page, previous);
        previous = step.page;
        // A little longer than the 0.25 s duration, so the movement has ended when the position is
        // read.
        Seconds(0.3);
        EXPECT_NEAR(rect->anchoredPosition().x, step.at.x, 0.01f);
        EXPECT_NEAR(rect->anchoredPosition().y, step.at.y, 0.01f);
    }
}

TEST_F(StoryMenuStartTest, AnElementThatStartsMovedIsPlacedAtOnce) {
    GameObject* host = GameObject::Create("Star");
    host->SetActive(false);
    RectTransform* rect = host->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({5, 5});
    OnBoardingElementsAnimation* element = host->AddComponent<OnBoardingElementsAnimation>();
    element->Offset = Vector3{0, 40, 0};
    element->StartAs = true;
    host->SetActive(true);
    // No frame has been stepped since the object woke, so the offset was applied directly and not
    // by a movement: 5 + 40 = 45.
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{5, 45}));
    // The element must also know that it is moved out, or a later page change would start from the
    // wrong state.
    EXPECT_TRUE(element->currentState);
}

// ---- start-up overlay ----

TEST_F(StoryMenuStartTest, LoginWatchJudgesAfterFiveSeconds) {
    // Each case sets one thing the watch may accept, a login or a stored manifest, and the last
    // sets neither. Only that one may bring up the screen.
    struct Case {
        const char* name;
        bool loggedIn;
        bool cachedManifest;
        bool noConnectionScreen;
    };
    for (const Case& c : {Case{"logged in", true, false, false}, Case{"cached stories", false, true, false},
                          Case{"neither", false, false, true}}) {
        SCOPED_TRACE(c.name);
        // The file outlives the Runtime reset, so the manifest written for the second case has to
        // go before the third.
        std::filesystem::remove(DataFolder() / "manifest.bytes");
        if (c.cachedManifest) WriteText(DataFolder() / "manifest.bytes", "manifest");
        PlayFabManager* connection = AddConnection();
        connection->loggedIn = c.loggedIn;
        Menu menu = BuildMenu();
        // The two waits straddle the five-second mark: nothing at 4.9 s, the judgement by 5.1 s.
        Seconds(4.9);
        EXPECT_FALSE(menu.Showing(Page::NoConnection));
        Seconds(0.2);
        EXPECT_EQ(menu.Showing(Page::NoConnection), c.noConnectionScreen);
        // The watch stays armed only when the screen was needed. A login or cached stories end it
        // for good.
        EXPECT_EQ(menu.overlay->checkForFirstTimeLogin, c.noConnectionScreen);
        if (c.noConnectionScreen) {
            EXPECT_EQ(menu.noConnection->context(), NoConnectionScreen::ConnectionFailContext::InitialSetup);
        }
        Runtime::Get().Reset();
        RegisterMenuScene();
    }
}

TEST_F(StoryMenuStartTest, ClosingTheNoConnectionScreenRetriesAndRearmsTheWatch) {
    AddConnection();
    Menu menu = BuildMenu();
    Seconds(5.1);
    ASSERT_TRUE(menu.Showing(Page::NoConnection));
    // The screen stays up: no judgement repeats while it waits for the user.
    Seconds(6);
    EXPECT_TRUE(menu.Showing(Page::NoConnection));

    // Closing by hand stands for the user's tap: it hides the screen, starts a new login attempt
    // and sets the timer back to zero.
    menu.noConnection->Close();
    EXPECT_FALSE(menu.Showing(Page::NoConnection));
    EXPECT_FLOAT_EQ(menu.overlay->loginReattemptTimer, 0.0f);
    // The retry went to the backend (a login attempt is in flight or already failed).
    ASSERT_TRUE(StepUntilQuiet());
    // Three seconds after the retry is too early for a judgement. The 2.2 s that follow take the
    // total past five.
    Seconds(3);
    EXPECT_FALSE(menu.Showing(Page::NoConnection));
    Seconds(2.2);
    EXPECT_TRUE(menu.Showing(Page::NoConnection)) << "the judgement repeats five seconds after the retry";
    // The screen's second showing again has a close action waiting, so the user can retry as
    // before.
    EXPECT_TRUE(menu.noConnection->hasPendingClose());
}

TEST_F(StoryMenuStartTest, HandOverWaitsForTheStoriesAndTheMinimumShowTime) {
    PlayFabManager* connection = AddConnection();
    connection->loggedIn = true;
    Menu menu = BuildMenu();
    // Two seconds are past the minimum show time and short of the login watch, so the missing
    // stories are all that holds the overlay back. Once they arrive, a single frame is enough.
    Seconds(2);
    EXPECT_TRUE(menu.overlay->checkForInitialization) << "no stories yet: the overlay stays";
    EXPECT_FALSE(menu.mainMenu->activeSelf());

    connection->isInitialised = true;
    Frames(1);
    EXPECT_FALSE(menu.overlay->checkForInitialization);
    EXPECT_TRUE(menu.mainMenu->activeSelf()) << "the menu is built behind the overlay";
    EXPECT_TRUE(menu.overlay->gameObject()->activeSelf());
    // 0.9 s later the menu is hidden again, then after the missing movie the overlay hands over.
    Seconds(0.95);
    // The overlay still covers the screen while the menu is hidden. The hand-over then shows the
    // menu again and removes the overlay.
    EXPECT_FALSE(menu.mainMenu->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(menu.overlay->gameObject()->activeSelf());
    EXPECT_TRUE(menu.mainMenu->activeSelf());
    EXPECT_TRUE(menu.Showing(Page::MusicToggle)) << "the first show of the install asks about music";
    EXPECT_EQ(Preferences::GetString(ScreenManager::kPlayedBeforeKey), "true");
}

TEST_F(StoryMenuStartTest, AFastBackendStillShowsTheOverlayForOneSecond) {
    PlayFabManager* connection = AddConnection();
    // The stories are ready before the overlay exists, so the minimum show time alone decides:
    // still closed at 0.9 s, through by 1.1 s.
    connection->isInitialised = true;
    Menu menu = BuildMenu();
    Seconds(0.9);
    EXPECT_TRUE(menu.overlay->checkForInitialization);
    EXPECT_FALSE(menu.mainMenu->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(menu.overlay->checkForInitialization);
    EXPECT_TRUE(menu.mainMenu->activeSelf());
}

TEST_F(StoryMenuStartTest, MinimumVersionGatesTheMenu) {
    struct Case {
        const char* minimum;
        bool forced;
    };
    // Installed 2.3.1. A text that is no version counts as no minimum.
    for (const Case& c : {Case{"99.0.0", true}, Case{"2.3.2", true}, Case{"2.3.1", false}, Case{"2.3", false},
                          Case{"", false}, Case{"   ", false}, Case{"soon", false}}) {
        SCOPED_TRACE(c.minimum);
        SetMinimumVersion(c.minimum);
        // Marks the install as played before. Without it the menu would open on the music question
        // and not on the stories page checked below.
        Preferences::SetString(ScreenManager::kPlayedBeforeKey, "true");
        PlayFabManager* connection = AddConnection();
        connection->isInitialised = true;
        Menu menu = BuildMenu();
        // Read at 1.2 s, after the one-second minimum and before the menu built behind the overlay
        // is hidden again. The next wait takes the start past the hand-over.
        Seconds(1.2);
        if (c.forced) {
            EXPECT_FALSE(menu.overlay->gameObject()->activeSelf()) << "the forced update hides the overlay";
        }
        EXPECT_EQ(menu.Showing(Page::ForceUpdateVersion), c.forced);
        EXPECT_EQ(menu.mainMenu->activeSelf(), !c.forced) << "the menu is built only when the version passes";
        Seconds(1.2);
        EXPECT_EQ(menu.Showing(Page::Stories), !c.forced);
        EXPECT_EQ(menu.Showing(Page::ForceUpdateVersion), c.forced) << "the forced-update screen stays";
        // The router's current page is checked as well as the visible one, so the hand-over must
        // not quietly replace the forced update with the stories page.
        EXPECT_EQ(menu.router->currentScreen(), c.forced ? Page::ForceUpdateVersion : Page::Stories);
        Runtime::Get().Reset();
        RegisterMenuScene();
    }
}

// The story menu has no TitleDataManager: the lowest version comes from its own connection's title data,
// and the copy it keeps in the data folder holds it for a start without network.
TEST_F(StoryMenuStartTest, TheStoryMenusTitleDataGatesTheMenuAlsoOnAnOfflineStart) {
    Preferences::SetString(ScreenManager::kPlayedBeforeKey, "true");
    struct Start {
        const char* name;
        std::optional<std::string> titleData;  // none: offline, nothing fetched
        bool forced;
    };
    // The order of the rounds matters. The second reads what the first stored in the data folder
    // and the fourth what the third stored. In the third the title data arrives without a minimum,
    // which must replace the remembered 99.0.0.
    for (const Start& start :
         {Start{"online, minimum above", R"({"AndroidMinAppVersion":"99.0.0"})", true},
          Start{"offline, remembered", std::nullopt, true}, Start{"online, minimum dropped", "", false},
          Start{"offline, remembered no minimum", std::nullopt, false}}) {
        SCOPED_TRACE(start.name);
        // Each start is a new process: nothing in memory but what the data folder holds.
        RemoteTextLoaderManager::ResetForTests();
        PlayFabManager* connection = AddConnection();
        // No value means that nothing was fetched; an empty text means that title data was fetched
        // but has no RemoteData entry. Only the fetched case may change the stored copy.
        if (start.titleData) {
            connection->loggedIn = true;
            // The stories are on show already, so processing the title data starts no manifest load.
            connection->isInitialised = true;
            connection->GlobalTitleData =
                std::map<std::string, std::string>{{"assetBundlesRootUrl", "http://127.0.0.1:9/"}};
            if (!start.titleData->empty()) (*connection->GlobalTitleData)["RemoteData"] = *start.titleData;
            connection->ProcessTitleData();
        }
        // Set for the offline rounds too, so that the overlay gets as far as the version check
        // without any login.
        connection->isInitialised = true;
        Menu menu = BuildMenu();
        Seconds(1.2);
        EXPECT_EQ(menu.Showing(Page::ForceUpdateVersion), start.forced);
        EXPECT_EQ(menu.overlay->gameObject()->activeSelf(), !start.forced);
        Runtime::Get().Reset();
        RegisterMenuScene();
    }
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / RemoteTextLoaderManager::kCacheFileName));
}

TEST_F(StoryMenuStartTest, RegisteringOnTheSlidesOpensTheRegisterScreen) {
    // The slides set this static flag in an earlier scene; the test sets it directly to stand in
    // for them.
    OnBoardingMaster::RegisterFromOnboarding = true;
    PlayFabManager* connection = AddConnection();
    connection->isInitialised = true;
    Menu menu = BuildMenu();
    // Long enough for the minimum show time, the menu's stay behind the overlay and the missing
    // movie. The played-before mark is not set here, and the register page must still end up as
    // the current one.
    Seconds(2.2);
    EXPECT_FALSE(menu.overlay->gameObject()->activeSelf());
    EXPECT_TRUE(menu.Showing(Page::Register));
    EXPECT_EQ(menu.router->currentScreen(), Page::Register);
    EXPECT_TRUE(OnBoardingMaster::RegisterFromOnboarding) << "the register screen's back action clears it";
}

TEST_F(StoryMenuStartTest, TheIntroMoviePlaysBeforeTheHandOver) {
    const std::filesystem::path shipped = testsupport::SourceTree() / "assets" / "intro.mp4";
    ASSERT_TRUE(std::filesystem::exists(shipped)) << shipped;
    // The movie must lie in the assets folder before the overlay looks for it. The other start-up
    // tests run without this file and go straight on to the hand-over.
    std::filesystem::copy_file(shipped, AssetsFolder() / "intro.mp4");
    Preferences::SetString(ScreenManager::kPlayedBeforeKey, "true");
    PlayFabManager* connection = AddConnection();
    connection->isInitialised = true;
    Menu menu = BuildMenu();
    Seconds(2.1);
    ASSERT_EQ(Runtime::Get().FindObjectsOfType<FullScreenMovie>().size(), 1u) << "the movie plays after 1 s";
    EXPECT_TRUE(menu.overlay->gameObject()->activeSelf());
    // The wait depends on the overlay and not on a fixed time, so the test does not rely on the
    // length of the movie.
    ASSERT_TRUE(StepUntil([&] { return !menu.overlay->gameObject()->activeSelf(); }));
    EXPECT_TRUE(Runtime::Get().FindObjectsOfType<FullScreenMovie>().empty());
    EXPECT_TRUE(menu.Showing(Page::Stories));
}

// ---- router ----

TEST_F(StoryMenuStartTest, ChangeScreenHidesOrLayersPagesByScreen) {
    // No overlay is built, so nothing but the direct calls below changes the page.
    Menu menu = BuildMenu(false);
    menu.router->Show();
    const auto animals = std::make_shared<Category>(CatalogItem{.itemId = "animals", .displayName = "Animals"});
    menu.router->ShowStoryScreen(animals);
    EXPECT_TRUE(menu.Showing(Page::Stories));
    EXPECT_EQ(menu.router->activeCategory(), animals);
    menu.router->ChangeScreen(Page::ForceUpdateVersion);
    EXPECT_TRUE(menu.Showing(Page::Stories)) << "the forced-update screen opens on top";
    EXPECT_TRUE(menu.Showing(Page::ForceUpdateVersion));
    // An ordinary page replaces everything that was open, including a page layered on top, so both
    // earlier pages must be hidden.
    menu.router->ChangeScreen(Page::Loading);
    EXPECT_FALSE(menu.Showing(Page::Stories));
    EXPECT_FALSE(menu.Showing(Page::ForceUpdateVersion));
    EXPECT_TRUE(menu.Showing(Page::Loading));
    // Called without a category this must keep the one chosen before, so leaving the page and
    // coming back does not lose the selection.
    menu.router->ShowStoryScreen();
    EXPECT_EQ(menu.router->activeCategory(), animals) << "only the banner's back action clears it";
    EXPECT_EQ(menu.router->lastActiveCategory(), nullptr);
    // A screen of the table with no object in this menu still becomes current.
    menu.router->ChangeScreen(Page::FAQ);
    EXPECT_EQ(menu.router->currentScreen(), Page::FAQ);
    EXPECT_EQ(ScreenManager::ScreenName(Page::RateMyApp), "RateMyApp");
    // Fixes the number behind the name, so adding or removing a page ahead of it in the enum makes
    // this fail.
    EXPECT_EQ(static_cast<int>(Page::ForceUpdateVersion), 16);
}

TEST_F(StoryMenuStartTest, ShowMainMenuOpensAStoryWaitingFromANotification) {
    Menu menu = BuildMenu(false);
    Preferences::SetString(ScreenManager::kPlayedBeforeKey, "true");
    NotificationsController* notifications =
        GameObject::Create("NotificationsController")->AddComponent<NotificationsController>();
    // The id matches no story on purpose. It must be cleared all the same, or each later opening
    // of the main menu would try it again.
    notifications->bookRecivedInNotification = "story-without-a-match";
    menu.router->ShowMainMenu();
    EXPECT_TRUE(notifications->bookRecivedInNotification.empty()) << "the pending story is taken once";
    EXPECT_TRUE(menu.Showing(Page::Stories)) << "an unknown story id leaves the stories page";
    EXPECT_EQ(menu.router->currentScreen(), Page::Stories);
}

// ---- app manager ----

TEST_F(StoryMenuStartTest, ReturningFromAStoryShowsTheMenuAgain) {
    Menu menu = BuildMenu(false);
    ZorlaManager* manager = GameObject::Create("ZorlaManager")->AddComponent<ZorlaManager>();
    // Chooses a category first, so that the way back to the main menu has something to clear.
    menu.router->ShowStoryScreen(std::make_shared<Category>(CatalogItem{.itemId = "animals"}));
    menu.router->Hide();  // a story scene is open
    // The router was hidden as a whole, so the manager has to bring back the main menu as well as
    // the page; an active page under a hidden menu would not show.
    manager->ReturnToSynopsis();
    EXPECT_TRUE(menu.mainMenu->activeSelf());
    EXPECT_TRUE(menu.Showing(Page::Synopsis));
    EXPECT_FALSE(menu.Showing(Page::Stories));
    menu.router->Hide();
    manager->ReturnToMainMenu();
    EXPECT_TRUE(menu.Showing(Page::Stories));
    EXPECT_FALSE(menu.Showing(Page::Synopsis));
    EXPECT_EQ(menu.router->lastActiveCategory(), nullptr) << "back to all categories";
}

TEST_F(StoryMenuStartTest, AFreshInstallStartsWithMusicAndHdOffAndStoresBoth) {
    GameObject::Create("ZorlaManager")->AddComponent<ZorlaManager>();
    // The default of -1 separates a stored 0 from a missing key: the manager must write its
    // defaults, not merely act on them.
    EXPECT_EQ(Preferences::GetInt(ZorlaManager::kMusicEnabledKey, -1), 0);
    EXPECT_EQ(Preferences::GetInt(ZorlaManager::kVideoHDEnabledKey, -1), 0);
    // Starts at a value that is not expected, so the -80 must have come from the mixer. No frame
    // is stepped, so the manager has to set it as it wakes.
    float decibels = 1;
    ASSERT_TRUE(AudioMixer::Default().GetFloat("musicVolume", decibels));
    EXPECT_FLOAT_EQ(decibels, -80.0f);
}

TEST_F(StoryMenuStartTest, SwitchingMusicOnSetsTheMixerAndSurvivesARestart) {
    ZorlaManager* manager = GameObject::Create("ZorlaManager")->AddComponent<ZorlaManager>();
    manager->SetIsMusicEnabled(true);
    manager->SetIsVideoHDEnabled(true);
    float decibels = -1;
    ASSERT_TRUE(AudioMixer::Default().GetFloat("musicVolume", decibels));
    EXPECT_FLOAT_EQ(decibels, 0.0f);
    // Saved before the reset and read again after it, so the second manager sees only what was
    // really stored.
    Preferences::Save();
    Runtime::Get().Reset();
    // The mixer outlives the reset. Clearing it means that the value read below was put there by
    // the second manager from the stored switch.
    AudioMixer::Default().ClearFloat("musicVolume");
    Preferences::ReloadForTests();

    ZorlaManager* again = GameObject::Create("ZorlaManager")->AddComponent<ZorlaManager>();
    EXPECT_TRUE(again->isMusicEnabled());
    EXPECT_TRUE(again->isVideoHDEnabled());
    ASSERT_TRUE(AudioMixer::Default().GetFloat("musicVolume", decibels));
    EXPECT_FLOAT_EQ(decibels, 0.0f);
}

TEST_F(StoryMenuStartTest, IconsByStoryTypeAndCategory) {
    ZorlaManager* manager = GameObject::Create("ZorlaManager")->AddComponent<ZorlaManager>();
    // Each call makes a new sprite, so the comparisons below are by object and show exactly which
    // field was chosen.
    auto sprite = [] { return Ref<Sprite>(Sprite::Create(nullptr, Rect{0, 0, 1, 1})); };
    manager->interactiveIconSprite = sprite();
    manager->audioIconSprite = sprite();
    manager->videoIconSprite = sprite();
    manager->pictureIconSprite = sprite();
    manager->gamesIconSprite = sprite();
    manager->unknownCategoryButtonSprite = sprite();
    // Two entries share a name but have sprites of their own, so the result tells which of them
    // was picked.
    const CategoryButtonSprite first{"Animals", sprite(), sprite()};
    const CategoryButtonSprite second{"Animals", sprite(), sprite()};
    manager->buttonSprites = {first, second};

    using Type = Story::StoryType;
    EXPECT_EQ(manager->GetStoryTypeIcon(Type::Picture), manager->pictureIconSprite.Get());
    EXPECT_EQ(manager->GetStoryTypeIcon(Type::Audio), manager->audioIconSprite.Get());
    EXPECT_EQ(manager->GetStoryTypeIcon(Type::Video), manager->videoIconSprite.Get());
    EXPECT_EQ(manager->GetStoryTypeIcon(Type::Games), manager->gamesIconSprite.Get());
    EXPECT_EQ(manager->GetStoryTypeIcon(Type::Interactive), manager->interactiveIconSprite.Get());
    // A type outside the enum falls back to the interactive icon, so a story of an unknown type
    // still gets a picture.
    EXPECT_EQ(manager->GetStoryTypeIcon(static_cast<Type>(42)), manager->interactiveIconSprite.Get());

    using Kind = CategoryButtonSprite::SpriteType;
    EXPECT_EQ(manager->GetCategoryTypeIcon("Animals", Kind::icon), first.iconSprite.Get()) << "the first entry wins";
    EXPECT_EQ(manager->GetCategoryTypeIcon("Animals", Kind::button), first.buttonSprite.Get());
    // Names are matched with their case: "animals" is as unknown as "Space". Both get the fallback
    // sprite for each kind, including a kind outside the enum.
    for (Kind kind : {Kind::icon, Kind::button, static_cast<Kind>(7)}) {
        EXPECT_EQ(manager->GetCategoryTypeIcon("animals", kind), manager->unknownCategoryButtonSprite.Get());
        EXPECT_EQ(manager->GetCategoryTypeIcon("Space", kind), manager->unknownCategoryButtonSprite.Get());
    }
    // A known category does not help when the kind is unknown: the answer is the fallback, not one
    // of the entry's own two sprites.
    EXPECT_EQ(manager->GetCategoryTypeIcon("Animals", static_cast<Kind>(7)),
              manager->unknownCategoryButtonSprite.Get());
}

}  // namespace
