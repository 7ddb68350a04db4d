#pragma once
// IntPageHint: raises Events whenever a touch (or the mouse button) goes down anywhere on the screen.
// Main thread only.
#include "framework/MPInput.h"
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

class IntPageHint : public engine::ScriptBehaviour {
public:
    IntPageHint() { UpdateOnlyOnInput(); }

    engine::CallList Events{this};

    void Fields(engine::FieldVisitor& visitor) override {
        engine::ScriptBehaviour::Fields(visitor);
        visitor.Field("Events", Events);
    }

protected:
    void Update() override {
        if (MPInput::GetTouchBegan()) Events.Invoke();
    }
};
