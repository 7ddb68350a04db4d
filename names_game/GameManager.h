#pragma once
// GameManager: the shell of a names-of-God game, the scene's one instance. It owns the sequence of entries,
// the Next button and the chosen difficulty, and runs intro, first entry, story, the rest of the entries
// and the outro.
//
// - First frame: the sticker list starts empty, the restart panel hides, the sequence is checked (below),
//   and once the intro is over entry 0 is placed.
// - A Next press (the button, key N at any time, or the end of the intro clip): during the intro it ends
//   the intro at once (no click sound) and places entry 0. The first press after that starts the story
//   over the entry on screen (that entry counts as done and stays until the next placement). Every later
//   press counts the entry on screen, places the next, hides the Next button and, when the lock-and-key
//   screen asked for it, hides that screen after the placement.
// - Placing past the last entry shows the intro panel and the outro. A notebook entry shows the notebook
//   and lays out every sticker won so far; a lock-and-key entry shows the lock-and-key screen; an ordinary
//   entry is made from its template (under gameParent with isParent), and the shell destroys it at the next
//   placement.
// - Entries report completion only through EnableNextButton(true); an entry that moves on by itself (the
//   difficulty screen) calls UpdateNumberOfCompletedGamesCounter.
// - The sequence is checked when the scene loads, so a run never waits for ever: an ordinary entry without
//   a template, a notebook entry before any lock-and-key entry, and lock-and-key entries beyond the
//   stickers or the progress-bar slots there are to award are each skipped with one log line. The games'
//   own content is checked too (a treasure with fewer than 3 opening clips, a follow-the-dots game without
//   praise voices, a jungle puzzle without wrong-placement or praise voices, a maze without fail voices,
//   quiz counts its statements cannot meet): one line each, and the game plays on without what is missing.
// - Key R reloads the active scene at any time. The game writes nothing: no preference, file, backend call
//   or analytics.
// Main thread only.
#include <string>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "names_game/AlHaadiyMiniGames.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Sprite;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class IntroAnimationManager;

class GameManager : public ZQD::Singleton<GameManager> {
public:
    // Its frames only read the N and R keys.
    GameManager() { UpdateOnlyOnInput(); }

    engine::Ref<IntroAnimationManager> introAnimation;
    engine::Ref<engine::GameObject> AlhaadiyGames;
    engine::Ref<engine::GameObject> noteBook;
    engine::Ref<engine::GameObject> restartGamePanel;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::GameObject> lockAndKey;
    engine::Ref<engine::AudioSource> nextButtonAudio;
    std::vector<AlHaadiyMiniGames> alHaadiyMiniGames;
    engine::Ref<engine::GameObject> homeButton;

    std::vector<engine::Ref<engine::Sprite>> noteBookStickers;
    int numberOfCompletedGames = 0;
    engine::Ref<engine::GameObject> refObject;
    bool canDisableLockAndKey = false;
    bool isFirstGame = true;
    bool isIntroAnimationCompleted = false;
    bool isStoryModeCompleted = false;
    AlHaadiyGameDifficulty AlhaadiyGameDifficulty = AlHaadiyGameDifficulty::Easy;

    void OnClickNextButton();
    void UpdateNumberOfCompletedGamesCounter();
    void EnableNextButton(bool isEnable);
    void SetStickersOfNotebook(engine::Sprite* sticker);
    void OnClickRestartGameButton();
    void EnableLockAndKey(bool enable);
    void CanEnableLockAndKey(bool canEnable) { canDisableLockAndKey = canEnable; }
    void EnabelMainCanvas(bool isEnable);
    void HideHomeButton();

    void PlaceGame();
    void NewMiniGame(int gameCounter);
    void ManageNotebook();
    void SetUpGames();
    void CheckIntroAnimationCompletion(bool isCompleted);
    void PlayStoryMode();

    // Drops the entries a run could never finish (see the header note); returns the log lines written.
    std::vector<std::string> ValidateSequence();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;
    void Update() override;

private:
    // Adds (and logs) a line for each game whose voices or data fall short of what it indexes.
    void CheckGameContent(std::vector<std::string>& lines) const;
    engine::GameObject* IntroPanel() const;
    bool IntroPanelShowing() const;
    void ShowNextButton(bool show);
};

}  // namespace ZQD::NamesOfAllah
