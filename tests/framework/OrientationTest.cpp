// The audio-book screen's orientation switching: inert for other content, the half-second hold before a turn,
// flat devices, the turn's order of events on the virtual clock (delay frames, 0.25 s settle), the flip tip
// shown once per child profile, and the per-element listeners.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/InAppNotificationsManager.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/TitleDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/AdjustScaleWithOrientation.h"
#include "framework/ManageAnchors.h"
#include "framework/ManageUIState.h"
#include "framework/OrientationManager.h"
#include "framework/OrientationPopUpController.h"
#include "framework/TextAlignmentController.h"
#include "framework/RegisterFrameworkComponents.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/DeviceTilt.h"
#include "platform/services/ScreenAutoRotation.h"
#include "platform/render/Screen.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/ui/Text.h"
#include "tests/framework/FrameworkFixture.h"

namespace frameworktest {
namespace {

using namespace engine;
using ZQD::GameOrientaion::AdjustScaleWithOrientation;
using ZQD::GameOrientaion::ManageAnchors;
using ZQD::GameOrientaion::ManageUIState;
using ZQD::GameOrientaion::OrientationManager;
using ZQD::GameOrientaion::OrientationPopUpController;
using ZQD::GameOrientaion::TextAlignmentController;

// The fixture builds a complete audio-book screen by hand and records the manager's static events
// as short lines, so a test can compare a whole turn with one expected list. Content, profile and
// tilt are set through static state that an opening manager reads, so tests set them before
// calling Open.
class OrientationTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterUiComponents();
        RegisterUiControls();
        RegisterFrameworkComponents();
        ComponentRegistry::Register<OrientationPopUpController>("OrientationPopUpController");
    }

    // What every turn reports, in order.
    struct Log {
        std::vector<std::string> lines;
    };
    // Each event becomes one line, with P where its argument is true for portrait and L for
    // landscape. Called before Open it also records what opening raises; called after, only later
    // turns.
    void Listen() {
        OrientationManager::ChangeOrientation.Add(
            [this](bool p) { log_.lines.push_back(p ? "change:P" : "change:L"); });
        OrientationManager::UpdateSliderPosition.Add(
            [this](bool p) { log_.lines.push_back(p ? "slider:P" : "slider:L"); });
        OrientationManager::ManageUserProfileBoxState.Add([this] { log_.lines.push_back("profileBox"); });
        OrientationManager::OnOrientationChanged.Add([this] { log_.lines.push_back("changed"); });
    }

    // Replaces the selected title in static state. The class name decides whether an opening
    // screen is watched: these tests use "Audio" for that, and other names leave the manager idle.
    static void Select(const std::string& className) {
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->className = className;
        DataControllerSynopsisScene::catalogBundle = bundle;
    }
    // Makes a single profile the current one and returns the same object the list holds, so a test
    // sees the tip flag change without looking the profile up again.
    static std::shared_ptr<PlayerProfile> GiveProfile(bool tipSeen) {
        auto profile = std::make_shared<PlayerProfile>("Layla", 5, 1);
        profile->completedOrientaitonTutorial = tipSeen;
        PlayerDataManager::PlayerProfileList = PlayerProfiles{profile};
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        return profile;
    }
    static void Tilt(DeviceOrientation o) { DeviceTilt::SetDeviceOrientation(o); }

