#pragma once
// ZQD::YV::MiniGames::PlayerController: on Pemrod in the catch game; a press on him (through the UI event
// system) runs the catch manager's GameOver routine on this object, so stopping the manager's routines
// does not cut the catch short. It takes presses only while enabled (while Pemrod runs).
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"
#include "platform/ui/EventHandlers.h"

namespace ZQD::YV::MiniGames {

class PlayerController : public engine::ScriptBehaviour, public engine::IPointerDownHandler {
public:
    PlayerController() { OptOutOfFrameCalls(); }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Runs the catch (what a press on Pemrod does).
    void Caught();
};

}  // namespace ZQD::YV::MiniGames
