#pragma once
// UIPuzzlePiece: the tray of the jungle puzzle's first stage, which offers one piece at a time.
//
// - The first drag event of a press takes the piece: a piece that follows the finger is made (the board's
//   PuzzleManager), the drag sound plays and the tray's picture hides. Further drag events of the same
//   press do nothing; the frame the pointer goes up makes the tray usable again.
// - SetImageData shows a piece: its slot index, its picture at the sprite's native size times targetScale.
// Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/EventHandlers.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class UIPuzzlePiece : public engine::ScriptBehaviour, public engine::IDragHandler {
public:
    engine::Ref<engine::GameObject> uiObject;
    bool canDrag = true;
    int index = 0;

    void SetImageData(engine::Sprite* targetImage, int targetIndex, float targetScale);
    void UiImageState(bool active);
    void OnDrag(engine::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;
};

}  // namespace ZQD::NamesOfAllah
