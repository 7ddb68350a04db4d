#pragma once
// UIEventSyncExtensions: setting a slider, toggle or input field from code without telling its
// change listeners (a screen showing stored state must not act as if the user had changed it).
// Main thread only.
//
// - Each SetValue puts an empty change event in place of the control's own (listeners and scene-wired
//   calls alike), sets the value, and puts the control's event back: afterwards every listener is still
//   subscribed. Anything else the value change does still happens (a slider clamps, a toggle in a group
//   turns the others off, and those others notify their own listeners as usual).
// - The empty event swapped in is a fresh copy of the matching empty event below each time, so a
//   listener elsewhere that sets another control meanwhile cannot pick up this control's listeners.
// - NOTE: a listener added to the control's event while its value is being set (by a listener of another
//   control that the change touched) is dropped when the control's event is put back.
// - A null control is ignored.
#include <string>

#include "platform/engine/CallList.h"

namespace engine {
class InputField;
class Slider;
class Toggle;
}  // namespace engine

class UIEventSyncExtensions {
public:
    static void SetValue(engine::Slider* slider, float value);
    static void SetValue(engine::Toggle* toggle, bool value);
    static void SetValue(engine::InputField* inputField, std::string value);

    // Change events with no listeners and no calls.
    static const engine::CallListOf<float> emptySliderEvent;
    static const engine::CallListOf<bool> emptyToggleEvent;
    static const engine::CallListOf<std::string> emptyInputFieldEvent;
};
