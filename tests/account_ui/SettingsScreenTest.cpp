// The settings scene as it ships: the menu rows by login kind and their actions, the three switches with
// their stored values and analytics, the deletion button that follows the network, logout offline, and
// the first-run preferences popup.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account_ui/ConfirmationPopUpScript.h"
#include "account_ui/PopUPSwitch.h"
#include "account_ui/PreferencePopUpScript.h"
#include "account_ui/ProfileSettings.h"
#include "account_ui/profileSettingPrefabController.h"
#include "account_ui/profileSettingSpawn.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/PopUpManagerScript.h"
#include "framework/SceneSwitcher.h"
#include "framework/ZorlaAppManager.h"
#include "media/VideoAndAudioLoader.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/serial/Resources.h"
#include "platform/serial/SceneDocument.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/menu/StartSceneTypes.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

// Runs the shipped settings scene among small placeholder scenes. The loading scene comes first
// and supplies the scene switcher and popup manager that the later scenes and tests rely on.
class SettingsScreenTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        menutest::RegisterStartSceneTypes();
        Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        Preferences::ReloadForTests();
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        // The header test looks for this address and for the player id below among the texts on
        // screen.
        PlayerDataManager::PlayerAccountInfo->email = "parent@example.org";
        DataControllerSynopsisScene::playFabID = "PLAYER-42";
        AnalyticsClient::ResetForTests();

        int index = 0;
        // Registers scenes with build indexes that count up from 0 in the order of the calls, so
        // LoadingScene gets 0. The lambda holds index by reference and is used only inside SetUp.
        const auto add = [&](const std::string& name, std::function<Status(Scene)> build) {
            SceneSource source;
            source.name = name;
            source.buildIndex = index++;
            source.build = std::move(build);
            SceneManager::RegisterScene(std::move(source));
        };
        add("LoadingScene", [](Scene scene) -> Status {
            GameObject::CreateInScene("Managers", scene)->AddComponent<SceneSwitcher>();
            auto* factory = GameObject::CreateInScene("PopUpManager", scene)->AddComponent<PopUpManagerScript>();
            // Keeps the popup manager and its templates alive when a test moves on to another
            // scene. Without it, popups could not be made from the settings screen.
            factory->dontDestroyOnLoad = true;
            for (auto [kind, name] : {std::pair{PopUps::NoInternetPopUp, "NoInternetPopUp"},
                                      {PopUps::ConfirmationPopUp, "ConfirmationPopUp"},
                                      {PopUps::ContactUsPopUp, "ContactUsPopUp"},
                                      {PopUps::PreferencesPopUp, "PreferencesPopUp"}})
                *factory->TemplateOf(kind) =
                    Ref<GameObject>(Resources::Load<GameObject>(std::string("Popups/") + name));
            return {};
        });
        // These scenes hold a single object named after the scene. The tests only check that the
        // switch arrives at the right name.
        for (const char* name :
             {"HomeScene", "GettingStartedScene", "MyDownloads", "HideContent", "ShareTheLove", "profileScene"})
            add(name, [name](Scene scene) -> Status {
                // The name is captured by value because the builder runs later, after the loop
                // variable is gone.
                GameObject::CreateInScene(name, scene);
                return {};
            });
        add("ProfileSettings", [](Scene scene) -> Status {
            auto loaded = SceneDocument::LoadIntoScene(
                testsupport::SourceTree() / "assets" / "scenes" / "ProfileSettings.json", scene);
            // A document that fails to load is passed on as the scene's error, so the failure is
            // not hidden behind an empty settings screen.
            if (!loaded) return Error(loaded.error());
            return {};
        });
        // Has to run before any call to Open, which goes through the SceneSwitcher that this scene
        // creates.
        SceneManager::LoadScene("LoadingScene");
        Frames(2);
    }
    void TearDown() override {
        FrameworkFixture::TearDown();
        Preferences::ReloadForTests();
    }

    // Switches scenes through the app's own SceneSwitcher and waits for the arrival, then gives
    // the new scene two frames to start its components. A failed ASSERT returns from this helper
    // only, so the calling test goes on with the failure recorded.
    static void Open(const std::string& name) {
        SceneSwitcher::instance.Get()->LoadScene(name);
        ASSERT_TRUE(StepUntil([&] { return SceneSwitcher::CurrentScene() == name; })) << name;
        Frames(2);
    }
    template <class T>
    static std::vector<T*> Live() {
        // Leaves out objects already marked for destruction, which a search can still find. After
        // a scene change or a closed popup, the tests would otherwise pick up the old copy.
        std::vector<T*> live;
        for (T* each : Runtime::Get().FindObjectsOfType<T>())
            if (!each->gameObject()->IsDestroyPending()) live.push_back(each);
        return live;
    }
    static PopUPSwitch* Switches() {
        // Gives null when no settings screen is open. Fetch it again after each scene change,
        // since the old pointer belongs to the scene that was left.
        auto live = Live<PopUPSwitch>();
        return live.empty() ? nullptr : live.front();
    }
    // Matches the controller's profileName, not the text drawn on the row, and skips rows that are
    // inactive in the hierarchy. Null means that no such row is showing, which several tests use
    // as their check.
    static profileSettingPrefabController* Row(const std::string& name) {
        for (auto* row : Live<profileSettingPrefabController>())
            if (row->gameObject()->activeInHierarchy() && row->profileName == name) return row;
        return nullptr;
    }
    // A missing knob reads as 0, which fails both the "less than 0" and the "greater than 0"
    // checks, so an empty reference can't pass as either position.
    static float KnobX(const Ref<RectTransform>& knob) { return knob.Get() ? knob.Get()->anchoredPosition().x : 0.0f; }

    // Every analytics event sent in this test, in order.
    static std::vector<nlohmann::json> Events(const std::string& name) {
        // A record without properties still adds an empty object, so the size of the result is the
        // number of events sent. With a client other than LocalAnalytics the list is empty.
        std::vector<nlohmann::json> found;
        if (auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default()))
            for (const auto& record : local->Recorded())
                if (record.value("event", "") == name)
                    found.push_back(record.value("properties", nlohmann::json::object()));
        return found;
    }
};

