#pragma once
// StoryScene_Panels: the root shell of a panel-step story or story game.
//
// - Wakes: the StoryScene base, then the scene fades in (ScreenFader, 0.5 s, sorting order 10).
// - First frame: the base; then the start task: with the single-scene menu's story manager, an active
//   story whose lastLookedAtPage is above 1 and that allows continuing, the resume task (waits for the
//   sequencer to initialise, sets the target and the displayed step to that page: a jump without the panel
//   transition); otherwise the initial task (waits likewise, sets the target step to 1). Then it adds the
//   step-pages analytics, collects its StoryStepMasters (inactive too, hierarchy order), publishes the last
//   as DataControllerSynopsisScene::lastGameScene, checks every step change that lands in one of them
//   (CheckIfLastScene; so the end is found inside the last scene too), and publishes MaxStepCount (the largest LastStep) as the completion step
//   DataControllerSynopsisScene::lastStep. specificContent marks the two titles with an in-scene replay.
// - CheckIfLastScene, on every step into a story scene: logs the target and MaxStepCount and the sequencer's
//   scene object; without an initialised sequencer it stops. Below MaxStepCount a pending recommendation is
//   cancelled once; at or above it (a "Learn Arabic" game fires the recommendation here) OnContentFinish is
//   raised and the end panel (when its manager exists) opens 2 s later: Replay restarts at step 1 then
//   raises OnContentReplay, Close = OnLeaveScene, Other = StoryManager::OnStoryComplete.
// - Instance events: a listener subscribes on this component and unsubscribes before it goes away while
//   the scene lives on. Main thread only.
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "story/StoryScene.h"
#include "platform/engine/ResetRegistry.h"

class StoryStepMaster;

class StoryScene_Panels : public StoryScene {
public:
    std::int32_t MaxStepCount = 0;
    static inline bool specificContent = false;

    engine::Event<> OnContentFinish;
    engine::Event<> OnContentReplay;

    void CheckIfLastScene();
    // The start tasks: each waits until the sequencer exists and has initialised.
    void StartInitialTask();
    void StartResumeTask(int page);

    static void ResetForTests() { specificContent = false; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<StoryStepMaster>> masters_;
};

inline const engine::ResetRegistration registerStoryScene_PanelsReset{
    engine::ResetStage::AppManagers, "StoryScene_Panels", &StoryScene_Panels::ResetForTests};
