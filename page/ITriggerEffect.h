#pragma once
// ITriggerEffect: an effect on a trigger zone's object; the zone calls Execute on every component of its
// object that implements it, in component order, with what the pointer did there.
#include "page/PointerState.h"

class ITriggerEffect {
public:
    virtual ~ITriggerEffect() = default;
    virtual void Execute(PointerState state) = 0;
};
