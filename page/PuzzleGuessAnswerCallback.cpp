/*
 * Forwards the puzzle's code-side callbacks to scene events of the same meaning, subscribing once
 * on waking.
 */
#include "page/PuzzleGuessAnswerCallback.h"

#include "page/PuzzleBase.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

void PuzzleGuessAnswerCallback::Awake() {
    // Only this object is searched, so the puzzle must sit beside this component by the time it
    // wakes.
    auto* puzzle = GetComponent<PuzzleBase>();
    if (!puzzle) {
        engine::Debug::LogError("This script must be in the same as main puzzle script(PuzzleBase)");
        return;
    }
    // The subscriptions are never removed, so each listener checks this Ref and stays silent once
    // the component is gone while the puzzle lives on.
    const engine::Ref<PuzzleGuessAnswerCallback> self(this);
    puzzle->OnCorrect.Add([self](engine::Transform* obj) {
        if (self) self->Correct.Invoke(obj);
    });
    puzzle->OnWrong.Add([self](engine::Transform* obj) {
        if (self) self->Wrong.Invoke(obj);
    });
    puzzle->OnCheck.Add([self](engine::Transform* obj) {
        if (self) self->Check.Invoke(obj);
    });
}

void PuzzleGuessAnswerCallback::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Correct", Correct);
    visitor.Field("Wrong", Wrong);
    visitor.Field("Check", Check);
}
