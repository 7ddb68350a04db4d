#pragma once
// EventCallByID: scene events chosen by an id text, from a map set in the scene.
//
// - Invoke(id) raises the event stored under id; an id that is not a key does nothing (no log line).
// - Invoke() raises the event of the remembered eventId (nothing when it is empty or not a key);
//   SetEventID remembers an id and raises OnSetEventID with it.
// - An error of a raised event is logged and the component goes on. Main thread only.
#include <map>
#include <string>

#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

class EventCallByID : public engine::ScriptBehaviour {
public:
    EventCallByID() { OptOutOfFrameCalls(); }

    std::map<std::string, engine::CallList> eventList;
    engine::CallListOf<std::string> OnSetEventID{this};
    std::string eventId;

    void Invoke(const std::string& eventName);
    void Invoke();
    void SetEventID(const std::string& newEventID);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();
};