TEST_F(SettingsScreenTest, WithNothingStoredMusicIsOffVideoHDAndNotificationsOff) {
    // Nothing is stored beforehand, so the values below are the fallbacks of the settings screen.
    // The first-run popup starts from different ones, SD and music on.
    Open("ProfileSettings");
    PopUPSwitch* panel = Switches();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_musicStatus, MusicStatus::Off);
    EXPECT_EQ(panel->_videoQuality, VideoQuality::HD);
    EXPECT_EQ(panel->_notificationStatus, NotificationStatus::Off);
    EXPECT_LT(KnobX(panel->pop1), 0.0f) << "music rests in its off place";
    EXPECT_GT(KnobX(panel->pop2), 0.0f) << "HD is mirrored into its on place";
    EXPECT_LT(KnobX(panel->pop3), 0.0f);
    EXPECT_EQ(panel->bundleVersion.Get()->text(), PopUPSwitch::VersionLabel());
}

TEST_F(SettingsScreenTest, EachSwitchFlipsStoresAndSendsABooleanFromTheSettings) {
    Open("ProfileSettings");
    PopUPSwitch* panel = Switches();
    ASSERT_NE(panel, nullptr);
    // Read before the flip, because the on position is checked as the exact mirror of the off
    // position: a knob at -x must end at +x.
    const float musicOff = KnobX(panel->pop1);
    panel->pop1Switch();
    panel->pop2Switch();
    panel->pop3Switch();
    // Read back through ZorlaAppManager and not from the panel, to show that the flip reached the
    // shared settings.
    EXPECT_EQ(ZorlaAppManager::MusicStatus(), MusicStatus::ON);
    EXPECT_EQ(ZorlaAppManager::VideoQuality(), VideoQuality::SD);
    EXPECT_EQ(ZorlaAppManager::NotificationStatus(), NotificationStatus::ON);
    EXPECT_FLOAT_EQ(KnobX(panel->pop1), -musicOff);
    struct Sent {
        const char* event;
        // True stands for on or HD. The video case expects false because the screen starts at HD
        // and one flip leads to SD.
        bool switchedTo;
    };
    for (const Sent& sent : {Sent{"MusicControl", true}, Sent{"VideoHDControl", false}, Sent{"Notifications", true}}) {
        SCOPED_TRACE(sent.event);
        const auto events = Events(sent.event);
        ASSERT_EQ(events.size(), 1u);
        // The type is checked before get<bool>, which throws on a JSON value of another type. The
        // first-run popup sends the same event names with strings, so the two forms are easy to
        // mix up.
        ASSERT_TRUE(events[0]["SwitchTo"].is_boolean()) << events[0].dump();
        EXPECT_EQ(events[0]["SwitchTo"].get<bool>(), sent.switchedTo);
        EXPECT_EQ(events[0].value("Source", ""), "Settings");
    }
    // The next visit reads what was stored, not what the scene holds.
    Open("HomeScene");
    // Going through HomeScene makes the settings scene load again, so the panel read next is a new
    // one and its values can only come from storage.
    Open("ProfileSettings");
    panel = Switches();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_musicStatus, MusicStatus::ON);
    // All three knobs are now on the opposite side from the untouched screen: music and
    // notifications right, video left.
    EXPECT_GT(KnobX(panel->pop1), 0.0f);
    EXPECT_LT(KnobX(panel->pop2), 0.0f);
    EXPECT_GT(KnobX(panel->pop3), 0.0f);
}

