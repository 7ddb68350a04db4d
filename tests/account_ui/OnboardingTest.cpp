// The first-run onboarding slides (Next, Back, Skip, the page indicator and their analytics events) and
// the getting-started screen (log in, register, skip with a default profile, back to the slides).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account_ui/GettingStartedScript.h"
#include "account_ui/LoadingPopUpScript.h"
#include "account_ui/OnBoardingUImanager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/SceneSwitcher.h"
#include "framework/ZorlaAppManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/framework/FrameworkFixture.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

// Non-owning pointers into the slides scene that was built last. BuildSlides resets and refills
// them on every load, so a test that leaves the slides must return to them before reading these
// again. pages[i] and circles[i] share one index, which is also the value of the manager's
// currentScreen.
struct Slides {
    OnBoardingUImanager* manager = nullptr;
    std::vector<RectTransform*> pages;
    std::vector<Image*> circles;
    GameObject* back = nullptr;
    Sprite* filled = nullptr;
    Sprite* empty = nullptr;
};

// Non-owning pointers into the getting-started scene that was built last, replaced by
// BuildGettingStarted on every load.
struct GettingStarted {
    GettingStartedScript* script = nullptr;
    Button* back = nullptr;
    Button* login = nullptr;
    Button* registration = nullptr;
    Button* skip = nullptr;
};

