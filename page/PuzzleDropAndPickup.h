#pragma once
// PuzzleDropAndPickup: a drop area that only announces drops and pick-ups of its drop items (DroppableObject).
// It judges nothing: CheckState always answers false and raises nothing, progress is always 1.
//
// - Awake (not the base's: no zone registration): the first IPuzzleComponent of each part registers, then
//   OnInit. Drop(part) raises OnDrop(part), Remove(part) OnRemove(part); both then ask CheckState and answer
//   false.
// Main thread only.
#include <vector>

#include "page/PuzzleBase.h"

class PuzzleDropAndPickup : public PuzzleBase {
public:
    std::vector<engine::Ref<engine::Transform>> PuzzleComponents;
    engine::CallListOf<engine::Transform*> OnDrop{this};
    engine::CallListOf<engine::Transform*> OnRemove{this};

    bool Drop(engine::Transform* obj);
    bool Remove(engine::Transform* obj);
    std::optional<bool> CheckState(engine::Transform* /*obj*/) override { return false; }
    void AddListenerPuzzleProgression(PuzzleComponent* /*puzzleComponent*/) override {}
    float GetPuzzleProgress() override { return 1.0f; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
