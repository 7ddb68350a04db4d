// The story menu's settings-side screens (settings, the first-start music dialog, the notification prompt,
// privacy, share, developer information, the update notice) and its rate prompt, on a menu built in code.
// The backend is never reached: the connection's player id is set by hand, links go to a recording
// launcher.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account_ui/DevScreen.h"
#include "account_ui/InAppReviewManager.h"
#include "account_ui/MusicToggleScreen.h"
#include "account_ui/NotificationPromptScreen.h"
#include "account_ui/PrivacyPolicyScreen.h"
#include "account_ui/RateMyAppScreen.h"
#include "account_ui/SettingsScreen.h"
#include "account_ui/ShareTheLoveScreen.h"
#include "account_ui/StoryMenuSwitch.h"
#include "account_ui/UpdateVersionScreen.h"
#include "backend/AnalyticsMaster.h"
#include "backend/NotificationsController.h"
#include "backend/PlayFabManager.h"
#include "catalog/StoryManager.h"
#include "framework/AppLinks.h"
#include "framework/MailLink.h"
#include "framework/ZorlaManager.h"
#include "menu/ScreenManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SystemInfo.h"
#include "platform/services/Clipboard.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/UrlOpener.h"
#include "platform/tasks/StateMachine.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/framework/FrameworkFixture.h"

using namespace engine;
using Page = ScreenManager::MenuScreen;

namespace {

// Each test adds the component it needs to an empty page of a menu built in SetUp, calls its
// handlers directly and reads the effects: the router's current screen, the stored preferences,
// the launched links and the analytics events. Links end in launched, which keeps the attempts in
// order, and Events collects what was reported so far, so counts grow over a whole test.
// References are wired while a page is still inactive, and the router then shows it. The second
// fixture adds the rate popup and the manager that counts finished stories on top of the same
// menu.
GameObject* UiChild(GameObject* parent, const std::string& name, bool active = true) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<RectTransform>();
    object->transform()->SetParent(parent->transform(), false);
    object->SetActive(active);
    return object;
}

// A switch as the scene has it: an On/Off machine with a knob.
StateMachine* Switch(GameObject* parent, const std::string& name) {
    // The machine gets its states and transitions here in code. The caller stores the returned
    // pointer in the screen's field, which does not make it the owner.
    GameObject* object = UiChild(parent, name);
    auto* fsm = object->AddComponent<StateMachine>();
    fsm->AddState("Off");
    fsm->AddState("On");
    // Each pair joins an event to a state of the same name. Being global, the transitions apply
    // whichever state is active, so sending "On" twice does no harm.
    fsm->globalTransitions = {{"On", "On"}, {"Off", "Off"}};
    // The knob gets its RectTransform from UiChild; KnobX reads the anchored position of such a
    // transform.
    UiChild(object, "Knob");
    return fsm;
}

// The tests expect 0 for a switch that is off and StoryMenuSwitch::kOnX for one that is on, with
// values between while the knob moves.
float KnobX(const Ref<StateMachine>& fsm) { return StoryMenuSwitch::KnobOf(fsm.Get())->anchoredPosition().x; }

