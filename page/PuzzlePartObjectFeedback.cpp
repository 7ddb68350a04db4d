/*
 * Stores the transform from the puzzle's latest report and resolves its event component only when
 * an event is triggered.
 */
#include "page/PuzzlePartObjectFeedback.h"

#include "page/PuzzleBase.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "story/EventCallByID.h"

void PuzzlePartObjectFeedback::Awake() {
    auto* puzzle = GetComponent<PuzzleBase>();
    if (!puzzle) {
        engine::Debug::LogError("This script must be in the same as main puzzle script(PuzzleBase)");
        return;
    }
    const engine::Ref<PuzzlePartObjectFeedback> self(this);
    auto remember = [self](engine::Transform* obj) {
        if (self) self->SetPuzzlePart(obj);
    };
    // One handler serves all three reports. OnCheck matters for a PuzzleSequencer without
    // StrictedSequence, whose CheckState raises neither OnCorrect nor OnWrong.
    puzzle->OnCorrect.Add(remember);
    puzzle->OnWrong.Add(remember);
    puzzle->OnCheck.Add(remember);
}

void PuzzlePartObjectFeedback::SetPuzzlePart(engine::Transform* obj) {
    puzzlePart = engine::Ref<engine::Transform>(obj);
}

// The part is held by Ref, so one destroyed since its report is skipped here.
void PuzzlePartObjectFeedback::TriggerEventById(const std::string& id) {
    engine::Transform* part = puzzlePart.Get();
    if (!part) return;
    if (auto* events = part->gameObject()->GetComponent<EventCallByID>()) events->Invoke(id);
}

void PuzzlePartObjectFeedback::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("puzzlePart", puzzlePart);
}
