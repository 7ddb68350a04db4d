// The catalog front end's start: the loading scene's choice between onboarding and intro, the intro's
// door, hint hand and routing (first run, connectivity, remembered login, verified e-mail, profiles),
// the character rotated from launch to launch behind the door, and the shipped start scenes as documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account_ui/GettingStartedScript.h"
#include "account_ui/OnBoardingUImanager.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/TitleDataManager.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/Popup.h"
#include "framework/PopupsParent.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/SceneSwitcher.h"
#include "framework/ZorlaAppManager.h"
#include "menu/IntroAnim.h"
#include "menu/IntroAnimationOrder.h"
#include "menu/Intro_UI_ControllerScript.h"
#include "menu/LoadingScene.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/SceneDocument.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/net/MainThreadDispatcher.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/menu/StartSceneTypes.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

// The routing's backend calls answer as the test says, at once.
class ScriptedIntro : public IntroAnim {
public:
    enum class Answer { Profile, Error };
    // The answers are static because the intro object is created inside a scene's build callback:
    // a test has to choose them before the object exists, and can still read the counters after it
    // is gone.
    static inline Answer answer = Answer::Error;
    // Empty stands for a profile that arrives without any verification state, which is a different
    // case from Answer::Error.
    static inline std::optional<EmailVerificationStatus> status;
    static inline int profileRequests = 0;
    static inline int userDataFetches = 0;

    // Statics outlive a test, so ResetAll calls this; answers must therefore be set after Fresh(),
    // not before it.
    static void Reset() {
        answer = Answer::Error;
        status.reset();
        profileRequests = 0;
        userDataFetches = 0;
    }

protected:
    // Calls back before it returns, so the routing goes on within the same call and no test has to
    // wait for a reply.
    void RequestPlayerProfile(std::function<void(std::optional<EmailVerificationStatus>)> onProfile,
                              std::function<void()> onError) override {
        ++profileRequests;
        if (answer == Answer::Profile)
            onProfile(status);
        else
            onError();
    }
    // Counts the request and delivers nothing. A test that wants the data to arrive fires
    // dataFetechStatusAction itself, which lets it look at the state in between.
    void FetchUserServerData() override { ++userDataFetches; }
};

class StartScenesTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterScenes();
    }

    // A clean start for one case of a table: the resets of a new test, this test's folders kept.
    void Fresh() {
        // The reset comes first, as the lines after it set up again what a case needs. A
        // subclass's SetUp is not repeated: the popup templates IntroTest wrote are still found
        // because the assets folder stays the same.
        ResetAll();
        Application::SetPersistentDataPath(DataFolder());
        Application::SetStreamingAssetsPath(AssetsFolder());
        MainThreadDispatcher::Install();
        RegisterScenes();
        StartClock();
    }

    void RegisterScenes() {
        for (const char* name :
             {"LoadingScene", "OnBoardingScene", "IntroAnimationScene", "HomeScene", "GettingStartedScene"})
            Register(name);
    }

    void ResetAll() override {
        FrameworkFixture::ResetAll();
        ScriptedIntro::Reset();
        // Scene contents belong to one case, so a fill has to be set after Fresh() and before its
        // scene is loaded.
        fills_.clear();
    }

    void Register(const std::string& name) {
        SceneSource source;
        source.name = name;
        // The counter is not reset by Fresh(), so scenes registered again get new build indexes: 0
        // to 4 the first time, 5 to 9 the next. Tests load scenes by name and do not depend on the
        // numbers.
        source.buildIndex = static_cast<int>(order_++);
        source.build = [this, name](Scene scene) -> Status {
            GameObject* root = GameObject::CreateInScene(name, scene);
            // The fill is looked up when the scene is built, not when it is registered, so a test
            // can supply it after SetUp has registered everything. A scene without one gets a bare
            // root, enough for a test that just asks where the routing ended.
            if (auto fill = fills_.find(name); fill != fills_.end()) fill->second(root);
            return {};
        };
        SceneManager::RegisterScene(std::move(source));
    }

    static std::string Current() { return SceneSwitcher::CurrentScene(); }

    // What to put into a scene, by scene name; the function receives the scene's new root object.
    std::map<std::string, std::function<void(GameObject*)>> fills_;
    unsigned order_ = 0;
};

// ---------------------------------------------------------------- the loading scene

