/*
 * Puts a direction filter in front of the base class's begin handling, so a refused begin
 * schedules no task, and raises the scene's call lists as the resulting actions.
 */
#include "story/SceneEventsAuto.h"

void SceneEventsAuto::Start() {
    SceneCaptionCallbackAuto::Start();
    // The base Start may return early without a driver; OnEnd is still raised then.
    if (callExitOnStart) OnEnd.Invoke();
}

bool SceneEventsAuto::AllowInvoke(int previousCaptionIndex, int captionIndex) const {
    // Caption 2 to 5 passes for Any and Forward, 5 to 2 for Any and Backward.
    if (previousCaptionIndex < captionIndex) return stepEventDirection != StepDirection::Backward;
    if (previousCaptionIndex > captionIndex) return stepEventDirection != StepDirection::Forward;
    return false;
}

void SceneEventsAuto::TriggerOnCaptionBegin(int previousCaptionIndex, int captionIndex) {
    if (AllowInvoke(previousCaptionIndex, captionIndex))
        SceneCaptionCallbackAuto::TriggerOnCaptionBegin(previousCaptionIndex, captionIndex);
}

void SceneEventsAuto::Fields(engine::FieldVisitor& visitor) {
    SceneCaptionCallbackAuto::Fields(visitor);
    visitor.Field("stepEventDirection", stepEventDirection);
    visitor.Field("callExitOnStart", callExitOnStart);
    visitor.Field("OnBegin", OnBegin);
    visitor.Field("OnEnd", OnEnd);
    visitor.Field("OnMoveInRange", OnMoveInRange);
}
