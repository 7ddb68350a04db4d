#include "story/EventCallByCount.h"

#include "platform/engine/MethodRegistry.h"

void EventCallByCount::Invoke(int num) {
    const engine::Ref<EventCallByCount> self(this);
    // By index: a raised event may change the list (or destroy this component) while it runs.
    for (std::size_t i = 0; self && i < Events.size(); ++i)
        if (Events[i].num == num) Events[i].theEvent.Invoke();
}

void EventCallByCount::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Events", Events);
}

void EventCallByCount::RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<EventCallByCount>("Invoke", &EventCallByCount::Invoke);
    (void)registered;
}
