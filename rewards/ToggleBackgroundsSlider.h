#pragma once
// ToggleBackgroundsSlider: the den's sliding panel of room backgrounds. Its button opens or closes it (local
// x to expandedValue or contractedValue over 0.3 s); touching the room or a toy closes an open panel.
// Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

class ToggleBackgroundsSlider : public engine::ScriptBehaviour {
public:
    ToggleBackgroundsSlider();

    engine::Ref<engine::GameObject> slider;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Button> toggleButton;
    float contractedValue = 0.0f;
    float expandedValue = 0.0f;
    bool isExpended = false;

    void Fields(engine::FieldVisitor& visitor) override;

    void ExpandScroll();
    void ResetScroll();

protected:
    void Awake() override;
    void Update() override;
};
