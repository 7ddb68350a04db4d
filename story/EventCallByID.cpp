/*
 * Finds a scene event by its id text and raises it; the Invoke without arguments sends the
 * remembered eventId through the same lookup.
 */
#include "story/EventCallByID.h"

#include "platform/engine/MethodRegistry.h"

void EventCallByID::Invoke(const std::string& eventName) {
    // Uses find because operator[] would insert an empty event under an unknown id.
    const auto found = eventList.find(eventName);
    if (found == eventList.end()) return;
    found->second.Invoke();
}

void EventCallByID::Invoke() {
    if (!eventId.empty()) Invoke(eventId);
}

void EventCallByID::SetEventID(const std::string& newEventID) {
    eventId = newEventID;
    OnSetEventID.Invoke(newEventID);
}

void EventCallByID::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("eventList", eventList);
    visitor.Field("OnSetEventID", OnSetEventID);
    visitor.Field("eventId", eventId);
}

void EventCallByID::RegisterMethods() {
    using engine::MethodRegistry;
    // The static makes registration run once, however often this is called. The cast picks the
    // Invoke overload that takes an id.
    static const bool registered =
        MethodRegistry::Register<EventCallByID>(
            "Invoke", static_cast<void (EventCallByID::*)(const std::string&)>(&EventCallByID::Invoke)) &&
        MethodRegistry::Register<EventCallByID>("SetEventID", &EventCallByID::SetEventID);
    (void)registered;
}
