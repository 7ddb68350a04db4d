/*
 * Binds Navigate to the caption driver on the same object in Awake and removes that binding in
 * OnDestroy, with the component and kCompleteTag as the key for both.
 */
#include "story/SceneAutoNavigate.h"

#include "story/SceneNavButtonMaster.h"
#include "story/StoryCaptionSmarts.h"

namespace {
constexpr std::uintptr_t kCompleteTag = 1;
}

void SceneAutoNavigate::Awake() {
    caption_ = engine::Ref<StoryCaptionSmarts>(GetComponent<StoryCaptionSmarts>());
    const engine::Ref<SceneAutoNavigate> self(this);
    if (StoryCaptionSmarts* caption = caption_.Get())
        caption->OnCaptionComplete.AddBound(this, kCompleteTag, [self] {
            if (SceneAutoNavigate* navigate = self.Get()) navigate->Navigate();
        });
}

void SceneAutoNavigate::OnDestroy() {
    if (StoryCaptionSmarts* caption = caption_.Get()) caption->OnCaptionComplete.RemoveBound(this, kCompleteTag);
}

void SceneAutoNavigate::Navigate() {
    // The button is looked up at the moment of stepping, so none is held between calls; without
    // one the story stays on its step.
    if (StepNavButton* button = SceneNavButtonMaster::Instance()->GetStepNavButton()) button->ChangeStep(Direction);
}

void SceneAutoNavigate::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Direction", Direction);
}
