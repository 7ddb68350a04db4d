#pragma once
// DebugJumpToScene: holds a story scene number for developer buttons to read; no behaviour of its own.
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class DebugJumpToScene : public engine::ScriptBehaviour {
public:
    DebugJumpToScene() { OptOutOfFrameCalls(); }

    int Scene = 0;

    void Fields(engine::FieldVisitor& visitor) override {
        engine::ScriptBehaviour::Fields(visitor);
        visitor.Field("Scene", Scene);
    }
};
