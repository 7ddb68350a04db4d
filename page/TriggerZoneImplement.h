#pragma once
// TriggerZoneImplement: a zone made of screen rectangles, one per box collider on its object, watched by the
// gesture kit. It is the finger that counts, not the outline of the part being carried.
//
// - CreateRecognizer (scene-bound) runs one registration task: a frame, then until the content scene's camera
//   pick has finished, then a rectangle per box collider as it lies on the screen at that moment (pixels,
//   bottom-left origin). A request while that task still runs is dropped. The rectangles do not follow the
//   zone or the camera afterwards.
// - A touch coming into a rectangle: every listed Target that is the held part (Draggable::currentDraggable)
//   becomes lastTarget, the zone's effects hear Enter and the part's ITriggerComponent TriggerEnter. With no
//   Target the effects alone hear Enter.
// - A touch leaving a rectangle or lifted inside it: lastTarget (or else the part held last) gets Exit and
//   TriggerExit. With no Target the effects alone hear Exit.
// - RemoveRecognizer clears the whole gesture kit, every zone's rectangles with it.
// Main thread only.
#include <vector>

#include "page/TriggerZoneBase.h"
#include "platform/engine/Ref.h"
#include "platform/store/Math.h"
#include "platform/tasks/TaskHandle.h"

namespace engine {
class AnyTouchRecognizer;
class BoxCollider2D;
class GameObject;
struct Bounds;
}  // namespace engine

class TriggerZoneImplement : public TriggerZoneBase {
public:
    std::vector<engine::Ref<engine::GameObject>> Target;
    std::vector<engine::Ref<engine::BoxCollider2D>> boxs;
    engine::Ref<engine::GameObject> lastTarget;
    engine::TaskHandle recognizerHandler;

    void CreateRecognizer();
    void RemoveRecognizer();
    engine::Rect GUIRectWithObject(const engine::Bounds& bounds) const;
    engine::Vector2 WorldToGUIPoint(engine::Vector3 world) const;
    void AddRecognizer(float x, float y, float width, float height);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;

private:
    void Entered();
    void Exited();
};