TEST_F(StartScenesTest, FirstRunGoesToOnboardingAndALaterRunWaitsForTheCatalogThenOpensTheIntro) {
    struct Case {
        const char* label;
        bool installedBefore;
        const char* beforeCatalog;
        const char* afterCatalog;
    };
    // On a first run the catalog makes no difference, so both columns name onboarding. On a later
    // run the loading scene must still be current until OnDataFetched fires.
    const Case cases[] = {
        {"first run", false, "OnBoardingScene", "OnBoardingScene"},
        {"later run", true, "LoadingScene", "IntroAnimationScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Fresh();
        if (c.installedBefore) {
            Preferences::SetInt(ZorlaAppManager::kFirstTimeLoginKey, 1);
        } else {
            // What marks a first run is the missing key, so it is deleted rather than set to 0.
            Preferences::DeleteKey(ZorlaAppManager::kFirstTimeLoginKey);
        }
        fills_["LoadingScene"] = [](GameObject* root) {
            // The catalog manager is created ahead of LoadingScene, so it exists by the time that
            // component looks for it.
            GameObject::CreateInScene("CatalogManager", root->scene())->AddComponent<CatalogManager>();
            root->AddComponent<LoadingScene>();
        };
        SceneManager::LoadScene("LoadingScene");
        Frames(3);
        EXPECT_EQ(Current(), c.beforeCatalog);
        // The flag keeps the answer for this run, while the key is already written by now in both
        // cases. Code that asks later whether this is a first run has to use the flag.
        EXPECT_EQ(ZorlaAppManager::checkFirstTimeAppRun, !c.installedBefore);
        EXPECT_TRUE(Preferences::HasKey(ZorlaAppManager::kFirstTimeLoginKey)) << "the first run is over once it began";

        // The pointer is checked because the manager was created in the loading scene, which a
        // first run has already left.
        if (CatalogManager* catalog = CatalogManager::SharedManager()) {
            catalog->OnDataFetched.Invoke();
            catalog->OnDataFetched.Invoke();  // a refresh in the same frame changes nothing
        }
        Frames(2);
        EXPECT_EQ(Current(), c.afterCatalog);
    }
}

TEST_F(StartScenesTest, TheLoadingSceneStopsListeningWhenItIsGone) {
    Preferences::SetInt(ZorlaAppManager::kFirstTimeLoginKey, 1);
    GameObject* catalogHost = GameObject::Create("CatalogManager");
    catalogHost->AddComponent<CatalogManager>();
    // The manager has to survive the move to HomeScene, otherwise there would be nothing left to
    // fire the event that a forgotten listener would react to.
    Object::DontDestroyOnLoad(catalogHost);
    fills_["LoadingScene"] = [](GameObject* root) { root->AddComponent<LoadingScene>(); };
    SceneManager::LoadScene("LoadingScene");
    Frames(2);
    SceneManager::LoadScene("HomeScene");
    Frames(2);
    ASSERT_EQ(Current(), "HomeScene");
    ASSERT_NE(CatalogManager::SharedManager(), nullptr);
    CatalogManager::SharedManager()->OnDataFetched.Invoke();
    Frames(2);
    EXPECT_EQ(Current(), "HomeScene") << "a catalog refresh after the loading scene must not open the intro";
}

// ---------------------------------------------------------------- the intro's door and routing

class IntroTest : public StartScenesTest {
protected:
    void SetUp() override {
        StartScenesTest::SetUp();
        // The templates written below name the type "Popup", which has to be registered before a
        // document that uses it can be loaded.
        ComponentRegistry::Register<Popup>("Popup");
        ComponentRegistry::Register<PopupsParent>("PopupsParent");
        // Writes one minimal template per popup the routing can open, each a single object with a
        // Popup component. Object and template share the file's name, and that name is what
        // PopupNames() reports.
        for (const char* name : {"VerificationEmailPopUp", "CreateProfilePopUp"})
            WriteText(AssetsFolder() / "resources" / "Popups" / (std::string(name) + ".json"),
                      std::string(R"({ "template": ")") + name + R"(", "objects": [ { "name": ")" + name +
                          R"(", "components": [ { "type": "Popup" } ] } ] })");
    }

    // Plain pointers into the intro scene, good while that scene is loaded. Once the routing has
    // opened another scene they must not be followed; hold a Ref for anything read across the
    // change.
    struct Door {
        ScriptedIntro* intro = nullptr;
        GameObject* hand = nullptr;
        Button* tapArea = nullptr;
        Image* cover = nullptr;
        GameObject* light = nullptr;
        Camera* camera = nullptr;
        GameObject* popupLayer = nullptr;
    };

    // The intro scene as the routing needs it: the navigator kept from the loading scene, a camera root
    // with the door, hand, cover and light.
    Door OpenIntro() {
        GameObject* navigatorHost = GameObject::Create("SceneSwitcher");
        navigatorHost->AddComponent<SceneSwitcher>();
        // Shared with the build callback, which runs later during the load and stays in fills_
        // after this function has returned; a reference to a local would dangle there.
        auto door = std::make_shared<Door>();
        fills_["IntroAnimationScene"] = [door](GameObject* root) {
            door->camera = root->AddComponent<Camera>();
            // The camera's starting point matters to the popup test: x and y move from 0, and z
            // must still be -10 afterwards.
            root->transform()->SetPosition(Vector3(0, 0, -10));
            const auto child = [root](const char* name) {
                GameObject* object = GameObject::CreateInScene(name, root->scene());
                object->transform()->SetParent(root->transform());
                return object;
            };
            door->hand = child("TapHand");
            door->hand->AddComponent<Image>();
            door->hand->SetActive(false);
            GameObject* tap = child("Door");
            door->tapArea = tap->AddComponent<Button>();
            GameObject* cover = child("FadingImage");
            door->cover = cover->AddComponent<Image>();
            // The cover starts black and fully transparent, so the fade can be read as its alpha
            // going from 0 to 1.
            door->cover->SetColor(Color(0, 0, 0, 0));
            door->light = child("DoorLight");
            door->light->SetActive(false);
            door->popupLayer = child("Popups");
            door->popupLayer->AddComponent<PopupsParent>();
            // The root is switched off while the intro is added and given its references, then
            // switched on again, so that the component does not wake up with empty fields.
            root->SetActive(false);
            door->intro = root->AddComponent<ScriptedIntro>();
            door->intro->tapHand = Ref<GameObject>(door->hand);
            door->intro->tapHandButton = Ref<Button>(door->tapArea);
            door->intro->FadingImage = Ref<Image>(door->cover);
            door->intro->doorLight = Ref<GameObject>(door->light);
            root->SetActive(true);
        };
        SceneManager::LoadScene("IntroAnimationScene");
        Frames(2);
        EXPECT_EQ(Current(), "IntroAnimationScene");
        // The build callback has filled the struct during the frames above; the caller gets a copy
        // of the pointers.
        return *door;
    }

    // Taps the door and lets the cover fade in and the chosen scene load.
    void TapAndRoute(Door& door) {
        door.tapArea->onClick.Invoke();
        // 1.2 s covers the one-second fade with a margin, and the eight frames after it leave time
        // for the navigator, which settles the orientation before it loads.
        Seconds(1.2);
        Frames(8);
    }

    // Zero profiles gives an account record with an empty list, which is not the same as having no
    // record: for that, do not call this function. lastProfile goes into the account record and
    // leaves PlayerDataManager::CurrentPlayerProfileIndex alone.
    static void SignedIn(bool remembered, int profiles, int lastProfile = 0) {
        PlayFabAuthService::SetRememberMe(remembered);
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        PlayerDataManager::PlayerAccountInfo->currentPlayerProfileIndex = lastProfile;
        PlayerProfiles list;
        for (int i = 0; i < profiles; ++i) list.push_back(std::make_shared<PlayerProfile>("Child", 4, 0));
        PlayerDataManager::PlayerProfileList = list;
    }

    // The popups shown on the intro's popup layer, by template name, oldest first (none once the intro
    // has gone).
    static Names PopupNames() {
        Names names;
        // Walks the layer's children in sibling order, which gives the oldest popup first. Without
        // a loaded intro there is no layer and the list is empty.
        for (PopupsParent* layer : Runtime::Get().FindObjectsOfType<PopupsParent>())
            for (int i = 0; i < layer->transform()->childCount(); ++i) {
                std::string name = layer->transform()->GetChild(i)->gameObject()->name();
                // Instances carry a seven-character suffix: "CreateProfilePopUp(Clone)" has 25
                // characters and is cut to the 18 of the template name.
                if (name.ends_with("(Clone)")) name.resize(name.size() - 7);
                names.push_back(name);
            }
        return names;
    }
};

