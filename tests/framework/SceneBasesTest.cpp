// The scene-root and button bases, and the two tests every networked manager makes: the scene root's
// start-up subscription, sound player and back action; the button base's click dispatch and the listener
// clean-up at destruction; connectivity as the platform's reachability combined with the last poll.
#include <gtest/gtest.h>

#include "framework/NetworkBehaviour.h"
#include "framework/Popup.h"
#include "framework/PopupsParent.h"
#include "framework/QXButton.h"
#include "framework/QXScene.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tests/framework/FrameworkFixture.h"

namespace frameworktest {
namespace {

using namespace engine;

// Counts how often the start-up event reaches this root through the base class.
class RootProbe : public QXScene {
public:
    int initializedCalls = 0;
    void OnInitialized() override { ++initializedCalls; }
};

class ButtonProbe : public QXButton {
public:
    int presses = 0;
    void OnButtonPressed() override { ++presses; }
};

// Adds nothing, so the tests below see the base class's own answers.
class NetworkProbe : public NetworkBehaviour {};

using SceneBasesTest = FrameworkFixture;

TEST_F(SceneBasesTest, SceneRootsHearStartUpWhileAliveAndShareOneSoundPlayer) {
    RootProbe* home = GameObject::Create("Home")->AddComponent<RootProbe>();
    RootProbe* search = GameObject::Create("Search")->AddComponent<RootProbe>();
    // The roots subscribe and set up what they share by the end of this frame; the test itself
    // creates no sound player.
    Frames(1);

    ASSERT_NE(SoundsManager::sharedInstance.Get(), nullptr);
    EXPECT_TRUE(SoundsManager::sharedInstance->gameObject()->scene().IsPersistent());
    EXPECT_EQ(Runtime::Get().FindObjectsOfType<SoundsManager>().size(), 1u)
        << "the second root found the first's player";
    EXPECT_NE(GameObject::Find("SafeAreaHelper"), nullptr);

    // The tests raise the event by hand, so each raise should add exactly one call per living
    // root.
    Initializor::OnInitialized.Invoke();
    EXPECT_EQ(home->initializedCalls, 1);
    EXPECT_EQ(search->initializedCalls, 1);

    Object::Destroy(search->gameObject());
    Frames(1);
    Initializor::OnInitialized.Invoke();
    EXPECT_EQ(home->initializedCalls, 2);
    // Two roots subscribed and one was destroyed, so one listener is left; a count of 2 would mean
    // the event still held the dead root.
    EXPECT_EQ(Initializor::OnInitialized.Count(), 1u) << "a destroyed root leaves the start-up event";
}

TEST_F(SceneBasesTest, RootThatStartsAfterStartUpHearsOnlyLaterRaises) {
    // Raised with no root in the scene; the event is not replayed to those who subscribe later.
    Initializor::OnInitialized.Invoke();
    RootProbe* late = GameObject::Create("Late")->AddComponent<RootProbe>();
    Frames(1);
    EXPECT_EQ(late->initializedCalls, 0);
    Initializor::OnInitialized.Invoke();
    EXPECT_EQ(late->initializedCalls, 1);
}

TEST_F(SceneBasesTest, BaseBackActionShowsTheQuitPopup) {
    ComponentRegistry::Register<Popup>("Popup");
    // The path has to match the name the back action asks for, "QuitPopup" under "Popups". The
    // template uses only the Popup type registered above.
    WriteText(
        AssetsFolder() / "resources" / "Popups" / "QuitPopup.json",
        R"({ "template": "QuitPopup", "objects": [ { "name": "QuitPopup", "components": [ { "type": "Popup" } ] } ] })");
    GameObject* layer = GameObject::Create("Popups");
    layer->AddComponent<PopupsParent>();
    RootProbe* root = GameObject::Create("Root")->AddComponent<RootProbe>();
    Frames(1);
    root->OnBackButtonPressed();
    // No frame runs after the back action, so the popup must already be under the layer when the
    // call returns.
    ASSERT_EQ(layer->transform()->childCount(), 1);
    GameObject* shown = layer->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(shown->name(), "QuitPopup(Clone)");
    EXPECT_TRUE(shown->activeInHierarchy());
    ASSERT_NE(shown->GetComponent<Popup>(), nullptr);
    EXPECT_FALSE(shown->GetComponent<Popup>()->DismissCallback) << "the back action asks for no dismiss callback";
}

class QXButtonTest : public FrameworkFixture {
protected:
    // Leaves out the QXButton, so each test decides when its probe is added. Also points the
    // fixture's button at the new object, replacing any earlier one.
    GameObject* MakeButtonObject() {
        GameObject* object = GameObject::Create("CategoryButton");
        object->AddComponent<RectTransform>();
        button = object->AddComponent<Button>();
        return object;
    }
    Button* button = nullptr;
};

TEST_F(QXButtonTest, EveryClickReachesTheSubclassFromTheFirstFrameOn) {
    ButtonProbe* probe = MakeButtonObject()->AddComponent<ButtonProbe>();
    button->onClick.Invoke();
    EXPECT_EQ(probe->presses, 0) << "listening starts at the first frame";
    Frames(1);
    button->onClick.Invoke();
    button->onClick.Invoke();
    // Exactly two: the click made before the first frame is neither counted nor delivered late.
    EXPECT_EQ(probe->presses, 2);
}

TEST_F(QXButtonTest, DestroyTakesEveryClickCallWithItCodeListenersAndSceneWiredCallsAlike) {
    GameObject* object = MakeButtonObject();
    ButtonProbe* probe = object->AddComponent<ButtonProbe>();
    Frames(1);
    int otherCalls = 0;
    button->onClick.AddListener([&] { ++otherCalls; });
    GameObject* panel = GameObject::Create("Panel");
    // A scene-wired call that would switch the panel off, so a panel that is still active at the
    // end proves the call did not run.
    button->onClick.AddPersistentCall(PersistentCall::Fixed(panel, "SetActive", CallArgument(false)));
    // The probe's own listener and the lambda above; the scene-wired call is counted separately.
    ASSERT_EQ(button->onClick.ListenerCount(), 2u);

    // Destroys only the probe component. The object and its Button live on, so the button can
    // still be inspected and clicked.
    Object::Destroy(probe);
    Frames(1);
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    EXPECT_EQ(button->onClick.PersistentCallCount(), 0u);
    button->onClick.Invoke();
    EXPECT_EQ(otherCalls, 0);
    EXPECT_TRUE(panel->activeSelf()) << "the scene-wired call went with the button";
}

TEST_F(QXButtonTest, MissingButtonIsOneErrorLineAndNoCrash) {
    Debug::ScopedCapture log;
    GameObject::Create("NotAButton")->AddComponent<ButtonProbe>();
    // The second frame shows that the error is logged once and not repeated every frame.
    Frames(2);
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("NotAButton"));
}

using NetworkBehaviourTest = FrameworkFixture;

TEST_F(NetworkBehaviourTest, PlatformReachabilityOverridesThePollAndNoPollCountsAsOnline) {
    NetworkProbe* probe = GameObject::Create("Manager")->AddComponent<NetworkProbe>();
    EXPECT_FALSE(probe->IsInternetAvailable()) << "no checker in the scene";

    GameObject::Create("InternetChecker")->AddComponent<InternetChecker>();
    Frames(1);
    struct Case {
        NetworkReachability reachability;
        bool expected;
    };
    // No poll result is supplied in this test, so the expected answers follow the platform's
    // reachability alone: false when not reachable, true for either kind of connection.
    for (const Case& c : {Case{NetworkReachability::NotReachable, false},
                          Case{NetworkReachability::ReachableViaCarrierDataNetwork, true},
                          Case{NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
        SCOPED_TRACE(static_cast<int>(c.reachability));
        Application::SetInternetReachability(c.reachability);
        // The checker reports the platform's value as a plain integer, so it must keep the enum's
        // numbering.
        EXPECT_EQ(InternetChecker::InternetReachability(), static_cast<int>(c.reachability));
        EXPECT_EQ(probe->IsInternetAvailable(), c.expected);
    }
}

TEST_F(NetworkBehaviourTest, LoggedInReadsTheLoginManagersFlag) {
    NetworkProbe* probe = GameObject::Create("Manager")->AddComponent<NetworkProbe>();
    {
        // This capture ends with its block, so the error expected here stays out of the count
        // taken further down.
        Debug::ScopedCapture log;
        EXPECT_FALSE(probe->IsLoggedIn());
        EXPECT_EQ(log.ErrorCount(), 1u) << "a scene without a LoginManager is misconfigured";
    }
    LoginManager* login = GameObject::Create("LoginManager")->AddComponent<LoginManager>();
    // Checked before any frame runs, so the manager must be available as soon as its component is
    // added.
    EXPECT_EQ(LoginManager::SharedManager(), login);
    Debug::ScopedCapture log;
    // The answer is false both times, but for different reasons: before, there was no manager; now
    // there is one whose flag is not set. Only the error count tells the two apart.
    EXPECT_FALSE(probe->IsLoggedIn());
    EXPECT_EQ(log.ErrorCount(), 0u);
}

}  // namespace
}  // namespace frameworktest