// Holds the menu, the managers the screens talk to and the record of launched links. The pointers
// refer to scene objects created in SetUp and do not own them.
class StoryMenuSettingsScreensTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Preferences::ReloadForTests();
        // The address is the last argument of the launch command. It is recorded before the
        // outcome is chosen, so a launch that is made to fail still appears in launched.
        UrlOpener::SetLauncherForTests([this](const std::vector<std::string>& arguments) {
            launched.push_back(arguments.back());
            return failLaunches ? Status(Error("no handler")) : Status{};
        });
        app_ = GameObject::Create("ZorlaManager")->AddComponent<ZorlaManager>();
        stories_ = GameObject::Create("StoryManager")->AddComponent<StoryManager>();
        connection_ = GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
        // Stands for a finished sign-in; the settings page, the clipboard and the support mail all
        // show this id.
        connection_->PlayFabId = "PLAYER42";
        router_ = GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
        GameObject* canvas = UiChild(GameObject::Create("Canvas"), "Root");
        mainMenu_ = UiChild(canvas, "MainMenu");
        router_->mainMenu = Ref<GameObject>(mainMenu_);
        // Walks the numeric values 0 to 25 and skips those for which KindOf finds no screen. A
        // page value above 25 would get no object here, so the bound has to grow with the enum.
        for (int value = 0; value <= 25; ++value) {
            const Page page = static_cast<Page>(value);
            if (!ScreenManager::KindOf(page)) continue;
            // The pages start inactive and empty. A test adds its component through pages_, and
            // ChangeScreen then activates the page.
            GameObject* object = UiChild(mainMenu_, ScreenManager::ScreenName(page), false);
            pages_[page] = object;
            router_->screens.push_back({page, Ref<GameObject>(object)});
        }
        // Gives the new managers one frame before a test uses them.
        Frames(1);
    }
    void TearDown() override {
        FrameworkFixture::TearDown();
        // Cleared after the base fixture has finished, so that anything stored while the scene
        // goes down is removed as well.
        Preferences::DeleteAll();
        Preferences::ReloadForTests();
    }

    // Returns the properties of each event with this title, first those the local client has
    // recorded and then those still waiting in the queue. A test therefore need not care whether
    // the queue has been sent. The result covers the whole run so far, not just the last step.
    static std::vector<nlohmann::json> Events(const std::string& title) {
        std::vector<nlohmann::json> found;
        // The cast gives null when the default client is of another kind; then only the queue is
        // searched.
        if (auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default()))
            for (const nlohmann::json& record : local->Recorded())
                if (record.value("event", "") == title)
                    found.push_back(record.value("properties", nlohmann::json::object()));
        // The queue is held by pointer and may not exist yet, which counts as no waiting events.
        if (AnalyticsMaster::_queueAnalyticEvents)
            for (const auto& e : *AnalyticsMaster::_queueAnalyticEvents) {
                if (e->Title != title) continue;
                nlohmann::json properties = nlohmann::json::object();
                // Queued values become strings here, while recorded ones keep their JSON type.
                // Param evens this out.
                for (const auto& p : e->Paramters) properties[p.Key] = p.GetValueAsString();
                found.push_back(properties);
            }
        return found;
    }
    // Turns a property into text that compares equal from either source: a recorded boolean true
    // gives "True", a string is returned as it is, and a number 3 gives "3". "<missing>" keeps an
    // absent key apart from an empty value.
    static std::string Param(const nlohmann::json& properties, const std::string& key) {
        if (!properties.contains(key)) return "<missing>";
        const nlohmann::json& value = properties[key];
        if (value.is_string()) return value.get<std::string>();
        if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
        return value.dump();
    }

    // Fills the settings page and hands the screen to the router. It adds a component and children
    // on each call, so a test calls it once, before opening the page.
    SettingsScreen* MakeSettings() {
        GameObject* page = pages_[Page::Settings];
        auto* settings = page->AddComponent<SettingsScreen>();
        settings->loginButton = Ref<GameObject>(UiChild(page, "LogIn"));
        settings->logoutButton = Ref<GameObject>(UiChild(page, "LogOut"));
        settings->hdToggleFSM = Ref<StateMachine>(Switch(page, "HD"));
        settings->musicToggleFSM = Ref<StateMachine>(Switch(page, "Music"));
        settings->notificationsToggleFSM = Ref<StateMachine>(Switch(page, "Notifications"));
        settings->playfabIDText = Ref<Text>(UiChild(page, "PlayerId")->AddComponent<Text>());
        router_->settingsScreen = Ref<SettingsScreen>(settings);
        return settings;
    }

    // Addresses in the order the launches were tried, failed ones included.
    std::vector<std::string> launched;
    // Makes the recording launcher report an error, to exercise what a screen does when no program
    // takes the link.
    bool failLaunches = false;
    ZorlaManager* app_ = nullptr;
    StoryManager* stories_ = nullptr;
    PlayFabManager* connection_ = nullptr;
    ScreenManager* router_ = nullptr;
    GameObject* mainMenu_ = nullptr;
    std::map<Page, GameObject*> pages_;
};

// ---- settings ----

TEST_F(StoryMenuSettingsScreensTest, TheSettingsPageShowsTheStoredValuesAndOnlyTheRightAccountButton) {
    SettingsScreen* settings = MakeSettings();
    // Music is switched on and HD left alone, so the page has to show one switch in each position.
    app_->SetIsMusicEnabled(true);
    router_->ChangeScreen(Page::Settings);
    Frames(1);
    EXPECT_TRUE(settings->loginButton->activeSelf()) << "no e-mail account: log in";
    EXPECT_FALSE(settings->logoutButton->activeSelf());
    EXPECT_EQ(settings->playfabIDText->text(), "PLAYER42");
    EXPECT_EQ(settings->musicToggleFSM->activeStateName(), "On");
    // Only one frame has passed since the page opened. The knob must already stand at its end
    // position, whereas a click moves it there over about half a second.
    EXPECT_FLOAT_EQ(KnobX(settings->musicToggleFSM), StoryMenuSwitch::kOnX);
    EXPECT_EQ(settings->hdToggleFSM->activeStateName(), "Off");
    EXPECT_FLOAT_EQ(KnobX(settings->hdToggleFSM), 0.0f);

    // Writing the stored address directly takes the place of a log-in with an e-mail account.
    Preferences::SetString(PlayFabManager::USER_EMAIL_KEY, "ayla@example.org");
    // Leaving and reopening the page makes the screen choose its account button again from the
    // stored address.
    router_->ChangeScreen(Page::Stories);
    router_->ChangeScreen(Page::Settings);
    EXPECT_FALSE(settings->loginButton->activeSelf());
    EXPECT_TRUE(settings->logoutButton->activeSelf()) << "an e-mail account: only log out";

    settings->OnPlayfabIDClick();
    EXPECT_EQ(Clipboard::GetText(), "PLAYER42");
}