TEST_F(SettingsScreenTest, TheFirstRowReadsByLoginKindAndItsFlipHoldsForTheRun) {
    struct Case {
        bool remembered;
        const char* firstRow;
    };
    // A player who is not remembered sees "Register Log In" and a remembered one sees "Log Out".
    // The remembered case runs last because the steps after the loop need the "Log Out" row.
    for (const Case& c : {Case{false, "Register Log In"}, Case{true, "Log Out"}}) {
        SCOPED_TRACE(c.firstRow);
        PlayFabAuthService::SetRememberMe(c.remembered);
        // Leaves the settings first, so the row is built again with the login state just set.
        Open("HomeScene");
        Open("ProfileSettings");
        EXPECT_NE(Row(c.firstRow), nullptr);
    }
    // Log Out with a network: the entry reads "Register Log In" even when the confirmation is cancelled.
    Row("Log Out")->ProfileFunctions();
    Frames(1);
    auto confirmations = Live<ConfirmationPopUpScript>();
    ASSERT_EQ(confirmations.size(), 1u);
    EXPECT_TRUE(confirmations[0]->logout);
    // Declines the logout. The entry must have changed already when the row was tapped, not when
    // the popup was answered.
    confirmations[0]->OnNoButtonPressed();
    Frames(2);
    // The flip is looked for in the ProfileSettings resource, not in the row on screen. The
    // resource outlives the scene, and its first entry is the login row.
    auto* settings = Resources::Load<ProfileSettings>("ProfileSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->contentProfile[0].name, "Register Log In");

    // "Register Log In": the entry reads "Log Out" before the getting-started scene opens.
    PlayFabAuthService::SetRememberMe(false);
    // The screen is rebuilt for a player who is not remembered, so that the "Register Log In" row
    // is there to tap.
    Open("HomeScene");
    Open("ProfileSettings");
    Row("Register Log In")->ProfileFunctions();
    // Checked with no frame in between, so the entry must change within the tap itself and not
    // once the new scene has loaded.
    EXPECT_EQ(settings->contentProfile[0].name, "Log Out");
    // Records that registration was started from the settings. An unset value reads as an empty
    // string here and fails the comparison.
    EXPECT_EQ(DataControllerSynopsisScene::registrationType.value_or(""), "settings");
    ASSERT_TRUE(StepUntil([] { return SceneSwitcher::CurrentScene() == "GettingStartedScene"; }));
}

TEST_F(SettingsScreenTest, LogOutOfflineOpensTheNoInternetPopupAndChangesNothing) {
    PlayFabAuthService::SetRememberMe(true);
    Open("ProfileSettings");
    // The network is cut only after the screen is open and showing "Log Out", so the check has to
    // happen at the moment of the tap.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Row("Log Out")->ProfileFunctions();
    Frames(1);
    EXPECT_TRUE(Live<ConfirmationPopUpScript>().empty());
    GameObject* layer = PopUpManagerScript::Instance()->gameObject();
    // Popups are placed under the manager's object. Exactly one child means that the offline popup
    // opened and nothing else did.
    ASSERT_EQ(layer->transform()->childCount(), 1);
    Text* message = layer->transform()->GetChild(0)->gameObject()->GetComponentInChildren<Text>(true);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), profileSettingPrefabController::kLogOutOfflineMessage);
    // The row, the stored entry and the remembered login are checked separately, because an online
    // tap changes the entry even when the logout is then cancelled.
    EXPECT_NE(Row("Log Out"), nullptr);
    EXPECT_EQ(Resources::Load<ProfileSettings>("ProfileSettings")->contentProfile[0].name, "Log Out");
    EXPECT_TRUE(PlayFabAuthService::RememberMe());
}

