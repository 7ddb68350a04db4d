/*
 * Turns pointer events into a piece that follows the pointer, then hands the drop to the puzzle.
 * PressAt opens a drag, DragTo moves the piece while it is open, and Release closes it and lets
 * the puzzle judge the spot, which may call back into Place. The placed_ and dragging_ flags gate
 * these steps, so late or repeated events do nothing.
 */
#include "platform/jigsaw/JigsawPiece.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/jigsaw/JigsawPuzzle.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

SpriteRenderer* JigsawPiece::renderer() const { return GetComponent<SpriteRenderer>(); }

Vector3 JigsawPiece::PointerWorld(Vector2 screen) const {
    Camera* camera = Camera::main();
    // With no camera at the press, this makes the grab offset zero.
    if (!camera) return transform()->position();
    return camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, screenDepth_));
}

void JigsawPiece::PressAt(Vector2 screen) {
    if (placed_ || dragging_ || !puzzle || !puzzle->running()) return;
    Camera* camera = Camera::main();
    // Must be set before PointerWorld, which unprojects at this depth for the whole drag.
    screenDepth_ = camera ? camera->WorldToScreenPoint(transform()->position()).z : 0.0f;
    grabOffset_ = transform()->position() - PointerWorld(screen);
    grabOffset_.z = 0.0f;
    dragging_ = true;
    puzzle->PieceDragBegan(this);
}

void JigsawPiece::DragTo(Vector2 screen) {
    if (!dragging_) return;
    const Vector3 world = PointerWorld(screen) + grabOffset_;
    // Keeps the piece's own z; only x and y follow the pointer.
    transform()->SetPosition(Vector3(world.x, world.y, transform()->position().z));
}

void JigsawPiece::Release() {
    if (!dragging_) return;
    // Cleared before the puzzle is told. Drag end and pointer up both come here, and the second
    // finds no drag, so one drop counts as one move.
    dragging_ = false;
    if (puzzle) puzzle->PieceDragEnded(this);
}

void JigsawPiece::Place() {
    placed_ = true;
    dragging_ = false;
    transform()->SetLocalPosition(correctPosition);
    if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(false);
}

void JigsawPiece::Unplace() {
    placed_ = false;
    dragging_ = false;
    if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(true);
}

void JigsawPiece::OnPointerDown(PointerEventData& eventData) { PressAt(eventData.position); }
void JigsawPiece::OnBeginDrag(PointerEventData& eventData) { DragTo(eventData.position); }
void JigsawPiece::OnDrag(PointerEventData& eventData) { DragTo(eventData.position); }
void JigsawPiece::OnEndDrag(PointerEventData& eventData) {
    DragTo(eventData.position);
    Release();
}
void JigsawPiece::OnPointerUp(PointerEventData& eventData) {
    DragTo(eventData.position);
    Release();
}

void JigsawPiece::Fields(FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("column", column);
    visitor.Field("row", row);
    visitor.Field("correctPosition", correctPosition);
    visitor.Field("puzzle", puzzle);
}

}  // namespace engine
