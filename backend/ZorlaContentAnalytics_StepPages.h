#pragma once
// ZorlaContentAnalytics_StepPages: the content analytics of a panel-step story and of the games built on
// it (the memory card game too). It sits on the same object as the story scene (StoryScene_Panels); the
// story's scenes (StoryStepMaster) are among its object's children.
// - Init (run by the base's first-frame step, so only when opened from the story menu): subscribes to the
//   scene-entered event of every StoryStepMaster among its children, inactive ones included; each entry
//   sends "StepPages_EnterScene" (the basic parameters, then "scene_name" = the scene object's name,
//   "scene_index" = its 0-based sibling position, "scene_total_count" = its parent's child count). A
//   scene without a parent sends nothing (logged).
// - First frame: the base step, then, for a selected bundle that is neither audio nor video, subscribes to
//   the story scene's replay and finish and sends "ContentStarted" ("content_start_type" = "Downloaded",
//   "MediaType" = "Sub_mini_scenesPages", then the basic parameters). Without a story scene on its object
//   it logs one warning and tracks only the start.
// - Replay: play time back to 0, counting on, "ContentStarted". Finish: ignored once the game has declared
//   its own finish (ContentFinish); otherwise counting off and "content_finish".
// - The memory card game calls ResetState() then ContentStarted() when a new game starts, and
//   ContentFinish() when a game is complete.
// - Destroyed: unsubscribes from the story scene and the scenes.
// - Main thread only.
#include <vector>

#include "backend/ZorlaContentAnalytics.h"
#include "platform/engine/Ref.h"
#include "story/StoryScene_Panels.h"
#include "story/StoryStepMaster.h"

class ZorlaContentAnalytics_StepPages : public ZorlaContentAnalytics {
public:
    // The story scene on this object, looked up on first use.
    engine::Ref<StoryScene_Panels> storyScene;
    // The game declared the finish itself; the story scene's finish is then ignored.
    bool calledManually = false;

    // Clears currentSubContentName and sends "ContentStarted".
    void ContentStarted();
    // Play time back to 0, counting on, calledManually = false.
    void ResetState();
    // Counting off, calledManually = true; sends nothing.
    void ContentFinish();

protected:
    void Start() override;
    void OnDestroy() override;
    AnalyticsEvent& AddContentStartedEventParamters(AnalyticsEvent& e) override;
    void Init() override;

private:
    StoryScene_Panels* StoryScene();
    void OnContentReplay();
    void OnContentFinish();
    void SendSceneEntered(StoryStepMaster* scene);

    std::vector<engine::Ref<StoryStepMaster>> scenes_;
};