// The button follows the network as it changes, and the switches ask for no frames to do it: a settings
// screen left alone lets the loop sleep.
TEST_F(SettingsScreenTest, TheDeletionButtonFollowsTheNetworkWithoutFramesOfItsOwn) {
    Open("ProfileSettings");
    Button* deletion = Switches()->deleteButton.Get();
    ASSERT_NE(deletion, nullptr);
    EXPECT_TRUE(deletion->interactable());
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    // No frame is stepped between the network change and this check, so the button has to react to
    // the change itself. Polling once a frame would fail here.
    EXPECT_FALSE(deletion->interactable());
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(deletion->interactable());
    // Lets requests for a frame left over from opening the screen and from the button changes
    // settle first. What remains would be a request that keeps coming back.
    Frames(2);
    EXPECT_FALSE(Runtime::Get().NeedsFrameNow());
}

TEST_F(SettingsScreenTest, ANetworkLostBeforeTheScreenOpensStartsTheDeletionButtonOff) {
    // The change happens before the screen exists, so no later notification will reach it. The
    // button has to read the current state when it starts.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Open("ProfileSettings");
    ASSERT_NE(Switches()->deleteButton.Get(), nullptr);
    EXPECT_FALSE(Switches()->deleteButton.Get()->interactable());
}

TEST_F(SettingsScreenTest, EveryRowTapEndsWithShowScreenAndTheRowsOpenTheirScenes) {
    Open("ProfileSettings");
    struct Case {
        const char* row;
        const char* scene;  // "" stays on the settings
        const char* event;  // "" none of its own
    };
    // The first three rows lead to another scene, while FAQ and newsletter stay on the settings
    // and send an event of their own. Share The Love does both.
    for (const Case& c : {Case{"Manage Downloads", "MyDownloads", ""}, Case{"Hidden Content", "HideContent", ""},
                          Case{"Share The Love", "ShareTheLove", "ShareTheLoveButtonClicked"}, Case{"FAQ", "", "faq"},
                          Case{"Newsletter Signup", "", "newsletter"}}) {
        SCOPED_TRACE(c.row);
        // After a row that stayed on the settings the screen is used as it is. It is opened again
        // only when the previous row left it.
        if (SceneSwitcher::CurrentScene() != "ProfileSettings") Open("ProfileSettings");
        // Reset after opening and before the tap, so that only events caused by the tap are
        // counted.
        AnalyticsClient::ResetForTests();
        profileSettingPrefabController* row = Row(c.row);
        ASSERT_NE(row, nullptr);
        row->ProfileFunctions();
        const auto shown = Events("ShowScreen");
        ASSERT_FALSE(shown.empty());
        // Only the last ShowScreen event has to carry the row's name; others may come before it.
        // The assertion above makes sure there is one, since back() on an empty vector is
        // undefined.
        EXPECT_EQ(shown.back().value("ScreenName", ""), c.row);
        // Tests the first character, which is the terminating zero for the empty strings that mark
        // "none".
        if (*c.event) {
            EXPECT_EQ(Events(c.event).size(), 1u);
        }
        if (*c.scene) {
            ASSERT_TRUE(StepUntil([&] { return SceneSwitcher::CurrentScene() == c.scene; }));
        }
    }
    // The FAQ row opened the scene's FAQ panel; its close hides it.
    Open("ProfileSettings");
    Row("FAQ")->ProfileFunctions();
    // Holds the reference to the scene's FAQ panel, which the row's action shows and FAQClose
    // hides again.
    profileSettingSpawn* spawn = Live<profileSettingSpawn>().front();
    ASSERT_TRUE(spawn->FAQ.Get());
    EXPECT_TRUE(spawn->FAQ.Get()->activeSelf());
    spawn->FAQClose();
    EXPECT_FALSE(spawn->FAQ.Get()->activeSelf());
    // A name without an action only reports the screen.
    profileSettingPrefabController* row = Row("FAQ");
    // The name decides the action at the time of the tap, so renaming the live row is enough to
    // reach the case with no match. The pointer is fetched first, as Row could no longer find it
    // under "FAQ".
    row->profileName = "Something Else";
    AnalyticsClient::ResetForTests();
    row->ProfileFunctions();
    // Exactly one, unlike the loop above, which allows earlier ones: with no action to run, only
    // the final report is sent.
    EXPECT_EQ(Events("ShowScreen").size(), 1u);
    EXPECT_EQ(Events("faq").size(), 0u);
}

