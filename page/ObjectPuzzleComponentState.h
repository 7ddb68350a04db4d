#pragma once
// ObjectPuzzleComponentState: a before and an after state wired in the scene. Before() raises the scene
// event "Before", After() raises "After"; Action_Before and Action_After do the same for scene wiring.
// A listener that throws is logged and the next listener still runs. Main thread only.
//
// NOTE: the scene names the events "Before" and "After", the names of the operations; in code they are
// BeforeEvent and AfterEvent.
#include "page/PuzzleComponentStateType.h"
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

class ObjectPuzzleComponentState : public engine::ScriptBehaviour, public PuzzleComponentStateType {
public:
    ObjectPuzzleComponentState() { OptOutOfFrameCalls(); }

    engine::CallList BeforeEvent{this};
    engine::CallList AfterEvent{this};

    void Before() override { BeforeEvent.Invoke(); }
    void After() override { AfterEvent.Invoke(); }
    void Action_Before() { Before(); }
    void Action_After() { After(); }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();
};
