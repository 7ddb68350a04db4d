#pragma once
// ObjectPosition: moves objects between parents and places from scene events.
//
// - originalParent is the own parent when the component wakes; later moves do not change it.
// - SetParent(obj) moves obj (another object) under Target; SetParentManually(newTarget) and ResetParent
//   move the own object. Each keeps the world placement, then sets the local position to zero
//   (ResetLocalPosition) and the local rotation to none (ResetLocalRotation).
// - ResetParentWithPosAndRot moves the own object back under originalParent and zeroes both whatever the
//   flags.
// - An absent Target or parent means the scene root; an absent object argument is logged and does nothing.
// - Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Transform;
}

class ObjectPosition : public engine::ScriptBehaviour {
public:
    ObjectPosition() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Transform> Target;
    bool ResetLocalPosition = false;
    bool ResetLocalRotation = false;
    engine::Ref<engine::Transform> originalParent;

    void SetParent(engine::Transform* obj);
    void SetParentManually(engine::Transform* newTarget);
    void ResetParent();
    void ResetParentWithPosAndRot();
    void SetPosition(engine::Transform* target);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;

private:
    void MoveUnder(engine::Transform* moved, engine::Transform* parent, bool resetPosition, bool resetRotation);
};
