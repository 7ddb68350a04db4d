#pragma once
// EventCallByCount: scene events chosen by a number. Invoke(n) raises, in list order, the event of every
// entry whose num is n (several entries may share a number). Main thread only.
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

class EventCallByCount : public engine::ScriptBehaviour {
public:
    struct EventWithIndex {
        int num = 0;
        engine::CallList theEvent;

        void Fields(engine::FieldVisitor& visitor) {
            visitor.Field("num", num);
            visitor.Field("theEvent", theEvent);
        }
    };

    EventCallByCount() { OptOutOfFrameCalls(); }

    std::vector<EventWithIndex> Events;

    void Invoke(int num);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();
};
