// Conditions and counters between puzzles and the page: the comparisons, reporting the condition's own object
// to a puzzle, the counter's unique forms and the switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page/ConditionTrueFalse.h"
#include "page/PuzzleABCondition.h"
#include "page/PuzzleAnswer.h"
#include "page/PuzzleAnswerCount.h"
#include "page/PuzzleCounter.h"
#include "page/PuzzleCounterABCondition.h"
#include "platform/engine/Debug.h"
#include "tests/page/PuzzleFixture.h"

namespace {

// Checks the components that judge a puzzle, a counter or a switch and answer through Correct and
// Wrong events. Condition() makes a PuzzleABCondition whose listeners write the outcome and the
// reported puzzle's name to the journal, and a test calls one of its methods and compares the
// text. A call that raises nothing leaves no entry, so an absent line is part of what is checked.
// Several tests clear the journal between steps to judge each one alone.
class PuzzleConditions : public pagetest::PuzzleFixture {
protected:
    PuzzleABCondition* Condition(int num = 0) {
        auto* condition = engine::GameObject::Create("Condition")->AddComponent<PuzzleABCondition>();
        condition->Num = num;
        condition->Correct.AddListener([this](PuzzleBase* p) { journal.push_back("Correct " + Named(p)); });
        condition->Wrong.AddListener([this](PuzzleBase* p) { journal.push_back("Wrong " + Named(p)); });
        return condition;
    }
    // A null puzzle becomes "-", which is how results of switch tests appear, as they have no
    // puzzle to report.
    static std::string Named(PuzzleBase* puzzle) { return puzzle ? puzzle->gameObject()->name() : "-"; }
};

TEST_F(PuzzleConditions, CountComparisonsAtEqualValuesHoldOnlyForTheInclusiveForms) {
    auto* counting = engine::GameObject::Create("Count")->AddComponent<PuzzleAnswerCount>();
    // The count equals the condition's Num of 3, the one value where strict and inclusive
    // comparisons differ: 3 > 3 gives Wrong and 3 >= 3 gives Correct.
    counting->guessAnswer = 3;
    using Op = void (PuzzleABCondition::*)(PuzzleBase*);
    // Pointers to the methods let one loop run all four comparisons on the same condition and
    // puzzle.
    const std::vector<std::pair<Op, std::string>> cases = {
        {&PuzzleABCondition::Execute_IfGreater, "Wrong Count"},
        {&PuzzleABCondition::Execute_IfGreaterOrEqual, "Correct Count"},
        {&PuzzleABCondition::Execute_IfLessThan, "Wrong Count"},
        {&PuzzleABCondition::Execute_IfLessThanOrEqual, "Correct Count"},
    };
    auto* condition = Condition(3);
    for (const auto& [op, expected] : cases) {
        journal.clear();
        (condition->*op)(counting);
        EXPECT_EQ(Journal(), expected);
    }

    auto* other = engine::GameObject::Create("Answer")->AddComponent<PuzzleAnswer>();
    // The capture starts after the loop, so the single error it must hold comes from the call with
    // a puzzle that has no count.
    engine::Debug::ScopedCapture log;
    journal.clear();
    condition->Execute_IfGreater(other);
    EXPECT_EQ(Journal(), "") << "only a counting puzzle has a count";
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
}

TEST_F(PuzzleConditions, ExecuteReportsItsOwnObjectAndJudgesAWrongReportTwice) {
    struct Case {
        const char* name;
        bool skipSameGuess;
        bool conditionIsTheAnswer;
        std::string journal;
    };
    // Execute reports the condition's own transform to the puzzle. When that is wrong it is
    // reported again, and the second verdict decides the event. Under SkipSameGuess the repeat
    // gets no verdict, so neither Correct nor Wrong follows. A correct first report needs no
    // repeat.
    const std::vector<Case> cases = {
        {"a wrong object is judged twice, then Wrong", false, false, "PuzzleWrong, PuzzleWrong, Wrong Puzzle"},
        {"under SkipSameGuess the second report is ignored and nothing is raised", true, false, "PuzzleWrong"},
        {"the answer is judged once, then Correct", false, true, "PuzzleCorrect, Correct Puzzle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto* condition = Condition();
        auto* other = engine::GameObject::Create("Other");
        // The puzzle sleeps until its answer and SkipSameGuess are set, so it wakes with the
        // settings of this row.
        auto* puzzle = Asleep<PuzzleAnswer>("Puzzle");
        puzzle->SkipSameGuess = c.skipSameGuess;
        // Making the condition itself the answer is what turns its report into a correct one; any
        // other object makes it wrong.
        puzzle->answer =
            engine::Ref<engine::Transform>(c.conditionIsTheAnswer ? condition->transform() : other->transform());
        Log(puzzle->PuzzleWrong, "PuzzleWrong");
        Log(puzzle->PuzzleCorrect, "PuzzleCorrect");
        Wake(puzzle);
        condition->Execute(puzzle);
        EXPECT_EQ(Journal(), c.journal);
    }
}

TEST_F(PuzzleConditions, CompletionAndSwitchTestsRaiseByTheTestedState) {
    auto* condition = Condition();
    auto* puzzle = engine::GameObject::Create("Puzzle")->AddComponent<PuzzleAnswerCount>();
    auto* toggle = engine::GameObject::Create("Switch")->AddComponent<ConditionTrueFalse>();
    // Five calls leave four entries. The puzzle is unfinished, so the first test gives Wrong and
    // its opposite Correct. The switch is off, so Execute gives Wrong, ExecuteIf_True stays silent
    // and ExecuteIf_False gives Correct.
    condition->Execute_IfPuzzleCompleted(puzzle);
    condition->Execute_IfPuzzleNotCompleted(puzzle);
    condition->Execute(toggle);
    condition->ExecuteIf_True(toggle);
    condition->ExecuteIf_False(toggle);
    EXPECT_EQ(Journal(), "Wrong Puzzle, Correct Puzzle, Wrong -, Correct -");
    journal.clear();
    toggle->SetState_True();
    // With the switch on the roles swap: ExecuteIf_True raises Correct and ExecuteIf_False is the
    // silent one.
    condition->ExecuteIf_True(toggle);
    condition->ExecuteIf_False(toggle);
    EXPECT_EQ(Journal(), "Correct -");
}

TEST_F(PuzzleConditions, SceneCallsReachEitherExecuteByTheArgumentsType) {
    auto* condition = Condition();
    auto* toggle = engine::GameObject::Create("Switch")->AddComponent<ConditionTrueFalse>();
    toggle->isOn = true;
    auto* puzzle = Asleep<PuzzleAnswer>("Puzzle");
    // The condition is the puzzle's answer, so the second call below ends in Correct after one
    // report.
    puzzle->answer = engine::Ref<engine::Transform>(condition->transform());
    Wake(puzzle);
    engine::CallList calls;
    // Both calls name the same method, "Execute", so only the argument tells them apart. This one
    // passes the switch's game object and not the component, and must still reach the overload for
    // the switch.
    calls.AddPersistentCall(
        engine::PersistentCall::Fixed(condition, "Execute", engine::CallArgument(toggle->gameObject())));
    calls.AddPersistentCall(engine::PersistentCall::Fixed(condition, "Execute", engine::CallArgument(puzzle)));
    calls.Invoke();
    EXPECT_EQ(Journal(), "Correct -, Correct Puzzle");
}

TEST_F(PuzzleConditions, TheCounterCountsEachObjectOnceInItsUniqueFormsAndGoesNegative) {
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<PuzzleCounter>();
    std::vector<int> values;
    counter->OnValueChanged.AddListener([&](int v) { values.push_back(v); });
    auto* apple = engine::GameObject::Create("Apple")->transform();
    auto* pear = engine::GameObject::Create("Pear")->transform();

    // The repeat raises the event again with an unchanged value, which is how this form differs
    // from AddCount_Unique.
    counter->AddCount_UniqueButTrigger(apple);
    counter->AddCount_UniqueButTrigger(apple);
    EXPECT_EQ(values, (std::vector<int>{1, 1})) << "raised twice, counted once";
    values.clear();
    // The apple was recorded by the calls above, so this raises nothing: the unique forms share
    // one record. The pear then gives 2, removing the apple gives 1, and removing it again is
    // ignored.
    counter->AddCount_Unique(apple);
    counter->AddCount_Unique(pear);
    counter->SubtractCount_Unique(apple);
    counter->SubtractCount_Unique(apple);
    EXPECT_EQ(values, (std::vector<int>{2, 1}));
    values.clear();
    counter->ResetValue();
    EXPECT_EQ(values, std::vector<int>()) << "a reset raises nothing";
    // The plain forms need no object and have no lower limit: from 0 the value goes to -1, then
    // -2, and back to -1.
    counter->SubtractCount();
    counter->SubtractCount();
    counter->AddCount();
    EXPECT_EQ(values, (std::vector<int>{-1, -2, -1}));
    EXPECT_EQ(counter->GetCounter(), -1);
}

TEST_F(PuzzleConditions, CounterComparisonsAtEqualValues) {
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<PuzzleCounter>();
    // The field is written directly, so the comparisons start from 2 without any counting.
    counter->counter = 2;
    auto* condition = engine::GameObject::Create("CounterCondition")->AddComponent<PuzzleCounterABCondition>();
    condition->puzzleCounter = engine::Ref<PuzzleCounter>(counter);
    Log(condition->Correct, "Correct");
    Log(condition->Wrong, "Wrong");
    // Here the value to compare with comes as the argument, not from a field. Against 2 only the
    // inclusive forms and equality hold; the last call, with 3, covers the failing side of
    // equality.
    condition->Execute_IfGreaterThan(2);
    condition->Execute_IfGreaterOrEqual(2);
    condition->Execute_IfLessThan(2);
    condition->Execute_IfLessOrEqual(2);
    condition->Execute_IfEqual(2);
    condition->Execute_IfEqual(3);
    EXPECT_EQ(Journal(), "Wrong, Correct, Wrong, Correct, Correct, Wrong");
}

TEST_F(PuzzleConditions, WritingTheSwitchRaisesBothEventsEveryTime) {
    auto* toggle = engine::GameObject::Create("Switch")->AddComponent<ConditionTrueFalse>();
    toggle->OnConditionChangedBool.AddListener([this](bool v) { journal.push_back(v ? "on" : "off"); });
    // Despite its name this event passes an int, 1 for on and 0 for off, and it follows the bool
    // event.
    toggle->OnConditionChangedFloat.AddListener([this](int v) { journal.push_back(std::to_string(v)); });
    toggle->SetIsOn(true);
    // The switch is already on, so this write changes nothing and still has to raise both events.
    toggle->SetState(true);
    toggle->SetState_False();
    EXPECT_EQ(Journal(), "on, 1, on, 1, off, 0");
    EXPECT_FALSE(toggle->GetState());
}

TEST_F(PuzzleConditions, AFailingListenerOfAConditionIsLoggedAndTheConditionGoesOn) {
    auto* condition = Condition();
    // Condition() added its journal listener first, so the entry is written before this one
    // throws.
    condition->Correct.AddListener([](PuzzleBase*) { throw std::runtime_error("broken"); });
    auto* toggle = engine::GameObject::Create("Switch")->AddComponent<ConditionTrueFalse>();
    toggle->isOn = true;
    engine::Debug::ScopedCapture log;
    condition->Execute(toggle);
    // The second run shows that the failure neither removed the listeners nor stopped the
    // condition: there are two entries and two logged errors.
    condition->Execute(toggle);
    EXPECT_EQ(Journal(), "Correct -, Correct -") << "the component goes on";
    EXPECT_EQ(log.CountContaining("broken"), 2u) << log.Text();
}

}  // namespace