TEST_F(IntroTest, StartSetsTheFadeFlagAndTimesTheAmbienceAndTheHintHand) {
    int backgroundStarts = 0;
    // The listener is added before the intro opens, so that a start that comes too early is
    // counted as well.
    PlayerDataManager::BGAnimAction.Add([&] { ++backgroundStarts; });
    Door door = OpenIntro();
    ASSERT_NE(door.intro, nullptr);
    EXPECT_TRUE(ZorlaAppManager::IntroFadeCheck);

    // The checks stand about 0.2 s on either side of each expected moment, 1.8 s and 2.2 s around
    // the 2 s mark, so the frames already spent on opening the scene do not upset them.
    Seconds(1.8);
    EXPECT_EQ(backgroundStarts, 0);
    Seconds(0.4);
    EXPECT_EQ(backgroundStarts, 1) << "the ambience starts once, 2 s in";

    Seconds(2.6);  // 4.8 s
    EXPECT_FALSE(door.hand->activeSelf());
    Seconds(0.4);  // 5.2 s
    EXPECT_TRUE(door.hand->activeSelf());
    EXPECT_LT(door.hand->transform()->localScale().x, 1.0f) << "the hand pulses";
    // The hand appears at 5 s and pulses for 4 x 1.5 s = 6 s, so it is gone just after 11 s, with
    // its scale back at 1. The next hint is due at 5 + 10 = 15 s.
    Seconds(5.9);  // 11.1 s: four 1.5 s halves are over
    EXPECT_FALSE(door.hand->activeSelf());
    EXPECT_NEAR(door.hand->transform()->localScale().x, 1.0f, 1e-3);
    Seconds(4.0);  // 15.1 s
    EXPECT_TRUE(door.hand->activeSelf()) << "the hint comes back every 10 s";
    EXPECT_EQ(backgroundStarts, 1);
}

