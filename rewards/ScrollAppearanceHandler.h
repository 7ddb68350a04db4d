#pragma once
// ScrollAppearanceHandler: the arrow that hides and shows the den's toy strip. The strip's state survives
// visits in the app-wide preference "ScrollState" (1 hidden, 0 shown; written on every change). While the
// strip is hidden the drag manager's strip share (ToysDragManager::sliderValue) is 0, while shown 0.2.
// Showing it with the arrow passes the den tutorial (DenTutorialManager::EnableSlider); the train's
// arrival shows it too (EnableScroll, without voice-over or tutorial). ToysDragManager::SliderButtonState
// switches the arrow and the backgrounds button. Main thread only.
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "rewards/ScrollAppearancrManager.h"

class ScrollAppearanceHandler : public engine::ScriptBehaviour {
public:
    static constexpr const char* kScrollStateKey = "ScrollState";

    ScrollAppearanceHandler() { OptOutOfFrameCalls(); }

    engine::Ref<ScrollAppearancrManager> scrollAppear;
    engine::Ref<engine::Button> panelArrow;
    engine::Ref<engine::Button> subBgButton;
    float yPosition = -260.0f;
    float panelYPosition = 0.0f;
    bool isClicked = true;

    void Fields(engine::FieldVisitor& visitor) override;

    void OnClickPanelArrow();
    void EnableScroll();
    void DisableSliderButoon(bool enabled);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(float seconds);
    void Hide(float seconds);

    engine::Event<bool>::Token buttonsToken_ = 0;
    engine::Event<>::Token scrollToken_ = 0;
    bool subscribed_ = false;
    bool heightRecorded_ = false;
};
