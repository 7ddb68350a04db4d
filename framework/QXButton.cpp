/*
 * Links the Button on the same object to OnButtonPressed: Start adds the listener and OnDestroy
 * empties the button's onClick.
 */
#include "framework/QXButton.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

void QXButton::Start() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Debug::LogError("QXButton: no Button on " + gameObject()->Path() + ", so it never reacts to clicks");
        return;
    }
    button_ = engine::Ref<engine::Button>(button);
    button->onClick.AddListener([self = engine::Ref<QXButton>(this)] {
        if (QXButton* alive = self.Get()) alive->OnButtonPressed();
    });
}

void QXButton::OnDestroy() {
    engine::Button* button = button_.Get();
    // button_ is still empty if the component is destroyed before Start ran, so the button is
    // looked up again.
    if (!button) button = GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.calls.clear();
}
