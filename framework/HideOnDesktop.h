#pragma once
// HideOnDesktop: marks objects that only the mobile builds hide; on the desktop its wake-up does nothing.
#include "platform/engine/MonoBehaviour.h"

class HideOnDesktop : public engine::MonoBehaviour {
public:
    HideOnDesktop() { OptOutOfFrameCalls(); }
};
