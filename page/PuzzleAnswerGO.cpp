/*
 * Keeps its own copy of a puzzle's right part, refreshed by each announcement, so that CallMethod
 * can pass it on without asking the puzzle.
 */
#include "page/PuzzleAnswerGO.h"

#include "page/PuzzleAnswer.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"

void PuzzleAnswerGO::Awake() {
    auto* puzzle = GetComponentInParent<PuzzleAnswer>();
    if (!puzzle) return;
    const engine::Ref<PuzzleAnswerGO> self(this);
    // Subscribing in Awake is in time for the announcement in PuzzleAnswer::Start; a later
    // subscriber would wait for the next SetAnswer. The captured Ref turns the listener into a
    // no-op once this component is gone.
    puzzle->OnSetAnswer.Add([self](engine::Transform* newAnswer) {
        if (self) self->SetAnswer(newAnswer);
    });
}

void PuzzleAnswerGO::SetAnswer(engine::Transform* newAnswer) { answer = engine::Ref<engine::Transform>(newAnswer); }

// Trigger is raised even when no answer has been set, and its listeners then receive null.
void PuzzleAnswerGO::CallMethod() { Trigger.Invoke(answer.Get()); }

void PuzzleAnswerGO::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Trigger", Trigger);
    visitor.Field("answer", answer);
}

void PuzzleAnswerGO::RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<PuzzleAnswerGO>("CallMethod", &PuzzleAnswerGO::CallMethod) &&
        engine::MethodRegistry::Register<PuzzleAnswerGO>("SetAnswer", &PuzzleAnswerGO::SetAnswer);
    (void)registered;
}
