// Scene navigation: the back stack with the selection of each screen left, the screens never pushed, the
// stack emptied by the home and getting-started screens, the back key, content scenes opened on top,
// the orientation before a change, the "ShowScreen" event, the duplicate navigator; the fading cover and
// its image; the scene loader that relaunches a title when the connection changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account_ui/NoInternetPopUpScript.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayerDataManager.h"
#include "catalog/AddressableDownloadClient.h"
#include "catalog/AddressablesDownLoadManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/QueuedDownloadManager.h"
#include "framework/AnimatingImage.h"
#include "framework/DataManager.h"
#include "framework/InternetChecker.h"
#include "framework/SceneLoader.h"
#include "framework/SceneSwitcher.h"
#include "framework/SceneSwitchingCanvas.h"
#include "menu/SynopsisButton.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/serial/Resources.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAnalytics.h"
#include "tests/framework/FrameworkFixture.h"

using namespace engine;

namespace {

// Every call makes a separate record, even for the same id. Two bundles made with "B" differ as
// pointers, so a test that expects them to match also checks that the code compares ids. The type
// defaults to a picture book because most tests do not depend on it.
std::shared_ptr<QX::CatalogBundle> MakeBundle(const std::string& id, const std::string& type = "Picture") {
    auto bundle = std::make_shared<QX::CatalogBundle>();
    bundle->itemId = id;
    bundle->displayName = "Title " + id;
    bundle->className = type;
    return bundle;
}

// Only the id is filled in. A container left at its default has an empty id, and the tests use
// that for no selection.
QX::CatalogContainer MakeContainer(const std::string& id) {
    QX::CatalogContainer container;
    container.itemId = id;
    return container;
}

// The scenes of the catalog front end the tests walk through, with their build indexes.
struct SceneEntry {
    const char* name;
    int buildIndex;
};
// LoginScene and NoSuchScene must stay out of this table, since tests use those names for scenes
// that cannot be loaded. A new test that opens another screen has to add it here first.
constexpr SceneEntry kScenes[] = {
    {"LoadingScene", 0},  {"HomeScene", 1},   {"catalogViewScene", 2},    {"SynopsisScene", 3},
    {"ContentScene", -1}, {"VideoLoader", 4}, {"GettingStartedScene", 5}, {"IntroAnimationScene", 6},
    {"MyFavorites", 7},   {"MyDownloads", 8},
};

// Fixture with the front end's scenes reduced to one root object each. No screen code runs in them
// unless a fill adds it, so the tests write the selection statics themselves, as the screens
// would.
class SceneNavigationTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        for (const SceneEntry& entry : kScenes) Register(entry.name, entry.buildIndex);
    }

    // The fills are dropped along with the other state, so a component added for one scenario does
    // not turn up in the next.
    void ResetAll() override {
        FrameworkFixture::ResetAll();
        fills_.clear();
    }

    // Registers a scene whose one root object is named after it and filled by the scene's fill, if any.
    void Register(const std::string& name, int buildIndex) {
        SceneSource source;
        source.name = name;
        source.buildIndex = buildIndex;
        // The fill is looked up when the scene is built, not when it is registered. A test may
        // therefore set it after SetUp, as long as it does so before the load. The function
        // captures the fixture and must not run once the fixture is gone.
        source.build = [this, name](Scene scene) -> Status {
            GameObject* root = GameObject::CreateInScene(name, scene);
            if (auto fill = fills_.find(name); fill != fills_.end()) fill->second(root);
            return {};
        };
        SceneManager::RegisterScene(std::move(source));
    }

    // The loading scene brings the navigator, which then opens the home screen.
    SceneSwitcher* StartAtHome() {
        fills_["LoadingScene"] = [](GameObject* root) { root->AddComponent<SceneSwitcher>(); };
        SceneManager::LoadScene("LoadingScene");
        // The load and the waking of the navigator need frames to pass. Before that the static
        // instance is not set.
        Frames(2);
        SceneSwitcher* navigator = SceneSwitcher::instance.Get();
        if (!navigator) {
            ADD_FAILURE() << "no navigator";
            return nullptr;
        }
        Go("HomeScene");
        return navigator;
    }

    // Lets a navigation settle: the orientation takes three frames, the load the frame after.
    static void Settle() { Frames(6); }

    // Navigates forward and checks the arrival. The assertion ends this helper alone, so the
    // calling test runs on after a failure here.
    void Go(const std::string& name) {
        SceneSwitcher::instance.Get()->LoadScene(name);
        Settle();
        ASSERT_EQ(SceneSwitcher::CurrentScene(), name);
    }
    // Does not check where it lands, because several tests expect the screen to stay the same.
    void Back() {
        SceneSwitcher::instance.Get()->LoadPreviousScene();
        Settle();
    }
    // Opens a scene without the navigator (as a scene of its own would).
    static void Open(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        SceneManager::LoadScene(name, mode);
        Frames(1);
    }

    // Replaces the back stack (entries are copied in: the catalog records cannot be copy-assigned).
    static void SetStack(const std::vector<SceneSwitcher::LoadedSceneData>& entries) {
        auto& stack = SceneSwitcher::instance.Get()->loadedScenes;
        stack.clear();
        for (const auto& entry : entries) stack.push_back(entry);
    }

    // Oldest entry first; the last name is the screen that back would lead to.
    static std::vector<std::string> StackNames() {
        std::vector<std::string> names;
        for (const auto& entry : SceneSwitcher::instance.Get()->loadedScenes) names.push_back(entry.sceneName);
        return names;
    }

    // Content for a scene's root object, by scene name. A scene without an entry gets a bare root.
    std::map<std::string, std::function<void(GameObject*)>> fills_;
};

using Names = std::vector<std::string>;

// ---------------------------------------------------------------- the back stack

