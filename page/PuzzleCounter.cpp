/*
 * Keeps a number and a list of the objects already counted, and tells listeners the new number
 * after a step. The plain steps change only the number while the unique ones change both, so the
 * two can differ: AddCount_Unique(A) then AddCount gives 2 with one object listed, and
 * SubtractCount_Unique(A) then leaves 1 with none.
 */
#include "page/PuzzleCounter.h"

#include <algorithm>

#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"

bool PuzzleCounter::Holds(engine::Transform* obj) const {
    return std::any_of(objs.begin(), objs.end(), [obj](const auto& entry) { return entry.Get() == obj; });
}

void PuzzleCounter::AddCount() {
    // Stepped before the event, so a listener that calls GetCounter sees the same value it was
    // given.
    ++counter;
    OnValueChanged.Invoke(counter);
}

void PuzzleCounter::SubtractCount() {
    --counter;
    OnValueChanged.Invoke(counter);
}

void PuzzleCounter::AddCount_Unique(engine::Transform* obj) {
    if (Holds(obj)) return;
    // Listed before the event is raised, so a listener that adds the same object again is turned
    // away by Holds.
    objs.emplace_back(obj);
    ++counter;
    OnValueChanged.Invoke(counter);
}

void PuzzleCounter::SubtractCount_Unique(engine::Transform* obj) {
    auto it = std::find_if(objs.begin(), objs.end(), [obj](const auto& entry) { return entry.Get() == obj; });
    if (it == objs.end()) return;
    objs.erase(it);
    --counter;
    OnValueChanged.Invoke(counter);
}

void PuzzleCounter::AddCount_UniqueButTrigger(engine::Transform* obj) {
    // Only the count depends on the object being new: from 0, adding A twice raises 1 and then 1
    // again.
    if (!Holds(obj)) {
        objs.emplace_back(obj);
        ++counter;
    }
    OnValueChanged.Invoke(counter);
}

void PuzzleCounter::ResetValue() {
    counter = 0;
    // Cleared together with the number; an object left in the list would be refused by
    // AddCount_Unique after the reset.
    objs.clear();
}

void PuzzleCounter::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    // The number and the list are both scene data, so a counter can start with a value and with
    // objects already counted.
    visitor.Field("counter", counter);
    visitor.Field("OnValueChanged", OnValueChanged);
    visitor.Field("objs", objs);
}

void PuzzleCounter::RegisterMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<PuzzleCounter>("AddCount", &PuzzleCounter::AddCount) &&
        MethodRegistry::Register<PuzzleCounter>("SubtractCount", &PuzzleCounter::SubtractCount) &&
        MethodRegistry::Register<PuzzleCounter>("AddCount_Unique", &PuzzleCounter::AddCount_Unique) &&
        MethodRegistry::Register<PuzzleCounter>("SubtractCount_Unique", &PuzzleCounter::SubtractCount_Unique) &&
        MethodRegistry::Register<PuzzleCounter>("AddCount_UniqueButTrigger",
                                                &PuzzleCounter::AddCount_UniqueButTrigger) &&
        MethodRegistry::Register<PuzzleCounter>("ResetValue", &PuzzleCounter::ResetValue);
    (void)registered;
}
