/*
 * Enters the puzzle family by name: answer puzzles, the listeners on their parts, conditions,
 * counters, the piece lock and the progression views. Each group puts types in the component
 * registry and operations in the method registry, so a scene can both create an object and call
 * it. Most of the work is delegated to static RegisterMethods functions, while
 * PuzzlePartObjectFeedback has its operations listed directly.
 */
#include "page/RegisterPuzzleComponents.h"

#include "page/AutoDisableOnPuzzleComplete.h"
#include "page/ConditionTrueFalse.h"
#include "page/PuzzleABCondition.h"
#include "page/PuzzleAnswer.h"
#include "page/PuzzleAnswerCount.h"
#include "page/PuzzleAnswerGO.h"
#include "page/PuzzleAnswerMultiple.h"
#include "page/PuzzleBase.h"
#include "page/PuzzleComponent.h"
#include "page/PuzzleCounter.h"
#include "page/PuzzleCounterABCondition.h"
#include "page/PuzzleGuessAnswerCallback.h"
#include "page/PuzzleNonAnswerGO.h"
#include "page/PuzzlePartCallback.h"
#include "page/PuzzlePartObjectFeedback.h"
#include "page/PuzzleProgression.h"
#include "page/PuzzleProgressionUI.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/serial/ComponentRegistry.h"

// Sequencer, jigsaw and drop-and-pickup puzzles are not entered here but in
// RegisterDragComponents, so a page that uses them needs both functions to have run.
void RegisterPuzzleComponents() {
    using engine::ComponentRegistry;
    // Puzzles and the listeners on their parts and objects.
    ComponentRegistry::Register<PuzzleAnswer>("PuzzleAnswer");
    ComponentRegistry::Register<PuzzleAnswerMultiple>("PuzzleAnswerMultiple");
    ComponentRegistry::Register<PuzzleAnswerCount>("PuzzleAnswerCount");
    ComponentRegistry::Register<PuzzleAnswerGO>("PuzzleAnswerGO");
    ComponentRegistry::Register<PuzzleNonAnswerGO>("PuzzleNonAnswerGO");
    ComponentRegistry::Register<PuzzlePartCallback>("PuzzlePartCallback");
    ComponentRegistry::Register<PuzzleGuessAnswerCallback>("PuzzleGuessAnswerCallback");
    ComponentRegistry::Register<PuzzlePartObjectFeedback>("PuzzlePartObjectFeedback");
    // PuzzleBase adds operations without a type entry of its own here; it is the base that puzzles
    // such as PuzzleSequencer derive from.
    PuzzleBase::RegisterMethods();
    PuzzleAnswer::RegisterMethods();
    PuzzleAnswerMultiple::RegisterMethods();
    PuzzleAnswerCount::RegisterMethods();
    PuzzleAnswerGO::RegisterMethods();
    PuzzleNonAnswerGO::RegisterMethods();
    // Runs once per process, since a function-local static is initialised a single time.
    // SetPuzzlePart is tried only when TriggerEventById registered successfully, because &&
    // short-circuits.
    static const bool registered = engine::MethodRegistry::Register<PuzzlePartObjectFeedback>(
                                       "TriggerEventById", &PuzzlePartObjectFeedback::TriggerEventById) &&
                                   engine::MethodRegistry::Register<PuzzlePartObjectFeedback>(
                                       "SetPuzzlePart", &PuzzlePartObjectFeedback::SetPuzzlePart);
    (void)registered;
    // Conditions and counters.
    ComponentRegistry::Register<PuzzleABCondition>("PuzzleABCondition");
    ComponentRegistry::Register<PuzzleCounter>("PuzzleCounter");
    ComponentRegistry::Register<PuzzleCounterABCondition>("PuzzleCounterABCondition");
    ComponentRegistry::Register<ConditionTrueFalse>("ConditionTrueFalse");
    // All four types of this group have operations, so each needs its pair of lines: one for the
    // type and one for its methods.
    PuzzleABCondition::RegisterMethods();
    PuzzleCounter::RegisterMethods();
    PuzzleCounterABCondition::RegisterMethods();
    ConditionTrueFalse::RegisterMethods();
    // Locking a solved puzzle's pieces.
    ComponentRegistry::Register<AutoDisableOnPuzzleComplete>("AutoDisableOnPuzzleComplete");
    AutoDisableOnPuzzleComplete::RegisterMethods();
    // Progression cards and panels.
    ComponentRegistry::Register<PuzzleComponent>("PuzzleComponent");
    ComponentRegistry::Register<PuzzleProgression>("PuzzleProgression");
    // This call sits between two type entries, which does no harm: it names its class directly and
    // does not wait for the rest of the group.
    PuzzleComponent::RegisterMethods();
    ComponentRegistry::Register<PuzzleProgressionUI>("PuzzleProgressionUI");
    PuzzleProgression::RegisterMethods();
    PuzzleProgressionUI::RegisterMethods();
}