TEST_F(SceneNavigationTest, BackFromContentRestoresTheSynopsisBundleThenTheCatalogPageSelection) {
    // Leaving a screen records the last selections and going back writes them to the current ones.
    // By the time ContentScene is open, the stack holds HomeScene, catalogViewScene with container
    // A at level 1, and SynopsisScene with bundle B.
    SceneSwitcher* navigator = StartAtHome();
    ASSERT_NE(navigator, nullptr);
    auto bundleB = MakeBundle("B");
    Go("catalogViewScene");
    // On the catalog page the sub-category panel opens container A at level 1 and a tile selects B.
    DataManager::LastSelectedContainer = MakeContainer("A");
    DataManager::LastSelectedSubLevel = 1;
    DataControllerSynopsisScene::catalogBundle = bundleB;
    Go("SynopsisScene");
    // This is the value the navigator stores when the synopsis is left. Setting catalogBundle
    // alone selects a title but does not mark it as opened.
    DataControllerSynopsisScene::SetLastLoadedBundle(bundleB);
    Go("ContentScene");
    EXPECT_EQ(StackNames(), (Names{"HomeScene", "catalogViewScene", "SynopsisScene"}));
    EXPECT_FALSE(navigator->loadedScenes[1].bundle) << "no synopsis had been opened when the catalog page was left";

    // Meanwhile other screens changed the selection.
    DataControllerSynopsisScene::catalogBundle = MakeBundle("C");
    DataManager::CategoryToSubcategoryContainer = MakeContainer("Z");
    DataManager::subLevel = 4;

    Back();
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "SynopsisScene");
    ASSERT_TRUE(DataControllerSynopsisScene::catalogBundle);
    EXPECT_EQ(DataControllerSynopsisScene::catalogBundle->itemId, "B");
    EXPECT_EQ(DataManager::CategoryToSubcategoryContainer.itemId, "Z") << "a synopsis entry restores only its bundle";

    Back();
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "catalogViewScene");
    // The catalog entry brings back both container and level, replacing Z and 4. Its bundle was
    // null, since nothing had been opened when it was pushed.
    EXPECT_EQ(DataManager::CategoryToSubcategoryContainer.itemId, "A");
    EXPECT_EQ(DataManager::subLevel, 1);
    EXPECT_EQ(navigator->PreviousScene(), "HomeScene");

    Back();
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "HomeScene");
    // Going home leaves nothing to return to, and PreviousScene then answers with an empty name
    // instead of failing on an empty stack.
    EXPECT_TRUE(navigator->loadedScenes.empty());
    EXPECT_EQ(navigator->PreviousScene(), "");
}

// A push is skipped when the top entry has the current screen's name and both hold the same
// selection: the bundle id for the synopsis, container id and level for the catalog page. A
// selection missing on either side does not count as equal, and other screens are pushed without
// such a comparison.
TEST_F(SceneNavigationTest, PushIsSkippedOnlyWhenTheTopEntryIsThisScreenWithTheSameSelection) {
    struct Case {
        const char* label;
        const char* current;
        // The one entry on the stack before the test leaves the current screen.
        SceneSwitcher::LoadedSceneData top;
        const char* lastLoaded;     // "" for none
        const char* lastContainer;  // "" for none
        int lastLevel;
        bool pushed;
    };
    const auto bundle = [](const char* id) { return MakeBundle(id); };
    const Case cases[] = {
        {"same synopsis bundle", "SynopsisScene", {"SynopsisScene", bundle("B"), {}, 0}, "B", "", 0, false},
        {"other synopsis bundle", "SynopsisScene", {"SynopsisScene", bundle("B"), {}, 0}, "C", "", 0, true},
        {"no bundle opened", "SynopsisScene", {"SynopsisScene", bundle("B"), {}, 0}, "", "", 0, true},
        {"entry without bundle", "SynopsisScene", {"SynopsisScene", nullptr, {}, 0}, "B", "", 0, true},
        {"same container and level",
         "catalogViewScene",
         {"catalogViewScene", nullptr, MakeContainer("A"), 1},
         "",
         "A",
         1,
         false},
        {"same container, other level",
         "catalogViewScene",
         {"catalogViewScene", nullptr, MakeContainer("A"), 1},
         "",
         "A",
         2,
         true},
        {"no container selected",
         "catalogViewScene",
         {"catalogViewScene", nullptr, MakeContainer("A"), 1},
         "",
         "",
         1,
         true},
        {"top entry is another screen", "catalogViewScene", {"SynopsisScene", bundle("B"), {}, 0}, "B", "", 0, true},
        {"top entry without a name", "SynopsisScene", {"", bundle("B"), {}, 0}, "B", "", 0, true},
        {"other screens always push", "MyFavorites", {"MyFavorites", nullptr, {}, 0}, "", "", 0, true},
    };
    SceneSwitcher* navigator = StartAtHome();
    ASSERT_NE(navigator, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The screen is opened before the stack is set, so nothing the load does can disturb the
        // prepared entry.
        Open(c.current);
        SetStack({c.top});
        DataControllerSynopsisScene::SetLastLoadedBundle(*c.lastLoaded ? MakeBundle(c.lastLoaded) : nullptr);
        DataManager::LastSelectedContainer = *c.lastContainer ? MakeContainer(c.lastContainer) : QX::CatalogContainer{};
        DataManager::LastSelectedSubLevel = c.lastLevel;
        navigator->LoadScene("MyDownloads");
        // Checked before any frame passes, since the push happens inside LoadScene itself. One
        // prepared entry plus a push gives 2; a skipped push leaves 1.
        EXPECT_EQ(navigator->loadedScenes.size(), c.pushed ? 2u : 1u);
        if (c.pushed) {
            // The new entry takes all the last selections, whichever screen is left. Leaving the
            // catalog page with bundle B opened stores B as well, although that page is described
            // by its container.
            const auto& pushed = navigator->loadedScenes.back();
            EXPECT_EQ(pushed.sceneName, c.current);
            EXPECT_EQ(pushed.bundle ? pushed.bundle->itemId : "", c.lastLoaded);
            EXPECT_EQ(pushed.container ? pushed.container->itemId : "", c.lastContainer);
            EXPECT_EQ(pushed.subLevel, c.lastLevel);
        }
        // The load started above has to finish before the next case opens its own screen.
        Settle();
    }
}