TEST_F(StoryMenuSettingsScreensTest, EachSwitchFlipsItsValueMovesItsKnobAndReportsIt) {
    SettingsScreen* settings = MakeSettings();
    router_->ChangeScreen(Page::Settings);
    Frames(1);
    // Starts at 1, which is neither of the two expected volumes, so a read that left it untouched
    // would fail the comparison.
    float decibels = 1.0f;

    // Music is off at this point, so the first click turns it on and the second one, further down,
    // turns it off.
    settings->OnToggleMusicButtonClicked();
    EXPECT_TRUE(app_->isMusicEnabled());
    EXPECT_EQ(Preferences::GetInt(ZorlaManager::kMusicEnabledKey), 1);
    ASSERT_TRUE(AudioMixer::Default().GetFloat("musicVolume", decibels));
    // On is 0 dB, which is full level, and off is -80 dB, which is practically silent. Both are
    // read from the mixer, to show that the switch reaches the sound and not just the stored
    // value.
    EXPECT_FLOAT_EQ(decibels, 0.0f);
    Frames(1);
    EXPECT_EQ(settings->musicToggleFSM->activeStateName(), "On");
    // About half of the knob's move. A steady move would be near the middle here, so lying clearly
    // between half and the end shows the easing.
    Seconds(0.25);
    EXPECT_GT(KnobX(settings->musicToggleFSM), StoryMenuSwitch::kOnX * 0.5f) << "eased out: past half at half time";
    EXPECT_LT(KnobX(settings->musicToggleFSM), StoryMenuSwitch::kOnX);
    // With the 0.25 s before, this makes 0.55 s, enough for the knob to reach its end exactly.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(KnobX(settings->musicToggleFSM), StoryMenuSwitch::kOnX);
    settings->OnToggleMusicButtonClicked();
    EXPECT_FALSE(app_->isMusicEnabled());
    ASSERT_TRUE(AudioMixer::Default().GetFloat("musicVolume", decibels));
    EXPECT_FLOAT_EQ(decibels, -80.0f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(KnobX(settings->musicToggleFSM), 0.0f);
    const auto music = Events("MusicControl");
    // Asserted before the entries are indexed: one event per click, in click order.
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(Param(music[0], "SwitchTo"), "True");
    EXPECT_EQ(Param(music[1], "SwitchTo"), "False");
    EXPECT_EQ(Param(music[0], "Source"), "Settings");

    // The HD switch is pressed just once, so a single event is expected and its value is the new
    // state, not the old one.
    settings->OnToggleVideoButtonClicked();
    EXPECT_TRUE(app_->isVideoHDEnabled());
    EXPECT_EQ(Preferences::GetInt(ZorlaManager::kVideoHDEnabledKey), 1);
    const auto video = Events("VideoHDControl");
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(Param(video[0], "SwitchTo"), "True");
    EXPECT_EQ(Param(video[0], "Source"), "Settings");
}

TEST_F(StoryMenuSettingsScreensTest, NotificationsOnTheFirstTimeMarkThePromptShownLaterOnesLeaveIt) {
    SettingsScreen* settings = MakeSettings();
    router_->ChangeScreen(Page::Settings);
    // The rest depends on starting with no mark, since the first switching on has to be what sets
    // it.
    ASSERT_FALSE(NotificationsController::HasPromptedForNotifications());
    settings->OnToggleNotificationButtonClicked();
    EXPECT_TRUE(NotificationsController::isNotificationsEnabled());
    EXPECT_TRUE(NotificationsController::HasPromptedForNotifications());
    // The second click switches off. The mark records that the question was put, not the current
    // choice, so it must survive.
    settings->OnToggleNotificationButtonClicked();
    EXPECT_FALSE(NotificationsController::isNotificationsEnabled());
    EXPECT_TRUE(NotificationsController::HasPromptedForNotifications()) << "switching off keeps the mark";
    EXPECT_TRUE(Events("Notifications").empty()) << "the switch sends no event";

    // Declined at first start, then switched on in the settings: asked now.
    NotificationsController::SetHasPromptedForNotifications(false);
    // The third click switches on again with the mark reset to false, which is the state the
    // prompt leaves behind after a no.
    settings->OnToggleNotificationButtonClicked();
    EXPECT_TRUE(NotificationsController::HasPromptedForNotifications());
}

TEST_F(StoryMenuSettingsScreensTest, TheRowsOpenTheirScreensPagesAndLinks) {
    SettingsScreen* settings = MakeSettings();
    struct Case {
        // The row's click handler as a pointer to member, so one loop can press all the rows.
        void (SettingsScreen::*row)();
        Page opens;
        const char* event;
    };
    // An empty event name means that the table makes no claim about analytics for that row. The
    // log-in row leads to Register, not to Login.
    for (const Case& c : {Case{&SettingsScreen::OpenPrivacyPolicyScreen, Page::PrivacyPolicy, ""},
                          Case{&SettingsScreen::OpenTermsOfUse, Page::TermsOfUse, ""},
                          Case{&SettingsScreen::OnFaqButtonClick, Page::FAQ, "faq"},
                          Case{&SettingsScreen::OnManageDownloadsClick, Page::ManageDownloads, ""},
                          Case{&SettingsScreen::OnShareTheLoveClick, Page::ShareTheLove, "ShareTheLoveButtonClicked"},
                          Case{&SettingsScreen::OnLoginButtonClick, Page::Register, "sign_up_select"},
                          Case{&SettingsScreen::OnLogoutButtonClick, Page::ConfirmLogout, ""}}) {
        SCOPED_TRACE(ScreenManager::ScreenName(c.opens));
        // Each row starts from Settings again, because the previous one moved the router to
        // another page.
        router_->ChangeScreen(Page::Settings);
        (settings->*c.row)();
        EXPECT_EQ(router_->currentScreen(), c.opens);
        EXPECT_TRUE(pages_[c.opens]->activeInHierarchy());
        // Tests the first character, so the empty names skip the check. One event is expected
        // because each row is pressed once in this test.
        if (*c.event) {
            EXPECT_EQ(Events(c.event).size(), 1u);
        }
    }
    EXPECT_EQ(Param(Events("sign_up_select")[0], "sign_up_source"), "Settings");

    settings->OnNewsletterSubscribeClick();
    // The click is still reported although nothing opens. That is why two newsletter events are
    // expected at the end, against a single launch.
    EXPECT_TRUE(launched.empty()) << "no sign-up page set: nothing opens";
    AppLinks::SetNewsletterPage("https://zorla.example/newsletter");
    settings->OnNewsletterSubscribeClick();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], "https://zorla.example/newsletter");
    EXPECT_EQ(Events("newsletter").size(), 2u);
}

