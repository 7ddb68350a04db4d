/*
 * Routes each pointer or selection event to Run under its own kind, and Run invokes the matching
 * entries of triggers. The event data is not passed on, so the calls run without pointer details.
 * Entries come from scene data through Fields or from code through AddTrigger.
 */
#include "platform/ui/PointerEventTrigger.h"

#include "platform/engine/Ref.h"

namespace engine {

// The returned reference points into the vector, so finish wiring it before adding another entry:
// growth may move the entries and leave it dangling.
CallList& PointerEventTrigger::AddTrigger(TriggerEventKind kind) {
    triggers.push_back(Entry{kind, CallList(this)});
    return triggers.back().callback;
}

void PointerEventTrigger::Run(TriggerEventKind kind) {
    // Checked after each call, before the loop condition reads triggers again, since that member
    // is gone once the component is destroyed.
    const Ref<PointerEventTrigger> self(this);
    // By index and count: entries added by a call run from the next event on; a call may also destroy
    // this component.
    const std::size_t count = triggers.size();
    // The second bound covers a call that removes entries: if 3 shrink to 1 during the first call,
    // the loop ends at i = 1.
    for (std::size_t i = 0; i < count && i < triggers.size(); ++i) {
        if (triggers[i].eventID != kind) continue;
        triggers[i].callback.Invoke();
        if (!self) return;
    }
}

void PointerEventTrigger::OnPointerEnter(PointerEventData&) { Run(TriggerEventKind::PointerEnter); }
void PointerEventTrigger::OnPointerExit(PointerEventData&) { Run(TriggerEventKind::PointerExit); }
void PointerEventTrigger::OnPointerDown(PointerEventData&) { Run(TriggerEventKind::PointerDown); }
void PointerEventTrigger::OnPointerUp(PointerEventData&) { Run(TriggerEventKind::PointerUp); }
void PointerEventTrigger::OnPointerClick(PointerEventData&) { Run(TriggerEventKind::PointerClick); }
void PointerEventTrigger::OnInitializePotentialDrag(PointerEventData&) {
    Run(TriggerEventKind::InitializePotentialDrag);
}
void PointerEventTrigger::OnBeginDrag(PointerEventData&) { Run(TriggerEventKind::BeginDrag); }
void PointerEventTrigger::OnDrag(PointerEventData&) { Run(TriggerEventKind::Drag); }
void PointerEventTrigger::OnEndDrag(PointerEventData&) { Run(TriggerEventKind::EndDrag); }
void PointerEventTrigger::OnDrop(PointerEventData&) { Run(TriggerEventKind::Drop); }
void PointerEventTrigger::OnScroll(PointerEventData&) { Run(TriggerEventKind::Scroll); }
void PointerEventTrigger::OnUpdateSelected(BaseEventData&) { Run(TriggerEventKind::UpdateSelected); }
void PointerEventTrigger::OnSelect(BaseEventData&) { Run(TriggerEventKind::Select); }
void PointerEventTrigger::OnDeselect(BaseEventData&) { Run(TriggerEventKind::Deselect); }
void PointerEventTrigger::OnSubmit(BaseEventData&) { Run(TriggerEventKind::Submit); }
void PointerEventTrigger::OnCancel(BaseEventData&) { Run(TriggerEventKind::Cancel); }

void PointerEventTrigger::Fields(FieldVisitor& visitor) { visitor.Field("triggers", triggers); }

}  // namespace engine