    // The audio-book screen: a manager with its main view (one dependent object), one hidden control and a
    // flip-tip template whose card is a child image.
    OrientationManager* Open() {
        GameObject* host = GameObject::Create("OrientationManager");
        // The host stays inactive while its references are filled in. On an active object the
        // component would wake inside AddComponent, before it had a view, buttons or a tip.
        host->SetActive(false);
        manager = host->AddComponent<OrientationManager>();
        GameObject* view = GameObject::Create("MainView");
        mainView = view->AddComponent<ManageUIState>();
        dependent = GameObject::Create("LandscapeOnly");
        mainView->dependentObjects.emplace_back(dependent);
        button = GameObject::Create("PlayButton");
        manager->mainView = Ref<ManageUIState>(mainView);
        manager->uiButtons.emplace_back(button);

        // The tip is a template, so what appears on screen is a copy placed under the pop-up
        // parent. Tests reach that copy through ShownTip().
        GameObject* tip = GameObject::CreateTemplate("FlipTip");
        tip->AddComponent<RectTransform>();
        // A transparent background, and below it a card of scale zero, are the state the tip's
        // animation starts from.
        tip->AddComponent<Image>()->SetColor({0, 0, 0, 0});
        auto* controller = tip->AddComponent<OrientationPopUpController>();
        GameObject* card = GameObject::CreateTemplate("Card");
        card->AddComponent<RectTransform>();
        card->transform()->SetParent(tip->transform(), false);
        card->transform()->SetLocalScale({0, 0, 0});
        controller->popup = Ref<Image>(card->AddComponent<Image>());
        GameObject* close = GameObject::CreateTemplate("Close");
        close->AddComponent<RectTransform>();
        close->AddComponent<Button>();
        close->transform()->SetParent(tip->transform(), false);
        manager->orientationPopup = Ref<OrientationPopUpController>(controller);
        popUpParent = GameObject::Create("PopUps");
        manager->popUpParent = Ref<Transform>(popUpParent->transform());

        // The manager wakes inside this call, so its opening turn and the tip can be checked as
        // soon as Open returns.
        host->SetActive(true);
        return manager;
    }
    OrientationPopUpController* ShownTip() const {
        // The argument true includes inactive objects, so a tip that is merely hidden still counts
        // as present.
        auto children = popUpParent->GetComponentsInChildren<OrientationPopUpController>(true);
        return children.empty() ? nullptr : children.front();
    }
    // Joins the contents of every file below the folder, so a test can search for saved text
    // without knowing which file holds it.
    static std::string SavedProfiles(const std::filesystem::path& folder) {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            all += std::string(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    }

    OrientationManager* manager = nullptr;
    ManageUIState* mainView = nullptr;
    GameObject* dependent = nullptr;
    GameObject* button = nullptr;
    GameObject* popUpParent = nullptr;
    Log log_;
};

TEST_F(OrientationTest, OtherContentLeavesTheManagerIdleButAlive) {
    // No class name in this list is the audio book's, and every pass must end the same way.
    for (const char* className : {"Video", "Picture", "Games", "Interactive", ""}) {
        SCOPED_TRACE(className);
        ResetAll();
        if (*className) Select(className);
        // An upright device would make a watching manager turn the screen, so a screen still in
        // landscape shows that it is idle.
        Tilt(DeviceOrientation::Portrait);
        Listen();
        Open();
        EXPECT_TRUE(manager->gameObject()->activeSelf()) << "it stays alive to take up a later audio book";
        EXPECT_FALSE(manager->enabled()) << "no per-frame watch while idle";
        EXPECT_FALSE(manager->IsWatching());
        // Three times the half-second hold, so a turn would have had time to begin.
        Seconds(1.5);
        EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
        EXPECT_TRUE(log_.lines.empty());
        EXPECT_TRUE(dependent->activeSelf());
        log_.lines.clear();
    }
}

// The run's one manager lives in the loading scene; audio-book screens opened later bring their layout in a
// copy of their own.
class OneOrientationManagerTest : public OrientationTest {
protected:
    void SetUp() override {
        OrientationTest::SetUp();
        // The only manager marked to survive scene changes. The copies in the other scenes leave
        // that flag alone and serve to bring their screen's layout.
        Register("LoadingScene", 0, [](Scene scene) {
            auto* persistent =
                GameObject::CreateInScene("OrientationManager", scene)->AddComponent<OrientationManager>();
            persistent->dontDestroyOnLoad = true;
        });
        // Two screens are built in the same way under different names, so the test can go to a
        // second audio book whose layout objects are new.
        for (auto [name, index] : {std::pair{"AudioBookScreen", 1}, std::pair{"SynopsisScene", 3}}) {
            Register(name, index, [this](Scene scene) {
                GameObject* root = GameObject::CreateInScene("Screen", scene);
                GameObject* host = GameObject::Create("OrientationManager");
                host->transform()->SetParent(root->transform(), false);
                // Inactive until the view is attached, so that the copy already has its layout
                // when it wakes and can hand it over before it removes itself.
                host->SetActive(false);
                auto* copy = host->AddComponent<OrientationManager>();
                GameObject* view = GameObject::Create("MainView");
                view->transform()->SetParent(root->transform(), false);
                auto* state = view->AddComponent<ManageUIState>();
                GameObject* landscapeOnly = GameObject::Create("LandscapeOnly");
                landscapeOnly->transform()->SetParent(root->transform(), false);
                state->dependentObjects.emplace_back(landscapeOnly);
                copy->mainView = Ref<ManageUIState>(state);
                // Overwritten each time a screen is built, so it refers to the layout of the
                // screen opened last.
                screenDependent_ = Ref<GameObject>(landscapeOnly);
                host->SetActive(true);
            });
        }
        Register("HomeScene", 2, [](Scene scene) { GameObject::CreateInScene("Home", scene); });
    }
    static void Register(const std::string& name, int buildIndex, std::function<void(Scene)> fill) {
        SceneSource source;
        source.name = name;
        source.buildIndex = buildIndex;
        // Wraps a plain function into the builder a scene expects; the empty status reports
        // success.
        source.build = [fill](Scene scene) -> Status {
            fill(scene);
            return {};
        };
        SceneManager::RegisterScene(std::move(source));
    }
    static void Load(const char* name) {
        SceneManager::LoadScene(name);
        // Two frames let the load finish and the manager take up or leave the screen before the
        // test looks.
        Frames(2);
    }
    static OrientationManager* TheManager() {
        // Anything but exactly one manager gives null, so a copy that failed to remove itself
        // shows up just as a missing manager does.
        auto all = Runtime::Get().FindObjectsOfTypeAll<OrientationManager>();
        return all.size() == 1 ? all.front() : nullptr;
    }
    // A checked reference rather than a bare pointer, because the object goes away with its scene.
    Ref<GameObject> screenDependent_;
};

TEST_F(OneOrientationManagerTest, TheLoadingScenesManagerTakesUpEachAudioBookScreenAndStandsDownWhenItCloses) {
    ScreenAutoRotation::Install();
    // The tip is marked as seen, which keeps it out of a test about the manager's lifetime.
    GiveProfile(true);
    Tilt(DeviceOrientation::Portrait);
    Load("LoadingScene");
    OrientationManager* one = TheManager();
    ASSERT_NE(one, nullptr);
    // Comparing pointers alone would not notice a manager destroyed and replaced at the same
    // address; this reference turns false once its object is destroyed.
    const Ref<OrientationManager> kept(one);
    EXPECT_TRUE(one->gameObject()->activeInHierarchy()) << "no bundle is selected yet, and it stays alive";
    EXPECT_FALSE(one->IsWatching());
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);

