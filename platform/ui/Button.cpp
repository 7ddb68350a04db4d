/*
 * Sends left clicks and submits through Press, whose single check guards onClick; a submit then
 * adds a timed flash.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Routine.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    // An onClick handler may destroy, disable or lock this button, so all three are tested again
    // before the flash.
    Ref<Button> self(this);
    Press();
    if (!self || !IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    if (submitFlash_) StopCoroutine(submitFlash_);
    submitFlash_ = StartCoroutine(FinishSubmit(colors().fadeDuration));
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

Routine Button::FinishSubmit(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    // The state is read after the wait, so changes made during the flash count.
    DoStateTransition(currentSelectionState(), false);
}

void Button::Fields(FieldVisitor& visitor) {
    Selectable::Fields(visitor);
    visitor.Field("onClick", onClick);
}

}  // namespace engine
