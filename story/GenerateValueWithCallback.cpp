/*
 * Draws distinct random integers and raises an event for each. The two MultipleRandomInt overloads
 * just choose a count and pass it to GenerateInt, which does the drawing. Listeners run in the
 * middle of that work and may destroy the component, so GenerateInt checks a Ref to itself after
 * each event.
 */
#include "story/GenerateValueWithCallback.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

void GenerateValueWithCallback::MultipleRandomInt() {
    const int size = IntRange_Max - IntRange_Min + 1;
    if (size < 1) {
        engine::Debug::LogWarning(fmt::format("GenerateValueWithCallback on {}: the range {}..{} holds no value",
                                              gameObject()->name(), IntRange_Min, IntRange_Max));
        return;
    }
    // The upper bound is excluded: 3..5 has size 3, so Range(1, 4) gives a count from 1 to 3.
    GenerateInt(engine::Random::Range(1, size + 1));
}

void GenerateValueWithCallback::MultipleRandomInt(int totalIntToGenerate) {
    if (totalIntToGenerate <= 1) {
        engine::Debug::LogWarning(fmt::format("GenerateValueWithCallback on {}: a total of {} leaves no count to draw",
                                              gameObject()->name(), totalIntToGenerate));
        return;
    }
    GenerateInt(engine::Random::Range(1, totalIntToGenerate));
}

void GenerateValueWithCallback::GenerateInt(int num) {
    const engine::Ref<GenerateValueWithCallback> self(this);
    OnGenerated.Invoke(num);
    // OnGenerated has gone out by now even for a zero or negative count; just the values are held
    // back.
    if (!self || num <= 0) return;
    // Swapped bounds are accepted here. Both are read once, so a listener that changes them
    // affects the next call.
    const int low = std::min(IntRange_Min, IntRange_Max);
    const int high = std::max(IntRange_Min, IntRange_Max);
    // The full int range holds 2^32 values, more than an int can count.
    const std::int64_t rangeSize = static_cast<std::int64_t>(high) - low + 1;
    std::set<int> produced;
    // Repeats do not grow the set, so without the cap a count of 5 on 1..3 would loop forever;
    // with it, the loop ends after three values.
    while (static_cast<std::int64_t>(produced.size()) < std::min<std::int64_t>(num, rangeSize)) {
        const int value = engine::Random::Range(low, high == INT_MAX ? high : high + 1);
        if (!produced.insert(value).second) continue;  // produced already in this call
        OnValueGenerated.Invoke(value);
        if (!self) return;
    }
}

void GenerateValueWithCallback::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("IntRange_Min", IntRange_Min);
    visitor.Field("IntRange_Max", IntRange_Max);
    visitor.Field("OnValueGenerated", OnValueGenerated);
    visitor.Field("OnGenerated", OnGenerated);
}