// The first load pushes HomeScene. The second leaves a synopsis with HomeScene on top, so it
// pushes SynopsisScene with B. The third finds that entry on top with the same bundle and skips
// it, so two entries remain.
TEST_F(SceneNavigationTest, OpeningTheSameSynopsisTwiceFromTheSynopsisLeavesOneEntry) {
    SceneSwitcher* navigator = StartAtHome();
    ASSERT_NE(navigator, nullptr);
    auto bundleB = MakeBundle("B");
    DataControllerSynopsisScene::catalogBundle = bundleB;
    Go("SynopsisScene");
    DataControllerSynopsisScene::SetLastLoadedBundle(bundleB);
    Go("SynopsisScene");  // a recommendation of the same title
    Go("SynopsisScene");
    EXPECT_EQ(StackNames(), (Names{"HomeScene", "SynopsisScene"}));
}

TEST_F(SceneNavigationTest, IgnoredScreensAreNeverPushed) {
    SceneSwitcher* navigator = StartAtHome();
    ASSERT_NE(navigator, nullptr);
    // VideoLoader is on the ignore list from the start. Entering it pushes HomeScene, and leaving
    // it for MyFavorites adds nothing.
    Go("VideoLoader");
    Go("MyFavorites");
    EXPECT_EQ(StackNames(), (Names{"HomeScene"}));

    // The list is read when a screen is left, so a name added while that screen is showing takes
    // effect at once. Back then passes over MyFavorites and leads home.
    SceneSwitcher::stackIgnoredScenes.push_back("MyFavorites");
    Go("MyDownloads");
    EXPECT_EQ(StackNames(), (Names{"HomeScene"}));
    Back();
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "HomeScene");
}

// The scenes are opened without the navigator, so the stack must be emptied by its reaction to a
// loaded scene and not by its own LoadScene. MyFavorites is the counter-example that leaves both
// entries alone.
TEST_F(SceneNavigationTest, HomeAndGettingStartedEmptyTheStackInAnyLoadMode) {
    struct Case {
        const char* scene;
        LoadSceneMode mode;
        bool cleared;
    };
    const Case cases[] = {
        {"HomeScene", LoadSceneMode::Single, true},    {"GettingStartedScene", LoadSceneMode::Single, true},
        {"HomeScene", LoadSceneMode::Additive, true},  {"GettingStartedScene", LoadSceneMode::Additive, true},
        {"MyFavorites", LoadSceneMode::Single, false},
    };
    SceneSwitcher* navigator = StartAtHome();
    ASSERT_NE(navigator, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Starting from another screen puts each case on the same ground and gives the additive
        // loads something to lie on top of.
        Open("MyDownloads");
        SetStack({{"catalogViewScene", nullptr, MakeContainer("A"), 2}, {"SynopsisScene", MakeBundle("B"), {}, 0}});
        Open(c.scene, c.mode);
        EXPECT_EQ(navigator->loadedScenes.empty(), c.cleared);
    }
}

// A stackless load never pushes. It pops the top entry if that entry describes the very screen
// being opened, because back would otherwise lead to the same screen again. Here the entry is
// compared with the current selection, while the push compares it with the last one.
TEST_F(SceneNavigationTest, StacklessLoadPopsTheTopEntryOnlyWhenItDescribesTheTarget) {
    struct Case {
        const char* label;
        const char* target;
        SceneSwitcher::LoadedSceneData top;
        const char* selectedBundle;  // DataControllerSynopsisScene::catalogBundle, "" for none
        const char* shownContainer;  // DataManager::CategoryToSubcategoryContainer, "" for none
        int shownLevel;
        bool popped;
    };
    const Case cases[] = {
        {"synopsis of the selected bundle",
         "SynopsisScene",
         {"SynopsisScene", MakeBundle("B"), {}, 0},
         "B",
         "",
         0,
         true},
        {"synopsis of another bundle", "SynopsisScene", {"SynopsisScene", MakeBundle("B"), {}, 0}, "C", "", 0, false},
        {"synopsis, nothing selected", "SynopsisScene", {"SynopsisScene", MakeBundle("B"), {}, 0}, "", "", 0, false},
        {"catalog page, same container and level",
         "catalogViewScene",
         {"catalogViewScene", nullptr, MakeContainer("A"), 3},
         "",
         "A",
         3,
         true},
        {"catalog page, other level",
         "catalogViewScene",
         {"catalogViewScene", nullptr, MakeContainer("A"), 3},
         "",
         "A",
         1,
         false},
        {"catalog page, entry without container",
         "catalogViewScene",
         {"catalogViewScene", nullptr, {}, 0},
         "",
         "A",
         0,
         false},
        {"any other screen of the same name", "MyFavorites", {"MyFavorites", nullptr, {}, 0}, "", "", 0, true},
        {"top entry is another screen", "MyFavorites", {"MyDownloads", nullptr, {}, 0}, "", "", 0, false},
    };
    SceneSwitcher* navigator = StartAtHome();
    ASSERT_NE(navigator, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Open("MyDownloads");
        // HomeScene lies beneath the entry under test, so a pop leaves 1 and no pop leaves 2. A
        // size of 3 would mean that MyDownloads had been pushed.
        SetStack({{"HomeScene", nullptr, {}, 0}, c.top});
        DataControllerSynopsisScene::catalogBundle = *c.selectedBundle ? MakeBundle(c.selectedBundle) : nullptr;
        DataManager::CategoryToSubcategoryContainer =
            *c.shownContainer ? MakeContainer(c.shownContainer) : QX::CatalogContainer{};
        DataManager::subLevel = c.shownLevel;
        navigator->LoadStacklessScene(c.target);
        Settle();
        EXPECT_EQ(SceneSwitcher::CurrentScene(), c.target);
        EXPECT_EQ(navigator->loadedScenes.size(), c.popped ? 1u : 2u);
    }
}

