#pragma once
// SetObjectValueAdvance: kept so the scenes that carry it load; it has no fields and no behaviour.
#include "platform/engine/ScriptBehaviour.h"

class SetObjectValueAdvance : public engine::ScriptBehaviour {
public:
    SetObjectValueAdvance() { OptOutOfFrameCalls(); }
};