    // An audio book is selected, then its screen opens in portrait.
    Select("Audio");
    Debug::ScopedCapture log;
    Load("AudioBookScreen");
    EXPECT_EQ(TheManager(), one) << "the screen's copy removed itself; the one manager stays";
    EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();
    EXPECT_TRUE(one->IsWatching());
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(one->GetLastScreenOrientation(), ScreenOrientation::Portrait);
    ASSERT_TRUE(screenDependent_);
    EXPECT_FALSE(screenDependent_->activeSelf()) << "the screen's own layout is switched";

    Tilt(DeviceOrientation::LandscapeLeft);
    Seconds(1.5);
    // The one manager turns with the usual hold, delay and settle, and it switches the objects of
    // a screen it did not start with.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
    EXPECT_TRUE(screenDependent_->activeSelf());

    // Leaving for a screen of no audio book: the audio book stays selected, but nothing turns any more.
    Load("HomeScene");
    EXPECT_FALSE(one->IsWatching());
    EXPECT_FALSE(one->enabled());
    // The last turn left AutoRotation in force. A fixed orientation is set so that any later turn
    // by the manager would be visible.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Tilt(DeviceOrientation::Portrait);
    Seconds(1.5);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);

    // Given back by the recommendation panel while idle: it stays idle.
    one->SetEnabled(true);
    Seconds(1.5);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    // Enabling it from outside does not last: with no audio-book screen open it switches itself
    // off again.
    EXPECT_FALSE(one->enabled());

    // Another title's screen: idle. A later audio book: taken up again, with that screen's layout.
    Select("Picture");
    Load("SynopsisScene");
    EXPECT_FALSE(one->IsWatching());
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    // The scene name is the same as in the load before; only the selected class differs. The
    // manager therefore has to decide anew on each load, not by scene name or by an earlier
    // result.
    Select("Audio");
    Load("SynopsisScene");
    EXPECT_TRUE(one->IsWatching());
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(kept) << "the same manager all along";
    EXPECT_EQ(TheManager(), one);
}