// While a content scene lies on top, the first back closes it by loading the screen beneath again
// and leaves the stack alone. The second back is an ordinary one and pops catalogViewScene.
TEST_F(SceneNavigationTest, BackClosesAContentSceneOpenedOnTopByReloadingTheScreenUnderIt) {
    SceneSwitcher* navigator = StartAtHome();
    ASSERT_NE(navigator, nullptr);
    Go("catalogViewScene");
    DataControllerSynopsisScene::catalogBundle = MakeBundle("B");
    Go("SynopsisScene");
    Open("ContentScene", LoadSceneMode::Additive);
    // The navigator learns about the scene on top from this flag. It must be cleared on the way
    // back, or the next back would reload the synopsis once more.
    AddressablesDownLoadManager::SetIsSceneLoadedAdditively(true);
    ASSERT_TRUE(SceneManager::GetSceneByName("ContentScene").isLoaded());

    Back();
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "SynopsisScene");
    EXPECT_FALSE(SceneManager::GetSceneByName("ContentScene").isLoaded()) << "the content scene is closed";
    EXPECT_FALSE(AddressablesDownLoadManager::IsSceneLoadedAdditively());
    EXPECT_EQ(StackNames(), (Names{"HomeScene", "catalogViewScene"})) << "the stack is not popped";

    Back();
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "catalogViewScene");
}

// Three ways into a scene that does not exist. Each must log one error, keep the screen and the
// orientation, and lose no entry.
TEST_F(SceneNavigationTest, ARouteToAMissingSceneLeavesTheStackSoBackStillLeadsToTheScreenBefore) {
    using Route = std::function<void(SceneSwitcher&)>;
    struct Case {
        const char* label;
        Route route;
    };
    const Case cases[] = {
        {"forward", [](SceneSwitcher& n) { n.LoadScene("LoginScene"); }},
        {"stackless", [](SceneSwitcher& n) { n.LoadStacklessScene("LoginScene"); }},
        {"back to a screen that is gone",
         [](SceneSwitcher& n) {
             // The entry is placed on top by hand, so the back route picks a scene that cannot be
             // loaded.
             n.loadedScenes.push_back({"LoginScene", nullptr, {}, 0});
             n.LoadPreviousScene();
         }},
    };
    SceneSwitcher* navigator = StartAtHome();
    ASSERT_NE(navigator, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Loading home empties whatever the previous case left. The two loads after it rebuild the
        // same stack each time, with MyFavorites showing.
        Go("HomeScene");
        Go("catalogViewScene");
        Go("MyFavorites");
        const Names before = StackNames();
        ASSERT_EQ(before, (Names{"HomeScene", "catalogViewScene"}));
        // A change to another screen would turn this to landscape, so finding portrait afterwards
        // shows that the route failed before it touched the orientation.
        Screen::SetOrientation(ScreenOrientation::Portrait);
        Debug::ScopedCapture log;
        c.route(*navigator);
        Settle();
        EXPECT_EQ(SceneSwitcher::CurrentScene(), "MyFavorites");
        EXPECT_EQ(log.CountContaining(LogType::Error, "LoginScene"), 1u) << log.Text();
        EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait) << "the orientation is not touched";
        // The branch is chosen by the label's text, so renaming that case means changing this
        // string too.
        if (std::string(c.label) == "back to a screen that is gone") {
            // The entry for the missing screen stays: nothing of the stack is lost by a failed route.
            EXPECT_EQ(StackNames(), (Names{"HomeScene", "catalogViewScene", "LoginScene"}));
            // Removed by hand so that the final back below starts from the same stack in all three
            // cases.
            navigator->loadedScenes.pop_back();
        } else {
            EXPECT_EQ(StackNames(), before) << "no entry for the screen still showing";
        }
        // If the failed forward load had pushed MyFavorites, this step would lead to the screen
        // already showing instead of the catalog page.
        Back();
        EXPECT_EQ(SceneSwitcher::CurrentScene(), "catalogViewScene") << "back leads past the screen showing";
    }
}

TEST_F(SceneNavigationTest, BackWithAnEmptyStackOrOnHomeLogsAndStays) {
    SceneSwitcher* navigator = StartAtHome();
    ASSERT_NE(navigator, nullptr);
    Debug::ScopedCapture log;
    Back();
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "HomeScene");
    // On the home screen even a stale stack is not used.
    SetStack({{"MyFavorites", nullptr, {}, 0}});
    Back();
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "HomeScene");
    // The entry is still there: on home, back neither follows it nor uses it up.
    EXPECT_EQ(navigator->loadedScenes.size(), 1u);
    // One capture spans the whole test, so the counts add up: two here, three after the last
    // attempt.
    EXPECT_EQ(log.CountContaining(LogType::Log, SceneSwitcher::kEmptyStackMessage), 2u) << log.Text();

    // Away from home with nothing to go back to: the same line, and the screen stays.
    SetStack({});
    // Opened without the navigator, because a forward load would push HomeScene and the stack
    // would no longer be empty.
    Open("MyFavorites");
    Back();
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "MyFavorites");
    // The message is spelled out here instead of taken from the constant, which pins down its
    // wording.
    EXPECT_EQ(log.CountContaining(LogType::Log, "Stack is Empty and can't go to previous scene"), 3u) << log.Text();
}

