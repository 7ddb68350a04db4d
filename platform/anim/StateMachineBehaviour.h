#pragma once
// StateMachineBehaviour: callbacks for one state of an Animator, added with Animator::AddBehaviour.
//   OnStateEnter   when the state starts playing (Play, or the start of a transition into it)
//   OnStateUpdate  every frame the animator advances while the state plays (also while blending in or out)
//   OnStateExit    when the state stops playing (the end of a transition out of it, or Play of another)
// The animator may be changed from the callbacks (parameters, Play); destroying it stops further calls.
#include "platform/anim/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

}  // namespace engine
