#pragma once
// SceneCaptionBase: the base of caption-timed scene objects. For now it carries only the current global
// step, which the step publishing writes on every step change before any subscriber runs; the caption
// timing comes with the caption-timed scene events.
#include <cstdint>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/ResetRegistry.h"

class SceneCaptionBase : public engine::ScriptBehaviour {
public:
    SceneCaptionBase() { OptOutOfFrameCalls(); }

    static inline std::int32_t CurrentTimelineIndex = 0;

    static void ResetForTests() { CurrentTimelineIndex = 0; }
};

inline const engine::ResetRegistration registerSceneCaptionBaseReset{
    engine::ResetStage::AppManagers, "SceneCaptionBase", &SceneCaptionBase::ResetForTests};
