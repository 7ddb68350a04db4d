#pragma once
// StepSequencerCore: the end-of-story reports of the panel-step story runtime, declared beside the step
// sequencer's core. For now only the reports and the raised flag; the sequencer comes with the story
// runtime, which calls TargetStepChanged whenever the story's target step changes.
// - LastSceneRecommendationAction (static event): raised when a story reaches its last step; the flag is
//   then set.
// - LastSceneRecommendationActionCancel (static event): raised when the target step falls below the
//   story's step count while the flag is set (the flag is cleared; log "Cancel invoked called for other
//   content").
// - Static events: a listener removes its handlers itself. Main thread only.
#include <cstdint>

#include "platform/engine/Debug.h"
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"

inline engine::Event<> LastSceneRecommendationAction;
inline engine::Event<> LastSceneRecommendationActionCancel;

class StepSequencerCore {
public:
    StepSequencerCore() = delete;

    static bool lastSceneRaised() { return lastSceneRaised_; }

    // The story's target step is now `targetStep` of `maxStepCount` (the last step is maxStepCount).
    static void TargetStepChanged(std::int32_t targetStep, std::int32_t maxStepCount) {
        if (targetStep >= maxStepCount) {
            if (lastSceneRaised_) return;
            lastSceneRaised_ = true;
            LastSceneRecommendationAction.Invoke();
        } else if (lastSceneRaised_) {
            lastSceneRaised_ = false;
            engine::Debug::Log("Cancel invoked called for other content");
            LastSceneRecommendationActionCancel.Invoke();
        }
    }

    static void ResetForTests() {
        lastSceneRaised_ = false;
        LastSceneRecommendationAction.Clear();
        LastSceneRecommendationActionCancel.Clear();
    }

private:
    static inline bool lastSceneRaised_ = false;
};

inline const engine::ResetRegistration registerStepSequencerCoreReset{
    engine::ResetStage::AppManagers, "StepSequencerCore", &StepSequencerCore::ResetForTests};