TEST_F(SettingsScreenTest, TheHeaderShowsThePlayerAndTheChildrenButtonOpensTheProfiles) {
    Open("ProfileSettings");
    bool sawId = false;
    bool sawEmail = false;
    // Searches each Text for the value instead of a fixed object, so the header's layout can
    // change without breaking the test.
    for (Text* text : Runtime::Get().FindObjectsOfType<Text>()) {
        sawId = sawId || text->text() == "PLAYER-42";
        sawEmail = sawEmail || text->text() == "parent@example.org";
    }
    EXPECT_TRUE(sawId);
    EXPECT_TRUE(sawEmail);
    Transform* button = nullptr;
    // The button is found by its object name in the shipped scene, so renaming ProfilesButton
    // there makes the ASSERT below fail.
    for (Button* each : Runtime::Get().FindObjectsOfType<Button>())
        if (each->gameObject()->name() == "ProfilesButton") button = each->transform();
    ASSERT_NE(button, nullptr);
    button->gameObject()->GetComponent<Button>()->onClick.Invoke();
    ASSERT_TRUE(StepUntil([] { return SceneSwitcher::CurrentScene() == "profileScene"; }));
}

TEST_F(SettingsScreenTest, TheFirstRunPopupStoresSDAndMusicOnAndSendsTheValueNames) {
    // Made straight from the popup manager in the loading scene; the settings screen is not
    // opened.
    GameObject* popup = PopUpManagerScript::MakePopUp(PopUps::PreferencesPopUp);
    ASSERT_NE(popup, nullptr);
    auto* script = popup->GetComponent<PreferencePopUpScript>();
    int completed = 0;
    script->CompletionCallback([&completed] { ++completed; });
    Frames(1);
    // These values are stored by the popup's first frame, before anything is tapped, so a player
    // who only presses okay gets them.
    EXPECT_EQ(ZorlaAppManager::VideoQuality(), VideoQuality::SD);
    EXPECT_EQ(ZorlaAppManager::MusicStatus(), MusicStatus::ON);
    EXPECT_FALSE(script->RedText.Get()->activeSelf());
    // Gives the HD tap a recognisable address to pick, so the check on videoOrAudioUrl shows that
    // the loader was switched along with the setting.
    VideoAndAudioLoader::hdVideo = "hd.mp4";
    script->toggleHD.Get()->onClick.Invoke();
    EXPECT_TRUE(script->RedText.Get()->activeSelf());
    EXPECT_EQ(VideoAndAudioLoader::videoOrAudioUrl, "hd.mp4");
    EXPECT_EQ(ZorlaAppManager::VideoQuality(), VideoQuality::HD);
    // Music starts on here, so a single tap turns it off.
    script->toggleMusic.Get()->onClick.Invoke();
    EXPECT_EQ(ZorlaAppManager::MusicStatus(), MusicStatus::Off);
    const auto video = Events("VideoHDControl");
    const auto music = Events("MusicControl");
    // One event for each tap, so storing the starting values sent none.
    ASSERT_EQ(video.size(), 1u);
    ASSERT_EQ(music.size(), 1u);
    // This popup sends the name of the value, "HD" or "Off", where the settings switches send a
    // boolean.
    EXPECT_EQ(video[0].value("SwitchTo", ""), "HD");
    EXPECT_EQ(music[0].value("SwitchTo", ""), "Off");
    // The spelling is part of the value sent with the event, so the test has to match it exactly.
    EXPECT_EQ(video[0].value("Source", ""), "PreferncePopUp");
    script->okaybutton.Get()->onClick.Invoke();
    // A second press, made directly on the handler with no frame after the click, must not run the
    // completion callback again.
    script->OnPressOkay();
    EXPECT_EQ(completed, 1);
}

}  // namespace
