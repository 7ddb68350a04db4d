#pragma once
// PuzzleGuessAnswerCallback: on a puzzle's own object, raises Correct, Wrong and Check with the reported part for
// every report of every part. When it wakes without a PuzzleBase on its object it logs an error and subscribes
// nothing. Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Transform;
}

class PuzzleGuessAnswerCallback : public engine::ScriptBehaviour {
public:
    PuzzleGuessAnswerCallback() { OptOutOfFrameCalls(); }

    engine::CallListOf<engine::Transform*> Correct{this};
    engine::CallListOf<engine::Transform*> Wrong{this};
    engine::CallListOf<engine::Transform*> Check{this};

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
