#pragma once
// CheckYourEmailPopUpScript: the one-button notice shown after a password-recovery mail was sent
// ("CheckYourEmailPopUp"). OK plays the tap sound, runs the opener's dismiss action once (when one was
// given with Init) and closes the popup through the popup factory; destroying the popup drops the action.
// Main thread only.
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"

class CheckYourEmailPopUpScript : public engine::ScriptBehaviour {
public:
    CheckYourEmailPopUpScript();

    engine::Ref<engine::Button> button;
    std::function<void()> OnDismissCallback;

    void Init(std::function<void()> onDismiss) { OnDismissCallback = std::move(onDismiss); }
    void OnPress();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override { OnDismissCallback = nullptr; }
};
