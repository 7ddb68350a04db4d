#pragma once
// AdjustBuildMosqueColliders: enlarges the touch areas of its object's direct children. Adjust multiplies the
// width and height of each child's 2D box collider by multiplier (again at every call: two calls with 1.5 give
// 2.25); a child without one is a fault of the scene data, logged as a content warning and skipped.
// Main thread only.
#include "platform/engine/ScriptBehaviour.h"

class AdjustBuildMosqueColliders : public engine::ScriptBehaviour {
public:
    AdjustBuildMosqueColliders() { OptOutOfFrameCalls(); }

    float multiplier = 1.5f;

    void Adjust();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();
};
