// Scene events raised by story moments, life-cycle moments, zone effects and named calls.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "story/EventIntPageHintController.h"
#include "story/EventOnMonoCallback.h"
#include "story/EventOnSceneCallback.h"
#include "story/EventsManager.h"
#include "story/GenericFuncCall.h"
#include "story/SceneAnimationEvent.h"
#include "story/Trigger_BeginEndDragEvent.h"
#include "tests/story/StoryFixture.h"

namespace {

// Listeners append a word to one journal, so a single comparison checks what was raised, how often
// and in which order.
class SceneTriggerEvents : public storytest::StoryFixture {
protected:
    std::vector<std::string> journal;
};

// Every type gets a fresh object taken through the same sequence, so only Type decides which
// moments count. OnEnable comes from activation and from re-enabling, OnDisable from disabling and
// from destruction, hence 2 each.
TEST_F(SceneTriggerEvents, EachLifeCycleTypeRaisesAtItsOwnMoment) {
    using Type = EventOnMonoCallback::MonoCallbackType;
    const std::map<Type, int> expected = {{Type::Awake, 1},    {Type::Start, 1},     {Type::Update, 3},
                                          {Type::OnEnable, 2}, {Type::OnDisable, 2}, {Type::OnDestroy, 1}};
    for (const auto& [type, count] : expected) {
        SCOPED_TRACE(static_cast<int>(type));
        auto* object = engine::GameObject::Create("Mono");
        // Awake and OnEnable run on activation; an object left active would pass both before Type
        // and the listener are set.
        object->SetActive(false);
        auto* mono = object->AddComponent<EventOnMonoCallback>();
        mono->Type = type;
        int raised = 0;
        mono->Do.AddListener([&] { ++raised; });
        object->SetActive(true);                   // Awake, OnEnable
        Frames(3);                                 // Start, then three Updates
        mono->SetEnabled(false);                   // OnDisable
        mono->SetEnabled(true);                    // OnEnable
        // Destroyed at once instead of at a later frame, so the last raises are in before the
        // check below.
        engine::Object::DestroyImmediate(object);  // OnDisable, OnDestroy
        EXPECT_EQ(raised, count);
    }
}

TEST_F(SceneTriggerEvents, SceneMomentsReachOnlyTheFlaggedEvents) {
    auto* master = AddMaster("Scene1", 1, 2, journal);
    // Drops whatever the master wrote while it was being set up.
    journal.clear();
    // On the master's object: the enter and subscene flags, not the exit one.
    master->gameObject()->SetActive(false);
    auto* entering = master->gameObject()->AddComponent<EventOnSceneCallback>();
    entering->OnEnterScene = true;
    entering->OnChangeSubscene = true;
    entering->EnterScene.AddListener([this] { journal.push_back("enter"); });
    entering->ChangeSubscene.AddListener([this] { journal.push_back("change"); });
    // The exit flag stays off but the listener is there, so the missing "exit" at the end is due
    // to the flag.
    entering->ExitScene.AddListener([this] { journal.push_back("exit"); });
    master->gameObject()->SetActive(true);
    master->OnEnterScene.Invoke();
    master->OnChangeSubscene.Invoke(2);
    master->OnExitScene.Invoke();
    // The lines beginning with "Scene1" are the master's own and come before the component's line
    // for the same moment.
    EXPECT_EQ(journal, (std::vector<std::string>{"Scene1 enter", "enter", "Scene1 change 2", "change", "Scene1 exit"}));

    // Without a master on its object it listens to nothing (and nothing breaks).
    auto* alone = engine::GameObject::Create("Alone")->AddComponent<EventOnSceneCallback>();
    alone->OnEnterScene = true;
    Frames(1);
}

TEST_F(SceneTriggerEvents, TheInteractivePageHintWaitsItsDelayAndDiesWithTheStep) {
    // Kept apart from `journal`, which then holds only the hint's lines.
    std::vector<std::string> masterJournal;
    auto* master = AddMaster("Scene1", 1, 2, masterJournal);
    auto* object = engine::GameObject::Create("Hint");
    // The hint has to sit below the master, which it looks up in its first frame.
    object->transform()->SetParent(master->transform(), false);
    auto* hint = object->AddComponent<EventIntPageHintController>();
    hint->Delay = 2.0f;
    hint->OnInteractivePage.AddListener([this] { journal.push_back("hint"); });
    hint->NonInteractivePage.AddListener([this] { journal.push_back("no hint"); });
    Frames(1);  // its first frame finds the master
    journal.clear();

    master->OnInteractiveSubscene.Invoke();
    // Still inside the 2 s delay; with the next 1.1 s the total is 2.1 s, just past it.
    Seconds(1.0);
    EXPECT_TRUE(journal.empty());
    Seconds(1.1);
    EXPECT_EQ(journal, std::vector<std::string>{"hint"});

    journal.clear();
    master->OnInteractiveSubscene.Invoke();
    // Ends the wait that has just begun. The 3 s below would otherwise be enough for a "hint" to
    // follow.
    engine::GameObject::Create("EventsManager")->AddComponent<EventsManager>()->KillDelayCoroutine();
    master->OnNonInteractiveSubscene.Invoke();
    Seconds(3.0);
    EXPECT_EQ(journal, std::vector<std::string>{"no hint"});
}

TEST_F(SceneTriggerEvents, TheDragEffectTellsEnterAndExitOnly) {
    auto* drag = engine::GameObject::Create("Zone")->AddComponent<Trigger_BeginEndDragEvent>();
    drag->OnEnterClip.AddListener([this] { journal.push_back("enter"); });
    drag->OnExitClip.AddListener([this] { journal.push_back("exit"); });
    ITriggerEffect* effect = drag;
    // Six states go in and two words come out: beginning or ending a drag raises nothing here, nor
    // does pressing or releasing.
    for (PointerState state : {PointerState::Down, PointerState::Enter, PointerState::BeginDrag, PointerState::Exit,
                               PointerState::Up, PointerState::EndDrag})
        effect->Execute(state);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(SceneTriggerEvents, ANamedCallReachesTheRegisteredOperationBelowIt) {
    auto* root = engine::GameObject::Create("Root");
    auto* caller = root->AddComponent<GenericFuncCall>();
    // The operation is looked up by this text. The holders have no Delay, so they raise within the
    // call and the journal can be read without running a frame.
    caller->MethodName = "Invoke";
    for (const char* name : {"Active", "Inactive"}) {
        auto* child = engine::GameObject::Create(name);
        child->transform()->SetParent(root->transform(), false);
        child->AddComponent<SceneAnimationEvent>()->Events.AddListener([this, name] { journal.push_back(name); });
    }
    // Index 1 is "Inactive" because the children were attached in the order of the loop.
    root->transform()->GetChild(1)->gameObject()->SetActive(false);

    engine::Debug::ScopedCapture log;
    caller->Call_Method();
    EXPECT_EQ(journal, std::vector<std::string>{"Active"});
    // The return value is the number of receivers reached. A name nobody registered gives 0 and
    // logs no error.
    EXPECT_EQ(caller->BroadcastMessageExt("NoSuchOperation", nullptr), 0);
    EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();

    // An inactive holder is reached with IncludeInactive, and ignores the call as its rule says.
    caller->IncludeInactive = true;
    journal.clear();
    // Counts holders reached, not events raised: both get the call, but only the active one writes
    // to the journal.
    EXPECT_EQ(caller->BroadcastMessageExt("Invoke", nullptr), 2);
    EXPECT_EQ(journal, std::vector<std::string>{"Active"});
}

}  // namespace
