#pragma once
// HomeButton: the in-story overlay's home button; ReturnToMenu leaves the open title for the home screen.
// - instance: the first home button that woke (absent once it is destroyed); OnButtonClickDone is cleared
//   whenever a home button is destroyed.
// - ReturnToMenu: the home notification (BackToHome::homeButtonPressed, when it has listeners), the
//   home-pressed flag, the tap sound (and generalButtonSfx where the click player exists), the synopsis
//   flag cleared, then "HomeScene" through the navigator; inside a story of the single-scene menu (no
//   navigator, the story menu's managers present) the story unloads back to the stories page instead.
// - Main thread only.
#include "platform/audio/AudioClip.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/ResetRegistry.h"

class HomeButton : public engine::ScriptBehaviour {
public:
    HomeButton() { OptOutOfFrameCalls(); }

    static inline engine::Ref<HomeButton> instance;
    static inline engine::Event<> OnButtonClickDone;

    engine::Ref<engine::AudioClip> generalButtonSfx;

    void ReturnToMenu();

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() {
        instance = {};
        OnButtonClickDone.Clear();
    }

protected:
    void Awake() override;
    void OnDestroy() override;
};

inline const engine::ResetRegistration registerHomeButtonReset{engine::ResetStage::AppManagers, "HomeButton",
                                                               &HomeButton::ResetForTests};
