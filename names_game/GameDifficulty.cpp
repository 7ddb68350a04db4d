/*
 * Turns one click into a timed hand-over to the shell. Both buttons lead to Choose, which starts
 * two independent coroutines, one for the voice and one that stores the difficulty in GameManager
 * and asks it for the next entry. chosen_ is not cleared here, so one instance accepts a single
 * choice.
 */
#include "names_game/GameDifficulty.h"

#include "names_game/DifficultySelectionSoundsManager.h"
#include "names_game/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"

namespace ZQD::NamesOfAllah {

// Looked up by name, so this string has to match the one in RegisterMethods.
void GameDifficulty::OnEnable() { Invoke("PlayPickLevelCound", kPickLevelDelaySeconds); }

void GameDifficulty::PlayPickLevelCound() {
    if (audioManager) audioManager->PlayselectDifficultySelectionSound();
}

void GameDifficulty::Choose(AlHaadiyGameDifficulty difficulty) {
    // The buttons are switched off by the first choice; a click already on its way is ignored too.
    if (chosen_) return;
    chosen_ = true;
    // Both delays count from the click: the voice starts at 0.2 s and the screen is replaced at 2
    // s, which leaves the voice 1.8 s to be heard.
    StartCoroutine(SetGameDifficulty(difficulty, kMoveOnSeconds));
    if (audioManager) audioManager->PlayButtonPressSound();
    StartCoroutine(PlayDifficultySound(difficulty, kVoiceDelaySeconds));
    DisableButtonPress();
}

void GameDifficulty::DisableButtonPress() {
    // Just the Button component is disabled, so the choices stay visible. Empty references and
    // objects without a Button are passed over.
    for (auto& button : difficultydelectionButtons)
        if (button)
            if (auto* component = button->GetComponent<engine::Button>()) component->SetEnabled(false);
}

engine::Routine GameDifficulty::SetGameDifficulty(AlHaadiyGameDifficulty difficulty, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (GameManager* shell = GameManager::Instance()) {
        // The difficulty must be stored first: the next call places the following entry, and code
        // there, such as CrocSpinesHandler::Start, reads it.
        shell->AlhaadiyGameDifficulty = difficulty;
        shell->UpdateNumberOfCompletedGamesCounter();
    }
}

engine::Routine GameDifficulty::PlayDifficultySound(AlHaadiyGameDifficulty difficulty, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // Checked after the wait because the reference may have emptied in the meantime.
    if (!audioManager) co_return;
    if (difficulty == AlHaadiyGameDifficulty::Easy)
        audioManager->EasyDifficultySound();
    else
        audioManager->HardDifficultySound();
}

void GameDifficulty::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("audioManager", audioManager);
    visitor.Field("difficultydelectionButtons", difficultydelectionButtons);
}

void GameDifficulty::RegisterMethods() {
    using engine::MethodRegistry;
    using T = GameDifficulty;
    static const bool registered = MethodRegistry::Register<T>("PlayPickLevelCound", &T::PlayPickLevelCound) &&
                                   MethodRegistry::Register<T>("OnClickEasyButton", &T::OnClickEasyButton) &&
                                   MethodRegistry::Register<T>("OnClickHardButton", &T::OnClickHardButton);
    (void)registered;
}

}  // namespace ZQD::NamesOfAllah
