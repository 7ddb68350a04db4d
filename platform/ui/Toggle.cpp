/*
 * Keeps an on/off value, fades a graphic to match it and coordinates with an optional group.
 * Clicks and submits pass through InternalToggle into Set, which the public setters also use. Set
 * stores the value, lets the group react, updates the graphic and raises the event last. Enabling
 * joins the group's list and disabling leaves it, while the group reference itself is kept.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    SetToggleGroup(group, true);
    PlayEffect(true);
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    PlayEffect(true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

// The active and interactable checks apply to user input only; SetIsOn from code bypasses them.
void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

// The value is stored before the group is asked, so AnyTogglesOn already sees the new state.
void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    const bool before = isOn_;
    isOn_ = value;
    ToggleGroup* group = group_.Get();
    Ref<Toggle> self(this);
    if (group && group->isActiveAndEnabled() && IsActive()) {
        if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
            // This matters when switching off is refused: isOn_ goes from true to false and back
            // to true, equals before again, and no event is raised.
            isOn_ = true;
            group->NotifyToggleOn(this, sendCallback);
            // Notifying the group can run other toggles' listeners, which may destroy this one.
            if (!self) return;
        }
    }
    PlayEffect(toggleTransition_ == ToggleTransition::None);
    if (sendCallback && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* graphic = graphic_.Get();
    if (!graphic) return;
    graphic->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

// Leaving the old group comes first, so switching groups never leaves the toggle in both lists. A
// toggle that joins while on announces itself, so the group can turn the others off.
void Toggle::SetToggleGroup(ToggleGroup* group, bool setMemberValue) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    if (setMemberValue) group_ = group;
    if (group && IsActive()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(group_.Get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    // Passing false keeps group_, which lets OnEnable rejoin the same group.
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::Fields(FieldVisitor& visitor) {
    Selectable::Fields(visitor);
    visitor.Field("toggleTransition", toggleTransition_);
    visitor.Field("graphic", graphic_);
    visitor.Field("group", group_);
    visitor.Field("isOn", isOn_);
    visitor.Field("onValueChanged", onValueChanged);
}

}  // namespace engine
