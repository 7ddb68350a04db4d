#pragma once
// The interfaces the EventSystem dispatches to. A component receives an event by deriving from the event's
// interface; ExecuteEvents finds the handlers on an object or up its hierarchy.
//
// What a caller must know:
// - Handlers are called only on components that are enabled and on an active object.
// - A handler may destroy objects, its own included, and may select, enable or disable others: dispatch holds
//   Refs and checks them between calls.
// - Pointer events (PointerEventData) carry the pointer's state; selection events (BaseEventData) only the
//   "used" flag. An event a handler has dealt with can be marked with Use().
// - A component that is a handler only some of the time (a Text is a click handler only while it shows
//   links) also implements IEventHandlerFilter; ExecuteEvents asks it before counting it as a handler.
#include <typeinfo>

namespace engine {

class BaseEventData;
class PointerEventData;

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// Released over the object it was pressed on, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// Sent on press to the object that would be dragged, before any drag starts (stop inertia here, or switch
// useDragThreshold off).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// Sent to the object under the pointer when a drag ends over it (before the dragged object's OnEndDrag).
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

// The mouse wheel over the object; eventData.scrollDelta is the wheel movement (y up positive).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& eventData) = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

// Sent every frame to the selected object, before pointer events are processed. A handler that consumes the
// frame's keys (an input field) calls eventData.Use(), so Return and Escape are not also sent as
// submit and cancel.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};

// Return (or KeypadEnter) went down while the object is selected.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};

// Escape went down while the object is selected.
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(BaseEventData& eventData) = 0;
};

// Narrows which of its interfaces a component answers to right now. handlerInterface is the typeid of one
// of the interfaces above.
class IEventHandlerFilter {
public:
    virtual ~IEventHandlerFilter() = default;
    virtual bool HandlesEvent(const std::type_info& handlerInterface) const = 0;
};

}  // namespace engine
