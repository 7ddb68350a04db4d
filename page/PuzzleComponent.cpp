/*
 * Binds a card to its part or puzzle and animates its bar. Init stores the data first, because
 * PrepareProgress and PrepareImage read it; later reports reach UpdateProgressBar, whose tween
 * raises OnComplete at full, which has the panel count the card. The listeners hold Refs and test
 * them before use, so a call that arrives after the card, panel or puzzle is gone does nothing.
 */
#include "page/PuzzleComponent.h"

#include <algorithm>
#include <cmath>

#include "page/PuzzleProgression.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

namespace {
// Equal within a millionth of the larger magnitude, with a tiny absolute floor.
bool Approximately(float a, float b) {
    // The floor matters near zero: for 0 and 0 the relative bound is 0, and 0 < 0 would call them
    // different. For 1 and 0.9999995 the difference of about 5e-7 is below 1e-6, so they count as
    // equal.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f);
}
}  // namespace

// ---- binding ----

void PuzzleComponent::Init(PuzzleProgression* progression, const PuzzleComponentData& puzzleComponentData,
                           float /*zRotation*/) {
    Data = puzzleComponentData;
    puzzleProgression = engine::Ref<PuzzleProgression>(progression);
    PrepareProgress();
    PrepareImage();
    // Without a panel the card still shows its picture and progress, but nobody counts it. Each
    // run of Init adds listeners and removes none, so it must run once per card, or a full bar
    // would be reported twice.
    if (!progression) return;
    const engine::Ref<PuzzleProgression> panel(progression);
    const engine::Ref<PuzzleComponent> self(this);
    OnComplete.Add([panel, self] {
        if (panel && self) panel->CountCard(self.Get());
    });
}

void PuzzleComponent::PrepareProgress() {
    PuzzleProgression* panel = puzzleProgression.Get();
    const engine::Ref<PuzzleComponent> self(this);
    if (!Data.puzzleBase && Data.puzzleComponent) {
        Data.puzzleComponent->AddListenerPuzzleProgression(this);
    } else if (PuzzleBase* puzzle = Data.puzzleBase.Get()) {
        puzzle->AddListenerPuzzleProgression(this);
        const engine::Ref<PuzzleBase> task(puzzle);
        if (panel)
            panel->OnReset.Add([task] {
                if (task) task->RestartForce();
            });
    }
    // Added after the puzzle's restart above, so with listeners run in the order they were added,
    // progress that the puzzle reports while restarting is wiped afterwards and the bar ends
    // empty.
    if (panel)
        panel->OnReset.Add([self] {
            if (self) self->ResetProgress();
        });
}

void PuzzleComponent::PrepareImage() {
    engine::GameObject* parent = PuzzleImageParent.Get();
    if (!parent) return;
    // The override flag without a sprite falls through to the part's own picture.
    if (Data.overrideThumbnail && Data.puzzleSprite) {
        auto* image = parent->AddComponent<engine::Image>();
        image->SetSprite(Data.puzzleSprite.Get());
        image->SetPreserveAspect(true);
        return;
    }
    // The cast gives null when no part is set, so a card bound only to a puzzle gets a thumbnail
    // only from the override sprite.
    auto* part = dynamic_cast<engine::Component*>(Data.puzzleComponent.Get());
    if (!part) return;
    engine::GameObject* object = part->gameObject();
    // Tested before the sprite renderer, so a skeleton part that also has one still gets no
    // thumbnail.
    if (object->GetComponent<engine::SkeletonAnimation>()) {
        engine::Debug::Log("Thumbnail is not exist for Spine");
        return;
    }
    if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) {
        auto* image = parent->AddComponent<engine::Image>();
        image->SetSprite(renderer->sprite());
        image->SetPreserveAspect(true);
    }
}

// ---- the bar ----

void PuzzleComponent::UpdateProgressBar(float amount) {
    engine::Image* bar = ProgressBar.Get();
    if (!bar) return;
    const float target = std::clamp(amount, 0.0f, 1.0f);
    // A repeated report of 1 on a full bar ends here, so the card does not raise OnComplete again
    // until the bar has been lowered.
    if (Approximately(bar->fillAmount(), target)) return;
    engine::Tweens::Kill(bar);
    // The duration uses the unclamped amount: 0.5 takes 1.5 seconds, 1 takes 2, and 3 takes 4
    // seconds to reach the same full bar, while -0.5 empties it in 0.5 seconds.
    const float duration = amount + 1.0f;
    if (duration <= 0.0f) {
        bar->SetFillAmount(target);  // target is 0 here, which never completes the card
        return;
    }
    const engine::Ref<PuzzleComponent> self(this);
    engine::DOFillAmount(bar, target, duration)->OnComplete([self, target] {
        if (self && Approximately(target, 1.0f)) self->OnComplete.Invoke();
    });
}

void PuzzleComponent::UpdateProgress(bool isCompleted) {
    // False is ignored rather than lowering the bar; only ResetProgress or a smaller amount does
    // that.
    if (isCompleted) UpdateProgressBar(1.0f);
}

void PuzzleComponent::ResetProgress() {
    engine::Image* bar = ProgressBar.Get();
    if (!bar) return;
    engine::Tweens::Kill(bar);
    bar->SetFillAmount(0.0f);
}

// ---- scene data ----

void PuzzleComponent::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Background", Background);
    visitor.Field("PuzzleImageParent", PuzzleImageParent);
    visitor.Field("ProgressBar", ProgressBar);
    visitor.Field("Data", Data);
    visitor.Field("puzzleProgression", puzzleProgression);
}

void PuzzleComponent::RegisterMethods() {
    using engine::MethodRegistry;
    // The static runs the registration once however often this is called, and the chain stops at
    // the first Register that returns false.
    static const bool registered =
        MethodRegistry::Register<PuzzleComponent>("UpdateProgressBar", &PuzzleComponent::UpdateProgressBar) &&
        MethodRegistry::Register<PuzzleComponent>("UpdateProgress", &PuzzleComponent::UpdateProgress) &&
        MethodRegistry::Register<PuzzleComponent>("ResetProgress", &PuzzleComponent::ResetProgress);
    (void)registered;
}
