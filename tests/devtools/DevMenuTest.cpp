// The developer menu's corner gesture and catalog switch, the log console, and the story scene slider.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "devtools/ChangeSceneSlider.h"
#include "devtools/DevMenu.h"
#include "devtools/GetAllObjectsScript.h"
#include "devtools/MPDebug.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/tasks/StepSequencer.h"
#include "story/StoryStepMaster.h"
#include "tests/framework/FrameworkFixture.h"

using namespace engine;

namespace {

class Journal : public ScriptBehaviour {
public:
    Journal() { OptOutOfFrameCalls(); }
    std::vector<std::string> events;
    void Shown() { events.push_back("enable"); }
    void Hidden() { events.push_back("disable"); }
    static void RegisterMethods() {
        static const bool registered = MethodRegistry::Register<Journal>("Shown", &Journal::Shown) &&
                                       MethodRegistry::Register<Journal>("Hidden", &Journal::Hidden);
        (void)registered;
    }
};

class DevMenuTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Screen::SetResolution(1000, 800);
        SceneSource source;
        source.name = "DevScene";
        source.buildIndex = 0;
        source.build = [](Scene scene) -> Status {
            GameObject::CreateInScene("DevRoot", scene);
            return {};
        };
        SceneManager::RegisterScene(std::move(source));
        SceneManager::LoadScene("DevScene");
        Frames(2);
        Journal::RegisterMethods();
    }

    DevMenu* MakeMenu() {
        GameObject* object = GameObject::CreateInScene("DevMenu", SceneManager::GetActiveScene());
        journal_ = object->AddComponent<Journal>();
        DevMenu* menu = object->AddComponent<DevMenu>();
        menu->enableEvent.AddPersistentCall(PersistentCall::Fixed(journal_, "Shown"));
        menu->disableEvent.AddPersistentCall(PersistentCall::Fixed(journal_, "Hidden"));
        Frames(1);  // Start
        return menu;
    }

    static void TapAt(Vector2 point) {
        Input::FeedPointerDown(Input::kMousePointerId, point);
        Frames(1);
        Input::FeedPointerUp(Input::kMousePointerId, point);
        Frames(1);
    }
    // Well inside the top-right square (100 x 100 pixels on a 1000-wide screen).
    static constexpr Vector2 kCorner{960, 760};

    Journal* journal_ = nullptr;
};

TEST_F(DevMenuTest, FiveQuickCornerTapsFireTheDisableEventThenTheEnableEvent) {
    MakeMenu();
    for (int i = 0; i < 4; ++i) TapAt(kCorner);
    EXPECT_TRUE(journal_->events.empty()) << "four taps are not the gesture";
    TapAt(kCorner);
    EXPECT_EQ(journal_->events, (std::vector<std::string>{"disable"}));
    for (int i = 0; i < 5; ++i) TapAt(kCorner);
    EXPECT_EQ(journal_->events, (std::vector<std::string>{"disable", "enable"}));
}

TEST_F(DevMenuTest, TapsOutsideTheCornerOrSpreadOverMoreThanTwoSecondsDoNotCount) {
    DevMenu* menu = MakeMenu();
    EXPECT_FALSE(menu->InCorner(890, 760));  // left of the square
    EXPECT_FALSE(menu->InCorner(960, 690));  // below it
    EXPECT_TRUE(menu->InCorner(900, 700));   // its corner
    for (int i = 0; i < 4; ++i) TapAt(kCorner);
    TapAt({500, 400});
    EXPECT_TRUE(journal_->events.empty());

    menu->ResetClicks();
    TapAt(kCorner);
    Seconds(2.5);
    for (int i = 0; i < 4; ++i) TapAt(kCorner);
    EXPECT_TRUE(journal_->events.empty()) << "the first of the five came more than 2 s before the last";
    TapAt(kCorner);
    EXPECT_EQ(journal_->events, (std::vector<std::string>{"disable"}));
}

