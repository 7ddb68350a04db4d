#pragma once
// PuzzleComponentStateType: an object with a "before" and an "after" state that a scene switches between
// (a part shown unsolved, then solved). Before() and After() may be called in any order and repeatedly.
#include <vector>

#include "platform/engine/Ref.h"

class PuzzleComponentStateType {
public:
    virtual ~PuzzleComponentStateType() = default;
    virtual void Before() = 0;
    virtual void After() = 0;
};

// Switches every state of the list that is still alive to its before (true) or after (false) state, in order.
void SwitchStates(const std::vector<engine::Ref<PuzzleComponentStateType>>& states, bool before);
