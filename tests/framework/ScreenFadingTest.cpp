// The screen fader's two modes on the virtual clock (curve cover with its callbacks, the overlay's hold and
// fade), its controller, and the small scene behaviours: delayed buttons, objects tied to one scene, the
// home-or-quit back action and activation spread over frames, and the one-thing components (hiding box,
// touch follower, click-to-animator parameters).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "backend/TitleDataManager.h"
#include "framework/BackButton.h"
#include "framework/DestroyOnSceneChange.h"
#include "framework/EnableButtonAfterDelay.h"
#include "framework/FollowTouch.h"
#include "framework/HideSelf.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/SceneActivationScript.h"
#include "framework/ScreenFader.h"
#include "framework/ScreenFaderController.h"
#include "framework/SetTriggerParamOnClick.h"
#include "framework/ToggleParamOnClick.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/OverlayPass.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "tests/framework/FrameworkFixture.h"

namespace frameworktest {
namespace {

using namespace engine;

// Fixture for the fader tests. FadeIn with a curve draws a cover sprite in the scene; without one
// it draws a full-screen overlay, and the tests below tell the two apart by looking for
// "BlackScreen" or by OverlayPass::count().
class ScreenFadingTest : public FrameworkFixture {
protected:
    // 0 -> 1 at the middle -> 0: dark exactly once, in the middle of the fade.
    static AnimationCurve Triangle() {
        // Key times are fractions of the fade, not seconds: with a 0.5 s fade the peak at 0.5
        // falls at 0.25 s. The checks at 0.1 s and 0.3 s in the first test stand on either side of
        // it.
        return AnimationCurve({Keyframe(0.0f, 0.0f), Keyframe(0.5f, 1.0f), Keyframe(1.0f, 0.0f)});
    }
    // Searches the live objects instead of calling Instance(), which would make a new fader and so
    // answer true every time.
    static bool FaderAlive() { return !Runtime::Get().FindObjectsOfTypeAll<ScreenFader>().empty(); }
};

TEST_F(ScreenFadingTest, CurveFadeRunsDarkOnceThenCompletedAndLeavesNothingBehind) {
    GameObject* parent = GameObject::Create("StoryRoot");
    int dark = 0;
    int completed = 0;
    // The callbacks hold references to the local counters, so the fade has to end before the test
    // returns; the waits below add up to 0.55 s for a 0.5 s fade.
    ScreenFader::Instance()->FadeIn(
        parent->transform(), 0.5f, Triangle(), Color{0.2f, 0.1f, 0.0f, 1.0f}, 12, [&] { ++dark; },
        [&] { ++completed; });
    GameObject* cover = GameObject::Find("BlackScreen");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->transform()->parent(), parent->transform());
    EXPECT_EQ(cover->transform()->localScale(), (Vector3{6453, 3725, 1}));
    EXPECT_EQ(cover->transform()->localPosition(), (Vector3{0, 0, -1.6f}));
    auto* renderer = cover->GetComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->sortingOrder(), 12);
    // The given colour has alpha 1, yet the cover starts at 0: red, green and blue come from the
    // argument and alpha from the curve.
    EXPECT_FLOAT_EQ(renderer->color().a, 0.0f);
    EXPECT_FLOAT_EQ(renderer->color().r, 0.2f);

