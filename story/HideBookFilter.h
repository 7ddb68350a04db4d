#pragma once
// HideBookFilter: a marker with no behaviour; its object tells that the book filter was taken off.
#include "platform/engine/ScriptBehaviour.h"

class HideBookFilter : public engine::ScriptBehaviour {
public:
    HideBookFilter() { OptOutOfFrameCalls(); }
};