TEST_F(IntroTest, TheDoorOpensOnceAndTheHandStopsComing) {
    // Marks the run as a first one, for which the door leads home whatever the backend would say;
    // the request counter at the end proves that it was not asked.
    ZorlaAppManager::checkFirstTimeAppRun = true;
    Door door = OpenIntro();
    // Waits until the hint is on screen, so that the tap has a visible hand to remove.
    Seconds(5.2);
    ASSERT_TRUE(door.hand->activeSelf());
    door.tapArea->onClick.Invoke();
    EXPECT_TRUE(door.intro->doorTapped());
    EXPECT_FALSE(door.hand->activeSelf());
    EXPECT_FALSE(door.tapArea->interactable());
    EXPECT_TRUE(door.light->activeSelf());
    EXPECT_FLOAT_EQ(door.hand->GetComponent<Image>()->color().a, 0.0f);
    // Half way through the fade the alpha is checked against a wide band, not 0.5, so the easing
    // and the frame step may vary.
    Seconds(0.5);
    EXPECT_GT(door.cover->color().a, 0.2f);
    EXPECT_LT(door.cover->color().a, 0.8f) << "the cover fades over a second";
    // Calls the handler directly because the button no longer accepts taps: the intro itself has
    // to refuse the second one.
    door.intro->OnTapButton();  // a second tap (or a stray call) does nothing
    // The cover is fully dark in the intro's last frame; it goes with the intro, so it is read through a Ref.
    const Ref<Image> cover(door.cover);
    float lastCoverAlpha = 0.0f;
    // Steps frame by frame and notes the alpha until the cover is destroyed with its scene; the
    // value left over belongs to the last frame in which it existed.
    StepUntil([&] {
        if (!cover) return true;
        lastCoverAlpha = cover->color().a;
        return false;
    });
    EXPECT_FLOAT_EQ(lastCoverAlpha, 1.0f);
    Frames(8);
    EXPECT_EQ(Current(), "HomeScene");
    EXPECT_EQ(ScriptedIntro::profileRequests, 0) << "a first run goes home without asking the backend";
}