// ---------------------------------------------------------------- the back key

TEST_F(SceneNavigationTest, BackKeyGoesBackExceptOnTheIntroAnimationAndLogsOnHome) {
    SceneSwitcher* navigator = StartAtHome();
    ASSERT_NE(navigator, nullptr);
    Go("MyFavorites");
    Go("MyDownloads");

    Input::FeedKeyDown(KeyCode::Escape);
    Frames(1);
    Input::FeedKeyUp(KeyCode::Escape);
    Settle();
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "MyFavorites");
    EXPECT_EQ(StackNames(), (Names{"HomeScene"}));

    // Opened directly, so the stack keeps its HomeScene entry. Back would have a place to go, and
    // the screen stays because the intro ignores the key.
    Open("IntroAnimationScene");
    Input::FeedKeyDown(KeyCode::Back);
    Frames(1);
    Input::FeedKeyUp(KeyCode::Back);
    Settle();
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "IntroAnimationScene");
    EXPECT_EQ(StackNames(), (Names{"HomeScene"}));

    Open("HomeScene");
    Debug::ScopedCapture log;
    Input::FeedKeyDown(KeyCode::Escape);
    Frames(1);
    Settle();
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "HomeScene");
    EXPECT_EQ(log.CountContaining(LogType::Log, SceneSwitcher::kEmptyStackMessage), 1u) << log.Text();
}

TEST_F(SceneNavigationTest, ASecondNavigatorLosesItsComponentAndTheFirstKeepsItsStack) {
    // Every load of MyFavorites now brings another navigator while the first one lives on in the
    // persistent scene.
    fills_["MyFavorites"] = [](GameObject* root) { root->AddComponent<SceneSwitcher>(); };
    SceneSwitcher* navigator = StartAtHome();
    ASSERT_NE(navigator, nullptr);
    EXPECT_TRUE(navigator->gameObject()->scene().IsPersistent());
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);

    Go("MyFavorites");
    Go("MyDownloads");
    EXPECT_EQ(StackNames(), (Names{"HomeScene", "MyFavorites"}));

    // The copy in the loaded scene wakes while the first navigator is live, and the back key goes down in
    // that very frame, before the copy's removal takes effect: one key, one step back.
    Input::FeedKeyDown(KeyCode::Escape);
    // The stack holds HomeScene and MyFavorites. One step back pops MyFavorites and leaves
    // HomeScene. Had the copy handled the key as well, a second entry would be gone.
    Open("MyFavorites");
    EXPECT_EQ(SceneSwitcher::instance.Get(), navigator);
    // Looked up before the navigation settles, because the pending load replaces this root with a
    // new one.
    GameObject* laterRoot = GameObject::Find("MyFavorites");
    ASSERT_NE(laterRoot, nullptr) << "the later copy's object stays";
    EXPECT_EQ(laterRoot->GetComponent<SceneSwitcher>(), nullptr);
    Settle();
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "MyFavorites");
    EXPECT_EQ(StackNames(), (Names{"HomeScene"}));
    EXPECT_EQ(SceneManager::sceneLoaded.Count(), 1u) << "only the live navigator follows scene loads";
}

// ---------------------------------------------------------------- orientation

TEST_F(SceneNavigationTest, OnlyTheSynopsisOfAnAudioBookOrOfNothingKeepsTheOrientation) {
    struct Case {
        const char* label;
        const char* selectedType;  // "" for no bundle
        const char* target;
        bool forcesLandscape;
    };
    const Case cases[] = {
        {"audio book synopsis", "Audio", "SynopsisScene", false},
        {"no bundle, synopsis", "", "SynopsisScene", false},
        {"picture book synopsis", "Picture", "SynopsisScene", true},
        {"video synopsis", "Video", "SynopsisScene", true},
        {"audio book, another screen", "Audio", "MyFavorites", true},
    };
    SceneSwitcher* navigator = StartAtHome();
    ASSERT_NE(navigator, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Open("HomeScene");
        // These settings are the opposite of what a forced change leaves behind, so every check
        // below sees a real write, or in the other cases the lack of one.
        Screen::SetOrientation(ScreenOrientation::Portrait);
        Screen::SetAutorotateToPortrait(true);
        Screen::SetAutorotateToLandscapeRight(false);
        DataControllerSynopsisScene::catalogBundle = *c.selectedType ? MakeBundle("X", c.selectedType) : nullptr;
        navigator->LoadScene(c.target);
        if (c.forcesLandscape) {
            EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft) << "at once";
        }
        Settle();
        EXPECT_EQ(SceneSwitcher::CurrentScene(), c.target);
        if (c.forcesLandscape) {
            // The forced change has two stages. LandscapeLeft is set at once, and when it has
            // settled the screen returns to auto-rotation with both landscape sides allowed and
            // both portrait sides shut out.
            EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
            EXPECT_FALSE(Screen::autorotateToPortrait());
            EXPECT_FALSE(Screen::autorotateToPortraitUpsideDown());
            EXPECT_TRUE(Screen::autorotateToLandscapeLeft());
            EXPECT_TRUE(Screen::autorotateToLandscapeRight());
        } else {
            EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
            EXPECT_TRUE(Screen::autorotateToPortrait());
            EXPECT_FALSE(Screen::autorotateToLandscapeRight());
        }
    }
}

