#pragma once
// PositionModifier: shuffles a group of objects between places or parents, and puts them back.
//
// - When it wakes, unless ManuallyAddedObjects, objectsTransform becomes the direct children of its object,
//   in order. Then, with ShuffleByChangeParent, the objects' parents are remembered (SetOriginalParent) and,
//   with ShuffleOnStart, shuffled (ShuffleParent); without it their world positions are remembered
//   (SetOriginalPosition) and, with ShuffleOnStart, shuffled (ShufflePosition). What is remembered is not
//   updated by later moves.
// - ShuffleParent gives the n objects a random permutation of the first n ParentsTransform, each moved
//   keeping its world placement, then (AutoResetLocalPosition) at its new parent's origin and
//   (AutoResetLocalRotation) turned to no rotation. With fewer than n parents, or one of them gone, it logs
//   one warning and moves nothing.
// - ShufflePosition shuffles the remembered positions again (each call reshuffles the last result) and
//   moves object i to the i-th.
// - RestoreOriginalPositionAndParent ends every object under this modifier's own object at its origin
//   (local position zero, no rotation): the move under the modifier comes last and wins over the restored
//   position.
// - RestoreOriginalParentAndResetPos moves every object back under its remembered parent, at its origin.
// - Objects that are gone are passed over; an object with no remembered position or parent is left alone.
// - OnObjectChange is kept for scenes that wire it; nothing raises it. Main thread only.
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class Transform;
}

class PositionModifier : public engine::ScriptBehaviour {
public:
    PositionModifier() { OptOutOfFrameCalls(); }

    bool ShuffleOnStart = false;
    bool ManuallyAddedObjects = false;
    bool ShuffleByChangeParent = false;
    bool AutoResetLocalPosition = false;
    bool AutoResetLocalRotation = false;
    std::vector<engine::Vector3> originalPositionOrder;
    std::vector<engine::Vector3> modifiedPositionOrder;
    std::vector<engine::Ref<engine::Transform>> objectsTransform;
    std::vector<engine::Ref<engine::Transform>> ParentsTransform;
    std::vector<engine::Ref<engine::Transform>> originalParentOrder;
    engine::CallList OnObjectChange{this};

    void SetOriginalParent();
    void ShuffleParent();
    void SetOriginalPosition();
    void ShufflePosition();
    void RestoreOriginalPosition();
    void RestoreOriginalPositionAndParent();
    void RestoreOriginalParentAndResetPos();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
};