TEST_F(IntroTest, RoutingByConnectivityLoginAndVerifiedEmail) {
    using Answer = ScriptedIntro::Answer;
    using V = EmailVerificationStatus;
    struct Case {
        const char* label;
        bool online;
        Answer answer;
        std::optional<V> status;
        // True in the online rows, so no row waits for a download. The offline rows leave it false
        // and are still routed, which shows that the offline path does not need the data.
        bool userDataFetched;
        bool remembered;
        int accountProfiles;  // -1: no account record
        const char* scene;
        Names popups;
    };
    // Three paths meet in this table. A profile answer looks at the e-mail first: anything but
    // Confirmed keeps the intro open with the verification popup, even for a remembered login. A
    // confirmed one goes on to the remembered login, the account record and the profiles. An error
    // or no connection skips the e-mail check, and the remembered login decides between home and
    // getting started.
    const Case cases[] = {
        {"verified, remembered, with profiles", true, Answer::Profile, V::Confirmed, true, true, 2, "HomeScene", {}},
        {"verified, not remembered", true, Answer::Profile, V::Confirmed, true, false, 2, "GettingStartedScene", {}},
        {"verified, no profiles",
         true,
         Answer::Profile,
         V::Confirmed,
         true,
         true,
         0,
         "IntroAnimationScene",
         {"CreateProfilePopUp"}},
        {"verified, no account record", true, Answer::Profile, V::Confirmed, true, true, -1, "GettingStartedScene", {}},
        {"pending e-mail",
         true,
         Answer::Profile,
         V::Pending,
         true,
         true,
         2,
         "IntroAnimationScene",
         {"VerificationEmailPopUp"}},
        {"unverified e-mail",
         true,
         Answer::Profile,
         V::Unverified,
         true,
         false,
         -1,
         "IntroAnimationScene",
         {"VerificationEmailPopUp"}},
        {"no verification state",
         true,
         Answer::Profile,
         std::nullopt,
         true,
         true,
         2,
         "IntroAnimationScene",
         {"VerificationEmailPopUp"}},
        {"profile error, remembered, account", true, Answer::Error, std::nullopt, true, true, 1, "HomeScene", {}},
        {"profile error, not remembered", true, Answer::Error, std::nullopt, true, false, 1, "GettingStartedScene", {}},
        {"offline, remembered", false, Answer::Error, std::nullopt, false, true, 1, "HomeScene", {}},
        {"offline, not remembered", false, Answer::Error, std::nullopt, false, false, 1, "GettingStartedScene", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Fresh();
        Application::SetInternetReachability(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                      : NetworkReachability::NotReachable);
        ScriptedIntro::answer = c.answer;
        ScriptedIntro::status = c.status;
        PlayerDataManager::GetUserServerDataFetched = c.userDataFetched;
        // Set here as well because the rows with -1 skip SignedIn(), and the remembered flag must
        // still match the row.
        PlayFabAuthService::SetRememberMe(c.remembered);
        if (c.accountProfiles >= 0) SignedIn(c.remembered, c.accountProfiles);
        Door door = OpenIntro();
        TapAndRoute(door);
        EXPECT_EQ(Current(), c.scene);
        EXPECT_EQ(PopupNames(), c.popups);
        // Offline, the routing has to decide without a single request.
        EXPECT_EQ(ScriptedIntro::profileRequests, c.online ? 1 : 0);
        EXPECT_EQ(ScriptedIntro::userDataFetches, 0);
    }
}

TEST_F(IntroTest, AVerifiedAccountWaitsForItsUserDataFetchedOncePerRun) {
    ScriptedIntro::answer = ScriptedIntro::Answer::Profile;
    ScriptedIntro::status = EmailVerificationStatus::Confirmed;
    // This is what makes the routing wait: the e-mail is confirmed, yet the profiles cannot be
    // judged before the user data is in.
    PlayerDataManager::GetUserServerDataFetched = false;
    SignedIn(true, 1);
    Door door = OpenIntro();
    TapAndRoute(door);
    EXPECT_EQ(ScriptedIntro::userDataFetches, 1);
    EXPECT_EQ(Current(), "IntroAnimationScene") << "nothing opens before the user data is in";
    // Plays the part of the finished download. The test leaves GetUserServerDataFetched as it is,
    // so the signal alone has to carry the routing on.
    PlayerDataManager::dataFetechStatusAction.Invoke(true);
    Frames(8);
    EXPECT_EQ(Current(), "HomeScene");
    PlayerDataManager::dataFetechStatusAction.Invoke(true);  // the intro is gone and no longer listens
    Frames(8);
    EXPECT_EQ(Current(), "HomeScene");
}

TEST_F(IntroTest, OfflineWithARememberedLoginOpensHomeOnTheLastProfileWithoutTheNavigator) {
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    SignedIn(true, 3, /*lastProfile=*/2);
    // Starts from a different index, so the 2 checked at the end can only have come from the
    // account record.
    PlayerDataManager::CurrentPlayerProfileIndex = 0;
    Door door = OpenIntro();
    door.tapArea->onClick.Invoke();
    // Tighter than TapAndRoute() on purpose: 1.05 s is just past the fade, and one frame is enough
    // for a direct load but not for the navigator.
    Seconds(1.05);
    Frames(1);
    // The engine's own load takes effect at the next frame; the navigator would still be settling the
    // orientation and would have remembered the intro on its back stack.
    EXPECT_EQ(Current(), "HomeScene");
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 2);
}

TEST_F(IntroTest, AnUnverifiedEmailPullsTheCameraBackForThePopupAndStays) {
    ScriptedIntro::answer = ScriptedIntro::Answer::Profile;
    ScriptedIntro::status = EmailVerificationStatus::Unverified;
    Door door = OpenIntro();
    // Starts far from the expected 7.5, so the size check cannot pass without the camera being
    // changed.
    door.camera->SetOrthographicSize(2.0f);
    TapAndRoute(door);
    const Vector3 position = door.camera->transform()->position();
    EXPECT_NEAR(position.x, -4.5f, 1e-4);
    EXPECT_NEAR(position.y, 3.75f, 1e-4);
    EXPECT_NEAR(position.z, -10.0f, 1e-4);
    EXPECT_NEAR(door.camera->orthographicSize(), 7.5f, 1e-4);
    EXPECT_EQ(Current(), "IntroAnimationScene");
}

