#pragma once
// PreferencePopUpScript: the preferences popup (music and video quality), shown once on the home screen.
// - _onComplete is set by whoever opened the popup; OnDonePressed() (the popup's Done button, callable by
//   name) closes the popup through its Popup component (or destroys its object without one) and then runs
//   _onComplete once. A second press does nothing.
// - Main thread only.
#include <functional>

#include "platform/engine/ScriptBehaviour.h"

class PreferencePopUpScript : public engine::ScriptBehaviour {
public:
    PreferencePopUpScript() { OptOutOfFrameCalls(); }

    std::function<void()> _onComplete;

    void OnDonePressed();

protected:
    void Awake() override;

private:
    bool done_ = false;
};
