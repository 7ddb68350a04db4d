#pragma once
// EnableButtonAfterDelay: keeps the button on its object non-interactable for a moment each time it is
// enabled (against double taps while a screen opens). The delay is TitleDataManager's EnableButtonDelay when
// that remote value is above 0 (it is then also stored in enableDelay), else the scene's enableDelay.
// Disabling the component or its object cancels the pending enable, so the button stays non-interactable
// until the next enable. The delay counts scaled time.
#include "platform/engine/ScriptBehaviour.h"

class EnableButtonAfterDelay : public engine::ScriptBehaviour {
public:
    EnableButtonAfterDelay();

    float enableDelay = 0.5f;

    void SetDelay(float delay) { enableDelay = delay; }
    // Makes the button interactable (the delayed call).
    void EnableButton();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