// Each scene is registered with a builder that creates one root object and then looks in fills_
// for a function to populate it. Tests navigate through SceneSwitcher as the app does and reach
// the resulting objects through slides_ and started_.
class OnboardingTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // The account store is known and the device online, so the analytics events go out at once.
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        // The order of this list sets the build indexes, from 0 for LoadingScene to 6 for
        // IntroAnimationScene.
        for (const char* name : {"LoadingScene", "OnBoardingScene", "GettingStartedScene", "LoginScene",
                                 "RegistrationScene", "HomeScene", "IntroAnimationScene"})
            Register(name);
        // The fills can be set after registration because the builder looks them up when a scene
        // is built. They must be in place before the LoadScene call below, though, or the loading
        // scene would come up without its SceneSwitcher.
        fills_["OnBoardingScene"] = [this](GameObject* root) { BuildSlides(root); };
        fills_["GettingStartedScene"] = [this](GameObject* root) { BuildGettingStarted(root); };
        // This is the only SceneSwitcher built here, and the Open helpers navigate through
        // SceneSwitcher::instance, so LoadingScene has to come first in every test.
        fills_["LoadingScene"] = [](GameObject* root) { root->AddComponent<SceneSwitcher>(); };
        SceneManager::LoadScene("LoadingScene");
        Frames(2);
    }

    void ResetAll() override {
        FrameworkFixture::ResetAll();
        // A scene built after this point finds no entry and gets only its bare root object.
        fills_.clear();
    }

    void Register(const std::string& name) {
        SceneSource source;
        source.name = name;
        source.buildIndex = order_++;
        // The name is captured by value because the builder outlives this call and the caller's
        // string.
        source.build = [this, name](Scene scene) -> Status {
            GameObject* root = GameObject::CreateInScene(name, scene);
            // Scenes without a fill, such as LoginScene or HomeScene, consist of the root alone,
            // which is enough to check where a navigation ended.
            if (auto fill = fills_.find(name); fill != fills_.end()) fill->second(root);
            return {};
        };
        SceneManager::RegisterScene(std::move(source));
    }

    static GameObject* Child(GameObject* root, const std::string& name, bool ui) {
        GameObject* object = GameObject::CreateInScene(name, root->scene());
        // The RectTransform is added before transform() is read, since BuildSlides casts the
        // child's transform() to RectTransform.
        if (ui) object->AddComponent<RectTransform>();
        object->transform()->SetParent(root->transform());
        return object;
    }

    void BuildSlides(GameObject* root) {
        // Clears the pointers and lists of an earlier load. Without this, a second visit would
        // append pages 4 to 7 and the tests would go on reading the first visit's objects.
        slides_ = Slides{};
        slides_.filled = Assets::Create<Sprite>();
        slides_.empty = Assets::Create<Sprite>();
        // The root stays inactive until every reference is assigned, so it is activated with the
        // manager fully wired.
        root->SetActive(false);
        auto* manager = root->AddComponent<OnBoardingUImanager>();
        for (int i = 0; i < 4; ++i) {
            auto* page = static_cast<RectTransform*>(Child(root, "Slide" + std::to_string(i + 1), true)->transform());
            // The first page starts in view at x = 0 and the other three wait at +kSlideOffset. A
            // page that has been passed ends at -kSlideOffset, so the sign of x tells which side a
            // page is on.
            page->SetAnchoredPosition(Vector2(i == 0 ? 0.0f : OnBoardingUImanager::kSlideOffset, 0));
            slides_.pages.push_back(page);
            // The push order matters: position i in this list must match circle i + 1 below and
            // the i-th slide view event.
            manager->onBoardingSlides.push_back(Ref<GameObject>(page->gameObject()));
            Image* circle = Child(root, "Circle" + std::to_string(i + 1), true)->AddComponent<Image>();
            slides_.circles.push_back(circle);
        }
        manager->circle1 = Ref<Image>(slides_.circles[0]);
        manager->circle2 = Ref<Image>(slides_.circles[1]);
        manager->circle3 = Ref<Image>(slides_.circles[2]);
        manager->circle4 = Ref<Image>(slides_.circles[3]);
        manager->filledCircle = Ref<Sprite>(slides_.filled);
        manager->emptyCircle = Ref<Sprite>(slides_.empty);
        slides_.back = Child(root, "BackButton", true);
        manager->backButton = Ref<GameObject>(slides_.back);
        slides_.manager = manager;
        root->SetActive(true);
    }

    void BuildGettingStarted(GameObject* root) {
        started_ = GettingStarted{};
        // As with the slides, the root is activated only once the script and its four buttons are
        // connected.
        root->SetActive(false);
        started_.script = root->AddComponent<GettingStartedScript>();
        const auto button = [root](const char* name) { return Child(root, name, true)->AddComponent<Button>(); };
        started_.back = button("BackButton");
        started_.login = button("LoginButton");
        started_.registration = button("RegisterButton");
        started_.skip = button("SkipButton");
        started_.script->backButton = Ref<Button>(started_.back);
        started_.script->loginButton = Ref<Button>(started_.login);
        started_.script->registerButton = Ref<Button>(started_.registration);
        started_.script->skipButton = Ref<Button>(started_.skip);
        root->SetActive(true);
    }

    // Navigations settle over a few frames (orientation first, then the load).
    static void Settle() { Frames(8); }
    static std::string Current() { return SceneSwitcher::CurrentScene(); }

    void OpenSlides() {
        SceneSwitcher::instance.Get()->LoadScene("OnBoardingScene");
        Settle();
        // A failed ASSERT leaves only this helper, not the calling test, which then runs on and
        // reports its own failures.
        ASSERT_EQ(Current(), "OnBoardingScene");
        ASSERT_NE(slides_.manager, nullptr);
    }
    void OpenGettingStarted() {
        SceneSwitcher::instance.Get()->LoadScene("GettingStartedScene");
        Settle();
        ASSERT_EQ(Current(), "GettingStartedScene");
    }

    // The analytics events sent, with their "sign_up_source" when they carry one.
    static Names Events() {
        Names events;
        // The recorded events can be read back only from the local client. For any other client
        // the cast gives null, and the helper records a failure and returns an empty list; ASSERT
        // cannot be used in a function that returns a value.
        auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default());
        if (!local) {
            ADD_FAILURE() << "the default analytics client is not the local one";
            return events;
        }
        // The record is cumulative, so a test either compares the whole history or notes the size
        // beforehand and looks at what follows.
        for (const auto& record : local->Recorded()) {
            const std::string name = record.value("event", "");
            // Screen-view events from navigation are dropped, which keeps the expected lists free
            // of scene changes.
            if (name == SceneSwitcher::kShowScreenEvent) continue;
            std::string shown = name;
            // A record named "sign_up_select" whose source is "Settings" becomes
            // "sign_up_select:Settings"; one without a source keeps its plain name.
            if (record.contains("properties") && record["properties"].contains("sign_up_source"))
                shown += ":" + record["properties"]["sign_up_source"].get<std::string>();
            events.push_back(shown);
        }
        return events;
    }

    // Returns the index of the filled circle, or -1 when none is filled. Every other circle must
    // show the empty sprite, so a missing or foreign sprite fails here as well.
    int FilledCircle() const {
        int filled = -1;
        for (int i = 0; i < 4; ++i) {
            if (slides_.circles[i]->sprite() == slides_.filled) {
                EXPECT_EQ(filled, -1) << "one filled circle at most";
                filled = i;
            } else {
                EXPECT_EQ(slides_.circles[i]->sprite(), slides_.empty);
            }
        }
        return filled;
    }
    float X(int page) const { return slides_.pages[page]->anchoredPosition().x; }

    Slides slides_;
    GettingStarted started_;
    std::map<std::string, std::function<void(GameObject*)>> fills_;
    int order_ = 0;
};

