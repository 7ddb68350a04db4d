#pragma once
// ObjectScale: scales its object from scene events and restores the scale afterwards.
//
// - originalScale is the local scale when the component wakes; previousScale is the local scale just before
//   the last SetScaleFactor or SetScale (the original one until either is called), so one restore undoes
//   one change.
// - Main thread only.
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

class ObjectScale : public engine::ScriptBehaviour {
public:
    ObjectScale() { OptOutOfFrameCalls(); }

    engine::Vector3 originalScale = engine::Vector3::One();
    engine::Vector3 previousScale = engine::Vector3::One();

    void SetScaleFactor(float scaleSize);
    void SetScale(float scaleSize);
    void RestorePreviousScale();
    void RestoreOriginalScale();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
};
