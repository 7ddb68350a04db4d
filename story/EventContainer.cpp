/*
 * Fires the listed holders together, at once or through a delayed task, or picks one by draw or by
 * row. Group firing ends in FireAll, single picks in UseRow. The used marks and the draw pool hold
 * 0-based positions in Events, not holders, while rows passed in by callers are 1-based.
 */
#include "story/EventContainer.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Random.h"
#include "platform/store/Math.h"
#include "platform/tasks/Tasks.h"
#include "story/EventsManager.h"

// ---- firing ----

void EventContainer::Invoke() {
    if (!gameObject()->activeInHierarchy()) return;
    const engine::Ref<EventContainer> self(this);
    auto fireAll = [self] {
        if (EventContainer* container = self.Get()) container->FireAll(false);
    };
    if (SelfInterrupt) {
        // Killing the tag first lets the latest call win: with a Delay of 2, calls at 0 s and 1 s
        // fire the holders once, at 3 s. Even a zero Delay goes through the task here.
        engine::Tasks::KillByTag(Channel);
        engine::Debug::Log("[SelfInterrupt] : " + Channel);
        pending_ = engine::Tasks::Delay(Delay, fireAll, Channel, EventsManager::kEventChannelLayer);
        return;
    }
    if (engine::Mathf::Approximately(Delay, 0.0f)) {
        FireAll(true);
        return;
    }
    // The tag decides what can cancel the wait. Without it, killing the delayed-event tag does not
    // reach this task, but KillDelayManually still does through pending_.
    pending_ = engine::Tasks::Delay(
        Delay, fireAll, Uninterruptible ? std::string() : std::string(SceneAnimationEvent::kDelayedEventTag));
}

void EventContainer::FireAll(bool skipUsed) {
    const engine::Ref<EventContainer> self(this);
    const std::vector<engine::Ref<SceneAnimationEvent>> events = Events;  // a holder may change the list
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (skipUsed && IsUsed(static_cast<int>(i))) continue;
        if (SceneAnimationEvent* holder = events[i].Get()) holder->Invoke();
        // A holder may destroy this container, and the next IsUsed would then read a dead object.
        if (!self) return;
    }
}

// Calls during the cooldown are dropped, not queued: with a time of 3, calls at 0, 1 and 4 s go
// through at 0 and 4. The time runs from this call, not from a delayed firing.
void EventContainer::InvokeWithCooldown(float time) {
    if (!isAllowToInvoke) return;
    const engine::Ref<EventContainer> self(this);
    Invoke();
    if (!self) return;
    isAllowToInvoke = false;
    engine::Tasks::Delay(time, [self] {
        if (EventContainer* container = self.Get()) container->isAllowToInvoke = true;
    });
}

// Cancels the fire-all scheduled last, the one pending_ holds. The cooldown is a separate task and
// still runs out.
void EventContainer::KillDelayManually() { engine::Tasks::Kill(pending_); }

// ---- the list and its marks ----

void EventContainer::MarkEventRowAsUsed(int row) { usedEventIndex.push_back(row - 1); }

// Appending keeps the positions of the other holders, so marks and pool still fit. A holder
// already listed is not added twice.
void EventContainer::AddNewEvent(SceneAnimationEvent* newEvent) {
    if (!newEvent) return;
    const auto found = std::find_if(Events.begin(), Events.end(), [&](const auto& e) { return e.Get() == newEvent; });
    if (found == Events.end()) Events.emplace_back(newEvent);
}

void EventContainer::RemoveEvent(SceneAnimationEvent* eventToRemove) {
    const auto found =
        std::find_if(Events.begin(), Events.end(), [&](const auto& e) { return e.Get() == eventToRemove; });
    if (found == Events.end()) return;
    Events.erase(found);
    DropPoolEntriesPastEnd();
}

void EventContainer::ResetState() {
    usedEventIndex.clear();
    Events = originalEvents;
    // The restored list is shorter than the current one if holders were added since, so the pool
    // is trimmed here too.
    DropPoolEntriesPastEnd();
}

// UseRow indexes Events without a check, so no pool entry may lie past the end. With 3 holders
// left, a pool of 0, 2, 3 becomes 0, 2.
void EventContainer::DropPoolEntriesPastEnd() {
    const int count = static_cast<int>(Events.size());
    std::erase_if(randomNotSameIndex, [count](int index) { return index < 0 || index >= count; });
}

bool EventContainer::IsUsed(int index) const {
    return std::find(usedEventIndex.begin(), usedEventIndex.end(), index) != usedEventIndex.end();
}

std::vector<int> EventContainer::UnusedIndices() const {
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(Events.size()); ++i)
        if (!IsUsed(i)) indices.push_back(i);
    return indices;
}

