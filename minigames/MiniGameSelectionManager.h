#pragma once
// ZQD::YV::MiniGameSelectionManager: one game tile of the mini-games hub. Its object carries a Button
// and a CanvasGroup.
//
// - Alive, it listens once to FadeGameModes and turns transparent (the tile panel fades it in). On its
//   first frame it asks the sounds manager for the welcome voice, which plays one frame later, once
//   however many tiles ask in that frame.
// - LoadSelectedScene(name), the click binding, takes an exact game name ("Catch", "HideAndSeek",
//   "Tickle", "Clap"), raises FadeGameModes and, 1 s later, reports "Minigame Select" and starts the game.
//   An unknown name is logged and changes nothing.
// - On FadeGameModes every tile clicks, stays at full opacity when it is the chosen game's (else 0.6),
//   and disables its Button, as are the tile panel's navigation buttons; Reset gives both back.
#include <cstdint>

#include "minigames/NewMiniGames.h"
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"

namespace ZQD::YV {

class MiniGameSelectionManager : public engine::ScriptBehaviour {
public:
    static constexpr float kStartDelaySeconds = 1.0f;
    static constexpr float kFadeInSeconds = 0.6f;
    static constexpr float kOtherTileAlpha = 0.6f;
    static constexpr const char* kSelectEvent = "Minigame Select";

    static inline engine::Event<NewMiniGames> FadeGameModes;
    static void ResetForTests() { FadeGameModes.Clear(); }

    MiniGameSelectionManager();

    NewMiniGames newMiniGames = NewMiniGames::Catch;

    void LoadSelectedScene(const std::string& sceneName);
    void SelectedModeImageAnim(NewMiniGames newGames);
    void Reset();
    void FadeIn();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartGameAfterDelay(NewMiniGames game);
    void SetAlpha(float alpha);
    void SetButtonInteractable(bool interactable);

    static constexpr std::uintptr_t kFadeTag = 0x7113;
};

}  // namespace ZQD::YV

inline const engine::ResetRegistration registerMiniGameSelectionManagerReset{
    engine::ResetStage::AppManagers, "MiniGameSelectionManager", &ZQD::YV::MiniGameSelectionManager::ResetForTests};
