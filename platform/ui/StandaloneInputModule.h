#pragma once
// StandaloneInputModule: the EventSystem's input module for mouse and touch. It keeps one PointerEventData per
// mouse button and per finger and dispatches, for each pointer event of the frame in order:
//
//   hover   enter/exit as the object under the pointer changes: exits from the old object up to the
//           common ancestor, then enters from there down to the new one. The mouse hovers all the time
//           (tracked on the left button's record); a finger enters on press, follows while down and exits
//           on release. Entering comes before a press there, leaving after a release. Hover is looked at
//           when the pointer moves or presses, not when the UI moves under a resting pointer.
//   press   deselects the current selection unless the press lands on it (or inside it), then
//           OnPointerDown up the hierarchy from the hit; OnInitializePotentialDrag to the drag handler.
//   drag    once the pointer is pixelDragThreshold away from its press (or at once with useDragThreshold
//           off): OnBeginDrag, then OnDrag for each move; a press on another object than the dragged one
//           gets OnPointerUp then, and no click follows a drag.
//   release OnPointerUp to the pressed object; OnPointerClick when released over the same click handler
//           it was pressed on; otherwise, after a drag, OnDrop up the hierarchy from the object under the
//           pointer; then OnEndDrag to the dragged object. A canceled release clicks and drops nothing.
//   scroll  OnScroll up the hierarchy from the object under the mouse.
//
// Presses of the same object less than kMultiClickSeconds apart (unscaled time) count up clickCount.
// Handlers may destroy anything, this module included: processing stops when the module is gone.
// Disabling the module drops all pointer state without sending events.
#include <map>
#include <memory>

#include "platform/engine/RefField.h"
#include "platform/store/Math.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class EventSystem;
class PointerEventData;
struct PointerEvent;

class StandaloneInputModule : public UIBehaviour {
public:
    static constexpr double kMultiClickSeconds = 0.3;

    StandaloneInputModule() = default;

    // One frame of input (EventSystem::Process calls this).
    void Process();
    // The record of a tracked pointer (Input's pointer ids), or nullptr.
    PointerEventData* GetPointerData(int pointerId) const;

    bool forceModuleActive() const { return forceModuleActive_; }
    void SetForceModuleActive(bool value) { forceModuleActive_ = value; }

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnDisable() override;

private:
    struct Tracked;

    std::shared_ptr<Tracked> MousePointer(int pointerId);
    void HandleMouse(const PointerEvent& event);
    void HandleTouch(const PointerEvent& event);

    std::map<int, std::shared_ptr<Tracked>> pointers_;
    Vector2 mousePosition_;
    bool mouseKnown_ = false;
    bool forceModuleActive_ = false;
};

}  // namespace engine
