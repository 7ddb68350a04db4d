#pragma once
// BoxColliderModifier: switches the 2D colliders of its object (of every shape, not only boxes) on or off
// from a scene event: the own object's alone, or the own object's and those of every active object below it.
// A switch that fails is logged by GenericExtMethod and changes nothing more. Main thread only.
#include "platform/engine/ScriptBehaviour.h"

class BoxColliderModifier : public engine::ScriptBehaviour {
public:
    BoxColliderModifier() { OptOutOfFrameCalls(); }

    void EnableBoxColliders();
    void DisableBoxColliders();
    void EnableAllBoxColliders();
    void DisableAllBoxColliders();

    static void RegisterMethods();
};
