/*
 * Invokes one row of Events through one of two separate draws, both ending in InvokeAt. PickRandom
 * reads theDicts, a copy of the weights keyed by row index that Awake takes, so weight edits made
 * after that do not reach it. PickRandomNotSame uses up randomUniqueIndex, which
 * RecalculateRandomIndex fills with the rows missing from usedEventIndex. Neither draw marks a row
 * as used; within this class that is left to MarkEventRowAsUsed.
 */
#include "story/RandomWeightEvent.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "framework/WeightedRandomizer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Random.h"

void RandomWeightEvent::Awake() {
    theDicts.clear();
    for (int i = 0; i < static_cast<int>(Events.size()); ++i)
        theDicts[i] = Events[static_cast<std::size_t>(i)].m_Weight;
}

void RandomWeightEvent::PickRandom() {
    // Stays 0 for a single row: one entry of weight 3 is taken without a draw, while one of weight
    // 0 ends in the second warning.
    int index = 0;
    if (theDicts.size() > 1) {
        const auto randomizer = WeightedRandomizer<>::From(theDicts);
        if (randomizer.TotalWeight() <= 0) {
            engine::Debug::LogWarning(
                fmt::format("RandomWeightEvent on {}: the weights add up to {}; nothing is picked",
                            gameObject()->name(), randomizer.TotalWeight()));
            return;
        }
        index = randomizer.TakeOne();
    } else if (Events.empty() || (theDicts.size() == 1 && theDicts.begin()->second <= 0)) {
        engine::Debug::LogWarning(
            fmt::format("RandomWeightEvent on {}: no event has a weight; nothing is picked", gameObject()->name()));
        return;
    }
    InvokeAt(index, true);
}

void RandomWeightEvent::PickRandomNotSame() {
    if (randomUniqueIndex.empty()) RecalculateRandomIndex();
    if (randomUniqueIndex.empty()) return;
    const int k = engine::Random::Range(0, static_cast<int>(randomUniqueIndex.size()));
    const int index = randomUniqueIndex[static_cast<std::size_t>(k)];
    // Removed before the invoke, so a holder that calls back into this component finds the pool
    // already reduced. Pool {0, 1, 2} with k = 1 picks 1 and leaves {0, 2}.
    randomUniqueIndex.erase(randomUniqueIndex.begin() + k);
    InvokeAt(index, false);
}

void RandomWeightEvent::RecalculateRandomIndex() {
    randomUniqueIndex.clear();
    for (int i = 0; i < static_cast<int>(Events.size()); ++i)
        if (std::find(usedEventIndex.begin(), usedEventIndex.end(), i) == usedEventIndex.end())
            randomUniqueIndex.push_back(i);
}

void RandomWeightEvent::MarkEventRowAsUsed(int row) {
    usedEventIndex.push_back(row - 1);
    // The rebuild also brings back rows that were drawn but never marked: with three rows, after 0
    // was drawn, marking row 3 gives {0, 1}.
    RecalculateRandomIndex();
    OnRemoveEvent.Invoke(row);
}

void RandomWeightEvent::InvokeAt(int index, bool asError) {
    if (index < 0 || index >= static_cast<int>(Events.size())) return;
    try {
        // A row without a holder is skipped silently. Exceptions not derived from std::exception
        // pass through to the caller.
        if (SceneAnimationEvent* holder = Events[static_cast<std::size_t>(index)].m_Event.Get()) holder->Invoke();
    } catch (const std::exception& error) {
        const std::string line = fmt::format("RandomWeightEvent on {}: {}", gameObject()->name(), error.what());
        if (asError) {
            engine::Debug::LogError(line);
        } else {
            engine::Debug::Log(line);
        }
    }
}

void RandomWeightEvent::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Events", Events);
    visitor.Field("OnRemoveEvent", OnRemoveEvent);
}

void RandomWeightEvent::RegisterMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<RandomWeightEvent>("PickRandom", &RandomWeightEvent::PickRandom) &&
        MethodRegistry::Register<RandomWeightEvent>("PickRandomNotSame", &RandomWeightEvent::PickRandomNotSame) &&
        MethodRegistry::Register<RandomWeightEvent>("RecalculateRandomIndex",
                                                    &RandomWeightEvent::RecalculateRandomIndex) &&
        MethodRegistry::Register<RandomWeightEvent>("MarkEventRowAsUsed", &RandomWeightEvent::MarkEventRowAsUsed) &&
        MethodRegistry::Register<RandomWeightEvent>("ResetState", &RandomWeightEvent::ResetState);
    (void)registered;
}