TEST_F(IntroTest, AProfileErrorWithARememberedLoginButNoAccountRecordMakesOneAndAsksForAProfile) {
    ScriptedIntro::answer = ScriptedIntro::Answer::Error;
    // Sets the flag without SignedIn(), which would also create the account record that has to be
    // missing here.
    PlayFabAuthService::SetRememberMe(true);
    PlayFabAuthService::SetEmail("parent@example.com");
    // A left-over count from before; the new account record must start from 0 profiles.
    PlayerDataManager::TotalPlayerProfileCount = 3;
    Door door = OpenIntro();
    TapAndRoute(door);
    ASSERT_TRUE(PlayerDataManager::PlayerAccountInfo);
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->email.value_or(""), "parent@example.com");
    EXPECT_EQ(PlayerDataManager::TotalPlayerProfileCount, 0);
    // Compare the table above: a confirmed e-mail without an account record leads to getting
    // started, while an error with a remembered login creates the record and stays for the popup.
    EXPECT_EQ(PopupNames(), (Names{"CreateProfilePopUp"}));
    EXPECT_EQ(Current(), "IntroAnimationScene");
}

// ---------------------------------------------------------------- the character behind the door

class CharacterStageTest : public StartScenesTest {
protected:
    void SetUp() override {
        StartScenesTest::SetUp();
        GameObject* host = GameObject::Create("TitleDataManager");
        titleData_ = Ref<TitleDataManager>(host->AddComponent<TitleDataManager>());
        // One frame, so the manager has started before a test hands it an order.
        Frames(1);
    }

    void SetOrder(const std::string& json) {
        // A failed assertion in a helper ends the helper and not the test that called it.
        ASSERT_TRUE(titleData_.Get());
        titleData_.Get()->SetIntroAnimationOrder(json);
    }

    // One launch of the intro: a new stage with every character, started for one frame.
    struct Stage {
        Intro_UI_ControllerScript* script = nullptr;
        // The map is sorted by name and so is what Shown() returns, capitals before small letters.
        // Expected lists must follow that: "al_qaswa" comes last, and "HeadgySon" stands before
        // "Hedgy".
        std::map<std::string, GameObject*> characters;
        Names Shown() const {
            Names shown;
            for (const auto& [name, object] : characters)
                if (object->activeSelf()) shown.push_back(name);
            return shown;
        }
    };
    Stage Launch() {
        // Removes the former stage at once, so pointers in an earlier Stage are dead after the
        // next Launch(). The position stored in the preferences remains, which is what makes this
        // a relaunch and not a fresh start.
        if (GameObject* previous = stage_.Get()) Object::DestroyImmediate(previous);
        Stage stage;
        GameObject* host = GameObject::Create("Characters");
        stage_ = Ref<GameObject>(host);
        // Inactive until all references are set, so the script starts with its characters in
        // place.
        host->SetActive(false);
        stage.script = host->AddComponent<Intro_UI_ControllerScript>();
        // Pairs each name with the script's field for it, so one loop can create the object and
        // assign it. A character added to the script needs a row here, or its reference stays
        // empty.
        const std::pair<const char*, Ref<GameObject> Intro_UI_ControllerScript::*> fields[] = {
            {"al_qaswa", &Intro_UI_ControllerScript::al_qaswa},   {"Bus", &Intro_UI_ControllerScript::Bus},
            {"Hedgy", &Intro_UI_ControllerScript::Hedgy},         {"HedgyWife", &Intro_UI_ControllerScript::HedgyWife},
            {"Quelmar", &Intro_UI_ControllerScript::Quelmar},     {"Ferrisa", &Intro_UI_ControllerScript::Ferrisa},
            {"HeadgySon", &Intro_UI_ControllerScript::HeadgySon}, {"Kangaroo", &Intro_UI_ControllerScript::Kangaroo},
            {"Monkey", &Intro_UI_ControllerScript::Monkey},       {"MrRat", &Intro_UI_ControllerScript::MrRat},
            {"LadyRat", &Intro_UI_ControllerScript::LadyRat},     {"Brontal", &Intro_UI_ControllerScript::Brontal},
        };
        for (const auto& [name, field] : fields) {
            // The characters start switched on, so a stage that shows just a few of them proves
            // that the script has hidden the rest.
            GameObject* character = GameObject::Create(name);
            character->transform()->SetParent(host->transform());
            stage.characters[name] = character;
            stage.script->*field = Ref<GameObject>(character);
        }
        host->SetActive(true);
        Frames(1);
        return stage;
    }

    // The default of -100 stands for "not stored yet" and differs from every position the tests
    // expect.
    static int StoredIndex() { return Preferences::GetInt(Intro_UI_ControllerScript::kIndexKey, -100); }

    Ref<TitleDataManager> titleData_;
    Ref<GameObject> stage_;
};

