#pragma once
// GameDifficulty: the Easy or Hard choice, an ordinary entry of the sequence that moves on by itself.
//
// - Each time it is enabled it asks "pick a level" 0.5 s later (PlayPickLevelCound, by name).
// - A choice plays the button sound at once and the choice's voice 0.2 s later, and switches off the button
//   component of every choice, so a second choice cannot be made. 2 s after the choice the shell takes the
//   difficulty and places the next entry (which destroys this screen). Without a choice it stays Easy.
// Main thread only.
#include <vector>

#include "names_game/AlHaadiyMiniGames.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class GameObject;
class Routine;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class DifficultySelectionSoundsManager;

class GameDifficulty : public engine::ScriptBehaviour {
public:
    static constexpr float kPickLevelDelaySeconds = 0.5f;
    static constexpr float kMoveOnSeconds = 2.0f;
    static constexpr float kVoiceDelaySeconds = 0.2f;

    GameDifficulty() { OptOutOfFrameCalls(); }

    engine::Ref<DifficultySelectionSoundsManager> audioManager;
    std::vector<engine::Ref<engine::GameObject>> difficultydelectionButtons;

    void OnClickEasyButton() { Choose(AlHaadiyGameDifficulty::Easy); }
    void OnClickHardButton() { Choose(AlHaadiyGameDifficulty::Hard); }
    void PlayPickLevelCound();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void OnEnable() override;

private:
    void Choose(AlHaadiyGameDifficulty difficulty);
    void DisableButtonPress();
    engine::Routine SetGameDifficulty(AlHaadiyGameDifficulty difficulty, float seconds);
    engine::Routine PlayDifficultySound(AlHaadiyGameDifficulty difficulty, float seconds);

    bool chosen_ = false;
};

}  // namespace ZQD::NamesOfAllah
