#pragma once
// JigsawPiece: one piece of a JigsawPuzzle, on an object with a SpriteRenderer and a BoxCollider2D. The
// child presses it, drags it (it follows the finger, in front of the other pieces) and lets go; the puzzle
// then snaps it onto its place when it was let go close enough, or leaves it where it was dropped.
//
// - correctPosition is its place in the puzzle's local space; a placed piece no longer reacts.
// - Presses are ignored while the puzzle is not running (before its start, after its solution).
// - Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

class JigsawPuzzle;
class SpriteRenderer;

class JigsawPiece : public ScriptBehaviour,
                    public IPointerDownHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler,
                    public IPointerUpHandler {
public:
    JigsawPiece() { OptOutOfFrameCalls(); }

    int column = 0;
    int row = 0;
    Vector3 correctPosition;
    Ref<JigsawPuzzle> puzzle;

    bool placed() const { return placed_; }
    bool dragging() const { return dragging_; }
    SpriteRenderer* renderer() const;

    // The same steps a finger takes, in screen pixels (tests and the pointer handlers).
    void PressAt(Vector2 screen);
    void DragTo(Vector2 screen);
    void Release();

    // Put on its place by the puzzle (a snap, or a solved start).
    void Place();
    // Back in play, not placed (a new start).
    void Unplace();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void Fields(FieldVisitor& visitor) override;

private:
    Vector3 PointerWorld(Vector2 screen) const;

    bool placed_ = false;
    bool dragging_ = false;
    Vector3 grabOffset_;
    float screenDepth_ = 0.0f;
};

}  // namespace engine