// ---------------------------------------------------------------- the slides

TEST_F(OnboardingTest, NextWalksTheFourSlidesWithTheIndicatorAndLeavesFromTheLast) {
    OpenSlides();
    EXPECT_EQ(Events(), (Names{"slide_1_view"}));
    EXPECT_EQ(FilledCircle(), 0);
    EXPECT_FALSE(slides_.back->activeSelf()) << "no Back on the first slide";

    // Each round presses Next once, moving page next - 1 out to the left while page next comes in
    // from the right.
    for (int next = 1; next <= 3; ++next) {
        SCOPED_TRACE(next);
        slides_.manager->MoveNextBtn();
        // A quarter second is halfway through the 0.5 second animation, so the page must be
        // strictly between its two ends whatever the easing. The further 0.35 seconds bring the
        // total to 0.6, past the end.
        Seconds(0.25);
        EXPECT_LT(X(next - 1), 0.0f);
        EXPECT_GT(X(next - 1), -OnBoardingUImanager::kSlideOffset) << "the slides move over half a second";
        Seconds(0.35);
        EXPECT_FLOAT_EQ(X(next - 1), -OnBoardingUImanager::kSlideOffset);
        EXPECT_FLOAT_EQ(X(next), 0.0f);
        EXPECT_EQ(slides_.manager->currentScreen, next);
        EXPECT_EQ(FilledCircle(), next);
        EXPECT_TRUE(slides_.back->activeSelf());
    }
    EXPECT_EQ(Events(), (Names{"slide_1_view", "slide_2_view", "slide_3_view", "slide_4_view"}));

    // The fourth press comes on the last slide, where there is no page to move to, so it changes
    // the scene and sends no further slide event.
    slides_.manager->MoveNextBtn();
    Settle();
    EXPECT_EQ(Current(), "GettingStartedScene");
    EXPECT_EQ(Events(), (Names{"slide_1_view", "slide_2_view", "slide_3_view", "slide_4_view"}));
}

TEST_F(OnboardingTest, BackSlidesTheOtherWayHidesItselfOnTheFirstSlideAndGoesNoFurther) {
    OpenSlides();
    // Both presses come before any frame runs, so the second has to count while the first
    // animation is still pending.
    slides_.manager->MoveNextBtn();
    slides_.manager->MoveNextBtn();
    Seconds(0.6);
    ASSERT_EQ(slides_.manager->currentScreen, 2);

    slides_.manager->MoveBackBtn();
    Seconds(0.6);
    // Going back returns the page to the right-hand side, where it waited before it was first
    // shown.
    EXPECT_FLOAT_EQ(X(2), OnBoardingUImanager::kSlideOffset);
    EXPECT_FLOAT_EQ(X(1), 0.0f);
    EXPECT_EQ(FilledCircle(), 1);
    EXPECT_TRUE(slides_.back->activeSelf());

    slides_.manager->MoveBackBtn();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(X(0), 0.0f);
    EXPECT_EQ(slides_.manager->currentScreen, 0);
    EXPECT_FALSE(slides_.back->activeSelf());

    // This extra press must leave no trace: the event list below ends with a single
    // "slide_1_view". Each slide reached is reported again, which gives 1, 2, 3, 2, 1.
    slides_.manager->MoveBackBtn();
    Seconds(0.6);
    EXPECT_EQ(slides_.manager->currentScreen, 0) << "nothing lies before the first slide";
    EXPECT_FLOAT_EQ(X(0), 0.0f);
    EXPECT_EQ(Events(), (Names{"slide_1_view", "slide_2_view", "slide_3_view", "slide_2_view", "slide_1_view"}));
}

