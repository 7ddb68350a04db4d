#pragma once
// PuzzleComponentState: puts another object into its before or after state from a scene event.
// Action_Before(obj) / Action_After(obj) call Before() / After() on every PuzzleComponentStateType of obj's
// object, in component order. An error thrown by one is logged and ends that pass (the states after it are
// left as they were). An absent obj does nothing. Main thread only.
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Transform;
}

class PuzzleComponentState : public engine::ScriptBehaviour {
public:
    PuzzleComponentState() { OptOutOfFrameCalls(); }

    void Action_Before(engine::Transform* obj) { Apply(obj, true); }
    void Action_After(engine::Transform* obj) { Apply(obj, false); }

    static void RegisterMethods();

private:
    void Apply(engine::Transform* obj, bool before);
};