    Seconds(0.1);
    EXPECT_GT(renderer->color().a, 0.2f) << "the alpha follows the curve";
    EXPECT_EQ(dark, 0);
    // Now 0.3 s in, just past the peak at 0.25 s, so the dark callback must have run.
    Seconds(0.2);
    EXPECT_EQ(dark, 1);
    // At 0.4 s the alpha is falling again. This catches a callback that fires on the way down as
    // well, or a completion that comes too early.
    Seconds(0.1);
    EXPECT_EQ(dark, 1) << "the dark callback runs once";
    EXPECT_EQ(completed, 0);
    Seconds(0.15);
    EXPECT_EQ(completed, 1);
    // The completed callback has already run, but the cover and the fader are looked for one frame
    // later, when their destruction has taken effect. The renderer pointer must not be used from
    // here on.
    Frames(1);
    EXPECT_EQ(GameObject::Find("BlackScreen"), nullptr);
    EXPECT_FALSE(FaderAlive());
    EXPECT_EQ(dark, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(ScreenFadingTest, ACurveThatNeverGetsDarkStillCompletes) {
    int dark = 0;
    int completed = 0;
    // The curve stays at 0.98 throughout, so close to black is not enough for the dark callback.
    // Completion depends on time alone and still comes. A null parent and no colour are accepted
    // too.
    ScreenFader::Instance()->FadeIn(
        nullptr, 0.5f, AnimationCurve::Constant(0.0f, 1.0f, 0.98f), std::nullopt, 10, [&] { ++dark; },
        [&] { ++completed; });
    Seconds(1.0);
    EXPECT_EQ(dark, 0);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(FaderAlive());
}

TEST_F(ScreenFadingTest, OverlayHoldsBlackForHalfASecondAndIsClearOneSecondLater) {
    ScreenFader* fader = ScreenFader::Instance();
    Frames(1);
    EXPECT_TRUE(Idle()) << "a fader waiting for its first fade costs no frames";
    EXPECT_EQ(fader->overlayRect, (Rect{0, 0, 1280, 720}));
    // No curve selects the overlay. The 0.5 s is then the length of the full black hold, and the
    // fade to clear comes after it.
    fader->FadeIn(nullptr, 0.5f, std::nullopt, std::nullopt, 10, {}, {});
    EXPECT_EQ(OverlayPass::count(), 1);
    Texture* texture = fader->overlayDarkTexture.Get();
    ASSERT_NE(texture, nullptr);

    Seconds(0.45);
    EXPECT_FLOAT_EQ(texture->GetPixel(0, 0).a, 1.0f) << "full black during the hold";
    // 1.0 s after the start: 0.5 s of hold, then 0.5 s of fading at one alpha per second leaves
    // 0.5. The tolerance of 0.05 allows for 0.05 s of frame rounding.
    Seconds(0.55);
    EXPECT_NEAR(texture->GetPixel(0, 0).a, 0.5f, 0.05f) << "one alpha per second";
    EXPECT_TRUE(FaderAlive());
    // Total 1.55 s, just past the 1.5 s that hold and fade take together.
    Seconds(0.55);
    EXPECT_FALSE(FaderAlive());
    EXPECT_EQ(OverlayPass::count(), 0) << "nothing is drawn once the fade has ended";

    // Has to come last, since this call creates a fader and FaderAlive() would be true again.
    EXPECT_NE(ScreenFader::Instance(), nullptr) << "the next call makes a new fader";
}

TEST_F(ScreenFadingTest, ControllerRunsItsSceneFadeAndTheStoryFade) {
    GameObject* object = GameObject::Create("Fader");
    auto* controller = object->AddComponent<ScreenFaderController>();
    // The test sets the curve but no duration, so the 0.6 s wait below relies on the controller's
    // own duration being shorter than that.
    controller->fadeCurve = Triangle();
    // Names are collected instead of counted so that one comparison checks the order, dark before
    // done, and that neither ran twice.
    std::vector<std::string> calls;
    controller->onBlackScreenCallback.AddListener([&] { calls.push_back("dark"); });
    controller->onCompletedCallback.AddListener([&] { calls.push_back("done"); });

    controller->FadeIn();
    ASSERT_NE(GameObject::Find("BlackScreen"), nullptr);
    EXPECT_EQ(GameObject::Find("BlackScreen")->transform()->parent(), object->transform());
    Seconds(0.6);
    EXPECT_EQ(calls, (std::vector<std::string>{"dark", "done"}));

    controller->FadeOut();
    EXPECT_EQ(GameObject::Find("BlackScreen"), nullptr) << "the story fade is the overlay";
    EXPECT_EQ(OverlayPass::count(), 1);
    // Hold and fade of the overlay take 1.5 s in the test above; 0.1 s is added as margin.
    Seconds(1.6);
    EXPECT_FALSE(FaderAlive());
}

class DelayedButtonTest : public FrameworkFixture {
protected:
    // Builds the button while its object is inactive. Enabling is what starts the delay, so the
    // Button and the scene's delay must both be in place before SetActive(true).
    Button* MakeButton(float sceneDelay) {
        GameObject* object = GameObject::Create("Play");
        object->SetActive(false);
        object->AddComponent<RectTransform>();
        Button* button = object->AddComponent<Button>();
        object->AddComponent<EnableButtonAfterDelay>()->SetDelay(sceneDelay);
        object->SetActive(true);
        return button;
    }
};

TEST_F(DelayedButtonTest, RemoteDelayAboveZeroWinsElseTheScenesOwn) {
    struct Case {
        bool withTitleData;
        float remote;
        double expected;
    };
    // A remote value of -1 or 0 counts as not set and leaves the scene's 1.0 s; 2.0 replaces it,
    // although it is the longer of the two.
    for (const Case& c : {Case{false, 0, 1.0}, Case{true, -1, 1.0}, Case{true, 0, 1.0}, Case{true, 2.0f, 2.0}}) {
        SCOPED_TRACE(testing::Message() << c.withTitleData << " " << c.remote);
        // Starts over for every case, so that a button or a TitleDataManager from the case before
        // can't influence this one.
        ResetAll();
        StartClock();
        // Created ahead of the button, so the remote value is there by the time the delay
        // component is enabled.
        if (c.withTitleData)
            GameObject::Create("TitleData")->AddComponent<TitleDataManager>()->SetEnableButtonDelay(c.remote);
        Button* button = MakeButton(1.0f);
        EXPECT_FALSE(button->interactable());
        // Checks 0.1 s either side of the expected moment. With a remote delay of 2.0 that is 1.9
        // s and 2.1 s, so wrongly using the scene's 1.0 s would fail at the first check.
        Seconds(c.expected - 0.1);
        EXPECT_FALSE(button->interactable());
        Seconds(0.2);
        EXPECT_TRUE(button->interactable());
        // The delay in use is also left in the component's field: after the last case it reads
        // 2.0, not the 1.0 given to SetDelay.
        EXPECT_FLOAT_EQ(button->GetComponent<EnableButtonAfterDelay>()->enableDelay, static_cast<float>(c.expected));
    }
}

TEST_F(DelayedButtonTest, DisablingBeforeTheDelayKeepsTheButtonOffUntilTheNextEnable) {
    Button* button = MakeButton(0.5f);
    Seconds(0.2);
    button->gameObject()->SetActive(false);
    // Twice the whole delay passes while the object is inactive, and none of it may count.
    Seconds(1.0);
    button->gameObject()->SetActive(true);
    EXPECT_FALSE(button->interactable());
    // Had the first 0.2 s been carried over, the delay would be up at 0.2 + 0.3 = 0.5 s. The
    // button must stay off until 0.5 s after the second enable, which the next wait passes.
    Seconds(0.3);
    EXPECT_FALSE(button->interactable()) << "the delay starts again at each enable";
    Seconds(0.3);
    EXPECT_TRUE(button->interactable());
}

// Fixture with three small registered scenes, so that tests can load, add and unload scenes by
// name.
class SceneBehavioursTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        for (auto [name, index] :
             {std::pair{"HomeScene", 1}, std::pair{"StoriesScene", 2}, std::pair{"SettingsScene", 3}}) {
            // Made anew in each pass because it is moved into the registry at the end.
            SceneSource source;
            source.name = name;
            source.buildIndex = index;
            source.build = [](Scene scene) -> Status {
                // Creates the root in the scene being built, not in the active one; with an
                // additive load the two differ.
                GameObject::CreateInScene("Root", scene);
                return {};
            };
            SceneManager::RegisterScene(std::move(source));
        }
    }
    // A load does not finish within the call, so two frames are run before the caller looks at the
    // result.
    static void Load(const char* name, LoadSceneMode mode = LoadSceneMode::Single) {
        SceneManager::LoadScene(name, mode);
        Frames(2);
    }
};

