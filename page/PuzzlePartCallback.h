#pragma once
// PuzzlePartCallback: on a page part, turns its puzzle's verdicts about this part into scene events. The puzzle
// calls AddListener when it registers its parts; from then on Correct, Wrong and Check are raised (with the part)
// only for reports about this component's own transform, and Reset whenever the puzzle restarts. Subscribes
// once and never unsubscribes (the puzzle and its parts live as long as the scene). Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Transform;
}
class PuzzleBase;

class PuzzlePartCallback : public engine::ScriptBehaviour {
public:
    PuzzlePartCallback() { OptOutOfFrameCalls(); }

    engine::CallListOf<engine::Transform*> Correct{this};
    engine::CallListOf<engine::Transform*> Wrong{this};
    engine::CallListOf<engine::Transform*> Check{this};
    engine::CallList Reset{this};

    void AddListener(PuzzleBase* puzzleBase);
    void OnCorrect(engine::Transform* currentGuessObj);
    void OnWrong(engine::Transform* currentGuessObj);
    void OnCheck(engine::Transform* currentGuessObj);
    void ResetPuzzleElement();

    void Fields(engine::FieldVisitor& visitor) override;
};
