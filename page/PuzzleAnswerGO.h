#pragma once
// PuzzleAnswerGO: keeps the right part of the PuzzleAnswer on its object or above it (following OnSetAnswer) and
// raises Trigger with it when the scene calls CallMethod. Without such a puzzle it subscribes nothing.
// Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Transform;
}

class PuzzleAnswerGO : public engine::ScriptBehaviour {
public:
    PuzzleAnswerGO() { OptOutOfFrameCalls(); }

    engine::CallListOf<engine::Transform*> Trigger{this};
    engine::Ref<engine::Transform> answer;

    void SetAnswer(engine::Transform* newAnswer);
    void CallMethod();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
};