// The two mail links as the support team receives them: every byte of subject and body.
TEST_F(StoryMenuSettingsScreensTest, TheSupportAndFeedbackMailsCarryTheDeviceDetailsExactly) {
    // The model name holds a plus, spaces and an ampersand, the characters that would change
    // meaning in a link if they were left as they are.
    SystemInfo::OverrideDeviceModel("Tab+ 10 & Co");
    SystemInfo::OverrideOperatingSystem("Android 13");
    SystemInfo::OverrideGraphicsDeviceName("Mali-G57");
    SystemInfo::OverrideGraphicsDeviceVersion("OpenGL ES 3.2");
    Application::SetVersion("2.4.1");
    Application::SetDevelopmentBuild(false);
    // Two version values appear in the mail: this number as AppVersion and the version string
    // 2.4.1 as AppBuild.
    app_->Version = 241;
    connection_->catalogVersion = PlayFabManager::CatalogVersion::Development;
    MailLink::SetSupportAddress("help@zorla.example");
    const std::string head =
        "\n\n\n\n___________________________\n\n<i>Details about your device below will help us understand and "
        "fix any bugs and errors in the app.\nPlease do not delete or change them. \nThank you.</i>\n";
    // The tabs differ from line to line, three after OS and one after GPU, and belong to the
    // expected text. Evening them out would break the comparison.
    const std::string device =
        "\nModel: Tab+ 10 & Co\nOS\t\t\t: Android 13\nGPU\t: Mali-G57\nGPU Ver\t: OpenGL ES 3.2"
        "\nPFVersion\t: Development\nAVersion\t: Release\nAppVersion\t: 241\nAppBuild\t: 2.4.1\nDvBuild\t: False"
        "\n___________________________";
    struct Case {
        const char* what;
        std::string body;
        std::string expectedBody;
        std::string link;
        std::string expectedLinkStart;
    };
    SettingsScreen* settings = MakeSettings();
    // The support mail is opened first and the feedback mail second, which fixes which one is
    // launched[0] and which launched[1] in the table below.
    settings->OnContactUsClick();
    // This rate screen sits on an object of its own outside the router, since only its mail is
    // needed here.
    GameObject* rateObject = UiChild(mainMenu_, "Rate");
    auto* rate = rateObject->AddComponent<RateMyAppScreen>();
    rate->Feedback_GiveFeedback();
    ASSERT_EQ(launched.size(), 2u);
    // Both bodies share the head and the device part. The support mail puts the line with the
    // player id between them, and the feedback mail has none but carries a subject.
    const std::vector<Case> cases = {
        {"support", SettingsScreen::SupportMailBody(), head + "\nPlyfbID: PLAYER42" + device, launched[0],
         "mailto:help@zorla.example?subject=&body="},
        {"feedback", RateMyAppScreen::FeedbackMailBody(), head + device, launched[1],
         "mailto:help@zorla.example?subject=Feedback&body="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.body, c.expectedBody);
        // The expected link is built with the same Escape function the mails may use, so this line
        // alone would not notice a mistake in the escaping itself.
        EXPECT_EQ(c.link, c.expectedLinkStart + MailLink::Escape(c.expectedBody));
        // Written out by hand for that reason: "Tab+ 10 & Co" becomes Tab%2B%2010%20%26%20Co, the
        // line break %0A and the three tabs %09%09%09.
        EXPECT_NE(c.link.find("Model%3A%20Tab%2B%2010%20%26%20Co%0AOS%09%09%09%3A%20Android%2013"), std::string::npos)
            << c.link;
        EXPECT_EQ(c.link.find_first_of(" +\n\t<"), std::string::npos)
            << "every byte that could break the link is escaped";
    }
    // A space has to become %20 and not a plus, which many mail programs would show as a plus
    // sign.
    EXPECT_EQ(SettingsScreen::MyEscapeURL("a b+c&d"), "a%20b%2Bc%26d");
    EXPECT_EQ(RateMyAppScreen::MyEscapeURL("Feed back+"), "Feed%20back%2B");
    EXPECT_EQ(Events("contact_us").size(), 1u);
}