TEST_F(SceneBehavioursTest, DestroyOnSceneChangeGoesOnlyWithItsOwnScene) {
    Load("StoriesScene");
    GameObject* kept = GameObject::Create("StoriesOverlay");
    // Without this the load of HomeScene would destroy the object anyway, and the test would say
    // nothing about the component.
    Object::DontDestroyOnLoad(kept);
    kept->AddComponent<DestroyOnSceneChange>();
    Frames(1);
    EXPECT_EQ(kept->GetComponent<DestroyOnSceneChange>()->currentScene, "StoriesScene");

    // Loaded additively, StoriesScene stays open, so the unloading that follows concerns a scene
    // other than the one the component remembered.
    Load("SettingsScene", LoadSceneMode::Additive);
    SceneManager::UnloadSceneAsync("SettingsScene");
    Frames(2);
    ASSERT_NE(GameObject::Find("StoriesOverlay"), nullptr) << "another scene's unloading is ignored";
    // A single load closes StoriesScene, the remembered scene, and this time the object must go.
    Load("HomeScene");
    EXPECT_EQ(GameObject::Find("StoriesOverlay"), nullptr);
}

TEST_F(SceneBehavioursTest, BackOnHomeQuitsAndElsewhereGoesHome) {
    Load("StoriesScene");
    auto* back = GameObject::Create("Back")->AddComponent<ZQD::BackButton>();
    Frames(1);
    back->OnBackButtonPressed();
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "HomeScene");
    EXPECT_FALSE(Application::QuitRequested());

    // The first button belonged to StoriesScene and went with it, so the old pointer is dead and a
    // new button is made in HomeScene.
    back = GameObject::Create("Back")->AddComponent<ZQD::BackButton>();
    Frames(1);
    back->OnBackButtonPressed();
    Frames(2);
    EXPECT_TRUE(Application::QuitRequested()) << "home quits instead of loading home again";
}

