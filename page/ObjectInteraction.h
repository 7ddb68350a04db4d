/*
 * Forwards the engine's pointer-down and pointer-up callbacks to two call lists that scene
 * listeners can attach to. The event data is dropped on the way, so a listener learns that a press
 * began or ended but not where.
 */
#pragma once
// ObjectInteraction: raises PointerDown and PointerUp for presses on its object's collider. Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/EventHandlers.h"

class ObjectInteraction : public engine::ScriptBehaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    ObjectInteraction() { OptOutOfFrameCalls(); }

    engine::CallList PointerDown{this};
    engine::CallList PointerUp{this};

    void OnPointerDown(engine::PointerEventData& /*eventData*/) override { PointerDown.Invoke(); }
    void OnPointerUp(engine::PointerEventData& /*eventData*/) override { PointerUp.Invoke(); }

    // The base class's fields are visited first, then the two call lists under their own names.
    void Fields(engine::FieldVisitor& visitor) override {
        engine::ScriptBehaviour::Fields(visitor);
        visitor.Field("PointerDown", PointerDown);
        visitor.Field("PointerUp", PointerUp);
    }
};
