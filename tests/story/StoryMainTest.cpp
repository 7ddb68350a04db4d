// StoryMain and the per-scene singleton base: the camera pick, the shared channels, the resume page of the
// single-scene menu, and where made singletons go and when they save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/StoryManager.h"
#include "platform/input/GestureKit.h"
#include "platform/render/Camera.h"
#include "platform/tasks/StepPanel.h"
#include "platform/tasks/Tasks.h"
#include "tests/story/StoryFixture.h"

namespace {

using Journal = std::vector<std::string>;

// Builds small stories from masters, panels and cameras and watches what StoryMain and the scene
// singletons do as steps, time and application events arrive. Masters register with StoryMain when
// their object is activated; step changes, raised directly or through a sequencer, then drive the
// camera pick and the saved page. The channel tests need no masters and only trigger callbacks and
// let time pass. The singleton tests tell Instance, which finds or makes an object, from
// StoredInstance, which only reads the stored one.
class StoryMainTest : public storytest::StoryFixture {
protected:
    // A master over first..last whose panel carries its own camera.
    StoryStepMaster* AddMasterWithCamera(const std::string& name, int first, int last, engine::Camera** camera) {
        auto* object = engine::GameObject::Create(name);
        // Kept inactive while it is built, so that the master starts up with its steps, subscenes
        // and camera panel already in place.
        object->SetActive(false);
        auto* panelObject = engine::GameObject::Create(name + "Panel");
        panelObject->transform()->SetParent(object->transform(), false);
        auto* panel = panelObject->AddComponent<engine::StepPanel>();
        panel->firstStep = first;
        panel->lastStep = last;
        *camera = panelObject->AddComponent<engine::Camera>();
        auto* master = object->AddComponent<StoryStepMaster>();
        master->FirstStep = first;
        master->LastStep = last;
        // Subscene numbers count from 1 within the range: steps 3..4 give subscenes 1 and 2.
        for (int n = 1; n <= last - first + 1; ++n) master->Subscene.emplace_back(n);
        object->SetActive(true);
        return master;
    }
};

TEST_F(StoryMainTest, TheCameraPickScansWhileTwoCamerasAreActiveThenTagsOneMainCamera) {
    engine::Camera* first = nullptr;
    engine::Camera* second = nullptr;
    AddMasterWithCamera("A", 1, 2, &first);
    AddMasterWithCamera("B", 3, 4, &second);
    StoryMain* main = StoryMain::Instance();
    // Both cameras are known from activation on, before any step change.
    ASSERT_EQ(main->allSceneCams.size(), 2u);
    engine::StepSequencer::stepChanged.Invoke(2, 3);  // enters B while both cameras are still on
    EXPECT_FALSE(StoryMain::IsSceneCameraReady());
    Frames(30);  // long past the 6 + 1 + 6 frames of a settled pick
    EXPECT_TRUE(engine::Tasks::IsRunning(main->camHandler)) << "still scanning: two cameras are active";
    EXPECT_FALSE(StoryMain::IsSceneCameraReady());
    first->SetEnabled(false);  // the transition ends
    // Two frames are fewer than the six needed to settle; with the eight that follow, ten have
    // passed.
    Frames(2);
    EXPECT_FALSE(StoryMain::IsSceneCameraReady()) << "six more frames to settle";
    Frames(8);
    EXPECT_FALSE(engine::Tasks::IsRunning(main->camHandler));
    EXPECT_TRUE(StoryMain::IsSceneCameraReady());
    EXPECT_EQ(second->gameObject()->tag(), "MainCamera");
    EXPECT_EQ(first->gameObject()->tag(), "Untagged");
    // The gesture input must follow the same camera that carries the tag.
    EXPECT_EQ(engine::GestureKit::camera.Get(), second);
}

TEST_F(StoryMainTest, TwoMastersSharingACameraRegisterItOnce) {
    engine::Camera* camera = nullptr;
    StoryStepMaster* a = AddMasterWithCamera("A", 1, 2, &camera);
    auto* object = engine::GameObject::Create("B");
    object->transform()->SetParent(a->transform(), false);  // its camera lookup finds A's panel
    object->SetActive(false);
    auto* panelObject = engine::GameObject::Create("BPanel");
    panelObject->transform()->SetParent(object->transform(), false);
    // B's panel has no camera of its own and points to A's, so the same camera is offered a second
    // time and must not be listed twice.
    panelObject->AddComponent<engine::StepPanel>()->camera = engine::Ref<engine::Camera>(camera);
    object->AddComponent<StoryStepMaster>();
    object->SetActive(true);
    EXPECT_EQ(StoryMain::Instance()->allSceneCams.size(), 1u);
}

TEST_F(StoryMainTest, ANewerAudioTriggerCancelsTheOlderChannelsCompletion) {
    StoryMain* main = StoryMain::Instance();
    Journal journal;
    for (const char* channel : {"A", "B"}) {
        main->AddAudioData(channel, nullptr);
        // The lambdas take channel by value, since they run long after this loop variable is gone.
        main->AddCallback(channel, AudioCallbackType::OnPlay,
                          [&journal, channel] { journal.push_back(std::string(channel) + " play"); });
        main->AddCallback(channel, AudioCallbackType::OnComplete,
                          [&journal, channel] { journal.push_back(std::string(channel) + " complete"); });
    }
    main->AddCallback("missing", AudioCallbackType::OnPlay, [&journal] { journal.push_back("missing"); });
    // A would complete at 2.0 s. B starts at 0.5 s with a length of 1.0 s and so completes at 1.5
    // s: the checks at 1.4 s and 1.6 s lie on either side of that, and the last one, at 3.6 s, is
    // well past A's time.
    main->TriggerCallback("A", 2.0f);
    Seconds(0.5);
    main->TriggerCallback("B", 1.0f);
    Seconds(0.9);
    EXPECT_EQ(journal, (Journal{"A play", "B play"}));
    Seconds(0.2);
    EXPECT_EQ(journal, (Journal{"A play", "B play", "B complete"}));
    Seconds(2.0);
    EXPECT_EQ(journal.size(), 3u) << "A's completion never runs";
}

TEST_F(StoryMainTest, AnimationChannelCompletionsCanBeKilled) {
    StoryMain* main = StoryMain::Instance();
    int completed = 0;
    main->AddAnimationChannel("Wave");
    main->AddAnimationCallback("Wave", AnimationCallbackType::OnComplete, [&completed] { ++completed; });
    main->AddAnimationChannel("Wave");  // a second registration keeps the first list
    main->TriggerAnimationCallback("Wave", 1.0f);
    Seconds(1.1);
    // Would be 0 if the second AddAnimationChannel had replaced the list, and with it the
    // callback.
    EXPECT_EQ(completed, 1);
    main->TriggerAnimationCallback("Wave", 1.0f);
    // Killed before any time passes; the wait of 1.5 s then runs past the 1.0 s at which the
    // completion was due.
    main->KillGlobalAnimationCallback("Wave");
    Seconds(1.5);
    EXPECT_EQ(completed, 1);
}

TEST_F(StoryMainTest, AMadeSingletonGoesUnderStoryBase) {
    CaptionManager* captions = CaptionManager::Instance();
    ASSERT_NE(captions, nullptr);
    EXPECT_EQ(captions->gameObject()->name(), "(SingletonScene) CaptionManager");
    // StoredInstance does not make anything, so a result here shows that making the CaptionManager
    // made its parent too.
    StoryBase* base = StoryBase::StoredInstance();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->gameObject()->name(), "(SingletonScene) StoryBase");
    EXPECT_EQ(captions->transform()->parent(), base->transform());
    EXPECT_EQ(CaptionManager::Instance(), captions);
    // The fader is one of them.
    EXPECT_EQ(ScreenFader::Instance()->transform()->parent(), base->transform());
}

