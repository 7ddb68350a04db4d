/*
 * Keeps an integer target step and a float displayed step that follows it. A change of target goes
 * through ChangeTarget, which restarts the interpolation, then notifies. StartMove runs one task
 * that calls Advance each frame, and Advance moves the displayed step and has ShowPanels turn it
 * into panel alphas. A move is under way exactly while transitionFrom_ and transitionTo_ differ,
 * so setting them equal ends it.
 */
#include "platform/tasks/StepSequencer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/tasks/StepPanel.h"
#include "platform/tasks/TaskRoutine.h"
#include "platform/tasks/Tasks.h"

namespace engine {

// ---------------------------------------------------------------- the current sequencer

StepSequencer* StepSequencer::Current() { return current_.Get(); }

int StepSequencer::TargetStep() {
    StepSequencer* sequencer = Current();
    return sequencer ? sequencer->target_ : 0;
}

void StepSequencer::Awake() {
    current_ = Ref<StepSequencer>(this);
    FindPanels();
}

void StepSequencer::Start() {
    FindPanels();
    // Needs the lookup above: without a stepCount the upper bound comes from the panels.
    target_ = Clamp(target_);
    displayed_ = transitionFrom_ = transitionTo_ = static_cast<float>(target_);
    ShowPanels();
    initialised_ = true;
}

void StepSequencer::OnDestroy() {
    Tasks::Kill(move_);
    // A sequencer that woke later may already be the current one, and must stay so.
    if (current_.Get() == this) current_.Reset();
}

// ---------------------------------------------------------------- steps

int StepSequencer::StepCount() const {
    if (stepCount > 0) return stepCount;
    int last = 0;
    for (const auto& panel : panels_)
        if (panel) last = std::max(last, panel->lastStep);
    // With no panels last stays 0 and the count is 1, which keeps the range in Clamp valid.
    return last + 1;
}

int StepSequencer::Clamp(int step) const { return std::clamp(step, 0, StepCount() - 1); }

void StepSequencer::IncrementTargetStep() {
    if (target_ >= StepCount() - 1) return;
    ChangeTarget(target_, target_ + 1);
}

void StepSequencer::DecrementTargetStep() {
    if (target_ <= 0) return;
    ChangeTarget(target_, target_ - 1);
}

void StepSequencer::SetTargetStep(int step) {
    TargetRequest request{target_, Clamp(step), target_};
    if (setTargetHook) setTargetHook(request);
    // From target 2 with 5 steps, SetTargetStep(9) asks for 4 and reports (2, 4) unless the hook
    // changes it. Only the target is clamped again; reportedOld is passed on as the hook left it.
    ChangeTarget(request.reportedOld, Clamp(request.target));
}

void StepSequencer::ChangeTarget(int reportedOld, int target) {
    FindPanels();  // panels of a scene loaded since
    target_ = target;
    // The move starts from wherever the picture is now.
    transitionFrom_ = displayed_;
    transitionTo_ = static_cast<float>(target_);
    transitionElapsed_ = 0.0f;
    // Before Start only the target is recorded, and Start then shows it without a move.
    // Retargeting in mid-move, say at 0.5 on the way to 2, runs from 0.5 to the new target over
    // the full transitionSeconds.
    if (initialised_) InTransition() ? StartMove() : ShowPanels();
    if (beforeStepChanged) beforeStepChanged(reportedOld, target);
    stepChanged.Invoke(reportedOld, target);
}

void StepSequencer::SetDisplayedStep(int step) {
    FindPanels();
    // Making both ends equal also stops a running move: its next Advance returns false and the
    // task ends. target_ keeps its value.
    displayed_ = transitionFrom_ = transitionTo_ = static_cast<float>(Clamp(step));
    transitionElapsed_ = 0.0f;
    ShowPanels();
}

// ---------------------------------------------------------------- panels

void StepSequencer::FindPanels() {
    panels_.clear();
    for (StepPanel* panel : Runtime::Get().FindObjectsOfType<StepPanel>(true)) panels_.emplace_back(panel);
}

std::vector<StepPanel*> StepSequencer::Panels() const {
    std::vector<StepPanel*> panels;
    for (const auto& panel : panels_)
        if (panel) panels.push_back(panel.Get());
    return panels;
}

StepPanel* StepSequencer::PanelFor(int step) const {
    for (const auto& panel : panels_)
        if (panel && panel->Contains(step)) return panel.Get();
    return nullptr;
}

void StepSequencer::StartMove() {
    // A second task would add the frame time twice.
    if (Tasks::IsRunning(move_)) return;  // the running move heads for the new target from here
    Ref<StepSequencer> self(this);
    move_ = Tasks::Run([](Ref<StepSequencer> sequencer) -> TaskRoutine {
        while (true) {
            co_await Tasks::WaitFrame();
            // Looked up again after each wait, since the sequencer may be gone by then.
            StepSequencer* s = sequencer.Get();
            if (!s || !s->Advance(Time::deltaTime())) co_return;
        }
    }(self));
}

bool StepSequencer::Advance(float seconds) {
    if (!InTransition()) return false;
    transitionElapsed_ += seconds;
    // From 0 to 2 in 0.5 s, 0.125 s gives progress 0.25 and a displayed step of 0.5. A duration of
    // 0 finishes on the first call.
    const float progress = transitionSeconds > 0.0f ? std::min(1.0f, transitionElapsed_ / transitionSeconds) : 1.0f;
    displayed_ = transitionFrom_ + (transitionTo_ - transitionFrom_) * progress;
    if (progress >= 1.0f) {
        // Copies the exact target, because InTransition compares the floats for equality.
        displayed_ = transitionFrom_ = transitionTo_;
        transitionElapsed_ = 0.0f;
    }
    ShowPanels();
    return InTransition();
}

// The panel of the step the move left fades out as the panel of the step it goes to fades in; with no move,
// the displayed step's panel alone is shown.
void StepSequencer::ShowPanels() {
    StepPanel* from = PanelFor(static_cast<int>(std::lround(transitionFrom_)));
    StepPanel* to = PanelFor(static_cast<int>(std::lround(transitionTo_)));
    float toAlpha = 1.0f;
    // When one panel covers both steps it stays at alpha 1 rather than fading against itself.
    if (InTransition() && from != to) {
        const float span = transitionTo_ - transitionFrom_;
        // Moving from 1 to 3, a displayed step of 1.5 gives 0.25 to the new panel and 0.75 to the
        // old. The ratio also holds for moves downwards, where both differences are negative.
        toAlpha = span != 0.0f ? std::clamp((displayed_ - transitionFrom_) / span, 0.0f, 1.0f) : 1.0f;
    }
    for (StepPanel* panel : Panels()) {
        float alpha = 0.0f;
        if (panel == to)
            alpha = toAlpha;
        else if (panel == from)
            alpha = 1.0f - toAlpha;
        panel->SetAlpha(alpha);
    }
}

void StepSequencer::Fields(FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("stepCount", stepCount);
    visitor.Field("transitionSeconds", transitionSeconds);
}

}  // namespace engine
