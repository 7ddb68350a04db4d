#pragma once
// PointerEventTrigger: a component that holds, per kind of pointer or selection event, a list of scene
// calls, and runs the lists of a kind when its object receives that event from the EventSystem.
//
//     "triggers": [ { "eventID": "PointerClick", "callback": { "calls": [ ... ] } } ]
//
// - Every entry of the received kind runs, in list order; kinds without an entry cost nothing.
// - The handlers are virtual: a subclass may take over a kind (and then decide whether its lists run).
// - Main thread only.
#include <string_view>
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

enum class TriggerEventKind {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    Cancel,
};

template <>
struct EnumNames<TriggerEventKind> {
    static constexpr std::string_view names[] = {
        "PointerEnter", "PointerExit", "PointerDown",    "PointerUp", "PointerClick", "Drag",
        "Drop",         "Scroll",      "UpdateSelected", "Select",    "Deselect",     "InitializePotentialDrag",
        "BeginDrag",    "EndDrag",     "Submit",         "Cancel"};
};

class PointerEventTrigger : public ScriptBehaviour,
                            public IPointerEnterHandler,
                            public IPointerExitHandler,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler,
                            public IInitializePotentialDragHandler,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler,
                            public IDropHandler,
                            public IScrollHandler,
                            public IUpdateSelectedHandler,
                            public ISelectHandler,
                            public IDeselectHandler,
                            public ISubmitHandler,
                            public ICancelHandler {
public:
    struct Entry {
        TriggerEventKind eventID = TriggerEventKind::PointerClick;
        CallList callback;

        void Fields(FieldVisitor& visitor) {
            visitor.Field("eventID", eventID);
            visitor.Field("callback", callback);
        }
    };

    PointerEventTrigger() { OptOutOfFrameCalls(); }

    std::vector<Entry> triggers;

    // Adds an entry of that kind and returns its list (for code that wires calls itself).
    CallList& AddTrigger(TriggerEventKind kind);

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDrop(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;

    void Fields(FieldVisitor& visitor) override;

protected:
    // Runs the lists of every entry of that kind.
    void Run(TriggerEventKind kind);
};

}  // namespace engine
