/*
 * Ends scheduled story work by tag and by layer, in a fixed series of guarded steps. Stop and
 * Stop2 share StopSteps and differ just in whether playing tweens are completed.
 * KillDelayCoroutine is one of those steps and can also be called alone, while destruction kills a
 * wider set of tags and layers than a stop does.
 */
#include "story/EventsManager.h"

#include <algorithm>
#include <exception>
#include <functional>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/tasks/Tasks.h"
#include "platform/tween/Tweens.h"
#include "story/CaptionManager.h"
#include "story/StoryBase.h"
#include "story/StoryMain.h"

namespace {

// One step of a stop: a failure is logged and the stop goes on with its next step.
void RunStep(const char* what, const std::function<void()>& step) {
    // The second handler takes whatever is not a std::exception, so a step cannot cut off the ones
    // after it by throwing.
    try {
        step();
    } catch (const std::exception& error) {
        engine::Debug::Log(fmt::format("EventsManager: {} failed: {}", what, error.what()));
    } catch (...) {
        engine::Debug::Log(fmt::format("EventsManager: {} failed", what));
    }
}

}  // namespace

// Compares pointers, so a null argument matches an entry whose Ref gives null.
bool EventsManager::IsExist(SceneCaptionCallbackAuto* sceneScript) const {
    return std::any_of(eventLists.begin(), eventLists.end(),
                       [sceneScript](const auto& entry) { return entry.Get() == sceneScript; });
}

// Adds without looking for duplicates: the same script added twice gives two entries, unless the
// caller asks IsExist first.
void EventsManager::Add(SceneCaptionCallbackAuto* sceneScript) { eventLists.emplace_back(sceneScript); }

void EventsManager::Stop() { StopSteps(false); }

void EventsManager::Stop2() { StopSteps(!skipAutoCompleteTween); }

void EventsManager::StopSteps(bool completeTweens) {
    RunStep("stopping the voice-over", [] { CaptionManager::Instance()->StopVoiceover(); });
    RunStep("ending the narration callbacks", [] { engine::Tasks::KillByTag(kNarrationTag); });
    // Runs before the delayed events are ended, so an event that a completing tween schedules
    // under their tags or layer is ended too.
    if (completeTweens)
        RunStep("completing the playing tweens", [] {
            for (const auto& tween : engine::Tweens::PlayingTweens())
                if (tween) tween->Complete();
        });
    RunStep("ending the delayed events", [this] { KillDelayCoroutine(); });
    eventLists.clear();
}

// The narration tag is not among these. StopSteps kills it separately, so calling this method
// alone leaves narration callbacks pending.
void EventsManager::KillDelayCoroutine() {
    engine::Tasks::KillLayer(kEventChannelLayer);
    for (const char* tag :
         {"DelayedTrigger", "DelayedTriggerEvent", "DelayedCallbackAnimLocal", "DelayedCallbackAudioLocal"})
        engine::Tasks::KillByTag(tag);
}

// Built on the first call and shared afterwards. The four "Delayed..." names are also spelled out
// in KillDelayCoroutine, so a new delayed-event tag has to be added in both places.
const std::vector<const char*>& EventsManager::ContentSceneTags() {
    static const std::vector<const char*> tags = {kNarrationTag,
                                                  "DelayedTrigger",
                                                  "DelayedTriggerEvent",
                                                  "DelayedCallbackAnimLocal",
                                                  "DelayedCallbackAudioLocal",
                                                  StoryMain::kAudioChannelTag,
                                                  StoryMain::kAnimationChannelTag,
                                                  StoryMain::kCameraPickTag,
                                                  StoryBase::kDelayedCallbackTag};
    return tags;
}

// Unlike a stop, this also ends the animator layer and the StoryMain and StoryBase tags, but it
// neither stops the voice-over nor completes tweens.
void EventsManager::OnDestroy() {
    engine::Tasks::KillLayer(kEventChannelLayer);
    engine::Tasks::KillLayer(kAnimatorLayer);
    for (const char* tag : ContentSceneTags()) engine::Tasks::KillByTag(tag);
}

void EventsManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("skipAutoCompleteTween", skipAutoCompleteTween);
}
