/*
 * Starts one task per entry, each waiting out its own delay before raising its event. A task keeps
 * a Ref and an entry number and looks both up again after the wait. Invoke does not end tasks from
 * an earlier Invoke, so two calls in a row raise each event twice.
 */
#include "story/EventsWithDelay.h"

#include <exception>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Tasks.h"
#include "story/ObjectTaskLayer.h"

namespace {

engine::TaskRoutine RaiseAfter(engine::Ref<EventsWithDelay> owner, std::size_t entry, float seconds) {
    co_await engine::Tasks::WaitSeconds(seconds);
    EventsWithDelay* list = owner.Get();
    // Events may have shrunk during the wait. The event raised is the one now at this position,
    // though the delay was read at the start.
    if (!list || !list->gameObject()->activeInHierarchy() || entry >= list->Events.size()) co_return;
    list->Events[entry].Event.Invoke();
}

}  // namespace

int EventsWithDelay::Layer() const { return ObjectTaskLayer::For(gameObject(), ObjectTaskLayer::Use::TimedList); }

void EventsWithDelay::Invoke() {
    const engine::Ref<EventsWithDelay> self(this);
    try {
        for (std::size_t i = 0; i < Events.size(); ++i)
            engine::Tasks::Run(RaiseAfter(self, i, Events[i].Delay), {}, Layer());
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("EventsWithDelay on {}: {}", gameObject()->name(), error.what()));
    }
}

void EventsWithDelay::KillManually() { engine::Tasks::KillLayer(Layer()); }

void EventsWithDelay::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Events", Events);
}