// ---- random and row choices ----

void EventContainer::PickOneTransformRandomly() {
    // With three holders and index 1 marked used, the pool becomes 0, 2; two picks take both in
    // some order and the third refills it.
    if (randomNotSameIndex.empty()) randomNotSameIndex = UnusedIndices();
    if (randomNotSameIndex.empty()) return;
    const int k = engine::Random::Range(0, static_cast<int>(randomNotSameIndex.size()));
    const int index = randomNotSameIndex[static_cast<std::size_t>(k)];
    // Taken out before UseRow, whose listeners may draw again, change the list or destroy the
    // container.
    randomNotSameIndex.erase(randomNotSameIndex.begin() + k);
    UseRow(index);
}

void EventContainer::UseOneTransformRandomNotSame() {
    const std::vector<int> unused = UnusedIndices();
    if (unused.empty()) return;
    const int index = unused[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(unused.size())))];
    // The method takes a 1-based row and subtracts one, so index 2 is passed as 3 and stored as 2.
    // Marking before UseRow keeps a nested draw from choosing the same holder.
    MarkEventRowAsUsed(index + 1);
    UseRow(index);
}

void EventContainer::PickTransformOnRow(int row) {
    // The row comes from the caller and UseRow does not check it. With 3 events, rows 1 to 3
    // become indices 0 to 2.
    if (row < 1 || row > static_cast<int>(Events.size())) {
        engine::Debug::LogError(fmt::format("EventContainer on {}: there is no row {} among {} events",
                                            gameObject()->name(), row, Events.size()));
        return;
    }
    UseRow(row - 1);
}

void EventContainer::UseRow(int index) {
    SceneAnimationEvent* listed = Events[static_cast<std::size_t>(index)].Get();
    if (!listed) {
        engine::Debug::Log(fmt::format("EventContainer on {}: event {} is gone", gameObject()->name(), index + 1));
        return;
    }
    // Looked up through the object, so if it carries several SceneAnimationEvents the first is
    // invoked, which need not be the listed one. The Ref is needed because the transform listeners
    // may destroy it.
    const engine::Ref<SceneAnimationEvent> holder(listed->gameObject()->GetComponent<SceneAnimationEvent>());
    // A std::exception that leaves either call ends as a log line; one from the first call skips
    // the second.
    try {
        OnTransformRandomlyUsed.Invoke(listed->transform());
        if (SceneAnimationEvent* chosen = holder.Get()) chosen->Invoke();
    } catch (const std::exception& error) {
        engine::Debug::Log(fmt::format("EventContainer on {}: {}", gameObject()->name(), error.what()));
    }
}

void EventContainer::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    // Only the settings are visited; the marks, the pool and the cooldown flag are run-time state.
    visitor.Field("Delay", Delay);
    visitor.Field("Uninterruptible", Uninterruptible);
    visitor.Field("SelfInterrupt", SelfInterrupt);
    visitor.Field("Channel", Channel);
    visitor.Field("Events", Events);
    visitor.Field("OnTransformRandomlyUsed", OnTransformRandomlyUsed);
}

void EventContainer::RegisterMethods() {
    using engine::MethodRegistry;
    // The chain stops at the first Register that returns false, and the ones after it are not
    // tried.
    static const bool registered =
        MethodRegistry::Register<EventContainer>("Invoke",
                                                 static_cast<void (EventContainer::*)()>(&EventContainer::Invoke)) &&
        MethodRegistry::Register<EventContainer>("InvokeWithCooldown", &EventContainer::InvokeWithCooldown) &&
        MethodRegistry::Register<EventContainer>("KillDelayManually", &EventContainer::KillDelayManually) &&
        MethodRegistry::Register<EventContainer>("MarkEventRowAsUsed", &EventContainer::MarkEventRowAsUsed) &&
        MethodRegistry::Register<EventContainer>("AddNewEvent", &EventContainer::AddNewEvent) &&
        MethodRegistry::Register<EventContainer>("RemoveEvent", &EventContainer::RemoveEvent) &&
        MethodRegistry::Register<EventContainer>("PickOneTransformRandomly",
                                                 &EventContainer::PickOneTransformRandomly) &&
        MethodRegistry::Register<EventContainer>("UseOneTransformRandomNotSame",
                                                 &EventContainer::UseOneTransformRandomNotSame) &&
        MethodRegistry::Register<EventContainer>("PickTransformOnRow", &EventContainer::PickTransformOnRow) &&
        MethodRegistry::Register<EventContainer>("ResetState", &EventContainer::ResetState);
    (void)registered;
}
