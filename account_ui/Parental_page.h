#pragma once
// Parental_page: the catalog front end's parents' gate: a swipe in the direction the page asks for (one of
// four, drawn at random) closes the gate and runs the shared success step (HideContent), which opens what
// the caller's flags ask for. Callers open it by activating its two objects (the backdrop, which carries
// this component, and the page).
//
// - Touches are read in engine screen space (pixels, y up): a swipe counts along its main axis only when
//   it moves more than SWIPE_THRESHOLD (20) pixels along it; equal axes and shorter moves do nothing. A
//   wrong direction keeps the gate open with a new direction.
// - While the component is enabled every button under buttonsParent (inactive ones included) is
//   disabled; they are enabled again when it is disabled.
// - Success step, in this order, each check that holds acting: DataManager::forgetPassword opens
//   "ForgetPasswordScene"; On_Setting "ProfileSettings" (the hide flag cleared first); HiddenSettingButton
//   "HideContent"; ContentHidePopUpScript::HideObejctcalled hides the selected title for the current child
//   (its name added once), saves the profile (the offline copy without network or while it is in use) and
//   opens "HomeScene". Closing the gate any other way leaves every flag as it was.
// - Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/store/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class Parental_page : public engine::ScriptBehaviour {
public:
    Parental_page();

    engine::Vector2 fingerDownPos;
    engine::Vector2 fingerUpPos;
    engine::Ref<engine::Text> dialogue;
    int rand = 1;
    engine::Ref<engine::GameObject> parentalPanel;
    engine::Ref<engine::GameObject> parentalPage;
    float SWIPE_THRESHOLD = 20.0f;
    engine::Ref<engine::Transform> buttonsParent;
    engine::Ref<engine::Button> parentalButton;

    void OpenParentalPanel();
    void close();
    void wrongClick();
    void ReturnKeyTriggersButton();
    void genPos();
    void DetectSwipe();
    void OnSwipeUp();
    void OnSwipeDown();
    void OnSwipeRight();
    void OnSwipeLeft();
    float VerticalMoveValue() const;
    float HorizontalMoveValue() const;
    void EnableScrollButtons(bool enable);
    static void HideContent();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override { EnableScrollButtons(false); }
    void OnDisable() override { EnableScrollButtons(true); }

private:
    void Pass();
};