// ---- first start ----

TEST_F(StoryMenuSettingsScreensTest, TheFirstStartDialogStoresMusicOnAndHDOffUntouchedThenAsksAboutNotifications) {
    // The first two fields say which switches are clicked once before accepting; the other two are
    // the values that must be stored afterwards.
    struct Case {
        bool touchMusic;
        bool touchVideo;
        bool music;
        bool video;
    };
    // Untouched, the dialog stores music on and HD off. One click on each flips both, giving music
    // off and HD on.
    for (const Case& c : {Case{false, false, true, false}, Case{true, true, false, true}}) {
        SCOPED_TRACE(c.touchMusic);
        GameObject* page = pages_[Page::MusicToggle];
        auto* dialog = page->AddComponent<MusicToggleScreen>();
        dialog->musicToggleFSM = Ref<StateMachine>(Switch(page, "Music"));
        dialog->hdToggleFSM = Ref<StateMachine>(Switch(page, "HD"));
        router_->ChangeScreen(Page::MusicToggle);
        if (c.touchMusic) dialog->OnToggleMusicButtonClicked();
        if (c.touchVideo) dialog->OnToggleVideoButtonClicked();
        dialog->OnAcceptButtonClicked();
        EXPECT_EQ(app_->isMusicEnabled(), c.music);
        EXPECT_EQ(app_->isVideoHDEnabled(), c.video);
        // The default of -1 keeps a stored 0 apart from a value that was never written, and
        // accepting must write both.
        EXPECT_EQ(Preferences::GetInt(ZorlaManager::kMusicEnabledKey, -1), c.music ? 1 : 0);
        EXPECT_EQ(Preferences::GetInt(ZorlaManager::kVideoHDEnabledKey, -1), c.video ? 1 : 0);
        EXPECT_FALSE(page->activeSelf());
        EXPECT_EQ(router_->currentScreen(), Page::NotificationPrompt);
        const auto music = Events("MusicControl");
        const auto video = Events("VideoHDControl");
        // back() on an empty vector is undefined, so the lists are asserted first. The last entry
        // is taken because events of the first round are still there in the second.
        ASSERT_FALSE(music.empty());
        ASSERT_FALSE(video.empty());
        EXPECT_EQ(Param(music.back(), "SwitchTo"), c.music ? "True" : "False");
        EXPECT_EQ(Param(video.back(), "SwitchTo"), c.video ? "True" : "False");
        EXPECT_EQ(Param(music.back(), "Source"), "ToggleMusicDialog");
        // The second round needs a dialog that has not been used, so the whole page is replaced,
        // component and switches included.
        Object::DestroyImmediate(page);
        GameObject* fresh = UiChild(mainMenu_, "MusicToggle", false);
        // The next round finds its page through pages_, so the map has to follow the replacement.
        // The router gets an additional entry; nothing here removes the one for the destroyed
        // page.
        pages_[Page::MusicToggle] = fresh;
        router_->screens.push_back({Page::MusicToggle, Ref<GameObject>(fresh)});
    }
}

TEST_F(StoryMenuSettingsScreensTest, ThePromptsYesMarksAndEnablesDecliningLeavesTheMarkFalse) {
    auto* prompt = pages_[Page::NotificationPrompt]->AddComponent<NotificationPromptScreen>();
    router_->ChangeScreen(Page::NotificationPrompt);
    // A no writes the key with the value false: the key exists, yet HasPromptedForNotifications
    // still says no. Later, switching notifications on in the settings can therefore set the mark.
    prompt->NoButtonPressed();
    EXPECT_TRUE(Preferences::HasKey(NotificationsController::kPromptedKey));
    EXPECT_FALSE(NotificationsController::HasPromptedForNotifications());
    EXPECT_FALSE(NotificationsController::isNotificationsEnabled());
    EXPECT_FALSE(prompt->gameObject()->activeSelf());
    EXPECT_EQ(router_->currentScreen(), Page::Stories);

    // Asking again after a no is possible here because the test opens the page itself; no
    // condition for showing it is involved.
    router_->ChangeScreen(Page::NotificationPrompt);
    prompt->YesButtonPressed();
    EXPECT_TRUE(NotificationsController::HasPromptedForNotifications());
    EXPECT_TRUE(NotificationsController::isNotificationsEnabled());
    EXPECT_EQ(router_->currentScreen(), Page::Stories);
}

// ---- information screens ----

