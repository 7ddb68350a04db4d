#pragma once
// HideOnDesktop: marks objects that only the mobile builds hide; on the desktop its wake-up does nothing.
#include "platform/engine/ScriptBehaviour.h"

class HideOnDesktop : public engine::ScriptBehaviour {
public:
    HideOnDesktop() { OptOutOfFrameCalls(); }
};
