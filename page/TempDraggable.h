#pragma once
// TempDraggable: drags the magnifier's lens object. While the pointer that went down on it is held, each physics
// step moves the object a share (frame time x movingSpeed, at most all) of the way to the pointer's point: on a
// canvas, the point under the pointer on its parent's plane through the canvas's camera (so the lens stays under
// the finger whichever camera draws the canvas); elsewhere the pointer's world point at depth zOffset through the
// main camera. Once the finger is lifted it stays put, even in a step before the pointer-up event arrives.
// instance is the first one that came alive. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"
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

private:
    bool PointerTarget(engine::Vector3& target) const;
};

inline const engine::ResetRegistration registerTempDraggableReset{engine::ResetStage::AppManagers, "TempDraggable",
                                                                  &TempDraggable::ResetForTests};
