/*
 * Moves an index along Events and invokes the holder it lands on. A step writes the index,
 * corrects it if it left the range, invokes the holder and then raises its step event. Index
 * writes go through SetIndex, whose listeners run at once and may move the index themselves, so
 * the steps read Index() afresh after each write.
 */
#include "story/EventsSequence_Call.h"

#include <exception>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

// Stores the value unchecked; InvokeAt guards the range. The index is written before the event, so
// a listener that reads Index() sees the new value.
void EventsSequence_Call::SetIndex(int value) {
    index = value;
    OnEventChanged.Invoke(value + 1);
}

// With three holders this gives -1 or 3, so one step forward lands on 0 and one step back on 2.
int EventsSequence_Call::StartIndex() const {
    return StartOrder == SequenceStartIndex::First ? -1 : static_cast<int>(Events.size());
}

// With three holders and the index at 2, the step writes 3 and raises 4. Wrapping then writes 0,
// raises 1 and invokes the first holder. Clamping writes 2 and raises 3, then either returns or
// invokes the last holder again.
void EventsSequence_Call::CallNextEvent() {
    const int count = static_cast<int>(Events.size());
    SetIndex(Index() + 1);
    if (Index() > count - 1) {
        if (AutoResetIndex_OnOutOfRange) {
            SetIndex(0);
        } else {
            SetIndex(count - 1);
            if (IgnoreEventCalled_OnOutOfRange) return;
        }
    }
    if (count == 0) return;
    InvokeAt(Index());
    OnCallNextEvent.Invoke(Index() + 1);
}

void EventsSequence_Call::CallPreviousEvent() {
    const int count = static_cast<int>(Events.size());
    SetIndex(Index() - 1);
    if (Index() < 0) {
        if (AutoResetIndex_OnOutOfRange) {
            // With no holders this writes -1, while the clamp below writes 0; the count check then
            // ends the step.
            SetIndex(count - 1);
        } else {
            SetIndex(0);
            if (IgnoreEventCalled_OnOutOfRange) return;
        }
    }
    if (count == 0) return;
    InvokeAt(Index());
    OnCallPreviousEvent.Invoke(Index() + 1);
}

void EventsSequence_Call::InvokeAt(int at) {
    // Covers an index that a listener moved out of range. An empty Ref is passed over silently,
    // and the caller still raises its step event.
    if (at < 0 || at >= static_cast<int>(Events.size())) return;
    try {
        if (SceneAnimationEvent* holder = Events[static_cast<std::size_t>(at)].Get()) holder->Invoke();
    } catch (const std::exception& error) {
        engine::Debug::Log(fmt::format("EventsSequence_Call on {}: {}", gameObject()->name(), error.what()));
    }
}

void EventsSequence_Call::ResetState() {
    // Raises OnEventChanged with 0 for First or the count plus 1 for Last, and invokes no holder.
    SetIndex(StartIndex());
    OnReset.Invoke();
}

void EventsSequence_Call::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("StartOrder", StartOrder);
    visitor.Field("IgnoreEventCalled_OnOutOfRange", IgnoreEventCalled_OnOutOfRange);
    visitor.Field("AutoResetIndex_OnOutOfRange", AutoResetIndex_OnOutOfRange);
    visitor.Field("Events", Events);
    visitor.Field("OnEventChanged", OnEventChanged);
    visitor.Field("OnCallNextEvent", OnCallNextEvent);
    visitor.Field("OnCallPreviousEvent", OnCallPreviousEvent);
    visitor.Field("OnReset", OnReset);
}

void EventsSequence_Call::RegisterMethods() {
    using engine::MethodRegistry;
    // The static local makes registration run once, however often this is called.
    static const bool registered =
        MethodRegistry::Register<EventsSequence_Call>("CallNextEvent", &EventsSequence_Call::CallNextEvent) &&
        MethodRegistry::Register<EventsSequence_Call>("CallPreviousEvent", &EventsSequence_Call::CallPreviousEvent) &&
        MethodRegistry::Register<EventsSequence_Call>("ResetState", &EventsSequence_Call::ResetState) &&
        MethodRegistry::Register<EventsSequence_Call>("SetIndex", &EventsSequence_Call::SetIndex);
    (void)registered;
}
