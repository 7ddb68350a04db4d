/*
 * Gives both buttons a listener; continue destroys the object this component sits on, resolved at
 * press time, so a press after that does nothing.
 */
#include "account_ui/ContinueOrRestartPopUpScript.h"

#include "platform/engine/GameObject.h"

void ContinueOrRestartPopUpScript::Start() {
    if (engine::Button* restart = RestartButton.Get()) restart->onClick.AddListener([] {});
    if (engine::Button* resume = ContinueButton.Get())
        resume->onClick.AddListener([self = engine::Ref<ContinueOrRestartPopUpScript>(this)] {
            if (ContinueOrRestartPopUpScript* alive = self.Get()) engine::Object::Destroy(alive->gameObject());
        });
}
