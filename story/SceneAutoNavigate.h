#pragma once
// SceneAutoNavigate: steps the story by itself once the story scene's last caption has been narrated (the
// narration driver's OnCaptionComplete on its own object), through StepNavButton::ChangeStep.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "story/StepNavButton.h"

class StoryCaptionSmarts;

class SceneAutoNavigate : public engine::ScriptBehaviour {
public:
    SceneAutoNavigate() { OptOutOfFrameCalls(); }

    StepNavButton::Direction Direction = StepNavButton::Direction::Forward;

    void Navigate();
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<StoryCaptionSmarts> caption_;
};