TEST_F(StoryMenuSettingsScreensTest, TheUpdateNoticeNamesTheStoreAndOpensItsAppLinkElseItsPage) {
    GameObject* page = pages_[Page::UpdateVersion];
    auto* notice = page->AddComponent<UpdateVersionScreen>();
    notice->description = Ref<Text>(UiChild(page, "Description")->AddComponent<Text>());
    router_->ChangeScreen(Page::UpdateVersion);
    Frames(1);
    EXPECT_EQ(notice->description->text(), "Please update the Zorla Stories app by visiting the Google Play Store.");

    // Without a package id no link is opened, yet the press is reported. It is the first "Normal"
    // in the list of types below.
    notice->UpdateButtonPressed();
    EXPECT_TRUE(launched.empty()) << "no package id set: nothing opens";
    AppLinks::SetPackageId("org.zorla.stories");
    // Brings the notice up again directly, without the router, so that the effect of each button
    // on its visibility can be checked.
    page->SetActive(true);
    notice->ForceUpdateButtonPressed();
    EXPECT_TRUE(page->activeSelf()) << "a forced update leaves the notice up";
    notice->UpdateButtonPressed();
    EXPECT_FALSE(page->activeSelf());
    // From here on launches fail, so the next press has to try the app link and then fall back to
    // the store's web page.
    failLaunches = true;
    notice->UpdateButtonPressed();
    // The forced press and the next normal one add one app link each. The last press adds two
    // entries, the failed app link and the web address, which makes four.
    EXPECT_EQ(launched, (std::vector<std::string>{"market://details?id=org.zorla.stories",
                                                  "market://details?id=org.zorla.stories",
                                                  "market://details?id=org.zorla.stories",
                                                  "https://play.google.com/store/apps/details?id=org.zorla.stories"}));
    // The earlier normal press closed the notice, so it is reopened to give the close button
    // something to do.
    page->SetActive(true);
    notice->OnClosePressed();
    EXPECT_FALSE(page->activeSelf());
    std::vector<std::string> types;
    for (const auto& e : Events("UpdateVersionScreen_UpdateButton")) types.push_back(Param(e, "UpdateType"));
    // One entry per press, five in all: the press without a package id and the one with failing
    // launches count as well, and closing reports a type of its own.
    EXPECT_EQ(types, (std::vector<std::string>{"Normal", "Force", "Normal", "Normal", "Close"}));
}

TEST_F(StoryMenuSettingsScreensTest, ShareDeveloperAndPrivacyScreensShowAndReport) {
    auto* share = pages_[Page::ShareTheLove]->AddComponent<ShareTheLoveScreen>();
    // Sharing is reported but opens no link, as the check of launched below shows.
    share->ShareZorla();
    EXPECT_EQ(Events("ShareZorlaButtonClicked").size(), 1u);
    EXPECT_TRUE(launched.empty());
    // The address is set before WriteReview is pressed, because that button opens it through the
    // launcher.
    AppLinks::SetStoreListingAddress("https://store.example/zorla");
    share->WriteReview();
    EXPECT_EQ(Events("WriteReviewButtonClicked").size(), 1u);
    EXPECT_EQ(launched, std::vector<std::string>{"https://store.example/zorla"});

    // The developer page is not part of the router's list here, so it is created inactive and
    // switched on by hand.
    GameObject* devObject = UiChild(mainMenu_, "Dev", false);
    auto* dev = devObject->AddComponent<DevScreen>();
    dev->Playfab = Ref<Text>(UiChild(devObject, "Playfab")->AddComponent<Text>());
    dev->AWS = Ref<Text>(UiChild(devObject, "AWS")->AddComponent<Text>());
    dev->AppVersion = Ref<Text>(UiChild(devObject, "AppVersion")->AddComponent<Text>());
    dev->AppBuild = Ref<Text>(UiChild(devObject, "AppBuild")->AddComponent<Text>());
    dev->DevBuild = Ref<Toggle>(UiChild(devObject, "DevBuild")->AddComponent<Toggle>());
    Application::SetVersion("3.0.2");
    Application::SetDevelopmentBuild(true);
    app_->Version = 302;
    connection_->awsVersion = PlayFabManager::AWSVersion::Development;
    // The values are set before this line on purpose: the screen fills its texts when it is
    // activated.
    devObject->SetActive(true);
    // catalogVersion was not touched in this test, so this is its default. awsVersion was changed,
    // which shows that the two lines come from different settings.
    EXPECT_EQ(dev->Playfab->text(), "Release");
    EXPECT_EQ(dev->AWS->text(), "Development");
    EXPECT_EQ(dev->AppVersion->text(), "302");
    EXPECT_EQ(dev->AppBuild->text(), "3.0.2");
    EXPECT_TRUE(dev->DevBuild->isOn());

    GameObject* privacyPage = pages_[Page::PrivacyPolicy];
    auto* privacy = privacyPage->AddComponent<PrivacyPolicyScreen>();
    GameObject* content = UiChild(privacyPage, "Content");
    privacy->textContent = Ref<RectTransform>(content->GetComponent<RectTransform>());
    privacy->TMP = Ref<RichTextLabel>(UiChild(content, "Text")->AddComponent<RichTextLabel>());
    // Stands for a page left scrolled down. Opening it must reset y to 0 and leave x at 12, so the
    // offset is not simply cleared.
    content->GetComponent<RectTransform>()->SetAnchoredPosition({12.0f, 640.0f});
    // Gives the label old content, so that an empty text afterwards proves the screen overwrote
    // it.
    privacy->TMP->SetText("stale");
    router_->ChangeScreen(Page::PrivacyPolicy);
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->anchoredPosition().y, 0.0f) << "back at the top";
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->anchoredPosition().x, 12.0f);
    EXPECT_EQ(privacy->TMP->text(), "") << "nothing fetched yet: no privacy text";
}

