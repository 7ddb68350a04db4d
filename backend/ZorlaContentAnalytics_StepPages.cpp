/*
 * Reports the start, finish, replay and scene entries of a panel-step story. The story scene's
 * events arrive through handlers bound in Start, scene entries through handlers bound in Init, and
 * a game can drive the same state through the public methods. calledManually joins the two routes:
 * once ContentFinish has set it, the story scene's own finish sends nothing until ResetState
 * clears it.
 */
#include "backend/ZorlaContentAnalytics_StepPages.h"

#include <cstdint>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

void ZorlaContentAnalytics_StepPages::ContentStarted() {
    currentSubContentName.clear();
    SendContentStarted();
}

void ZorlaContentAnalytics_StepPages::ResetState() {
    SessionTime = 0.0f;
    stopCountSesssion = false;
    calledManually = false;
}

void ZorlaContentAnalytics_StepPages::ContentFinish() {
    stopCountSesssion = true;
    calledManually = true;
}

void ZorlaContentAnalytics_StepPages::Start() {
    ZorlaContentAnalytics::Start();
    if (!SelectedIsSceneContent()) return;
    if (StoryScene_Panels* target = StoryScene()) {
        target->OnContentReplay.AddBound(this, 0, [this] { OnContentReplay(); });
        target->OnContentFinish.AddBound(this, 0, [this] { OnContentFinish(); });
    } else {
        engine::Debug::LogWarningFormat(
            "ZorlaContentAnalytics_StepPages on \"{}\": no StoryScene_Panels on the same object; the story's "
            "finish and replay are not tracked",
            name());
    }
    ContentStarted();
}

void ZorlaContentAnalytics_StepPages::OnDestroy() {
    // Uses the stored reference, which may still be empty if Start returned before looking the
    // story scene up.
    if (StoryScene_Panels* target = storyScene.Get()) {
        target->OnContentReplay.RemoveAllBound(this);
        target->OnContentFinish.RemoveAllBound(this);
    }
    // The scenes are normally destroyed with this object; one that outlives it must not call back.
    for (const engine::Ref<StoryStepMaster>& scene : scenes_)
        if (StoryStepMaster* live = scene.Get()) live->OnEnterScene.RemoveAllBound(this);
    scenes_.clear();
}

AnalyticsEvent& ZorlaContentAnalytics_StepPages::AddContentStartedEventParamters(AnalyticsEvent& e) {
    return e.Add({"content_start_type", "Downloaded"}).Add({"MediaType", "Sub_mini_scenesPages"});
}

void ZorlaContentAnalytics_StepPages::Init() {
    for (StoryStepMaster* scene : GetComponentsInChildren<StoryStepMaster>(true)) {
        engine::Ref<StoryStepMaster> ref(scene);
        // The handler captures its own copy of the reference, so moving ref into scenes_
        // afterwards does not empty it. SendSceneEntered then tests that copy for null when the
        // event fires.
        scene->OnEnterScene.AddBound(this, 0, [this, ref] { SendSceneEntered(ref.Get()); });
        scenes_.push_back(std::move(ref));
    }
}

StoryScene_Panels* ZorlaContentAnalytics_StepPages::StoryScene() {
    if (!storyScene) storyScene = engine::Ref<StoryScene_Panels>(GetComponent<StoryScene_Panels>());
    return storyScene.Get();
}

void ZorlaContentAnalytics_StepPages::OnContentReplay() {
    // Unlike ResetState, a replay leaves calledManually alone, so a game that declared its own
    // finish keeps the story scene's finish ignored.
    SessionTime = 0.0f;
    stopCountSesssion = false;
    ContentStarted();
}

void ZorlaContentAnalytics_StepPages::OnContentFinish() {
    if (calledManually) return;
    stopCountSesssion = true;
    SendContentFinish();
}

void ZorlaContentAnalytics_StepPages::SendSceneEntered(StoryStepMaster* scene) {
    if (!scene) return;
    engine::Transform* self = scene->transform();
    engine::Transform* parent = self ? self->parent() : nullptr;
    if (!parent) {
        engine::Debug::LogFormat("Content analytics: scene \"{}\" has no parent; \"StepPages_EnterScene\" not sent",
                                 scene->name());
        return;
    }
    // A parent was found, so self is not null from here on.
    AnalyticsEvent e("StepPages_EnterScene");
    BasicParamters(e);
    e.Add({"scene_name", scene->gameObject()->name()});
    // The third of five siblings gives scene_index 2 and scene_total_count 5. The count covers the
    // parent's children whether or not they carry a StoryStepMaster.
    e.Add({"scene_index", std::int32_t{self->GetSiblingIndex()}});
    e.Add({"scene_total_count", std::int32_t{parent->childCount()}});
    Send(std::move(e));
}
