/*
 * Forwards a press to Caught, which does nothing while this component is disabled or when no
 * CatchManager instance exists.
 */
#include "minigames/CatchPlayerController.h"

#include "minigames/CatchManager.h"

namespace ZQD::YV::MiniGames {

void PlayerController::OnPointerDown(engine::PointerEventData& /*eventData*/) { Caught(); }

void PlayerController::Caught() {
    if (!enabled()) return;
    if (CatchManager* manager = CatchManager::Instance()) StartCoroutine(manager->GameOver());
}

}  // namespace ZQD::YV::MiniGames