TEST_F(OrientationTest, OpeningUprightTurnsToPortraitAtOnceWithoutATip) {
    Select("Audio");
    // The tip has not been seen, so its absence below comes from the portrait opening and not from
    // the profile.
    GiveProfile(false);
    Tilt(DeviceOrientation::Portrait);
    Listen();
    Open();
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(manager->GetLastScreenOrientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(manager->IsPortrait());
    // The opening turn is shorter than a later one: it moves the slider but raises no change,
    // profile-box or finished event, and it does not wait for the half-second hold.
    EXPECT_EQ(log_.lines, std::vector<std::string>{"slider:P"});
    EXPECT_FALSE(dependent->activeSelf()) << "landscape-only objects are off in portrait";
    // The tip could also come late, so the check waits a full second.
    Seconds(1.0);
    EXPECT_EQ(ShownTip(), nullptr);
    // The orientation is kept in a static as well, where it outlives this manager.
    EXPECT_EQ(OrientationManager::lastOrientationStatic, DeviceOrientation::Portrait);
}

TEST_F(OrientationTest, AShortTiltDoesNotTurnAndAHeldOneTurnsInOrderOnTheClock) {
    ScreenAutoRotation::Install();  // as the app does: an auto-rotating screen follows the tilt
    Select("Audio");
    Tilt(DeviceOrientation::Portrait);
    Open();
    // Subscribed only after opening, so the opening turn's slider event is not in the log.
    Listen();
    EXPECT_LT(Screen::width(), Screen::height()) << "the window takes the portrait size";

    Tilt(DeviceOrientation::LandscapeLeft);
    Seconds(0.3);
    // Going back before the half second is over starts the hold afresh; the full second that
    // follows must not complete the broken-off tilt.
    Tilt(DeviceOrientation::Portrait);
    Seconds(1.0);
    EXPECT_TRUE(log_.lines.empty()) << "0.3 s of landscape is not a turn";
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);

    Tilt(DeviceOrientation::LandscapeRight);
    // At 0.45 s the hold is not yet over; the next six frames carry it past 0.5 s, and the change
    // event is the first sign of the turn.
    Seconds(0.45);
    EXPECT_TRUE(log_.lines.empty());
    Frames(6);
    ASSERT_EQ(log_.lines, std::vector<std::string>{"change:L"});
    EXPECT_FALSE(button->activeSelf()) << "controls hide while the screen turns";
    // The delay runs in frames after the change event: the screen is still in portrait 15 frames
    // on, and has turned within 6 more.
    Frames(15);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait) << "the turn waits its delay frames";
    Frames(6);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation) << "landscape follows the device";
    EXPECT_GT(Screen::width(), Screen::height()) << "and the window is back to the landscape size";
    EXPECT_EQ(manager->GetLastScreenOrientation(), ScreenOrientation::AutoRotation);
    EXPECT_FALSE(dependent->activeSelf()) << "landscape objects come back only after the settle";
    // Covers the 0.25 s settle, after which the slider moves, the controls return and the finished
    // event comes last.
    Seconds(0.3);
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"change:L", "slider:L", "changed"}));
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(dependent->activeSelf());
    EXPECT_FALSE(manager->IsPortrait());
    // The device's own reading is stored, LandscapeRight, although the screen itself is set to
    // AutoRotation.
    EXPECT_EQ(OrientationManager::lastOrientationStatic, DeviceOrientation::LandscapeRight);

    log_.lines.clear();
    Tilt(DeviceOrientation::Portrait);
    Seconds(1.5);
    // A turn to portrait also raises the profile-box event, between the change and the slider. The
    // turn to landscape above has no such line.
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"change:P", "profileBox", "slider:P", "changed"}));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_LT(Screen::width(), Screen::height());
}

