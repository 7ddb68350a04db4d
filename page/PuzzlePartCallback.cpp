/*
 * Passes a puzzle's reports on to the events of one part. Each registered part hears reports about
 * its siblings too, so the filter sits in the handlers here: with parts A and B, a report about B
 * reaches both, and only B raises its event.
 */
#include "page/PuzzlePartCallback.h"

#include "page/PuzzleBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

// Each call adds a fresh set of handlers, so registering twice with one puzzle would raise every
// event twice per report. A null puzzle is ignored.
void PuzzlePartCallback::AddListener(PuzzleBase* puzzleBase) {
    if (!puzzleBase) return;
    const engine::Ref<PuzzlePartCallback> self(this);
    puzzleBase->OnCorrect.Add([self](engine::Transform* obj) {
        if (self) self->OnCorrect(obj);
    });
    puzzleBase->OnWrong.Add([self](engine::Transform* obj) {
        if (self) self->OnWrong(obj);
    });
    puzzleBase->OnCheck.Add([self](engine::Transform* obj) {
        if (self) self->OnCheck(obj);
    });
    puzzleBase->OnReset.Add([self] {
        if (self) self->ResetPuzzleElement();
    });
}

void PuzzlePartCallback::OnCorrect(engine::Transform* currentGuessObj) {
    if (currentGuessObj && currentGuessObj == transform()) Correct.Invoke(currentGuessObj);
}
void PuzzlePartCallback::OnWrong(engine::Transform* currentGuessObj) {
    if (currentGuessObj && currentGuessObj == transform()) Wrong.Invoke(currentGuessObj);
}
void PuzzlePartCallback::OnCheck(engine::Transform* currentGuessObj) {
    if (currentGuessObj && currentGuessObj == transform()) Check.Invoke(currentGuessObj);
}
// A reset names no part, so there is nothing to filter.
void PuzzlePartCallback::ResetPuzzleElement() { Reset.Invoke(); }

void PuzzlePartCallback::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Correct", Correct);
    visitor.Field("Wrong", Wrong);
    visitor.Field("Check", Check);
    visitor.Field("Reset", Reset);
}