// ---- rate prompt ----

class StoryMenuRatePromptTest : public StoryMenuSettingsScreensTest {
protected:
    void SetUp() override {
        // The base menu must exist first, since the lines below use mainMenu_ and pages_.
        StoryMenuSettingsScreensTest::SetUp();
        GameObject* recommendations = UiChild(mainMenu_, "Recommendations");
        // One raycaster is shared by the rate screen and the manager. It takes the taps of the
        // page behind, so it has to be off while the prompt is up and on again afterwards.
        raycaster_ = recommendations->AddComponent<GraphicRaycaster>();
        GameObject* page = pages_[Page::RateMyApp];
        rate_ = page->AddComponent<RateMyAppScreen>();
        rate_->recommendRayCaster = Ref<GraphicRaycaster>(raycaster_);
        // The three panels start switched off, so a panel found active later was opened by the
        // code under test.
        rate_->enjoyingPanel = Ref<GameObject>(UiChild(page, "Enjoying", false));
        rate_->ratePanel = Ref<GameObject>(UiChild(page, "Rate", false));
        rate_->giveFeedbackPanel = Ref<GameObject>(UiChild(page, "Feedback", false));
        router_->rateMyAppScreen = Ref<RateMyAppScreen>(rate_);
        manager_ = GameObject::Create("InAppReviewManager")->AddComponent<InAppReviewManager>();
        // The prompt is due at the third finished story, and each postponement moves the target
        // five further: 3, 8, 13, 18.
        manager_->totalBookCompleted = 3;
        manager_->totalBookCompletedAccumulate = 5;
        manager_->recommendRayCaster = Ref<GraphicRaycaster>(raycaster_);
        Frames(1);
    }

    // True only for the first step of the prompt: the page is visible with the enjoying panel
    // alone. After an answer that moves on to the rate or feedback panel it is false.
    bool Prompting() const {
        return rate_->gameObject()->activeInHierarchy() && rate_->enjoyingPanel->activeSelf() &&
               !rate_->ratePanel->activeSelf() && !rate_->giveFeedbackPanel->activeSelf();
    }

    // Finishes `count` stories; at each prompt gives `answer`. The story numbers the prompt came at.
    std::vector<int> FinishStories(int count, const std::function<void()>& answer) {
        std::vector<int> prompts;
        // Story numbers start at 1 in each call and are not the stored count, which goes on from
        // one call to the next.
        for (int story = 1; story <= count; ++story) {
            // A null story is enough here, because the tests look only at the number of
            // completions.
            stories_->OnStoryComplete(nullptr);
            // One frame for the prompt to appear before it is looked for.
            Frames(1);
            if (!Prompting()) continue;
            prompts.push_back(story);
            EXPECT_FALSE(raycaster_->enabled()) << "the page behind takes no taps";
            // The answer has to take the prompt all the way to closed, through as many panels as
            // that needs; the next two checks fail otherwise.
            answer();
            EXPECT_FALSE(rate_->gameObject()->activeSelf());
            EXPECT_TRUE(raycaster_->enabled());
        }
        return prompts;
    }

    GraphicRaycaster* raycaster_ = nullptr;
    RateMyAppScreen* rate_ = nullptr;
    InAppReviewManager* manager_ = nullptr;
};