TEST_F(CharacterStageTest, TheOrderIsSortedAndRotatedFromLaunchToLaunchSkippingHiddenEntries) {
    SetOrder(
        R"({"Objects":[{"type":"Monkey","priority":3},{"type":"Bus","priority":-1},{"type":"Ferrisa","priority":1}]})");
    struct Launched {
        Names shown;
        int stored;
    };
    // Sorted by priority the order is Bus (-1), Ferrisa (1), Monkey (3), at positions 0 to 2. The
    // first launch passes over Bus, shows Ferrisa at 1 and stores 2; the second shows Monkey at 2
    // and stores 3. Position 3 is past the end, so the third starts again at 0, passes over Bus
    // and stores 2. Al_qaswa is on screen each time.
    const Launched expected[] = {
        {{"Ferrisa", "al_qaswa"}, 2},
        {{"Monkey", "al_qaswa"}, 3},
        {{"Ferrisa", "al_qaswa"}, 2},  // past the end: round again, the -1 entry passed over
    };
    for (const Launched& launch : expected) {
        Stage stage = Launch();
        EXPECT_EQ(stage.Shown(), launch.shown);
        EXPECT_EQ(StoredIndex(), launch.stored);
    }
}

TEST_F(CharacterStageTest, AStoredPositionPastTheEndRestartsAndEqualPrioritiesKeepTheirRemoteOrder) {
    SetOrder(
        R"({"Objects":[{"type":"Brontal","priority":1},{"type":"Quelmar","priority":1},{"type":"Bus","priority":0}]})");
    // With three entries, 7 is out of range, as it would be after the remote list got shorter. The
    // rotation restarts at Bus (0); Brontal and Quelmar share priority 1, so the sort has to be
    // stable to keep them in this sequence.
    Preferences::SetInt(Intro_UI_ControllerScript::kIndexKey, 7);
    EXPECT_EQ(Launch().Shown(), (Names{"Bus", "al_qaswa"}));
    EXPECT_EQ(Launch().Shown(), (Names{"Brontal", "al_qaswa"}));
    EXPECT_EQ(Launch().Shown(), (Names{"Quelmar", "al_qaswa"}));
}

TEST_F(CharacterStageTest, WithoutAUsableOrderNoCharacterIsShownAndThePositionStays) {
    const std::string orders[] = {
        "", "not json", R"({"Objects":[{"type":"Monkey","priority":"high"}]})",
        R"({"Objects":[{"type":"Monkey","priority":-1},{"type":"Bus","priority":-1}]})",  // nothing but hidden entries
    };
    for (const std::string& order : orders) {
        SCOPED_TRACE(order);
        SetOrder(order);
        // A valid position is stored first, so that an unwanted reset to 0 or a step to 2 would
        // show. The case with hidden entries alone also checks that the search for a visible one
        // ends.
        Preferences::SetInt(Intro_UI_ControllerScript::kIndexKey, 1);
        // Created before the launch, so that it catches the error logged while the stage starts.
        Debug::ScopedCapture capture;
        Stage stage = Launch();
        EXPECT_EQ(stage.Shown(), (Names{"al_qaswa"}));
        EXPECT_EQ(StoredIndex(), 1);
        bool loggedError = false;
        for (const auto& line : capture.Lines()) loggedError |= line.type == LogType::Error;
        EXPECT_TRUE(loggedError);
    }
}

TEST_F(CharacterStageTest, TheSampleTitleDataPutsACharacterBehindTheDoorOnEveryLaunch) {
    // The local backend serves content/title_data.json as the remote configuration: its order must be
    // one the intro reads, naming characters the intro knows.
    std::ifstream file(testsupport::SourceTree() / "content" / "title_data.json");
    ASSERT_TRUE(file) << "no sample title data";
    // Without exceptions a broken file yields a discarded value, contains() returns false, and the
    // test fails at the next assertion instead of throwing.
    const nlohmann::json titleData = nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
    ASSERT_TRUE(titleData.contains("intro_animations_priority"));
    // The order is JSON kept as a string inside the JSON file, so it has to be parsed a second
    // time.
    const std::string order = titleData["intro_animations_priority"].get<std::string>();
    auto parsed = IntroAnimationOrder::Parse(order);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    ASSERT_FALSE(parsed.value().Objects.empty());
    SetOrder(order);
    Debug::ScopedCapture capture;
    int previous = StoredIndex();
    // One launch more than there are entries, so the rotation passes the end of the list at least
    // once.
    for (std::size_t launch = 0; launch <= parsed.value().Objects.size(); ++launch) {
        SCOPED_TRACE(launch);
        Launch();
        // This needs at least two visible entries in the sample data: with a single one, each
        // launch would store the same position again.
        EXPECT_NE(StoredIndex(), previous) << "every launch chooses a character and moves on";
        previous = StoredIndex();
    }
    EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Text();

    Stage stage = Launch();
    for (const IntroAnimationObject& entry : parsed.value().Objects) {
        SCOPED_TRACE(entry.type);
        // Everything is hidden before the call, so a key that does nothing leaves an empty stage
        // and is reported.
        for (auto& [name, object] : stage.characters) object->SetActive(false);
        stage.script->SelectAnimation(entry.type);
        EXPECT_FALSE(stage.Shown().empty()) << "a key the intro knows";
    }
}

