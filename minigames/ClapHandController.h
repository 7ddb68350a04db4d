#pragma once
// ZQD::YV::CL::HandController: takes pointer presses on a clap-game hand and hands them to its HandScript.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/EventHandlers.h"

namespace ZQD::YV::CL {

class HandScript;

class HandController : public engine::ScriptBehaviour, public engine::IPointerDownHandler {
public:
    HandController() { OptOutOfFrameCalls(); }

    engine::Ref<HandScript> hand;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace ZQD::YV::CL
