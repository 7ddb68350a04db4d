#pragma once
// JunglePuzzleDragController: a stage-two picture of the jungle puzzle, dragged from the box onto its place.
//
// - A press on its collider starts a drag; every frame the pointer stays down the picture sits at the
//   pointer's world point (stage camera) plus the stage's offSet, at depth 0. The first drag frame plays the
//   drag sound and gives the picture its drag size.
// - The place with its own index ("PuzzlePiece", JunglePuzzleIndex) that it touches is remembered; places of
//   other pictures are ignored.
// - Released less than 1.0 (x and y) from that place, the place comes to life and the picture goes;
//   otherwise it jumps back into the box at its box size with the wrong-drop voice, ready for a new drag.
// Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/physics/TriggerReceiver2D.h"
#include "platform/store/Math.h"

namespace engine {
class Collider2D;
class GameObject;
class Sprite;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class JunglePuzzleDragController : public engine::ScriptBehaviour, public engine::TriggerReceiver2D {
public:
    static constexpr float kPlaceDistance = 1.0f;
    static constexpr float kReturnSeconds = 0.2f;

    int indexOnDrag = 0;
    bool isDrag = true;
    engine::Ref<engine::GameObject> refObject;

    void SetPuzzlePieceData(engine::Sprite* targetImage, int index);
    void SetMyIndex(int index) { indexOnDrag = index; }
    void ResetMyPosition(engine::Vector2 originalPosition);
    // One drag frame with the pointer at this screen point.
    void DragTo(engine::Vector2 screenPoint);
    void CheckDistance();
    void PlayPointerUpAnim();

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;

private:
    bool pressed_ = false;
};

}  // namespace ZQD::NamesOfAllah
