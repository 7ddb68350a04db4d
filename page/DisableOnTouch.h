#pragma once
// DisableOnTouch: hides its object at the first pointer down over it (it needs something the pointer can
// hit there, such as a 2D collider or a UI graphic). Nothing shows it again. Main thread only.
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/EventHandlers.h"

class DisableOnTouch : public engine::ScriptBehaviour, public engine::IPointerDownHandler {
public:
    DisableOnTouch() { OptOutOfFrameCalls(); }

    void OnPointerDown(engine::PointerEventData& eventData) override;
};
