#pragma once
// JigsawPuzzleOnPiecePlace: moves an effect object (GOTransform) to a piece that was just placed: the centre
// of the piece's box collider in world space plus Offset. A piece without a box collider moves nothing.
// Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class Transform;
}

class JigsawPuzzleOnPiecePlace : public engine::ScriptBehaviour {
public:
    JigsawPuzzleOnPiecePlace() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Transform> GOTransform;
    engine::Vector3 Offset;

    void SetPosition(engine::Transform* pieceTransform);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();
};
