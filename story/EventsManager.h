#pragma once
// EventsManager: cuts off what the current step scheduled but has not done yet, when the reader steps.
// One is placed in every content scene; callers reach it through Instance(), which never makes one.
//
// - Stop() (forward): stop narration (CaptionManager::StopVoiceover), kill the tag
//   "DelayedCallbackNarration", KillDelayCoroutine(), empty eventLists. Running tweens run on.
// - Stop2() (backward): the same, but before KillDelayCoroutine every playing tween is completed (jumps to
//   its end) unless skipAutoCompleteTween is set.
// - KillDelayCoroutine(): kills layer 1, then the tags "DelayedTrigger", "DelayedTriggerEvent",
//   "DelayedCallbackAnimLocal" and "DelayedCallbackAudioLocal". Untagged tasks (uninterruptible delayed
//   events) and every other tag survive.
// - An error in one stop step is logged and the remaining steps still run, so no old task is left alive.
// - Destroyed: kills the tasks of the content scene only (the tags and layers of the story runtime), never
//   those of the menu or of the app's long-lived managers.
// - Main thread only.
#include <vector>

#include "framework/Singleton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "story/SceneCaptionCallbackAuto.h"

class EventsManager : public Singleton<EventsManager> {
public:
    static constexpr const char* kNarrationTag = "DelayedCallbackNarration";
    static constexpr int kEventChannelLayer = 1;
    static constexpr int kAnimatorLayer = 2;

    EventsManager() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<SceneCaptionCallbackAuto>> eventLists;
    bool skipAutoCompleteTween = false;

    bool IsExist(SceneCaptionCallbackAuto* sceneScript) const;
    void Add(SceneCaptionCallbackAuto* sceneScript);
    void Stop();
    void Stop2();
    void KillDelayCoroutine();

    // The tags of tasks a content scene schedules (what the manager kills when it goes).
    static const std::vector<const char*>& ContentSceneTags();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override { eventLists.clear(); }
    void OnDestroy() override;

private:
    void StopSteps(bool completeTweens);
};
