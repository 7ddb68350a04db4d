#pragma once
// TempDraggable: drags the magnifier's lens object. While the pointer that went down on it is held, each physics
// step moves the object a share (frame time x movingSpeed, at most all) of the way to the pointer's world point
// at depth zOffset through the main camera. instance is the first one that came alive. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/EventHandlers.h"

class TempDraggable : public engine::ScriptBehaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    static inline engine::Ref<TempDraggable> instance;

    bool dragging = false;
    float zOffset = 10.0f;
    float movingSpeed = 10.0f;

    void OnPointerDown(engine::PointerEventData& /*eventData*/) override { dragging = true; }
    void OnPointerUp(engine::PointerEventData& /*eventData*/) override { dragging = false; }

    void Fields(engine::FieldVisitor& visitor) override;
    static void ResetForTests() { instance = {}; }

protected:
    void Awake() override;
    void FixedUpdate() override;
};

inline const engine::ResetRegistration registerTempDraggableReset{engine::ResetStage::AppManagers, "TempDraggable",
                                                                  &TempDraggable::ResetForTests};
