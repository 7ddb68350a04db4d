#pragma once
// MagnifierDraggable: marks the magnifier's lens as held while the pointer that went down on it is down; nothing
// reads the flag yet (the lens moves with TempDraggable). instance is the first one that came alive.
// Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/EventHandlers.h"

class MagnifierDraggable : public engine::ScriptBehaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    MagnifierDraggable() { OptOutOfFrameCalls(); }

    static inline engine::Ref<MagnifierDraggable> instance;

    bool dragging = false;
    float zOffset = 10.0f;
    float movingSpeed = 10.0f;

    void OnPointerDown(engine::PointerEventData& /*eventData*/) override { dragging = true; }
    void OnPointerUp(engine::PointerEventData& /*eventData*/) override { dragging = false; }

    void Fields(engine::FieldVisitor& visitor) override {
        engine::ScriptBehaviour::Fields(visitor);
        visitor.Field("zOffset", zOffset);
        visitor.Field("movingSpeed", movingSpeed);
    }
    static void ResetForTests() { instance = {}; }

protected:
    void Awake() override {
        if (!instance) instance = engine::Ref<MagnifierDraggable>(this);
    }
};

inline const engine::ResetRegistration registerMagnifierDraggableReset{
    engine::ResetStage::AppManagers, "MagnifierDraggable", &MagnifierDraggable::ResetForTests};
