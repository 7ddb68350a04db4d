#pragma once
// PuzzleNonAnswerGO: keeps the wrong parts of the PuzzleAnswer on its object or above it and raises Trigger once
// per wrong part, in part order, when the scene calls CallMethod. The puzzle announces its parts (SetData) before
// its answer (SetAnswer), which rebuilds nonAnswers. Without such a puzzle it subscribes nothing.
// Main thread only.
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Transform;
}

class PuzzleNonAnswerGO : public engine::ScriptBehaviour {
public:
    PuzzleNonAnswerGO() { OptOutOfFrameCalls(); }

    engine::CallListOf<engine::Transform*> Trigger{this};
    std::vector<engine::Ref<engine::Transform>> puzzleComponents;
    std::vector<engine::Ref<engine::Transform>> nonAnswers;

    void SetAnswer(engine::Transform* newAnswer);
    void SetData(const std::vector<engine::Ref<engine::Transform>>& parts);
    void CallMethod();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
};
