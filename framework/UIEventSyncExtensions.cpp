/*
 * Changes a control's value with its change event swapped out for the duration, so its own
 * listeners hear nothing.
 */
#include "framework/UIEventSyncExtensions.h"

#include <utility>

#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using namespace engine;

const CallListOf<float> UIEventSyncExtensions::emptySliderEvent;
const CallListOf<bool> UIEventSyncExtensions::emptyToggleEvent;
const CallListOf<std::string> UIEventSyncExtensions::emptyInputFieldEvent;

namespace {

// Runs set with `event` replaced by a copy of `empty`, then gives the control its own event back.
template <class Arg, class Set>
void WithEventSwapped(CallListOf<Arg>& event, const CallListOf<Arg>& empty, Set&& set) {
    // The listeners are moved aside, not copied. A nested SetValue on the same control swaps one
    // empty event for another, and the outer call still restores the real one. The control must
    // outlive set(), because event refers into it.
    CallListOf<Arg> kept = std::exchange(event, CallListOf<Arg>(empty));
    set();
    event = std::move(kept);
}

}  // namespace

void UIEventSyncExtensions::SetValue(Slider* slider, float value) {
    if (!slider) return;
    WithEventSwapped(slider->onValueChanged, emptySliderEvent, [&] { slider->SetValue(value); });
}

void UIEventSyncExtensions::SetValue(Toggle* toggle, bool value) {
    if (!toggle) return;
    WithEventSwapped(toggle->onValueChanged, emptyToggleEvent, [&] { toggle->SetIsOn(value); });
}

void UIEventSyncExtensions::SetValue(InputField* inputField, std::string value) {
    if (!inputField) return;
    WithEventSwapped(inputField->onValueChanged, emptyInputFieldEvent, [&] { inputField->SetText(std::move(value)); });
}