TEST_F(DevMenuTest, TwoCatalogSwitchesRestoreDevMode) {
    DevMenu* menu = MakeMenu();
    struct Case {
        std::optional<std::string> stored;
        std::string afterOne;
    };
    for (const Case& c : std::vector<Case>{{"On", "Off"}, {"Off", "On"}, {std::nullopt, "On"}}) {
        if (c.stored)
            Preferences::SetString(PlayFabManager::kDevModeKey, *c.stored);
        else
            Preferences::DeleteKey(PlayFabManager::kDevModeKey);  // no manager: counts as "Off"
        menu->SwitchCatalog();
        EXPECT_EQ(Preferences::GetString(PlayFabManager::kDevModeKey), c.afterOne);
        menu->SwitchCatalog();
        EXPECT_EQ(Preferences::GetString(PlayFabManager::kDevModeKey), c.stored.value_or("Off"));
    }
    EXPECT_EQ(journal_->events.size(), 6u) << "every switch fires the disable event";
}

TEST_F(DevMenuTest, TheConsoleShowsTheLast30LinesEachAfterALineBreak) {
    GameObject* object = GameObject::CreateInScene("Console", SceneManager::GetActiveScene());
    MPDebug* console = object->AddComponent<MPDebug>();
    for (int i = 1; i <= 31; ++i) Debug::Log("line " + std::to_string(i));
    ASSERT_TRUE(
        StepUntil([&] { return console->debugMessages.size() == 30 && console->debugMessages.back() == "line 31"; }));
    std::string expected;
    for (int i = 2; i <= 31; ++i) expected += "\nline " + std::to_string(i);
    EXPECT_EQ(console->displayText(), expected);

    Object::Destroy(object);
    Frames(1);
    Debug::Log("after the console");  // nobody listens any more
    Frames(2);
}

TEST_F(DevMenuTest, TheSceneSliderJumpsToAScenesFirstStepAndLeavesTheStepForAnUnknownScene) {
    GameObject* story = GameObject::CreateInScene("Story", SceneManager::GetActiveScene());
    StepSequencer* sequencer = story->AddComponent<StepSequencer>();
    sequencer->stepCount = 20;
    GameObject* sliderObject = GameObject::CreateInScene("Slider", SceneManager::GetActiveScene());
    ChangeSceneSlider* slider = sliderObject->AddComponent<ChangeSceneSlider>();
    Frames(1);
    EXPECT_FALSE(sliderObject->activeSelf()) << "it hides itself when it comes alive";
    slider->ChangeScene(1);  // no step masters: nothing happens
    EXPECT_EQ(sequencer->targetStep(), 0);

    for (auto [scene, first] : std::vector<std::pair<int, int>>{{1, 0}, {2, 6}, {3, 11}}) {
        StoryStepMaster* master = story->AddComponent<StoryStepMaster>();
        master->Scene = scene;
        master->FirstStep = first;
        slider->storyMaster.push_back(Ref<StoryStepMaster>(master));
    }
    EXPECT_EQ(slider->GetPanelStep(3.7f), 11);
    EXPECT_EQ(slider->GetPanelStep(9), 0);
    slider->ChangeScene(2.2f);
    EXPECT_EQ(sequencer->targetStep(), 6);
    slider->ChangeScene(9);
    EXPECT_EQ(sequencer->targetStep(), 6) << "no such scene: the step stays";
}

TEST_F(DevMenuTest, TheObjectListerNamesTheChildrenInOrder) {
    GameObject* parent = GameObject::CreateInScene("Parent", SceneManager::GetActiveScene());
    for (const char* name : {"Sun", "Moon"})
        GameObject::CreateInScene(name, parent->scene())->transform()->SetParent(parent->transform());
    Debug::ScopedCapture log;
    GetAllObjectsScript* lister = parent->AddComponent<GetAllObjectsScript>();
    Frames(1);
    EXPECT_EQ(lister->objects, (std::vector<std::string>{"Sun", "Moon"}));
    EXPECT_TRUE(log.Contains("childName= Moon"));
}

}  // namespace
