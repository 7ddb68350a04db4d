#pragma once
// StickersDragController: one sticker point of the notebook, dragged by the child.
//
// - First frame (when first shown): it notes its sorting order (maxOrder = that + 10) and gets a trigger
//   box collider (and a kinematic body, so the notebook's collider sees it).
// - A press on it, then moving the finger, drags it: the first move raises it to maxOrder with the drag
//   sound, every move puts it under the finger plus the notebook's offSet.
// - Let go away from the notebook (the collider tagged "Notebook"), it returns to its own sorting order
//   and stays where it is. Let go over the notebook, it is placed for good: it settles (then the notebook
//   counts it), its collider goes off, it takes the notebook's running sum of sorting orders (so later
//   stickers lie over earlier ones), and the drop sound and voice play.
// Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/physics/TriggerReceiver2D.h"
#include "platform/store/Math.h"

namespace engine {
class Camera;
class Collider2D;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class StickersDragController : public engine::ScriptBehaviour, public engine::TriggerReceiver2D {
public:
    engine::Ref<engine::Camera> mainCamera;
    bool canPlayDragSound = false;
    int maxOrder = 0;
    int mySortingOrder = 0;
    bool isPlaced = false;
    bool isOnNoteBook = false;

    void OnPointerDown();
    void OnDrag(engine::Vector2 screenPoint);
    void OnPointerUp();

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    bool pressed_ = false;
    bool dragged_ = false;
    engine::Vector2 lastScreen_;
};

}  // namespace ZQD::NamesOfAllah