TEST_F(SceneBehavioursTest, ActivationScriptWakesOneObjectPerFrameInListOrder) {
    std::vector<GameObject*> objects;
    auto* script = [&] {
        GameObject* host = GameObject::Create("Activator");
        // Kept inactive until the list is filled, otherwise the script could start with an empty
        // list.
        host->SetActive(false);
        auto* s = host->AddComponent<SceneActivationScript>();
        for (const char* name : {"A", "B", "C"}) {
            GameObject* object = GameObject::Create(name);
            object->SetActive(false);
            objects.push_back(object);
            s->gameObjects.emplace_back(object);
        }
        host->SetActive(true);
        return s;
    }();
    (void)script;
    auto activeCount = [&] {
        int n = 0;
        // Reads each object's own flag, the one SetActive changes.
        for (GameObject* object : objects) n += object->activeSelf() ? 1 : 0;
        return n;
    };
    // The first goes at the first frame, each later one at the end of a frame: the second still at the end
    // of that first frame, the third at the end of the next.
    Frames(1);
    EXPECT_EQ(activeCount(), 2);
    EXPECT_TRUE(objects[0]->activeSelf());
    EXPECT_TRUE(objects[1]->activeSelf());
    EXPECT_FALSE(objects[2]->activeSelf());
    Frames(1);
    EXPECT_EQ(activeCount(), 3);
}