// After three frames the old screen must still be showing, and after five in all the new one.
// Settle steps six, so a longer wait for the orientation would mean raising it too.
TEST_F(SceneNavigationTest, TheSceneLoadsOnlyAfterTheOrientationHasSettled) {
    SceneSwitcher* navigator = StartAtHome();
    ASSERT_NE(navigator, nullptr);
    navigator->LoadScene("MyFavorites");
    Frames(3);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "HomeScene");
    Frames(2);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "MyFavorites");
}

// ---------------------------------------------------------------- analytics

class SceneNavigationAnalyticsTest : public SceneNavigationTest {
protected:
    // Reads back the screen names from the events the local analytics client recorded, in the
    // order they were sent. Other events are skipped. An event without a screen name gives "?",
    // which makes the comparison fail visibly instead of hiding it.
    static std::vector<std::string> ShownScreens() {
        std::vector<std::string> screens;
        // The records exist just on the local client. With another default client the helper
        // reports a failure and returns an empty list.
        auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default());
        if (!local) {
            ADD_FAILURE() << "the default analytics client is not the local one";
            return screens;
        }
        for (const auto& record : local->Recorded()) {
            if (record.value("event", "") != SceneSwitcher::kShowScreenEvent) continue;
            screens.push_back(record["properties"].value(SceneSwitcher::kScreenNameParameter, "?"));
        }
        return screens;
    }
};

TEST_F(SceneNavigationAnalyticsTest, EveryForwardLoadSendsShowScreenAndBackOrStacklessSendNothing) {
    PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
    SceneSwitcher* navigator = StartAtHome();
    ASSERT_NE(navigator, nullptr);
    Go("MyFavorites");
    Go("VideoLoader");  // not pushed, still reported
    // VideoLoader was entered from MyFavorites, so this returns there. The name appears once in
    // the expected list, which shows that the return sent no event.
    Back();
    navigator->LoadStacklessScene("MyDownloads");
    Settle();
    // LoadingScene is missing from the list because the scene manager loaded it directly, before a
    // navigator existed.
    EXPECT_EQ(ShownScreens(), (Names{"HomeScene", "MyFavorites", "VideoLoader"}));
}

TEST_F(SceneNavigationAnalyticsTest, NavigationGoesOnWithoutAnAnalyticsService) {
    SceneSwitcher* navigator = StartAtHome();
    ASSERT_NE(navigator, nullptr);
    AnalyticsMaster::applicationIsQuitting = true;  // the analytics host is gone: Instance() answers nothing
    Go("MyFavorites");
    EXPECT_EQ(StackNames(), (Names{"HomeScene"}));
    // The flag is static and outlives the test, so it has to be put back. The checks above do not
    // end the test early, so this line is reached even after a failure.
    AnalyticsMaster::applicationIsQuitting = false;
}

// ---------------------------------------------------------------- the fading cover

class FadingCoverTest : public SceneNavigationTest {
protected:
    // Builds a cover whose image child carries the animator and the fade component. The controller
    // has the two triggers but no clips, so no fade ends by itself and each test reports the end
    // of a fade by hand.
    void SetUp() override {
        SceneNavigationTest::SetUp();
        Open("HomeScene");
        controller_ = Assets::Create<AnimatorController>("Fade");
        controller_->AddParameter(AnimatingImage::kFadeInTrigger, AnimatorControllerParameterType::Trigger);
        controller_->AddParameter(AnimatingImage::kFadeOutTrigger, AnimatorControllerParameterType::Trigger);

        GameObject* cover = GameObject::Create("Cover");
        Object::DontDestroyOnLoad(cover);  // the scene using the cover keeps it across its load
        GameObject* imageObject = GameObject::Create("Background");
        imageObject->transform()->SetParent(cover->transform());
        animator_ = imageObject->AddComponent<Animator>();
        animator_->SetRuntimeAnimatorController(controller_);
        image_ = imageObject->AddComponent<AnimatingImage>();
        canvas_ = cover->AddComponent<SceneSwitchingCanvas>();
        // The cover reaches its image through this reference; it must be set before a fade is
        // started.
        canvas_->backgroundImage = Ref<AnimatingImage>(image_);
        coverRef_ = Ref<GameObject>(cover);
    }

    // The raw pointers are valid while the cover lives. After a test has let it go, just coverRef_
    // may be asked.
    AnimatorController* controller_ = nullptr;
    Animator* animator_ = nullptr;
    AnimatingImage* image_ = nullptr;
    SceneSwitchingCanvas* canvas_ = nullptr;
    Ref<GameObject> coverRef_;
};

// The order under test: fade in, load while hidden, hold the finished load for 0.25 s, activate,
// wait another 0.25 s, fade out, destroy the cover. Each step is checked before the next one is
// let through.
TEST_F(FadingCoverTest, FadeLoadsBehindTheCoverAndActivatesOnlyAfterBothHalves) {
    int destroyed = 0;
    canvas_->Fade("MyFavorites", [&destroyed] { ++destroyed; });
    EXPECT_TRUE(animator_->GetBool(AnimatingImage::kFadeInTrigger));
    Seconds(1.0);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "HomeScene") << "nothing loads before the fade-in ends";
    EXPECT_FALSE(canvas_->sceneLoadingOpertation);

    // The end of the fade-in clip calls the image by name, as its animation event does.
    ASSERT_TRUE(MethodRegistry::Call(image_, "OnFadeInComplete").ok());
    EXPECT_TRUE(canvas_->isFadeInComplete);
    ASSERT_TRUE(canvas_->sceneLoadingOpertation);
    Frames(3);
    EXPECT_TRUE(canvas_->isSceneLoaded);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "HomeScene") << "activation waits 0.25 s after the load reached 0.9";
    // 0.3 s passes the 0.25 s hold and leaves roughly 0.05 s of the second wait used up. That is
    // why the fade-out trigger is still off below and comes on after the next 0.3 s.
    Seconds(0.3);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "MyFavorites");
    EXPECT_FALSE(animator_->GetBool(AnimatingImage::kFadeOutTrigger));
    Seconds(0.3);
    EXPECT_TRUE(animator_->GetBool(AnimatingImage::kFadeOutTrigger)) << "fade-out 0.25 s after activation";
    EXPECT_EQ(destroyed, 0);

    ASSERT_TRUE(MethodRegistry::Call(image_, "OnFadeOutComplete").ok());
    Frames(1);
    EXPECT_FALSE(coverRef_.Get()) << "the cover goes once faded out";
    EXPECT_EQ(destroyed, 1);
}

