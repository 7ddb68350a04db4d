#pragma once
// ParentalGateScreen: the adult check of the single-scene story menu, an overlay the router opens as its
// ParentalGate screen. This holds the gate's contract towards the menu; the number pad that completes it
// is the gate's own work.
//
// - Show(onSuccess) (static): finds the gate (ParentalGateInstance, else any gate component, inactive
//   ones included), activates it and sets onCompleteDelegate to: deactivate the gate, then onSuccess.
//   With no gate in the scene onSuccess runs at once.
// - OnSequenceComplete() runs onCompleteDelegate (the code was entered). OnClosePressed() plays the close
//   sound, deactivates the gate and returns the router to its previous screen; no action runs (the action
//   stays for a gate the router opens again as a screen).
// - Main thread only.
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
}

class ParentalGateScreen : public engine::ScriptBehaviour {
public:
    using OnComplete = std::function<void()>;

    ParentalGateScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> generalButtonSfx;
    OnComplete onCompleteDelegate;

    static void Show(OnComplete onSuccess);
    void OnSequenceComplete();
    void OnClosePressed();

    static inline engine::Ref<ParentalGateScreen> ParentalGateInstance;
    static void ResetForTests() { ParentalGateInstance = {}; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