// The one-thing components, each on a fresh object carrying all of them: an animator with a trigger
// "Open", a bool "Lit" and the states "Idle" and "Box_Hide"; a camera looking at the world origin.
TEST_F(SceneBehavioursTest, TheSmallComponentsEachDoTheirOneThing) {
    // What one case works on, filled in afresh by the loop below. The animator stays null in the
    // cases that run without one.
    struct Subject {
        GameObject* object = nullptr;
        Animator* animator = nullptr;
        Camera* camera = nullptr;
        HideSelf* hideSelf = nullptr;
        FollowTouch* follow = nullptr;
        // Goes to every click handler on the object, so one click both sets "Open" and flips
        // "Lit"; the trigger and bool cases each look at their own parameter.
        void Click() const {
            PointerEventData data;
            ExecuteEvents::Execute<IPointerClickHandler>(object, data, &IPointerClickHandler::OnPointerClick);
        }
        // Where the object stands when it follows a pointer at `screen`.
        Vector3 FollowedTo(Vector2 screen) const {
            Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
            // The depth is fixed by the component, so the one from the camera is replaced. The
            // object has no parent, so its local z is also its world z.
            world.z = FollowTouch::kLocalZ;
            return world;
        }
        bool Near(Vector3 a, Vector3 b) const {
            return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
        }
    };
    struct Case {
        const char* label;
        bool withAnimator;
        std::function<void(Subject&)> act;
        std::function<bool(Subject&)> holds;
    };
    // Hashed before the table is built because the lambdas in it capture these values by copy.
    const int open = Animator::StringToHash("Open");
    const int lit = Animator::StringToHash("Lit");
    const Vector2 finger{300.0f, 120.0f};
    const Case cases[] = {
        {"onHide plays the hide animation", true, [](Subject& s) { s.hideSelf->onHide(); },
         [](Subject& s) {
             // Read straight after onHide with no frame between, so the state change must show at
             // once.
             return s.animator->GetCurrentAnimatorStateInfo(0).shortNameHash ==
                    Animator::StringToHash(HideSelf::kHideState);
         }},
        {"onHide without an animator does nothing", false, [](Subject& s) { s.hideSelf->onHide(); },
         [](Subject& s) { return s.object->activeSelf(); }},
        {"hide deactivates the object", true, [](Subject& s) { s.hideSelf->hide(); },
         [](Subject& s) { return !s.object->activeSelf(); }},
        {"a held mouse button is followed", true,
         [&](Subject&) {
             Input::FeedPointerDown(Input::MousePointerId(0), finger);
             Frames(1);
         },
         [&](Subject& s) { return s.Near(s.object->transform()->position(), s.FollowedTo(finger)); }},
        {"a finger is followed", true,
         [&](Subject&) {
             // Turns off touches made from the mouse so that finger 0 is the sole source. The
             // setting is global, which is why input is reset before each case.
             Input::SetSimulateTouchWithMouse(false);
             Input::FeedPointerDown(0, finger);
             Frames(1);
         },
         [&](Subject& s) { return s.Near(s.object->transform()->position(), s.FollowedTo(finger)); }},
        {"a finger is followed to where it moves", true,
         [&](Subject&) {
             Input::SetSimulateTouchWithMouse(false);
             Input::FeedPointerDown(0, {10.0f, 10.0f});
             // This frame lets the follower settle on the first point, so the case passes only if
             // it also follows the move.
             Frames(1);
             Input::FeedPointerMove(0, finger);
             Frames(1);
         },
         [&](Subject& s) { return s.Near(s.object->transform()->position(), s.FollowedTo(finger)); }},
        {"nothing pressed, nothing moves", true, [](Subject&) { Frames(2); },
         [](Subject& s) { return s.object->transform()->position() == Vector3{}; }},
        {"a click sets the trigger", true, [](Subject& s) { s.Click(); },
         [open](Subject& s) { return s.animator->GetBool(open); }},
        {"a click flips the bool, a second flips it back", true, [](Subject& s) { s.Click(); },
         [lit](Subject& s) {
             // Read before the second click, which flips the value back.
             const bool first = s.animator->GetBool(lit);
             s.Click();
             return first && !s.animator->GetBool(lit);
         }},
        {"clicks without an animator do nothing", false, [](Subject& s) { s.Click(); },
         [](Subject& s) { return s.object->activeSelf(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Input::ResetForTests();
        Subject s;
        GameObject* eye = GameObject::Create("Camera");
        eye->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        s.camera = eye->AddComponent<Camera>();
        s.object = GameObject::Create("Box");
        if (c.withAnimator) {
            auto* controller = Assets::Create<AnimatorController>("Box");
            controller->AddParameter("Open", AnimatorControllerParameterType::Trigger);
            controller->AddParameter("Lit", AnimatorControllerParameterType::Bool);
            controller->AddState("Idle", nullptr);
            // With "Idle" beside it the animator has somewhere else to rest; if it started in the
            // hide state, the first case would pass without onHide doing anything.
            controller->AddState(HideSelf::kHideState, nullptr);
            s.animator = s.object->AddComponent<Animator>();
            s.animator->SetRuntimeAnimatorController(controller);
        }
        s.hideSelf = s.object->AddComponent<HideSelf>();
        // Wraps a null pointer when the case has no animator, which onHide must tolerate.
        s.hideSelf->hideSelfAnim = Ref<Animator>(s.animator);
        s.follow = s.object->AddComponent<FollowTouch>();
        s.follow->renderingCamera = Ref<Camera>(s.camera);
        s.object->AddComponent<SetTriggerParamOnClick>()->Param.SetName("Open");
        s.object->AddComponent<ToggleParamOnClick>()->Param.SetName("Lit");
        // Gives the components a frame to start before the case acts on them.
        Frames(1);
        c.act(s);
        EXPECT_TRUE(c.holds(s));
        Object::Destroy(s.object);
        Object::Destroy(eye);
        // Destruction is deferred, so a frame is run to clear the box and the camera before the
        // next case creates its own.
        Frames(1);
    }
    // Input state is global; this keeps what the cases fed in from reaching later tests.
    Input::ResetForTests();
}

}  // namespace
}  // namespace frameworktest
