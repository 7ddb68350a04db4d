#pragma once
// ZovuvuroDesktopTouch: in every frame that runs while the mouse pointer is over its object's 2-D
// collider, sends "IsHoldingMouse" to the state machine on its object. The pointer is read through the
// main camera; without a camera, collider or state machine nothing is sent.
//
// - Its frames never keep an idle app awake (the pointer moving always brings a frame).
// - Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class StateMachine;
}

class ZovuvuroDesktopTouch : public engine::ScriptBehaviour {
public:
    static constexpr const char* kHoldingEvent = "IsHoldingMouse";

    ZovuvuroDesktopTouch() { UpdateOnlyOnInput(); }

    engine::Ref<engine::StateMachine> fsm;

protected:
    void Start() override;
    void Update() override;
};
