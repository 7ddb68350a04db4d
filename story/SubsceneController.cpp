/*
 * Runs scene-wired call lists as the story enters and leaves subscenes. The master's two events
 * reach the handlers, which pick a list by subscene number through RaiseEntry. Moving from
 * subscene 2 to 3 raises sceneEventsExit[1] and then sceneEventsEnter[2], because the master
 * reports leaving before entering.
 */
#include "story/SubsceneController.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/input/GestureKit.h"
#include "story/StoryStepMaster.h"

namespace {

constexpr std::uintptr_t kSubsceneTag = 1;

// Numbers start at 1, so with three lists, 3 invokes element 2, while 0 and 4 are logged and
// skipped. The word in what only serves the log message.
void RaiseEntry(std::vector<engine::CallList>& events, int subsceneNo, const char* what) {
    if (subsceneNo < 1 || subsceneNo > static_cast<int>(events.size())) {
        engine::Debug::LogError(fmt::format("SubsceneController: no {} events for subscene {}", what, subsceneNo));
        return;
    }
    events[static_cast<std::size_t>(subsceneNo - 1)].Invoke();
}

}  // namespace

void SubsceneController::Awake() {
    storyStepMaster = engine::Ref<StoryStepMaster>(GetComponentInParent<StoryStepMaster>(true));
    Initialize.SetOwner(this);
    for (auto& events : sceneEventsEnter) events.SetOwner(this);
    for (auto& events : sceneEventsExit) events.SetOwner(this);
    // Raised before the master is checked, so Initialize runs even for a controller with no
    // StoryStepMaster above it.
    Initialize.Invoke();
    StoryStepMaster* master = storyStepMaster.Get();
    if (!master) return;
    const engine::Ref<SubsceneController> self(this);
    master->OnChangeSubscene.AddBound(this, kSubsceneTag, [self](int n) {
        if (SubsceneController* controller = self.Get()) controller->HandleExitSubscene(n);
    });
    master->OnEnterSubscene.AddBound(this, kSubsceneTag, [self](int n) {
        if (SubsceneController* controller = self.Get()) controller->HandleEnterSubscene(n);
    });
}

void SubsceneController::OnDestroy() {
    // The master may already be gone at this point, in which case there is nothing left to
    // unsubscribe from.
    if (StoryStepMaster* master = storyStepMaster.Get()) {
        master->OnChangeSubscene.RemoveBound(this, kSubsceneTag);
        master->OnEnterSubscene.RemoveBound(this, kSubsceneTag);
    }
}

void SubsceneController::HandleEnterSubscene(int subsceneNo) {
    // Must come before the entry events, or recognisers that those events add would be removed at
    // once. The master raises OnEnterSubscene only for a subscene with a record, so without one
    // the old recognisers stay.
    engine::GestureKit::RemoveAllRecognizers();
    RaiseEntry(sceneEventsEnter, subsceneNo, "entry");
}

void SubsceneController::HandleExitSubscene(int subsceneNo) { RaiseEntry(sceneEventsExit, subsceneNo, "exit"); }

void SubsceneController::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Initialize", Initialize);
    visitor.Field("sceneEventsEnter", sceneEventsEnter);
    visitor.Field("sceneEventsExit", sceneEventsExit);
}
