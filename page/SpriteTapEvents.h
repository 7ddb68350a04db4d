#pragma once
// SpriteTapEvents: a sprite tapped through its own 2D collider that raises OnSingleTap; with isSingleUse only
// once until EnableReuse. InvokeTap is also called by code (the letter painters when they finish).
// Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/EventHandlers.h"

class SpriteTapEvents : public engine::ScriptBehaviour, public engine::IPointerDownHandler {
public:
    SpriteTapEvents() { OptOutOfFrameCalls(); }

    bool isSingleUse = false;
    engine::CallList OnSingleTap{this};
    bool canUse = true;

    void OnPointerDown(engine::PointerEventData& /*eventData*/) override { InvokeTap(); }
    virtual void InvokeTap();
    void EnableReuse() { canUse = true; }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();
};
