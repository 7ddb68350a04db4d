#pragma once
// Draggable: the base of every page part the child picks up and moves (drop items, jigsaw pieces). Subclasses
// raise ObjectActive when the part is pressed and ObjectInactive when it is put back at rest after a release;
// gating components (AutoDisableOnPuzzleComplete) listen to them.
// NOTE: only the part's two scene events live here so far; following the pointer, snapping and restoring come
// with the draggable parts themselves.
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

class Draggable : public engine::ScriptBehaviour {
public:
    engine::CallList ObjectActive{this};
    engine::CallList ObjectInactive{this};

    void Fields(engine::FieldVisitor& visitor) override {
        engine::ScriptBehaviour::Fields(visitor);
        visitor.Field("ObjectActive", ObjectActive);
        visitor.Field("ObjectInactive", ObjectInactive);
    }

protected:
    Draggable() { OptOutOfFrameCalls(); }
};