TEST_F(CharacterStageTest, EachKeyShowsItsCharactersAndReturnsOnlyASingleOne) {
    struct Case {
        const char* key;
        Names shown;
        const char* returned;  // nullptr: none
    };
    // A key is not always the name of a field: AlQaswa shows al_qaswa, and the two group keys show
    // several characters. A group has no single object to return, hence nullptr.
    const Case cases[] = {
        {"Ferrisa", {"Ferrisa"}, "Ferrisa"},
        {"MrRat_LadyRat", {"LadyRat", "MrRat"}, nullptr},
        {"Monkey", {"Monkey"}, "Monkey"},
        {"Brontal", {"Brontal"}, "Brontal"},
        {"AlQaswa", {"al_qaswa"}, "al_qaswa"},
        {"Quelmar", {"Quelmar"}, "Quelmar"},
        {"Bus", {"Bus"}, "Bus"},
        {"HedgyFamily", {"HeadgySon", "Hedgy", "HedgyWife"}, nullptr},
    };
    SetOrder("");
    Stage stage = Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Kangaroo belongs to none of these keys. Leaving it on before each call shows whether the
        // call really hides the others.
        for (auto& [name, object] : stage.characters) object->SetActive(name == "Kangaroo");
        GameObject* returned = stage.script->SelectAnimation(c.key);
        Names shown = stage.Shown();
        EXPECT_EQ(shown, c.shown) << "every key hides the others first";
        EXPECT_EQ(returned ? returned->name() : std::string("none"), c.returned ? c.returned : "none");
    }
    for (auto& [name, object] : stage.characters) object->SetActive(name == "Kangaroo");
    EXPECT_EQ(stage.script->SelectAnimation("Pemrod"), nullptr);
    EXPECT_EQ(stage.Shown(), (Names{"Kangaroo"})) << "an unknown key changes nothing";
}

TEST(IntroAnimationOrderTest, ParsesMembersByNameWithDefaultsAndRefusesWrongTypes) {
    // Both entries are incomplete: a missing priority reads as 0 and a missing type as an empty
    // string, while the unknown members "extra" and "more" are ignored.
    auto parsed = IntroAnimationOrder::Parse(R"({"Objects":[{"type":"Bus"},{"priority":4,"extra":true}],"more":1})");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    ASSERT_EQ(parsed->Objects.size(), 2u);
    EXPECT_EQ(parsed->Objects[0].type, "Bus");
    EXPECT_EQ(parsed->Objects[0].priority, 0);
    EXPECT_EQ(parsed->Objects[1].type, "");
    EXPECT_EQ(parsed->Objects[1].priority, 4);
    EXPECT_TRUE(IntroAnimationOrder::Parse("{}").ok());
    // Covers a wrong root, a wrong list, a number as type, a fraction, a value too large for a
    // 32-bit integer, and broken JSON. Each must fail as a whole instead of being rounded, cut off
    // or partly read.
    for (const char* bad : {"[1]", R"({"Objects":3})", R"({"Objects":[{"type":5}]})",
                            R"({"Objects":[{"priority":1.5}]})", R"({"Objects":[{"priority":99999999999}]})", "{"})
        EXPECT_FALSE(IntroAnimationOrder::Parse(bad).ok()) << bad;
}

// ---------------------------------------------------------------- the shipped start scenes

TEST_F(StartScenesTest, TheShippedStartScenesLoadAndWireTheirComponents) {
    // The documents name their components by type, so the types must be registered before the
    // first load. Once is enough for the three scenes, although the runtime is reset between them.
    menutest::RegisterStartSceneTypes();

    // The scenes refer to the shipped resources (rigs, clips, sprites).
    Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
    const std::filesystem::path scenes = testsupport::SourceTree() / "assets" / "scenes";
    for (const char* name :
         {"IntroAnimationScene", "GettingStartedScene", "OnBoardingScene"}) {  // the slides last, for the checks below
        SCOPED_TRACE(name);
        // Clears the former document's objects, so that after the loop the search below sees the
        // onboarding scene alone.
        Runtime::Get().Reset();
        Scene scene = SceneManager::CreateScene("Check");
        auto loaded = SceneDocument::LoadIntoScene(scenes / (std::string(name) + ".json"), scene);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
    }
    // The argument includes inactive objects, so the manager is found even if its document has it
    // switched off. The count is asserted before front() is used.
    const auto manager = Runtime::Get().FindObjectsOfType<OnBoardingUImanager>(true);
    ASSERT_EQ(manager.size(), 1u);
    EXPECT_EQ(manager.front()->onBoardingSlides.size(), 4u);
    // A reference that the document failed to resolve would be null here, though the load itself
    // reported success.
    EXPECT_TRUE(manager.front()->circle4.Get());
    EXPECT_TRUE(manager.front()->backButton.Get());
}

}  // namespace
