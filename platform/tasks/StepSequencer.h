#pragma once
// StepSequencer: the panel step sequencer of a scene. It owns the one global step index, the target step,
// from 0 to stepCount - 1, tells every subscriber synchronously when it changes, and shows the panel of
// the step it displays, cross-fading from panel to panel as the displayed step follows the target.
//
// - One sequencer per scene: Current() is the last one that came alive and is not destroyed; the static
//   calls (TargetStep, IncrementTargetStep...) act on it and do nothing (target 0) without one.
// - stepChanged(old, new) is static and raised inside the call that changed the target, in subscription
//   order (Event rules: a handler added during the raise waits for the next one). Subscribers come and go
//   with their components.
// - IncrementTargetStep / DecrementTargetStep move by one within 0..stepCount - 1; at a bound nothing
//   changes and nothing is raised.
// - SetTargetStep(v): v is clamped to 0..stepCount - 1, then the setTargetHook (when set) may replace the
//   target and the old step the notification reports; the result is clamped again and stepChanged(old,
//   target) is raised, even when the target did not move (a request to set the step is always reported).
//   The hook is how the app adds its own rules (resuming a saved step); the sequencer has none.
// - beforeStepChanged(old, new), when set, runs before any stepChanged subscriber of every change: state
//   that every subscriber reads (the published current step) is written there, not by whichever
//   subscriber happens to come first.
// - SetDisplayedStep(v) jumps the displayed step to v (clamped) at once: the panels show it without a
//   transition. Nothing is raised: the target is what subscribers follow.
// - The displayed step moves towards the target over transitionSeconds (scaled time) per change; during
//   the move the panel it left fades out while the panel it goes to fades in. The move is a task of the
//   task scheduler, so a resting sequencer costs no frames. Panels are the StepPanel
//   components of the loaded scenes (inactive ones too); a step without a panel shows none.
// - stepCount: the field when above 0, else one past the largest lastStep of the panels (at least 1).
// - Initialised() turns true in the sequencer's Start, once its panels are known.
// - Main thread only.
#include <functional>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/tasks/TaskHandle.h"

namespace engine {

class StepPanel;

class StepSequencer : public ScriptBehaviour {
public:
    StepSequencer() { OptOutOfFrameCalls(); }

    // What SetTargetStep is about to do; the hook may change target and reportedOld.
    struct TargetRequest {
        int previous = 0;     // the target before the call
        int target = 0;       // the requested step, already clamped
        int reportedOld = 0;  // the old step stepChanged will report (starts as previous)
    };

    static inline Event<int, int> stepChanged;
    static inline std::function<void(TargetRequest&)> setTargetHook;
    static inline std::function<void(int, int)> beforeStepChanged;

    int stepCount = 0;
    float transitionSeconds = 0.5f;

    static StepSequencer* Current();
    static int TargetStep();

    int StepCount() const;
    bool Initialised() const { return initialised_; }
    int targetStep() const { return target_; }
    float displayedStep() const { return displayed_; }
    bool InTransition() const { return transitionFrom_ != transitionTo_; }

    void IncrementTargetStep();
    void DecrementTargetStep();
    void SetTargetStep(int step);
    void SetDisplayedStep(int step);

    // The panels, in hierarchy order, as last looked up.
    std::vector<StepPanel*> Panels() const;
    // The first panel whose range holds the step, or nullptr.
    StepPanel* PanelFor(int step) const;

    void Fields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int Clamp(int step) const;
    void ChangeTarget(int reportedOld, int target);
    void FindPanels();
    void ShowPanels();
    // One frame of the move; false once the displayed step has reached the target.
    bool Advance(float seconds);
    void StartMove();

    int target_ = 0;
    float displayed_ = 0.0f;
    float transitionFrom_ = 0.0f;
    float transitionTo_ = 0.0f;
    float transitionElapsed_ = 0.0f;
    bool initialised_ = false;
    std::vector<Ref<StepPanel>> panels_;
    TaskHandle move_;

    static inline Ref<StepSequencer> current_;
};

}  // namespace engine
