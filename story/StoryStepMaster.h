#pragma once
// StoryStepMaster: one story scene of a panel-step story, owning the inclusive range FirstStep..LastStep of
// the sequencer's global steps; step s is its subscene s - FirstStep + 1, described by a SubsceneData record.
//
// - When it wakes it registers with StoryMain (made on demand), subscribes HandleTargetStepChanged to the
//   sequencer's step-changed notification and finds its 2D raycaster; it unsubscribes when destroyed.
// - HandleTargetStepChanged(old, new), in this order: leaving (old in range, new != old) raises
//   OnChangeSubscene(old subscene); entering a step of the range records it as StoryMain's current scene,
//   logs "Cant get subscene data" when the subscene has no record, raises OnEnterScene when old lay
//   outside, then (with a record) OnInteractive/OnNonInteractiveSubscene, OnEnterSubscene(SubsceneNo) and
//   OnNarration/OnNonNarrationSubscene; leaving the range raises OnExitScene.
// - Every master handles the same notification in subscription order; all events run inside the call that
//   moved the sequencer.
// - CurrentTimelineIndex / CurrentOldTimelineIndex are published by StepSequencerCore before any subscriber
//   of a step change runs, so narration never builds its key from the previous step.
// - invoke: the end-of-content recommendation has been fired and not yet cancelled.
// - DisableForward applies the end-of-content rule (recommendation in the last single-step story scene,
//   never for picture books), then hides the forward buttons.
// - Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "story/SubsceneData.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {
class Camera;
class Physics2DRaycaster;
}  // namespace engine
class StoryCaptionSmarts;

class StoryStepMaster : public engine::ScriptBehaviour {
public:
    StoryStepMaster() { OptOutOfFrameCalls(); }

    std::vector<bool> Captions;
    std::vector<SubsceneData> Subscene;
    std::int32_t Scene = 0;
    std::int32_t FirstStep = 0;
    std::int32_t LastStep = 0;
    std::int32_t TotalCaption = 0;

    engine::Ref<engine::Physics2DRaycaster> raycaster;
    std::optional<SubsceneData> currentSubsceneData;  // the record of the subscene last entered

    engine::Event<int> OnChangeSubscene;
    engine::Event<> OnEnterScene;
    engine::Event<> OnExitScene;
    engine::Event<> OnInteractiveSubscene;
    engine::Event<> OnNonInteractiveSubscene;
    engine::Event<int> OnEnterSubscene;
    engine::Event<> OnNarrationSubscene;
    engine::Event<> OnNonNarrationSubscene;

    static inline std::int32_t CurrentTimelineIndex = 0;
    static inline std::int32_t CurrentOldTimelineIndex = 0;
    static inline bool invoke = false;

    bool Contains(std::int32_t step) const { return step >= FirstStep && step <= LastStep; }

    // The camera of the sequencer panel under this master, and the narration driver among its descendants.
    engine::Camera* Cam();
    StoryCaptionSmarts* Caption();

    SubsceneData* GetSubsceneData(int subsceneNo);

    void EnableForward();
    void EnableBackward();
    void EnableBothButton();
    void DisableBackward();
    void DisableBothButton();
    void DisableForward();
    void DisableScreenTouch();
    void EnableScreenTouch();
    void CheckAndFireRecommendationAction();

    void HandleTargetStepChanged(int oldStep, int newStep);
    // The same, under the name the landed callers use.
    void StepChanged(std::int32_t previous, std::int32_t current) { HandleTargetStepChanged(previous, current); }

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() {
        CurrentTimelineIndex = 0;
        CurrentOldTimelineIndex = 0;
        invoke = false;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Camera> cam_;
    engine::Ref<StoryCaptionSmarts> caption_;
};

inline const engine::ResetRegistration registerStoryStepMasterReset{engine::ResetStage::AppManagers, "StoryStepMaster",
                                                                    &StoryStepMaster::ResetForTests};
