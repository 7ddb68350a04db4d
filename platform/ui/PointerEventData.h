#pragma once
// PointerEventData: the state of one pointer (a mouse button or a finger) as the input module tracks it and
// hands it to every pointer handler; BaseEventData: what every event carries.
//
// What a caller must know:
// - Positions are engine screen space (pixels, bottom-left origin, y up). delta is the movement since the
//   pointer's previous event; pressPosition where it went down.
// - The object fields are Refs: they read as absent once the object is destroyed.
// - pointerPress is the object that took the press (the first IPointerDownHandler up from the hit, else the
//   first IPointerClickHandler); pointerClick the first IPointerClickHandler up from the hit, which gets the
//   click when the release finds the same one; rawPointerPress the object hit; pointerDrag the IDragHandler
//   that would be dragged; pointerEnter the object the pointer is over (mouse: always; finger: while down).
// - A begin-drag handler may point pointerDrag elsewhere (a nested scroll view handing the drag to its parent);
//   the drag and end-drag events then go there.
// - Handlers receive the module's own record: change only what the event system documents as changeable
//   (pointerDrag, useDragThreshold, used).
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/store/Math.h"
#include "platform/ui/RaycastResult.h"

namespace engine {

class Camera;
class GameObject;

class BaseEventData {
public:
    virtual ~BaseEventData() = default;

    // Set by a handler that dealt with the event.
    bool used = false;
    void Use() { used = true; }
    void Reset() { used = false; }

    // The current EventSystem's selected object (nullptr without one).
    GameObject* selectedObject() const;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    // Presses of the same object in quick succession (2 for a double click); clickTime is the unscaled time
    // of the last press.
    int clickCount = 0;
    double clickTime = 0.0;
    bool eligibleForClick = false;
    bool dragging = false;
    // Off: a drag starts on the first movement, with no threshold (sliders switch it off).
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerClick;
    Ref<GameObject> lastPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The objects the pointer is inside: pointerEnter and its ancestors up to where enter events stopped.
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
    // The camera of the current hit / of the press hit (nullptr for overlay canvases).
    Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.Get(); }
    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.Get(); }
};

}  // namespace engine
