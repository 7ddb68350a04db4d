#pragma once
// ComponentStateModifier: puts every before/after state on its object and below it into one state at once.
//
// - With EnableCache the states (PuzzleComponentStateType on the own object and on the objects below it that
//   are active themselves, inside active ones) are gathered once, when the modifier wakes; without it they
//   are looked up again on every call.
// - ApplyAll_ActionBefore / ApplyAll_ActionAfter call Before() / After() on each, in tree order; a state
//   whose component is gone is skipped. Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class PuzzleComponentStateType;

class ComponentStateModifier : public engine::ScriptBehaviour {
public:
    ComponentStateModifier() { OptOutOfFrameCalls(); }

    bool EnableCache = false;
    // Filled when the modifier wakes (with EnableCache); not stored in the scene.
    std::vector<engine::Ref<PuzzleComponentStateType>> componentsCache;

    void ApplyAll_ActionBefore() { ApplyAll(true); }
    void ApplyAll_ActionAfter() { ApplyAll(false); }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<PuzzleComponentStateType>> LookUp() const;
    void ApplyAll(bool before);
};
