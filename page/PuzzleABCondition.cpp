/*
 * Turns a scene call into a two-way branch: the object under test comes in, and the call list for
 * the outcome goes out. The completion tests, the count comparisons and the switch form of Execute
 * work out a bool and leave the choice of list to Raise. Execute on a puzzle differs, because it
 * asks the puzzle to judge and may run that puzzle's own events. ExecuteOn sorts out the
 * argument's type first and then hands over to one of the two Execute overloads. No verdict is
 * kept between calls.
 */
#include "page/PuzzleABCondition.h"

#include <functional>

#include <fmt/format.h>

#include "page/ConditionTrueFalse.h"
#include "page/PuzzleAnswerCount.h"
#include "page/PuzzleBase.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Transform.h"

// Invokes one list per call. A null puzzle is allowed and is passed on, so listeners on these
// lists must accept null.
void PuzzleABCondition::Raise(bool holds, PuzzleBase* puzzle) {
    if (holds) {
        Correct.Invoke(puzzle);
    } else {
        Wrong.Invoke(puzzle);
    }
}

void PuzzleABCondition::Execute_IfPuzzleCompleted(PuzzleBase* puzzle) {
    if (!puzzle) return;
    Raise(puzzle->GetPuzzleState(), puzzle);
}

void PuzzleABCondition::Execute_IfPuzzleNotCompleted(PuzzleBase* puzzle) {
    if (!puzzle) return;
    // Correct means that the tested condition holds, not that the puzzle is solved: an unsolved
    // puzzle raises Correct here.
    Raise(!puzzle->GetPuzzleState(), puzzle);
}

template <class Compare>
void PuzzleABCondition::CompareCount(PuzzleBase* puzzle, const char* operation, Compare compare) {
    // dynamic_cast on a null pointer gives null, so a missing puzzle is logged below, whereas the
    // two completion tests return silently on null.
    auto* counting = dynamic_cast<PuzzleAnswerCount*>(puzzle);
    if (!counting) {
        engine::Debug::LogError(fmt::format("PuzzleABCondition {}: {} needs a PuzzleAnswerCount, not {}",
                                            gameObject()->Path(), operation,
                                            puzzle ? puzzle->gameObject()->Path() : "nothing"));
        return;
    }
    // The guessed count is the left operand and Num the right. With Num 3 and a count of 3,
    // Execute_IfGreater raises Wrong and Execute_IfGreaterOrEqual raises Correct.
    Raise(compare(counting->GetGuessAnswer(), Num), puzzle);
}

void PuzzleABCondition::Execute_IfGreater(PuzzleBase* puzzle) {
    CompareCount(puzzle, "Execute_IfGreater", std::greater<int>());
}
void PuzzleABCondition::Execute_IfGreaterOrEqual(PuzzleBase* puzzle) {
    CompareCount(puzzle, "Execute_IfGreaterOrEqual", std::greater_equal<int>());
}
void PuzzleABCondition::Execute_IfLessThan(PuzzleBase* puzzle) {
    CompareCount(puzzle, "Execute_IfLessThan", std::less<int>());
}
void PuzzleABCondition::Execute_IfLessThanOrEqual(PuzzleBase* puzzle) {
    CompareCount(puzzle, "Execute_IfLessThanOrEqual", std::less_equal<int>());
}

void PuzzleABCondition::Execute(PuzzleBase* puzzle) {
    if (!puzzle) return;
    const engine::Ref<PuzzleABCondition> self(this);
    const engine::Ref<PuzzleBase> tested(puzzle);
    // The comparison is with a full optional, so an empty (skipped) result matches neither true
    // nor false. CheckState can have effects: a wrong report to a PuzzleAnswer without
    // SkipSameGuess runs its wrong events twice, once here and once below.
    if (puzzle->CheckState(transform()) == std::optional<bool>(true)) {
        Correct.Invoke(puzzle);
        return;
    }
    // The first report may have run listeners that destroyed this component or the puzzle, so the
    // second is made only while both still exist.
    if (!self || !tested) return;
    if (puzzle->CheckState(transform()) == std::optional<bool>(false)) Wrong.Invoke(puzzle);
}

void PuzzleABCondition::Execute(ConditionTrueFalse* condition) {
    if (!condition) return;
    Raise(condition->GetState(), nullptr);
}

void PuzzleABCondition::ExecuteIf_True(ConditionTrueFalse* condition) {
    if (condition && condition->GetState()) Correct.Invoke(nullptr);
}

void PuzzleABCondition::ExecuteIf_False(ConditionTrueFalse* condition) {
    // A null switch does not count as off; it raises nothing.
    if (condition && !condition->GetState()) Correct.Invoke(nullptr);
}

void PuzzleABCondition::ExecuteOn(engine::Object* target) {
    auto* puzzle = dynamic_cast<PuzzleBase*>(target);
    auto* condition = dynamic_cast<ConditionTrueFalse*>(target);
    // For a game object the components decide, and a puzzle is preferred: the switch is looked up
    // only when the object has no puzzle.
    if (auto* object = dynamic_cast<engine::GameObject*>(target)) {
        puzzle = object->GetComponent<PuzzleBase>();
        if (!puzzle) condition = object->GetComponent<ConditionTrueFalse>();
    }
    // A null target fails all three casts and ends in the error branch, while the Execute
    // overloads ignore null without a log line.
    if (puzzle) {
        Execute(puzzle);
    } else if (condition) {
        Execute(condition);
    } else {
        engine::Debug::LogError(
            fmt::format("PuzzleABCondition {}: Execute needs a puzzle or a ConditionTrueFalse", gameObject()->Path()));
    }
}

void PuzzleABCondition::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Num", Num);
    visitor.Field("Correct", Correct);
    visitor.Field("Wrong", Wrong);
}

void PuzzleABCondition::RegisterMethods() {
    using engine::MethodRegistry;
    using C = PuzzleABCondition;
    // The local static runs the chain once, however often this is called, and && stops at the
    // first registration that returns false. "Execute" is bound to ExecuteOn because one name has
    // to serve both overloads.
    static const bool registered =
        MethodRegistry::Register<C>("Execute_IfPuzzleCompleted", &C::Execute_IfPuzzleCompleted) &&
        MethodRegistry::Register<C>("Execute_IfPuzzleNotCompleted", &C::Execute_IfPuzzleNotCompleted) &&
        MethodRegistry::Register<C>("Execute_IfGreater", &C::Execute_IfGreater) &&
        MethodRegistry::Register<C>("Execute_IfGreaterOrEqual", &C::Execute_IfGreaterOrEqual) &&
        MethodRegistry::Register<C>("Execute_IfLessThan", &C::Execute_IfLessThan) &&
        MethodRegistry::Register<C>("Execute_IfLessThanOrEqual", &C::Execute_IfLessThanOrEqual) &&
        MethodRegistry::Register<C>("Execute", &C::ExecuteOn) &&
        MethodRegistry::Register<C>("ExecuteIf_True", &C::ExecuteIf_True) &&
        MethodRegistry::Register<C>("ExecuteIf_False", &C::ExecuteIf_False);
    (void)registered;
}
