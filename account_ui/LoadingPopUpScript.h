#pragma once
// LoadingPopUpScript: the busy-indicator popup ("LoadingPopUp"). Only its type is used so far: screens
// that take over from a busy indicator find and destroy the objects carrying it. Later work completes it
// (the spinner image and its speed).
#include "platform/engine/ScriptBehaviour.h"

class LoadingPopUpScript : public engine::ScriptBehaviour {
public:
    LoadingPopUpScript() { OptOutOfFrameCalls(); }
};
