/*
 * Runs a story built from step masters on the shared step sequencer. Start launches a task that
 * sets the opening step, gathers the masters below this object and takes their highest LastStep as
 * the story's end. From then on a step change that lands in a gathered master goes to
 * CheckIfLastScene, which raises the finish event and requests the end panel once the target
 * reaches that end. Replay goes through the resume task with step 1.
 */
#include "story/StoryScene_Panels.h"

#include <algorithm>

#include <fmt/format.h>

#include "backend/ZorlaContentAnalytics_StepPages.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/StoryManager.h"
#include "framework/ScreenFader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/StepSequencer.h"
#include "platform/tasks/Tasks.h"
#include "story/OtherContentsManager.h"
#include "story/StepSequencerCore.h"
#include "story/StoryContentInfo.h"
#include "story/StoryStepMaster.h"

namespace {

constexpr std::uintptr_t kStepTag = 2;
constexpr float kEndPanelDelay = 2.0f;

// Gives null both for no sequencer and for one not yet initialised, so the waiting tasks need a
// single test.
engine::StepSequencer* ReadySequencer() {
    engine::StepSequencer* sequencer = engine::StepSequencer::Current();
    return sequencer && sequencer->Initialised() ? sequencer : nullptr;
}

}  // namespace

void StoryScene_Panels::Awake() {
    StoryScene::Awake();
    ScreenFader::Instance()->FadeIn(nullptr, 0.5f, std::nullopt, std::nullopt, 10, {}, {});
}

void StoryScene_Panels::Start() {
    StoryScene::Start();
    StoryManager* manager = StoryManager::Instance();
    const auto& active = manager ? manager->activeStory() : nullptr;
    // A saved page 7 resumes at 7 only when allowToContinue is set; otherwise the story starts at
    // step 1.
    if (active && active->lastLookedAtPage > 1 && active->allowToContinue)
        StartResumeTask(active->lastLookedAtPage);
    else
        StartInitialTask();

    // One per scene: a scene that already carries one keeps it (two would report every play twice).
    if (!GetComponent<ZorlaContentAnalytics_StepPages>()) gameObject()->AddComponent<ZorlaContentAnalytics_StepPages>();

    masters_.clear();
    MaxStepCount = 0;
    const engine::Ref<StoryScene_Panels> self(this);
    for (StoryStepMaster* master : GetComponentsInChildren<StoryStepMaster>(true)) {
        masters_.emplace_back(master);
        // LastStep values 4, 9 and 6 give 9; with no masters the maximum stays 0.
        MaxStepCount = std::max(MaxStepCount, master->LastStep);
    }
    // Every step that lands in one of the story scenes is checked, not only the entry of a scene: the last
    // step reached inside the last scene ends the story, and a step back inside it cancels the end.
    engine::StepSequencer::stepChanged.AddBound(this, kStepTag, [self](int, int newStep) {
        StoryScene_Panels* shell = self.Get();
        if (!shell) return;
        // The first master containing the step ends the search, so one step change makes at most
        // one check. Steps outside every master are passed over.
        for (const auto& master : shell->masters_)
            if (StoryStepMaster* live = master.Get(); live && live->Contains(newStep)) {
                shell->CheckIfLastScene();
                return;
            }
    });
    // This is the last master in search order, which need not be the one with the highest
    // LastStep.
    DataControllerSynopsisScene::lastGameScene = masters_.empty() ? engine::Ref<StoryStepMaster>() : masters_.back();
    const std::string sceneName = StoryContentInfo::SceneName();
    // The match is exact, so renaming either scene turns the flag off.
    specificContent = sceneName == "Ornament 2" || sceneName == "DomeOfTheRock_GAME";
    DataControllerSynopsisScene::lastStep = MaxStepCount;
}

void StoryScene_Panels::OnDestroy() {
    engine::StepSequencer::stepChanged.RemoveBound(this, kStepTag);
    StoryScene::OnDestroy();
}

void StoryScene_Panels::StartInitialTask() {
    engine::Tasks::Run([]() -> engine::TaskRoutine {
        co_await engine::Tasks::WaitUntil([] { return ReadySequencer() != nullptr; });
        ReadySequencer()->SetTargetStep(1);
    }());
}

void StoryScene_Panels::StartResumeTask(int page) {
    // The page goes in as a parameter, not a capture: parameters are copied into the coroutine
    // frame, while the lambda object is gone once this statement ends and the task may still be
    // waiting.
    engine::Tasks::Run([](int target) -> engine::TaskRoutine {
        co_await engine::Tasks::WaitUntil([] { return ReadySequencer() != nullptr; });
        engine::StepSequencer* sequencer = ReadySequencer();
        sequencer->SetTargetStep(target);
        // The initial task sets only the target; here the displayed step is set to the same number
        // as well.
        sequencer->SetDisplayedStep(target);
    }(page));
}

void StoryScene_Panels::CheckIfLastScene() {
    engine::StepSequencer* sequencer = engine::StepSequencer::Current();
    const int target = engine::StepSequencer::TargetStep();
    engine::Debug::Log(fmt::format("Target step is {} Max step count is {}", target, MaxStepCount));
    engine::Debug::Log(fmt::format("The name of scene is {}", sequencer ? sequencer->gameObject()->name() : ""));
    if (!sequencer || !sequencer->Initialised()) return;
    // Called before the return below so that it also hears of targets under the maximum, such as a
    // step back from the end.
    StepSequencerCore::TargetStepChanged(target, MaxStepCount);
    // With a maximum of 9, target 8 stops here while 9 finishes the story.
    if (target < MaxStepCount) return;
    // Raised before the panel is looked up, so listeners hear of the finish even without one.
    OnContentFinish.Invoke();
    OtherContentsManager* panel = OtherContentsManager::Instance();
    if (!panel) return;
    const engine::Ref<StoryScene_Panels> self(this);
    panel->ShowDelayed(
        kEndPanelDelay,
        [self] {
            StoryScene_Panels* shell = self.Get();
            if (!shell) return;
            // The task may still be waiting for the sequencer when this returns, so replay
            // listeners can't count on step 1 being set yet.
            shell->StartResumeTask(1);
            if (!shell->OnContentReplay.Empty()) shell->OnContentReplay.Invoke();
        },
        [self] {
            if (StoryScene_Panels* shell = self.Get()) shell->OnLeaveScene();
        },
        [self] {
            StoryScene_Panels* shell = self.Get();
            if (StoryManager* manager = StoryManager::Instance(); shell && manager)
                manager->OnStoryComplete(shell->story);
        });
}
