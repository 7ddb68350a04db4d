#pragma once
// PuzzlePartObjectFeedback: on a puzzle's own object, remembers the part reported last (puzzlePart) so a scene
// event can trigger that part's own EventCallByID by id. Without a PuzzleBase on its object it logs an error when
// it wakes and remembers nothing; TriggerEventById before any report, or on a part without EventCallByID, does
// nothing. Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Transform;
}

class PuzzlePartObjectFeedback : public engine::ScriptBehaviour {
public:
    PuzzlePartObjectFeedback() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Transform> puzzlePart;

    void SetPuzzlePart(engine::Transform* obj);
    void TriggerEventById(const std::string& id);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
