/*
 * Feeds two lists from two announcements of the puzzle: one holds all parts, the other is filtered
 * from it when an answer arrives. CallMethod reads just the filtered list, so newly announced
 * parts have no effect on it until the next SetAnswer.
 */
#include "page/PuzzleNonAnswerGO.h"

#include "page/PuzzleAnswer.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"

void PuzzleNonAnswerGO::Awake() {
    auto* puzzle = GetComponentInParent<PuzzleAnswer>();
    if (!puzzle) return;
    // The handlers stay in the puzzle's lists, so they hold a Ref and test it before use instead
    // of capturing this.
    const engine::Ref<PuzzleNonAnswerGO> self(this);
    puzzle->OnSetAnswer.Add([self](engine::Transform* newAnswer) {
        if (self) self->SetAnswer(newAnswer);
    });
    puzzle->OnInitPuzzleComponents.Add([self](const std::vector<engine::Ref<engine::Transform>>& parts) {
        if (self) self->SetData(parts);
    });
}

void PuzzleNonAnswerGO::SetData(const std::vector<engine::Ref<engine::Transform>>& parts) { puzzleComponents = parts; }

// Rebuilds the list from scratch, keeping part order: parts A, B, C with answer B leave A and C.
void PuzzleNonAnswerGO::SetAnswer(engine::Transform* newAnswer) {
    nonAnswers.clear();
    for (const auto& part : puzzleComponents)
        if (part.Get() != newAnswer) nonAnswers.push_back(part);
}

void PuzzleNonAnswerGO::CallMethod() {
    const engine::Ref<PuzzleNonAnswerGO> self(this);
    const auto parts = nonAnswers;  // a raised call may change the list
    for (const auto& part : parts) {
        // A listener of Trigger may destroy this component, so it is tested before each call.
        if (!self) return;
        Trigger.Invoke(part.Get());
    }
}

void PuzzleNonAnswerGO::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Trigger", Trigger);
    visitor.Field("puzzleComponents", puzzleComponents);
    visitor.Field("nonAnswers", nonAnswers);
}

void PuzzleNonAnswerGO::RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<PuzzleNonAnswerGO>("CallMethod", &PuzzleNonAnswerGO::CallMethod) &&
        engine::MethodRegistry::Register<PuzzleNonAnswerGO>("SetAnswer", &PuzzleNonAnswerGO::SetAnswer);
    (void)registered;
}