TEST_F(OnboardingTest, TheIndicatorIgnoresIndexesOutsideTheFourCircles) {
    OpenSlides();
    // Valid indexes run from 0 to 3, so 4 and -1 are the nearest values outside. Neither may
    // change a circle or send an event.
    slides_.manager->fillCircle(4);
    slides_.manager->fillCircle(-1);
    EXPECT_EQ(FilledCircle(), 0);
    EXPECT_EQ(Events(), (Names{"slide_1_view"}));
    EXPECT_EQ(OnBoardingUImanager::Instance(), slides_.manager);
}

TEST_F(OnboardingTest, SkipMarksTheSignUpSourceAndOpensGettingStarted) {
    OpenSlides();
    slides_.manager->MoveToGettingStarted();
    // Checked before Settle, because the source has to be set by the call itself and not by the
    // scene load that follows. With value_or, an unset type shows up as a plain mismatch.
    EXPECT_EQ(DataControllerSynopsisScene::registrationType.value_or(""), "onBoarding");
    EXPECT_TRUE(DataControllerSynopsisScene::firstTime);
    Settle();
    EXPECT_EQ(Current(), "GettingStartedScene");
    EXPECT_EQ(Events(), (Names{"slide_1_view", "slide_skip"}));
}

TEST_F(OnboardingTest, BackFromGettingStartedShowsTheLastSlideAtOnce) {
    OpenSlides();
    // Three presses reach the last slide and the fourth leaves for the getting-started screen.
    for (int i = 0; i < 4; ++i) slides_.manager->MoveNextBtn();
    Settle();
    ASSERT_EQ(Current(), "GettingStartedScene");
    ASSERT_NE(started_.script, nullptr);

    started_.back->onClick.Invoke();
    Settle();
    ASSERT_EQ(Current(), "OnBoardingScene");
    // slides_ now refers to the rebuilt scene, whose pages began at their starting positions, so
    // these values come from the return itself.
    EXPECT_EQ(slides_.manager->currentScreen, 3);
    EXPECT_FLOAT_EQ(X(3), 0.0f) << "placed without a slide animation";
    EXPECT_FLOAT_EQ(X(0), -OnBoardingUImanager::kSlideOffset);
    EXPECT_EQ(FilledCircle(), 3);
    EXPECT_TRUE(slides_.back->activeSelf());
    EXPECT_FALSE(DataManager::isBackbtnPressedFromGettingStarted) << "the return flag serves one return";
    // The usual duration is back in force after the immediate placement, so later presses animate
    // again.
    EXPECT_FLOAT_EQ(slides_.manager->animateTime, 0.5f);
    // The return reports all four slides again and not just the one shown, hence the same sequence
    // twice.
    EXPECT_EQ(Events(), (Names{"slide_1_view", "slide_2_view", "slide_3_view", "slide_4_view", "slide_1_view",
                               "slide_2_view", "slide_3_view", "slide_4_view"}));
}

// ---------------------------------------------------------------- getting started

TEST_F(OnboardingTest, BackAndSkipAreOfferedOnlyWhileNoLoginHasFailed) {
    // Set to true first so that the check below proves the screen clears it.
    ZorlaAppManager::IntroFadeCheck = true;
    DataManager::isPlayerLoggedIn = false;
    GameObject::Create("LoadingPopUp")->AddComponent<LoadingPopUpScript>();
    OpenGettingStarted();
    EXPECT_FALSE(started_.back->gameObject()->activeSelf());
    EXPECT_FALSE(started_.skip->gameObject()->activeSelf());
    EXPECT_TRUE(Runtime::Get().FindObjectsOfType<LoadingPopUpScript>().empty()) << "the busy indicator is closed";
    EXPECT_FALSE(ZorlaAppManager::IntroFadeCheck);
    EXPECT_EQ(DataControllerSynopsisScene::registrationType.value_or(""), "onBoarding");

    DataManager::isPlayerLoggedIn = true;
    DataControllerSynopsisScene::registrationType = std::string("settings");
    // The scene is loaded again so that the screen starts with the changed flags; started_ then
    // points to the new buttons.
    SceneSwitcher::instance.Get()->LoadStacklessScene("GettingStartedScene");
    Settle();
    EXPECT_TRUE(started_.back->gameObject()->activeSelf());
    EXPECT_TRUE(started_.skip->gameObject()->activeSelf());
    EXPECT_EQ(DataControllerSynopsisScene::registrationType.value_or(""), "settings") << "a set type is kept";
}

