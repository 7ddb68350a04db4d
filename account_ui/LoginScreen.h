#pragma once
// LoginScreen: a marker component of the story menu's account screen; it has no behaviour.
#include "platform/engine/ScriptBehaviour.h"

class LoginScreen : public engine::ScriptBehaviour {
public:
    LoginScreen() { OptOutOfFrameCalls(); }
};
