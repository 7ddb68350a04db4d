#pragma once
// SetObjectValueAdvance: kept so the scenes that carry it load; it has no fields and no behaviour.
#include "platform/engine/MonoBehaviour.h"

class SetObjectValueAdvance : public engine::MonoBehaviour {
public:
    SetObjectValueAdvance() { OptOutOfFrameCalls(); }
};
