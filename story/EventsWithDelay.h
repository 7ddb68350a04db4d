#pragma once
// EventsWithDelay: a timed list; Invoke starts every entry at the same moment, each raising its Event after
// its own Delay (counted from Invoke, not from the entry before).
//
// - The tasks run on this object's timed-list layer (ObjectTaskLayer), which KillManually kills; an entry
//   whose object is destroyed or inactive when its time comes raises nothing. Step changes leave them be.
// - An error of one entry's event is logged and the others go on. Main thread only.
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

class EventsWithDelay : public engine::ScriptBehaviour {
public:
    struct EventsData {
        engine::CallList Event;
        float Delay = 0.0f;

        void Fields(engine::FieldVisitor& visitor) {
            visitor.Field("Event", Event);
            visitor.Field("Delay", Delay);
        }
    };

    EventsWithDelay() { OptOutOfFrameCalls(); }

    std::vector<EventsData> Events;

    void Invoke();
    void KillManually();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnDestroy() override { KillManually(); }

private:
    int Layer() const;
};