// The load alone is not enough to switch scenes. It gets ready within the second but is held
// because no fade-in has been reported, and the fade-out that follows an activation does not start
// either.
TEST_F(FadingCoverTest, ALoadWithoutAFadeInStaysHeld) {
    canvas_->LoadSceneMethod("MyFavorites");
    Seconds(1.0);
    EXPECT_TRUE(canvas_->isSceneLoaded);
    EXPECT_FALSE(canvas_->isFadeInComplete);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "HomeScene");
    EXPECT_FALSE(animator_->GetBool(AnimatingImage::kFadeOutTrigger));
}

TEST_F(FadingCoverTest, AnUnknownSceneFadesTheCoverAwayInsteadOfLeavingTheScreenCovered) {
    int destroyed = 0;
    Debug::ScopedCapture log;
    canvas_->Fade("NoSuchScene", [&destroyed] { ++destroyed; });
    // The load is attempted when the fade-in ends, and that is where the missing scene shows. The
    // fade-out follows at once, without the waits of a normal change.
    image_->OnFadeInComplete();
    EXPECT_TRUE(animator_->GetBool(AnimatingImage::kFadeOutTrigger));
    image_->OnFadeOutComplete();
    Frames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "HomeScene");
}

TEST_F(FadingCoverTest, DestroyingTheCoverRunsItsCallbackOnce) {
    int destroyed = 0;
    // Set directly, without a fade, to show that the callback hangs on the destruction of the
    // cover and not on the fade sequence.
    canvas_->DestroyCallback = [&destroyed] { ++destroyed; };
    Object::Destroy(coverRef_.Get());
    Frames(1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(FadingCoverTest, ImageCallbacksRunAtMostOncePerFadeAndNotAfterDestruction) {
    int fadedIn = 0;
    image_->FadeIn([&fadedIn] { ++fadedIn; });
    image_->OnFadeInComplete();
    // The first call used up the callback, so the second finds nothing to run and the count stays
    // at 1.
    image_->OnFadeInComplete();  // a repeated animation event
    EXPECT_EQ(fadedIn, 1);

    int fadedOut = 0;
    image_->FadeOut([&fadedOut] { ++fadedOut; });
    // Destroyed at once, while the fade-out is still waiting for its end. The pending callback is
    // dropped and not run as a parting call.
    Object::DestroyImmediate(image_);
    EXPECT_EQ(fadedOut, 0);
}

// Without an animator no animation event can ever report the end, so a caller would wait for good.
// The callback therefore runs inside FadeIn itself, with no frame needed, and an error is logged.
TEST_F(FadingCoverTest, AnImageWithoutAnimatorEndsItsFadeAtOnce) {
    GameObject* bare = GameObject::Create("Bare");
    auto* image = bare->AddComponent<AnimatingImage>();
    Debug::ScopedCapture log;
    int fadedIn = 0;
    image->FadeIn([&fadedIn] { ++fadedIn; });
    EXPECT_EQ(fadedIn, 1);
    EXPECT_EQ(log.CountContaining(LogType::Error, "has no animator"), 1u) << log.Text();
}

// ---------------------------------------------------------------- the scene loader

class RecordingLauncher : public SynopsisButton {
public:
    // Counts the request and starts nothing, so a relaunch cannot replace the scene that holds the
    // objects of the test.
    void LoadScene() override { ++launches; }
    void SetInteractablePlayTrue() override { ++playEnabled; }
    int launches = 0;
    int playEnabled = 0;
};

// Fixture with a synopsis scene whose root holds a counting launcher and the download manager.
// Both pointers are good while that scene stays loaded, so these tests do not navigate.
class SceneLoaderTest : public SceneNavigationTest {
protected:
    void SetUp() override {
        SceneNavigationTest::SetUp();
        popupTemplate_ = GameObject::CreateTemplate("NoInternetPopUp");
        popupTemplate_->SetTag(QueuedDownloadManager::kNoInternetPopUpTag);
        // Answers the one path of the popup template and null for any other, so the code under
        // test gets the tagged template without real resources.
        resolver_ = std::make_unique<Resources::ScopedResolver>([this](std::string_view path) -> Object* {
            return path == QueuedDownloadManager::kNoInternetPopUpTemplate ? popupTemplate_ : nullptr;
        });
        Open("SynopsisScene");
        GameObject* root = GameObject::Find("SynopsisScene");
        launcher_ = root->AddComponent<RecordingLauncher>();
        downloads_ = root->AddComponent<QueuedDownloadManager>();
    }
    void TearDown() override {
        // The resolver goes before the base is torn down, because its function captures this
        // fixture and hands out popupTemplate_.
        resolver_.reset();
        SceneNavigationTest::TearDown();
    }

    // The bundle is selected first, since its type decides whether the loader listens. The frame
    // lets the loader make that decision before the test looks.
    SceneLoader* AddLoader(const std::string& bundleType) {
        DataControllerSynopsisScene::catalogBundle = MakeBundle("B", bundleType);
        auto* loader = GameObject::Create("Loader")->AddComponent<SceneLoader>();
        Frames(1);
        return loader;
    }
    // A client exists twice, as a scene object and as an entry in the static map under its id.
    // Tests check both, because dropping one without the other would leave a trace behind.
    void AddClient(const std::string& id) {
        auto* client = GameObject::Create("DownloadAddressableClient")->AddComponent<AddressableDownloadClient>();
        client->Initialize(id, "Scene" + id);
        AddressablesDownLoadManager::DownloadBackGroundClients[id] = Ref<AddressableDownloadClient>(client);
    }
    // Counts popups in the scene by tag. The template carries the same tag but is not counted, as
    // the expected zeros show.
    static std::size_t PopupCount() {
        return GameObject::FindGameObjectsWithTag(QueuedDownloadManager::kNoInternetPopUpTag).size();
    }

    GameObject* popupTemplate_ = nullptr;
    std::unique_ptr<Resources::ScopedResolver> resolver_;
    RecordingLauncher* launcher_ = nullptr;
    QueuedDownloadManager* downloads_ = nullptr;
};

TEST_F(SceneLoaderTest, LosingTheConnectionPausesTheLaunchAndItsReturnRelaunches) {
    SceneLoader* loader = AddLoader("Interactive");
    ASSERT_TRUE(loader->isListening());
    AddClient("B");
    // A client of another title, there to show that the relaunch drops the selected bundle's
    // client and no other.
    AddClient("other");

    InternetChecker::OnInternetStatusUpdated.Invoke(false);
    // Losing the connection makes the play button usable again and shows the popup, but launches
    // nothing.
    EXPECT_EQ(launcher_->playEnabled, 1);
    EXPECT_EQ(launcher_->launches, 0);
    EXPECT_EQ(PopupCount(), 1u);
    InternetChecker::OnInternetStatusUpdated.Invoke(false);
    EXPECT_EQ(PopupCount(), 1u) << "one no-internet popup at a time";

    InternetChecker::OnInternetStatusUpdated.Invoke(true);
    // Destroyed objects go at the end of the frame, so the popup and the client can be counted as
    // gone after this step.
    Frames(1);
    EXPECT_EQ(launcher_->launches, 1);
    EXPECT_EQ(PopupCount(), 0u);
    EXPECT_EQ(AddressablesDownLoadManager::DownloadBackGroundClients.count("B"), 0u)
        << "the bundle's client is dropped";
    EXPECT_EQ(AddressablesDownLoadManager::DownloadBackGroundClients.count("other"), 1u);
    EXPECT_EQ(Runtime::Get().FindObjectsOfType<AddressableDownloadClient>().size(), 1u);

    // The popup's retry relaunches too.
    NoInternetPopUpScript::OnInternetYesButtonClick.Invoke(true);
    EXPECT_EQ(launcher_->launches, 2);
}

// All three events are raised for each type and none may reach the launcher. Its counters run on
// across both rounds, so they must still be zero at the end.
TEST_F(SceneLoaderTest, AudioBooksAndVideosAreNotFollowed) {
    for (const char* type : {"Audio", "Video"}) {
        SCOPED_TRACE(type);
        SceneLoader* loader = AddLoader(type);
        EXPECT_FALSE(loader->isListening());
        InternetChecker::OnInternetStatusUpdated.Invoke(true);
        NoInternetPopUpScript::OnInternetYesButtonClick.Invoke(true);
        InternetChecker::OnInternetStatusUpdated.Invoke(false);
        EXPECT_EQ(launcher_->launches, 0);
        EXPECT_EQ(launcher_->playEnabled, 0);
        // Removed at once, so the second round has its own loader and no remains of the first.
        Object::DestroyImmediate(loader->gameObject());
    }
}

TEST_F(SceneLoaderTest, ADestroyedLoaderStopsListeningEvenIfTheSelectionChangedMeanwhile) {
    SceneLoader* loader = AddLoader("Games");
    ASSERT_TRUE(loader->isListening());
    // An audio book would not be followed. If the loader decided by the current selection whether
    // to unsubscribe, it would skip that here and leave its handlers behind.
    DataControllerSynopsisScene::catalogBundle = MakeBundle("A", "Audio");
    Object::Destroy(loader->gameObject());
    Frames(1);
    // Zero on both events means that this loader was the one subscriber and that it removed both
    // subscriptions.
    EXPECT_EQ(InternetChecker::OnInternetStatusUpdated.Count(), 0u);
    EXPECT_EQ(NoInternetPopUpScript::OnInternetYesButtonClick.Count(), 0u);
}

// The launcher is looked for before anything else is done. Without it, a restored connection keeps
// the client of B and a lost one shows no popup. Each of the two calls logs its own error, which
// makes two.
TEST_F(SceneLoaderTest, WithoutALauncherAnErrorIsLoggedAndNothingHappens) {
    SceneLoader* loader = AddLoader("Picture");
    AddClient("B");
    Object::DestroyImmediate(launcher_);
    Debug::ScopedCapture log;
    loader->OnInternetStatusUpdate(true);
    loader->OnInternetStatusUpdate(false);
    EXPECT_EQ(log.CountContaining(LogType::Error, "no synopsis launcher"), 2u) << log.Text();
    EXPECT_EQ(AddressablesDownLoadManager::DownloadBackGroundClients.count("B"), 1u);
    EXPECT_EQ(PopupCount(), 0u);
}

TEST_F(SceneLoaderTest, NoSelectedBundleIsLoggedAndNotFollowed) {
    DataControllerSynopsisScene::catalogBundle = nullptr;
    // The capture starts before the loader exists, because the error is logged while the loader
    // starts up.
    Debug::ScopedCapture log;
    auto* loader = GameObject::Create("Loader")->AddComponent<SceneLoader>();
    Frames(1);
    EXPECT_FALSE(loader->isListening());
    EXPECT_EQ(log.CountContaining(LogType::Error, "no bundle is selected"), 1u) << log.Text();
}

}  // namespace
