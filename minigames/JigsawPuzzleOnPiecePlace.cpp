/*
 * Places GOTransform over the collider centre of a given piece; RegisterMethods registers
 * SetPosition under its name.
 */
#include "minigames/JigsawPuzzleOnPiecePlace.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"

void JigsawPuzzleOnPiecePlace::SetPosition(engine::Transform* pieceTransform) {
    if (!pieceTransform || !GOTransform) return;
    auto* box = pieceTransform->gameObject()->GetComponent<engine::BoxCollider2D>();
    if (!box) return;
    const engine::Vector2 offset = box->offset();
    // The collider offset is local to the piece, so it goes through TransformPoint, while Offset
    // is added in world units. An unturned, unscaled piece at (2, 1, 0) with collider offset (0.5,
    // 0) and Offset (0, 0, -1) gives (2.5, 1, -1).
    GOTransform->SetPosition(pieceTransform->TransformPoint(engine::Vector3(offset.x, offset.y, 0)) + Offset);
}

void JigsawPuzzleOnPiecePlace::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("GOTransform", GOTransform);
    visitor.Field("Offset", Offset);
}

void JigsawPuzzleOnPiecePlace::RegisterMethods() {
    static const bool registered = engine::MethodRegistry::Register<JigsawPuzzleOnPiecePlace>(
        "SetPosition", &JigsawPuzzleOnPiecePlace::SetPosition);
    (void)registered;
}