// A singleton whose only work is to count its saves. As a type of its own it has its own stored
// instance, apart from those of the story runtime.
class CountingSingleton : public PLVRFramework::SingletonScene<CountingSingleton> {
public:
    // Static, so the count can still be read after the instance is destroyed.
    static inline int saves = 0;

protected:
    void SaveProgress() override { ++saves; }
};

TEST_F(StoryMainTest, EverySaveTriggerSavesAndForgetsTheInstance) {
    // Both the count and the stored instance outlive a test, so they are cleared for a known
    // start.
    CountingSingleton::saves = 0;
    CountingSingleton::ForgetStoredInstanceForTests();
    CountingSingleton* singleton = CountingSingleton::Instance();
    engine::Runtime::Get().SendApplicationPause(true);
    EXPECT_EQ(CountingSingleton::saves, 1);
    EXPECT_EQ(CountingSingleton::StoredInstance(), nullptr);
    // Forgetting drops only the stored pointer; the object lives on, and Instance must return that
    // one instead of making a second.
    EXPECT_EQ(CountingSingleton::Instance(), singleton) << "found again";
    engine::Runtime::Get().SendApplicationFocus(false);
    EXPECT_EQ(CountingSingleton::saves, 2);
    engine::Runtime::Get().SendApplicationQuit();
    EXPECT_EQ(CountingSingleton::saves, 3);
    // Destruction is the fourth trigger, after pause, loss of focus and quit.
    engine::Object::DestroyImmediate(singleton->gameObject());
    EXPECT_EQ(CountingSingleton::saves, 4);
}

TEST_F(StoryMainTest, TheLastSceneOfAStorySavesPageOneForTheMenu) {
    auto* managerObject = engine::GameObject::Create("StoryManager");
    StoryManager* manager = managerObject->AddComponent<StoryManager>();
    engine::CatalogItem item;
    item.itemId = "story-1";
    item.displayName = "Kind Fox";
    item.itemClass = "Interactive";
    auto story = std::make_shared<Story>(item, StoryData{});
    story->storyType = Story::StoryType::Interactive;
    // The page is written to the active story, so it must be set before the first step change.
    manager->SetActiveStory(story);
    engine::StepSequencer* sequencer = AddSequencer(21);
    Journal journal;
    AddMaster("A", 2, 19, journal);
    AddMaster("B", 20, 20, journal);
    sequencer->SetTargetStep(5);
    // Step 5 lies in A's range 2..19, so the page is A's first step, 2, and not the step itself.
    EXPECT_EQ(story->lastLookedAtPage, 2) << "the first step of the scene entered";
    sequencer->SetTargetStep(20);
    // Step 20 enters B, the last scene, where the rule of the first step would give 20.
    EXPECT_EQ(story->lastLookedAtPage, 1) << "the last scene starts the story again";
}

}  // namespace
