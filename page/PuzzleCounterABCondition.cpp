/*
 * Five scene-callable comparisons share one Judge, which reads the counter at the moment of the
 * call and raises exactly one of two events. Nothing is remembered between calls, so asking twice
 * raises twice, and a counter change alone raises nothing.
 */
#include "page/PuzzleCounterABCondition.h"

#include <functional>

#include <fmt/format.h>

#include "page/PuzzleCounter.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"

// The template can be defined here because it is private and used only by the methods below.
template <class Compare>
void PuzzleCounterABCondition::Judge(int num, Compare compare) {
    PuzzleCounter* counter = puzzleCounter.Get();
    if (!counter) {
        engine::Debug::LogError(
            fmt::format("PuzzleCounterABCondition {}: no PuzzleCounter is set", gameObject()->Path()));
        return;
    }
    // The counter is the left operand and num the right: with a counter of 3 and num 2,
    // greater-than raises Correct and less-than raises Wrong.
    if (compare(counter->GetCounter(), num)) {
        Correct.Invoke();
    } else {
        Wrong.Invoke();
    }
}

void PuzzleCounterABCondition::Execute_IfGreaterThan(int num) { Judge(num, std::greater<int>()); }
// Differs from the strict form only at the boundary: with a counter of 3 and num 3 this raises
// Correct, while Execute_IfGreaterThan raises Wrong.
void PuzzleCounterABCondition::Execute_IfGreaterOrEqual(int num) { Judge(num, std::greater_equal<int>()); }
void PuzzleCounterABCondition::Execute_IfLessThan(int num) { Judge(num, std::less<int>()); }
void PuzzleCounterABCondition::Execute_IfLessOrEqual(int num) { Judge(num, std::less_equal<int>()); }
void PuzzleCounterABCondition::Execute_IfEqual(int num) { Judge(num, std::equal_to<int>()); }

void PuzzleCounterABCondition::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("PuzzleCounter", puzzleCounter);
    visitor.Field("Correct", Correct);
    visitor.Field("Wrong", Wrong);
}

void PuzzleCounterABCondition::RegisterMethods() {
    using engine::MethodRegistry;
    using C = PuzzleCounterABCondition;
    static const bool registered =
        MethodRegistry::Register<C>("Execute_IfGreaterThan", &C::Execute_IfGreaterThan) &&
        MethodRegistry::Register<C>("Execute_IfGreaterOrEqual", &C::Execute_IfGreaterOrEqual) &&
        MethodRegistry::Register<C>("Execute_IfLessThan", &C::Execute_IfLessThan) &&
        MethodRegistry::Register<C>("Execute_IfLessOrEqual", &C::Execute_IfLessOrEqual) &&
        MethodRegistry::Register<C>("Execute_IfEqual", &C::Execute_IfEqual);
    (void)registered;
}
