#pragma once
// Trigger_BeginEndDragEvent: a trigger zone effect that tells a dragged object entering (OnEnterClip) and
// leaving (OnExitClip) the zone; other pointer states are ignored. Main thread only.
#include "page/ITriggerEffect.h"
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

class Trigger_BeginEndDragEvent : public engine::ScriptBehaviour, public ITriggerEffect {
public:
    Trigger_BeginEndDragEvent() { OptOutOfFrameCalls(); }

    engine::CallList OnEnterClip{this};
    engine::CallList OnExitClip{this};

    void Execute(PointerState state) override {
        if (state == PointerState::Exit) {
            Exit();
        } else if (state == PointerState::Enter) {
            Enter();
        }
    }
    void Enter() { OnEnterClip.Invoke(); }
    void Exit() { OnExitClip.Invoke(); }

    void Fields(engine::FieldVisitor& visitor) override {
        engine::ScriptBehaviour::Fields(visitor);
        visitor.Field("OnEnterClip", OnEnterClip);
        visitor.Field("OnExitClip", OnExitClip);
    }
};
