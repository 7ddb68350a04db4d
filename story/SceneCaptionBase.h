#pragma once
// SceneCaptionBase: the base of scene objects timed to a story scene's captions. Captions[i] switches the
// component on for caption i + 1, the global step firstStep + i. It is a SceneBasicAnimation, so caption
// components play the presets on their own object (Wobble, Jump, FadeIn... by name from scene events).
//
// - CurrentTimelineIndex is the current global step, shared by all; the step publishing writes it on every
//   step change before any subscriber runs.
// - IsActiveAtCurrentStep: Captions has an entry CurrentTimelineIndex - firstStep and it is set.
// - Main thread only.
#include <cstdint>
#include <vector>

#include "platform/engine/ResetRegistry.h"
#include "story/SceneBasicAnimation.h"

class SceneCaptionBase : public SceneBasicAnimation {
public:
    static inline std::int32_t CurrentTimelineIndex = 0;

    std::vector<bool> Captions;
    std::int32_t firstStep = 0;

    bool IsActiveAtCurrentStep() const { return IsCaptionOn(CurrentTimelineIndex - firstStep); }
    // Whether caption index i (0-based) is an entry of Captions and set.
    bool IsCaptionOn(int index) const {
        return index >= 0 && index < static_cast<int>(Captions.size()) && Captions[static_cast<std::size_t>(index)];
    }

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() { CurrentTimelineIndex = 0; }
};

inline const engine::ResetRegistration registerSceneCaptionBaseReset{
    engine::ResetStage::AppManagers, "SceneCaptionBase", &SceneCaptionBase::ResetForTests};
