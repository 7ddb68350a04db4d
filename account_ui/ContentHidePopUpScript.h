#pragma once
// ContentHidePopUpScript: the hide-title question ("ContentHidePopUp", and the hide panel of the synopsis
// screen). Buttons are bound at the first frame.
// - Yes: HideObejctcalled set, the parents' gate opened (`ParentalPage`; a Parental_page there is opened
//   as a gate), the question (`Popuppanel`) hidden, DataManager::HiideContentPage set. Once the gate is
//   passed it hides the selected title for the current child and returns to "HomeScene" (Parental_page).
// - No: the question hidden, HiideContentPage cleared.
// - HideObejctcalled is shared: the gate reads and clears it. Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"

class ContentHidePopUpScript : public engine::ScriptBehaviour {
public:
    ContentHidePopUpScript() { OptOutOfFrameCalls(); }

    static inline bool HideObejctcalled = false;

    engine::Ref<engine::Button> YesButton;
    engine::Ref<engine::Button> NoButton;
    engine::Ref<engine::GameObject> ParentalPage;
    engine::Ref<engine::GameObject> Popuppanel;

    void OnYesButtonPressed();
    void OnNoButtonPressed();

    // Opens a parents' gate object: activates it, and opens the gate it carries.
    static void OpenGate(engine::GameObject* gate);

    void Fields(engine::FieldVisitor& visitor) override {
        ScriptBehaviour::Fields(visitor);
        visitor.Field("YesButton", YesButton);
        visitor.Field("NoButton", NoButton);
        visitor.Field("ParentalPage", ParentalPage);
        visitor.Field("Popuppanel", Popuppanel);
    }

    static void ResetForTests() { HideObejctcalled = false; }

protected:
    void Start() override;
};

inline const engine::ResetRegistration registerContentHidePopUpScriptReset{
    engine::ResetStage::AppManagers, "ContentHidePopUpScript", &ContentHidePopUpScript::ResetForTests};
