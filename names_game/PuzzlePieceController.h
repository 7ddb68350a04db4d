#pragma once
// PuzzlePieceController: the jungle-puzzle piece that follows the finger after it was taken from the tray
// (a sprite renderer and a trigger collider; it gives itself a kinematic body so the slots' colliders see it).
//
// - While the pointer is down it sits at the pointer's world point (main camera) plus (-1, +1).
// - The first slot it touches that carries its own index ("PuzzlePiece", PizzleIndexManager) becomes its
//   target for the rest of the drag; slots of other pieces are ignored.
// - The frame the pointer goes up: dropped within 0.9 (x and y) of its target, the slot lights up (opaque
//   white), the piece goes and the board counts it; otherwise (no target, or farther) the wrong-drop voice
//   plays, the tray shows the same piece again and this piece goes. A piece whose pointer is already up at
//   its first frame is dropped then.
// Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/physics/TriggerReceiver2D.h"

namespace engine {
class Collider2D;
class GameObject;
class Sprite;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class PuzzlePieceController : public engine::ScriptBehaviour, public engine::TriggerReceiver2D {
public:
    static constexpr float kPlaceDistance = 0.9f;

    int index = 0;
    engine::Ref<engine::GameObject> targetObject;

    void SetDataToPuzzlePiece(engine::Sprite* targetImage, int tergetIndex);
    void MoveWithMouse();
    void ShowDistance();
    void ResetStateOfGame();

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool dropped_ = false;
};

}  // namespace ZQD::NamesOfAllah