TEST_F(StoryMenuRatePromptTest, ThePromptComesAtTheThirdStoryThenFiveLaterPerPostponementOrNeverAgain) {
    MailLink::SetSupportAddress("help@zorla.example");
    struct Case {
        const char* what;
        // The handlers are pressed in this order within one prompt, the first on the enjoying
        // panel and a second one on the panel it opened.
        std::vector<void (RateMyAppScreen::*)()> answer;
        std::vector<int> prompts;
    };
    // Declining to rate only postpones, while declining to give feedback ends the prompts for
    // good, just as rating, giving feedback or asking not to be shown again does.
    const std::vector<Case> cases = {
        {"declined to rate",
         {&RateMyAppScreen::Enjoying_YesClicked, &RateMyAppScreen::Rate_NoThanksClicked},
         {3, 8, 13, 18}},
        {"remind me later", {&RateMyAppScreen::RemindMeLater}, {3, 8, 13, 18}},
        {"remind me later on the rate panel",
         {&RateMyAppScreen::Enjoying_YesClicked, &RateMyAppScreen::RemindMeLater},
         {3, 8, 13, 18}},
        {"don't show again", {&RateMyAppScreen::Enjoying_DontShowAgainClicked}, {3}},
        {"declined to give feedback",
         {&RateMyAppScreen::Enjoying_NeedsWorkClicked, &RateMyAppScreen::Feedback_NoThanks},
         {3}},
        {"rated", {&RateMyAppScreen::Enjoying_YesClicked, &RateMyAppScreen::Rate_Yes}, {3}},
        {"gave feedback", {&RateMyAppScreen::Enjoying_NeedsWorkClicked, &RateMyAppScreen::Feedback_GiveFeedback}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the stored count, the never-show mark and the reminder, so each case starts
        // again at story one.
        for (const char* key : {InAppReviewManager::kBookCompleteCountKey, InAppReviewManager::kNeverShowKey,
                                InAppReviewManager::kRemindMeLaterKey})
            Preferences::DeleteKey(key);
        // Twenty stories reach past the fourth prompt at 18, while the next would be at 23, so a
        // postponing answer gives exactly four.
        EXPECT_EQ(FinishStories(20,
                                [&] {
                                    for (auto handler : c.answer) (rate_->*handler)();
                                }),
                  c.prompts);
        // Counting goes on after the prompts have stopped for good.
        EXPECT_EQ(InAppReviewManager::BookCompleteCount(), 20);
        if (c.prompts.size() == 1 && Preferences::HasKey(InAppReviewManager::kNeverShowKey)) {
            EXPECT_EQ(Preferences::GetString(InAppReviewManager::kNeverShowKey, "<none>"), "");
        }
    }
    // The cases share launched, so a single entry over all seven means that no other answer opened
    // a link.
    EXPECT_EQ(launched.size(), 1u) << "only the feedback answer opens a mail";
}

TEST_F(StoryMenuRatePromptTest, OnlyThePresenceOfTheNeverShowMarkCountsAndOnlyEqualityShows) {
    // The value "0" is chosen because it reads like a no. The prompt must stay away all the same,
    // since just the existence of the key is looked at.
    Preferences::SetString(InAppReviewManager::kNeverShowKey, "0");
    // The stories are still counted while the mark is set, so the count passes the first target of
    // 3 and ends at 10.
    EXPECT_TRUE(FinishStories(10, [] {}).empty());
    Preferences::DeleteKey(InAppReviewManager::kNeverShowKey);
    // The count now runs from 11 to 20 while the target is still 3. Because the comparison is for
    // equality, the missed prompt is not made up for later.
    EXPECT_TRUE(FinishStories(10, [] {}).empty()) << "the count is past its target: nothing shows";
    EXPECT_EQ(InAppReviewManager::BookCompleteCount(), 20);
}

TEST_F(StoryMenuRatePromptTest, EachAnswerReportsItsResponseAndRemindMeLaterNamesThePanelShowing) {
    struct Case {
        // Takes the screen as a parameter so that the table can be written without capturing the
        // fixture. The comma operator runs two presses in order within one expression.
        std::function<void(RateMyAppScreen&)> answer;
        // The reports that this answer must add. RemindMeLater gives the same response on each
        // panel, so the event name is what tells the panels apart.
        std::vector<std::pair<std::string, std::string>> events;  // event, user_response
    };
    const std::vector<Case> cases = {
        {[](RateMyAppScreen& r) { r.RemindMeLater(); }, {{"popup_user_review", "No Response"}}},
        {[](RateMyAppScreen& r) { r.Enjoying_YesClicked(), r.RemindMeLater(); },
         {{"popup_user_review", "Yes"}, {"user_rating", "No Response"}}},
        {[](RateMyAppScreen& r) { r.Enjoying_NeedsWorkClicked(), r.RemindMeLater(); },
         {{"popup_user_review", "No"}, {"user_feedback", "No Response"}}},
        {[](RateMyAppScreen& r) { r.Enjoying_DontShowAgainClicked(); }, {{"popup_user_review", "Dont Show Again"}}},
        {[](RateMyAppScreen& r) { r.Enjoying_YesClicked(), r.Rate_Yes(); },
         {{"popup_user_review", "Yes"}, {"user_rating", "Yes"}}},
        {[](RateMyAppScreen& r) { r.Enjoying_NeedsWorkClicked(), r.Feedback_GiveFeedback(); },
         {{"popup_user_review", "No"}, {"user_feedback", "Yes"}}},
    };
    const auto count = [](const std::string& event, const std::string& response) {
        int n = 0;
        // Events without the property give "<missing>" from Param, which matches none of the
        // responses in the table.
        for (const auto& properties : Events(event)) n += Param(properties, "user_response") == response ? 1 : 0;
        return n;
    };
    for (const Case& c : cases) {
        std::vector<int> before;
        // Earlier cases leave their events behind, so the counts are taken before the answer and
        // compared as differences.
        for (const auto& [event, response] : c.events) before.push_back(count(event, response));
        // Opens the popup directly, past the counting. It has to appear even in the rounds after
        // "Dont Show Again", so this call does not look at the mark.
        manager_->ShowRatePopup();
        ASSERT_TRUE(Prompting());
        c.answer(*rate_);
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            SCOPED_TRACE(c.events[i].first + " " + c.events[i].second);
            // Exactly one more than before. The answer "Yes" to popup_user_review occurs in two
            // cases, so in the second of them the count already includes the first.
            EXPECT_EQ(count(c.events[i].first, c.events[i].second), before[i] + 1);
        }
    }
}

}  // namespace