TEST_F(OrientationTest, TheRemoteDelayIsCountedInFrames) {
    // The title data manager has to exist before the turn starts, since the delay of 3 is taken
    // from it.
    GameObject::Create("TitleData")->AddComponent<TitleDataManager>()->SetAudioBookOrientationChangeDelay(3);
    Select("Audio");
    // The book opens in landscape, so the direct call below is a real change of orientation.
    Tilt(DeviceOrientation::LandscapeLeft);
    GiveProfile(true);
    Open();
    Listen();
    // Calls the turn directly and so skips the half-second hold: the change event is in the log
    // before a single frame has run.
    manager->Portrait();
    EXPECT_EQ(log_.lines, std::vector<std::string>{"change:P"});
    // With a delay of 3 the screen is unchanged after two frames and turns on the third.
    Frames(2);
    EXPECT_NE(Screen::orientation(), ScreenOrientation::Portrait);
    Frames(1);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

TEST_F(OrientationTest, AFlatDeviceNeverTurnsAndKeepsTheLastRealOrientationForTheNextBook) {
    Select("Audio");
    GiveProfile(true);
    Tilt(DeviceOrientation::Portrait);
    Open();
    Listen();
    for (DeviceOrientation flat :
         {DeviceOrientation::FaceUp, DeviceOrientation::FaceDown, DeviceOrientation::Unknown}) {
        Tilt(flat);
        // Each flat reading lasts twice the hold, so one treated as a real orientation would have
        // turned the screen.
        Seconds(1.0);
    }
    EXPECT_TRUE(log_.lines.empty());
    EXPECT_TRUE(manager->IsPortrait());

    // The next audio book opens with the device still flat: the last real orientation is in force.
    Object::DestroyImmediate(manager->gameObject());
    // Puts the screen back, so the portrait result below has to be set by the new manager. With
    // the device lying flat it can take portrait only from the static value the first one left.
    Screen::ResetForTests();
    Tilt(DeviceOrientation::FaceUp);
    Open();
    EXPECT_TRUE(manager->IsPortrait());
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

TEST_F(OrientationTest, TheTipShowsOnceInLandscapeAndTurningToPortraitRemovesAndMarksIt) {
    Select("Audio");
    auto profile = GiveProfile(false);
    Tilt(DeviceOrientation::LandscapeLeft);
    Open();
    OrientationPopUpController* tip = ShownTip();
    ASSERT_NE(tip, nullptr);
    Image* background = tip->GetComponent<Image>();
    // Still inside the tip's half-second wait. The next check, 1.9 s after opening, finds the
    // animation finished.
    Seconds(0.4);
    EXPECT_FLOAT_EQ(background->color().a, 0.0f) << "the tip waits half a second before it animates";
    Seconds(1.5);
    EXPECT_NEAR(background->color().a, tip->bgFadeValue, 1e-3);
    // The background fades to its set value while the card, a separate child image, grows from
    // scale 0 to 1.
    EXPECT_NEAR(tip->popup->transform()->localScale().x, 1.0f, 1e-3);

    Tilt(DeviceOrientation::Portrait);
    // Just past the hold and well before the settle can end, so the tip must go when the turn
    // begins and not when it is complete.
    Seconds(0.6);
    EXPECT_EQ(ShownTip(), nullptr);
    EXPECT_TRUE(profile->completedOrientaitonTutorial);
    // Searches for the key exactly as it is stored, with this spelling and no space after the
    // colon. Renaming the key or changing how it is written needs the same change here.
    EXPECT_NE(SavedProfiles(DataFolder()).find("\"completedOrientaitonTutorial\":true"), std::string::npos)
        << "the profile was saved";

    // The same profile opens the next audio book in landscape: no tip any more.
    Object::DestroyImmediate(manager->gameObject());
    Screen::ResetForTests();
    Tilt(DeviceOrientation::LandscapeLeft);
    Open();
    Seconds(1.0);
    EXPECT_EQ(ShownTip(), nullptr);
}

TEST_F(OrientationTest, TheTipsButtonAnimatesOutThenMarksTheProfileAndDestroysTheTip) {
    Select("Audio");
    auto profile = GiveProfile(false);
    Tilt(DeviceOrientation::LandscapeLeft);
    Open();
    // Lets the opening animation finish before the closing one starts.
    Seconds(1.5);
    OrientationPopUpController* tip = ShownTip();
    ASSERT_NE(tip, nullptr);
    Button* close = tip->GetComponentInChildren<Button>();
    ASSERT_NE(close, nullptr);
    // Starts the closing directly instead of through a click. The button is blocked at once, so a
    // second press cannot start the closing again while the animation runs.
    tip->DisablePopUpAnim();
    EXPECT_FALSE(close->interactable());
    EXPECT_FALSE(profile->completedOrientaitonTutorial) << "marked only at the end of the animation";
    Seconds(1.5);
    EXPECT_EQ(ShownTip(), nullptr);
    EXPECT_TRUE(profile->completedOrientaitonTutorial);
}

TEST_F(OrientationTest, MainViewItselfSwitchesOnlyWhileThereAreNotifications) {
    // Dependent objects switch in both passes. The main view's own object goes off only when there
    // is a notification to show: false leaves it active, true hides it.
    for (bool withNotifications : {false, true}) {
        SCOPED_TRACE(withNotifications);
        // Clears what the previous pass created, so the objects of the first pass do not affect
        // the second.
        ResetAll();
        Select("Audio");
        GiveProfile(true);
        if (withNotifications) {
            auto* notifications = GameObject::Create("Notifications")->AddComponent<InAppNotificationsManager>();
            // One entry is enough; the list only has to be non-empty.
            notifications->notificationsData.push_back({"n1", "News", ""});
        }
        Tilt(DeviceOrientation::LandscapeLeft);
        Open();
        // The argument is the state the items get, in spite of the name: false hides them and true
        // shows them again.
        manager->DisableUIItems(false);
        EXPECT_FALSE(dependent->activeSelf());
        EXPECT_EQ(mainView->gameObject()->activeSelf(), !withNotifications);
        manager->DisableUIItems(true);
        EXPECT_TRUE(dependent->activeSelf());
        EXPECT_TRUE(mainView->gameObject()->activeSelf());
    }
}

TEST_F(OrientationTest, ListenersHideReLayOutAndShowAroundATurn) {
    Select("Audio");
    // With the tip already seen, no pop-up is created beside the listeners under test.
    GiveProfile(true);
    Tilt(DeviceOrientation::LandscapeLeft);
    Open();

    GameObject* scaled = GameObject::Create("Scaled");
    auto* scale = scaled->AddComponent<AdjustScaleWithOrientation>();
    // The scale has only two components; z is written as 0, so (2, 2) becomes (2, 2, 0).
    scale->myScale = {2, 2};
    scale->myScalePortrait = {0.5f, 0.75f};
    GameObject* anchored = GameObject::Create("Anchored");
    auto* rect = anchored->AddComponent<RectTransform>();
    auto* anchors = anchored->AddComponent<ManageAnchors>();
    // The first pair is the anchored position and the last two numbers are width and height. The
    // pairs between them cover the pivot and anchors; in the portrait data they are equal, so the
    // checks below do not tell their order apart.
    anchors->landScapedata = {{10, 20}, {0, 0}, {0, 0}, {0, 0}, 300, 100};
    anchors->portraitdata = {{-5, 40}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, 200, 400};
    GameObject* label = GameObject::Create("Label");
    label->AddComponent<RectTransform>();
    auto* text = label->AddComponent<Text>();
    label->AddComponent<TextAlignmentController>();
    // The listeners take up the current orientation, landscape here, within their first frame and
    // without any event.
    Frames(1);

    EXPECT_TRUE(scaled->activeSelf());
    EXPECT_EQ(scaled->transform()->localScale(), (Vector3{2, 2, 0}));
    EXPECT_TRUE(anchored->activeSelf());
    EXPECT_EQ(rect->sizeDelta(), (Vector2{300, 100}));
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleLeft);

    // Raised by hand, so the listeners are tested without the manager's timing. They hide first
    // and take their portrait layout while out of sight.
    OrientationManager::ChangeOrientation.Invoke(true);
    // Hiding deactivates the object that carries the listener. Its subscription has to survive
    // that; otherwise the finished event would find nobody to show the object again.
    EXPECT_FALSE(scaled->activeSelf());
    EXPECT_FALSE(anchored->activeSelf());
    EXPECT_EQ(scaled->transform()->localScale(), (Vector3{0.5f, 0.75f, 0}));
    EXPECT_EQ(rect->pivot(), (Vector2{0.5f, 1}));
    EXPECT_EQ(rect->anchorMin(), (Vector2{0.5f, 1}));
    EXPECT_EQ(rect->sizeDelta(), (Vector2{200, 400}));
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{-5, 40}));
    // The text changes alignment from left to centre on the same event.
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);

    OrientationManager::OnOrientationChanged.Invoke();
    EXPECT_TRUE(scaled->activeSelf());
    EXPECT_TRUE(anchored->activeSelf());

    // A disabled text listener stops listening; a destroyed one leaves the events.
    label->GetComponent<TextAlignmentController>()->SetEnabled(false);
    // Landscape would set the text back to MiddleLeft, so an unchanged MiddleCenter shows that the
    // disabled listener was not called. The other two listeners do hear this event and hide.
    OrientationManager::ChangeOrientation.Invoke(false);
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
    // Both objects are inactive at this point, so leaving the events must depend on destruction
    // and not on being switched off.
    Object::DestroyImmediate(scaled);
    Object::DestroyImmediate(anchored);
    // Zero also proves that disabling the text listener removed its subscription, because its
    // object still exists.
    EXPECT_EQ(OrientationManager::ChangeOrientation.Count(), 0u);
    EXPECT_EQ(OrientationManager::OnOrientationChanged.Count(), 0u);
}

}  // namespace
}  // namespace frameworktest