TEST_F(OnboardingTest, LoginAndRegisterReportWhereTheSignUpStarted) {
    struct Case {
        const char* type;
        const char* loginEvent;  // nullptr: none
        const char* registerEvent;
    };
    // "profile" is the uneven case: login sends nothing, while registering reports the same source
    // as "onBoarding".
    const Case cases[] = {
        {"settings", "sign_up_select:Settings", "sign_up_select:Settings"},
        {"onBoarding", "sign_up_select:Onboarding Slide", "sign_up_select:Onboarding Slide"},
        {"profile", nullptr, "sign_up_select:Onboarding Slide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        DataControllerSynopsisScene::registrationType = std::string(c.type);
        OpenGettingStarted();
        // Events from earlier cases are still in the record, so only those added after this count
        // are compared.
        const std::size_t before = Events().size();
        started_.login->onClick.Invoke();
        Settle();
        EXPECT_EQ(Current(), "LoginScene");
        const Names all = Events();
        Names sent(all.begin() + static_cast<long>(before), all.end());
        // A null loginEvent must not reach the std::string constructor, so it is turned into an
        // empty list.
        EXPECT_EQ(sent, c.loginEvent ? Names{c.loginEvent} : Names{});

        // Login has left the screen, so it is opened again. The registration type is not set a
        // second time, and the register event therefore also shows that the login path kept it.
        OpenGettingStarted();
        const std::size_t beforeRegister = Events().size();
        started_.registration->onClick.Invoke();
        Settle();
        EXPECT_EQ(Current(), "RegistrationScene");
        const Names allAfter = Events();
        Names sentRegister(allAfter.begin() + static_cast<long>(beforeRegister), allAfter.end());
        EXPECT_EQ(sentRegister, Names{c.registerEvent});
    }
}

TEST_F(OnboardingTest, SkipMakesTheDefaultProfileAndGoesOnByFirstRun) {
    struct Case {
        const char* label;
        bool firstRun;
        const char* scene;
    };
    const Case cases[] = {{"first run", true, "IntroAnimationScene"}, {"later run", false, "HomeScene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both cases run offline, so the default profile and the navigation must not depend on a
        // connection.
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        ZorlaAppManager::checkFirstTimeAppRun = c.firstRun;
        DataManager::isPlayerLoggedIn = true;
        // Clearing the list matters in the second round, which would otherwise find the profile
        // made in the first. The count starts at 4 so that the 1 expected below can only come from
        // the skip.
        PlayerDataManager::PlayerProfileList.reset();
        PlayerDataManager::TotalPlayerProfileCount = 4;
        OpenGettingStarted();
        started_.skip->onClick.Invoke();
        // These checks run before Settle, so the profile must be complete when the click returns,
        // ahead of the next scene. The two ASSERTs protect the dereference and the front() call
        // after them.
        EXPECT_FALSE(DataManager::isPlayerLoggedIn);
        ASSERT_TRUE(PlayerDataManager::PlayerProfileList);
        ASSERT_EQ(PlayerDataManager::PlayerProfileList->size(), 1u);
        EXPECT_EQ(PlayerDataManager::PlayerProfileList->front()->name, "Default");
        EXPECT_EQ(PlayerDataManager::TotalPlayerProfileCount, 1);
        Settle();
        EXPECT_EQ(Current(), c.scene);
    }
}

// The slides are never opened here, so Back has no screen to return to. The flag still has to be
// cleared, or a later visit to the slides would be taken for a return and jump to the last one.
TEST_F(OnboardingTest, BackWithoutSlidesToReturnToStaysAndDropsTheReturnFlag) {
    DataControllerSynopsisScene::registrationType = std::string("settings");
    OpenGettingStarted();
    started_.back->onClick.Invoke();
    Settle();
    EXPECT_EQ(Current(), "GettingStartedScene");
    EXPECT_FALSE(DataManager::isBackbtnPressedFromGettingStarted);
}

}  // namespace
