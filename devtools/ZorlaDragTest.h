#pragma once
// ZorlaDragTest: the touch test harness's main component. It tries the gesture kit's recognisers against
// the draggable page parts: two any-touch zones from the moment it comes alive, and, from the debug panel's
// buttons (scene buttons calling AddPan, TapFunction and RemoveAllRecognizers by name), pan and button
// recognisers. What the recognisers see goes to the log with their text forms.
//
// - AddAny / AddAny2: any-touch zones on (80, 80, 100, 100) and (90, 90, 70, 70) in design units (scaled by
//   the kit). Entered logs "Enter : <text>"; exited logs "Exit : <text>" and, when Target is the object
//   dragged last (Draggable::lastDraggable) and its draggable is not snapping, makes that DraggableObject
//   exit (OnExiting).
// - AddPan: a pan of 1 to 2 touches with at least 0.5 cm of movement; each report moves `cube` by the delta
//   / 100 in x and y and logs "pan recognizer fired: <text>"; the end logs "pan gesture complete".
// - TapFunction: two button recognisers on (5, 145, 80, 30) design units, highlight expansion 10, z-index 1:
//   selected logs "button recognizer selected: <text>" and adds a pan; deselected logs "button recognizer
//   deselected: <text>"; touch up inside logs "button recognizer touch up inside: <text>" and removes that
//   button.
// - AddTouchPad: a touch pad over (200, 80, 160, 160) design units shaped by touchPadInputCurve (linear
//   from (0, 0) to (1, 1) unless the scene sets one), logging "touch pad: <text>" on every change.
// - RemoveAllRecognizers empties the whole kit, the zones added at start-up included.
// - The debug panel is scene UI at the right edge, 270 wide and the screen's height, with 250-wide buttons.
// - Recognisers this harness added and still in the kit are removed when it is destroyed.
// - Main thread only.
#include <memory>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class GameObject;
class GestureRecognizer;
class Transform;
}  // namespace engine

class ZorlaDragTest : public engine::ScriptBehaviour {
public:
    ZorlaDragTest();

    engine::Ref<engine::Transform> cube;
    engine::Vector2 scrollPosition;
    engine::AnimationCurve touchPadInputCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Ref<engine::GameObject> Target;

    void AddAny();
    void AddAny2();
    void TapFunction();
    void AddPan();
    void AddTouchPad();
    void RemoveAllRecognizers();

    // A zone exit: the watched object, when it is the one dragged last and not snapping, exits its target.
    void ExitWatchedTarget();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AddZone(engine::Rect designRect);
    void Keep(std::shared_ptr<engine::GestureRecognizer> recognizer);
    std::vector<std::weak_ptr<engine::GestureRecognizer>> added_;
};
