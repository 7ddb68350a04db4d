/*
 * Walks the child through the list of entries, from the intro to the outro. Start trims the list,
 * and once the intro is complete PlaceGame shows the entry at numberOfCompletedGames, which serves
 * as both progress count and list index. Moving on passes through
 * UpdateNumberOfCompletedGamesCounter, called by the Next button and by screens that advance
 * themselves. Ordinary entries are instantiated into refObject and destroyed on the next
 * placement, while the notebook and the lock-and-key screen are scene objects switched on and off.
 * Stickers gathered on the way are handed to the notebook when its turn comes.
 */
#include "names_game/GameManager.h"

#include <algorithm>
#include <limits>

#include "names_game/IntroAnimationManager.h"
#include "names_game/LockAndKeyManager.h"
#include "names_game/LockAndKeySoundsManager.h"
#include "names_game/MazeDemoSelection.h"
#include "names_game/NotebookManager.h"
#include "names_game/PuzzleAudioManager.h"
#include "names_game/QuizManager.h"
#include "names_game/TrackingManager.h"
#include "names_game/TreasureManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/Button.h"

namespace ZQD::NamesOfAllah {

// ---- life cycle ----

void GameManager::Start() {
    noteBookStickers.clear();
    if (restartGamePanel) restartGamePanel->SetActive(false);
    // Must come before SetUpGames, which may place the first game at once: the counter indexes the
    // trimmed list.
    ValidateSequence();
    SetUpGames();
}

void GameManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::N)) OnClickNextButton();
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) OnClickRestartGameButton();
}

// Rebuilds the sequence in one pass, keeping the entries that can be shown, and returns one line
// for each problem found. Since dropped entries close the gap, later code needs no checks for
// missing screens in the middle of the list.
std::vector<std::string> GameManager::ValidateSequence() {
    std::vector<std::string> lines;
    auto skip = [&](std::size_t index, const std::string& why) {
        lines.push_back("GameManager: entry " + std::to_string(index) + " skipped: " + why);
        engine::Debug::LogError(lines.back());
    };
    // Stands for no limit when the lock-and-key screen, or a manager inside it, is not there to
    // give a capacity.
    int stickersToAward = std::numeric_limits<int>::max();
    LockAndKeyManager* lock = lockAndKey ? lockAndKey->GetComponentInChildren<LockAndKeyManager>(true) : nullptr;
    if (lock) stickersToAward = lock->StickerCapacity();
    if (auto* sounds = lockAndKey ? lockAndKey->GetComponentInChildren<LockAndKeySoundsManager>(true) : nullptr)
        if (sounds->youWonASticker.empty())
            engine::Debug::LogWarning(
                "GameManager: the lock-and-key screen has no \"you won a sticker\" voice; a win plays none");
    int awarded = 0;
    std::vector<AlHaadiyMiniGames> kept;
    for (std::size_t i = 0; i < alHaadiyMiniGames.size(); ++i) {
        const AlHaadiyMiniGames& entry = alHaadiyMiniGames[i];
        if (entry.isNoteBook) {
            // awarded counts the lock-and-key entries kept so far. With a capacity of 1, the
            // sequence notebook, lock, lock, notebook loses its first notebook (0 awarded) and its
            // second lock (1 >= 1), and keeps the other two.
            if (awarded == 0)
                skip(i, "a notebook before any sticker was won");
            else if (!noteBook)
                skip(i, "a notebook entry without a notebook screen");
            else
                kept.push_back(entry);
        } else if (entry.isLockAndKey) {
            if (!lockAndKey)
                skip(i, "a lock-and-key entry without a lock-and-key screen");
            else if (awarded >= stickersToAward)
                skip(i, "no sticker or progress-bar slot left to award");
            else {
                // Raised for kept entries alone, so a skipped lock uses up no sticker slot.
                ++awarded;
                kept.push_back(entry);
            }
        } else if (!entry.miniGame) {
            skip(i, "an entry without a template");
        } else {
            kept.push_back(entry);
        }
    }
    alHaadiyMiniGames = std::move(kept);
    // Runs on the trimmed list, so its indices can differ from those in the skip lines: if entry 1
    // of four was dropped, the former entry 3 is reported here as entry 2.
    CheckGameContent(lines);
    return lines;
}

// The voices and data the kept games index: a breach gets one line here, and the game skips what is missing.
void GameManager::CheckGameContent(std::vector<std::string>& lines) const {
    auto report = [&](std::size_t index, const std::string& what) {
        lines.push_back("GameManager: entry " + std::to_string(index) + ": " + what);
        engine::Debug::LogError(lines.back());
    };
    // Looks into the templates themselves, inactive children included, before any is instantiated.
    // A finding is reported but the entry stays in the sequence.
    for (std::size_t i = 0; i < alHaadiyMiniGames.size(); ++i) {
        engine::GameObject* game = alHaadiyMiniGames[i].IsOrdinary() ? alHaadiyMiniGames[i].miniGame.Get() : nullptr;
        if (!game) continue;
        for (auto* treasure : game->GetComponentsInChildren<TreasureManager>(true))
            if (treasure->treasureOpenSound.size() < TreasureManager::kOpenVoices)
                report(i, "treasureOpenSound holds " + std::to_string(treasure->treasureOpenSound.size()) +
                              " clips, not 3; the missing opening voices are skipped");
        for (auto* tracking : game->GetComponentsInChildren<TrackingManager>(true))
            if (tracking->wellDoneClips.empty()) report(i, "wellDoneClips is empty; the praise voices are skipped");
        for (auto* sounds : game->GetComponentsInChildren<PuzzleAudioManager>(true)) {
            if (sounds->wrongPlacement.empty())
                report(i, "the jungle puzzle has no wrong-placement voice; it is skipped");
            if (sounds->correntPlacement.empty()) report(i, "the jungle puzzle has no praise voice; it is skipped");
        }
        for (auto* quiz : game->GetComponentsInChildren<QuizManager>(true))
            if (quiz->quizData)
                for (const std::string& line : quiz->quizData->CheckLimits()) report(i, line);
        // The maze's fail voices must not be empty (a repeated wrong path then plays the reset sound only).
        MazeDemoSelection::CheckFailVoices(game, lines);
    }
}

void GameManager::SetUpGames() {
    // Adds a listener just when the scene has none.
    if (engine::Runtime::Get().FindObjectsOfType<engine::AudioListener>().empty())
        gameObject()->AddComponent<engine::AudioListener>();
    // Reached from Start and again from CheckIntroAnimationCompletion. The first game is placed by
    // whichever call finds the intro complete, and clearing isFirstGame keeps a later call from
    // placing it again.
    if (isIntroAnimationCompleted && isFirstGame) {
        isFirstGame = false;
        PlaceGame();
    }
}

// ---- Next ----

void GameManager::OnClickNextButton() {
    // The button has three meanings, tried in order: end the intro, play the story, move on.
    // Starting from 0, the first press places entry 0, the second starts the story and the third
    // goes to entry 1.
    if (!isIntroAnimationCompleted) {
        CheckIntroAnimationCompletion(true);
        return;
    }
    if (nextButtonAudio) nextButtonAudio->Play();
    if (!isStoryModeCompleted) {
        PlayStoryMode();
        return;
    }
    UpdateNumberOfCompletedGamesCounter();
    ShowNextButton(false);
    // The flag is used up by this press, so later presses leave the lock-and-key screen alone
    // until it is set again.
    if (canDisableLockAndKey) {
        canDisableLockAndKey = false;
        EnableLockAndKey(false);
    }
}

void GameManager::CheckIntroAnimationCompletion(bool isCompleted) {
    // Set before SetUpGames below, which tests it to decide whether the first game may be placed.
    isIntroAnimationCompleted = isCompleted;
    EnabelMainCanvas(true);
    if (engine::GameObject* panel = IntroPanel()) panel->SetActive(false);
    ShowNextButton(false);
    SetUpGames();
}

void GameManager::PlayStoryMode() {
    isStoryModeCompleted = true;
    // The story counts the finished entry itself, because the next update finds the intro panel
    // showing and does not count.
    ++numberOfCompletedGames;
    if (engine::GameObject* panel = IntroPanel()) panel->SetActive(true);
    if (introAnimation) introAnimation->PlayStory();
}

void GameManager::UpdateNumberOfCompletedGamesCounter() {
    // While the panel shows, the count has already been raised. After entry 0 the story takes it
    // from 0 to 1; the following call leaves it at 1 and places entry 1. With the panel hidden, 1
    // becomes 2 and entry 2 follows.
    if (!IntroPanelShowing()) ++numberOfCompletedGames;
    PlaceGame();
}

void GameManager::EnableNextButton(bool isEnable) {
    if (!isIntroAnimationCompleted) EnabelMainCanvas(true);
    ShowNextButton(isEnable);
}

// ---- placement ----

void GameManager::PlaceGame() {
    // The old game goes first, whatever comes next. Emptying the reference matters because
    // notebook and lock-and-key entries put nothing new into it.
    if (refObject) engine::Object::Destroy(refObject.Get());
    refObject = {};
    const int count = static_cast<int>(alHaadiyMiniGames.size());
    // Closes the notebook just left. Starting at a count of 2 is enough, since ValidateSequence
    // keeps no notebook before a lock-and-key entry and so none at index 0. The upper bound still
    // admits the last entry: with four entries and a count of 4, index 3 is closed before the
    // outro.
    if (numberOfCompletedGames > 1 && numberOfCompletedGames - 1 < count) {
        const AlHaadiyMiniGames& previous = alHaadiyMiniGames[numberOfCompletedGames - 1];
        if (previous.isNoteBook && previous.noteBookRef) previous.noteBookRef->SetActive(false);
    }
    if (numberOfCompletedGames < count) {
        NewMiniGame(numberOfCompletedGames);
        return;
    }
    // Reached when the count is past the last entry, and at once for an empty sequence, since 0 <
    // 0 fails. The panel is activated before the outro inside it is played.
    if (engine::GameObject* panel = IntroPanel()) panel->SetActive(true);
    ShowNextButton(false);
    if (introAnimation) introAnimation->PlayOutro();
}

void GameManager::NewMiniGame(int gameCounter) {
    // Closing the panel here is late enough for UpdateNumberOfCompletedGamesCounter, which has
    // already looked at it. IntroPanelShowing being true also means that IntroPanel is not null.
    if (IntroPanelShowing()) IntroPanel()->SetActive(false);
    if (gameCounter < 0 || gameCounter >= static_cast<int>(alHaadiyMiniGames.size())) return;
    const AlHaadiyMiniGames& entry = alHaadiyMiniGames[gameCounter];
    // Tested first, in the same order as ValidateSequence, so an entry with both flags is handled
    // as a notebook in both places.
    if (entry.isNoteBook) {
        ManageNotebook();
    } else if (entry.isLockAndKey) {
        EnableLockAndKey(true);
    } else if (entry.miniGame) {
        // An entry that asks for a parent but has no gameParent is instantiated without one.
        engine::GameObject* made = entry.isParent && entry.gameParent
                                       ? engine::Instantiate(entry.miniGame.Get(), entry.gameParent.Get(), false)
                                       : engine::Instantiate(entry.miniGame.Get());
        refObject = engine::Ref<engine::GameObject>(made);
    }
}

void GameManager::ManageNotebook() {
    if (refObject) engine::Object::Destroy(refObject.Get());
    refObject = {};
    if (!noteBook) return;
    noteBook->SetActive(true);
    // The search covers inactive children; the singleton is the fallback when the manager does not
    // sit under noteBook.
    NotebookManager* notebook = noteBook->GetComponentInChildren<NotebookManager>(true);
    if (!notebook) notebook = NotebookManager::Instance();
    // The coroutine is started on this object, not on the notebook. It gets the stickers gathered
    // since Start, so a second notebook entry shows the earlier ones too.
    if (notebook) StartCoroutine(notebook->SetStickers(noteBookStickers));
}

void GameManager::SetStickersOfNotebook(engine::Sprite* sticker) { noteBookStickers.emplace_back(sticker); }

// ---- scene bindings ----

void GameManager::OnClickRestartGameButton() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void GameManager::EnableLockAndKey(bool enable) {
    if (lockAndKey) lockAndKey->SetActive(enable);
}

void GameManager::EnabelMainCanvas(bool isEnable) {
    if (AlhaadiyGames) AlhaadiyGames->SetActive(isEnable);
}

void GameManager::HideHomeButton() {
    if (homeButton) homeButton->SetActive(false);
}

// The panel is the parent object of introAnimation, not a field of its own, so moving the
// animation in the scene changes which object is shown and hidden. The result is null without an
// animation or a parent.
engine::GameObject* GameManager::IntroPanel() const {
    if (!introAnimation) return nullptr;
    engine::Transform* parent = introAnimation->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

bool GameManager::IntroPanelShowing() const {
    engine::GameObject* panel = IntroPanel();
    // Uses the state in the hierarchy, so a panel that is itself active under an inactive ancestor
    // does not count as showing.
    return panel && panel->activeInHierarchy();
}

void GameManager::ShowNextButton(bool show) {
    if (nextButton) nextButton->gameObject()->SetActive(show);
}

// ---- fields ----

void GameManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<GameManager>::Fields(visitor);
    visitor.Field("introAnimation", introAnimation);
    visitor.Field("AlhaadiyGames", AlhaadiyGames);
    visitor.Field("noteBook", noteBook);
    visitor.Field("restartGamePanel", restartGamePanel);
    visitor.Field("nextButton", nextButton);
    visitor.Field("lockAndKey", lockAndKey);
    visitor.Field("nextButtonAudio", nextButtonAudio);
    visitor.Field("alHaadiyMiniGames", alHaadiyMiniGames);
    visitor.Field("homeButton", homeButton);
    // As a visited field, the count can come from stored data, and the sequence then begins at
    // that entry instead of 0.
    visitor.Field("numberOfCompletedGames", numberOfCompletedGames);
    visitor.Field("AlhaadiyGameDifficulty", AlhaadiyGameDifficulty);
}

void GameManager::RegisterMethods() {
    using engine::MethodRegistry;
    using T = GameManager;
    // Registered once through the static. The && chain stops at the first registration that
    // returns false, so the names after it would not be registered.
    static const bool registered =
        MethodRegistry::Register<T>("OnClickNextButton", &T::OnClickNextButton) &&
        MethodRegistry::Register<T>("OnClickRestartGameButton", &T::OnClickRestartGameButton) &&
        MethodRegistry::Register<T>("EnableLockAndKey", &T::EnableLockAndKey) &&
        MethodRegistry::Register<T>("CanEnableLockAndKey", &T::CanEnableLockAndKey) &&
        MethodRegistry::Register<T>("EnabelMainCanvas", &T::EnabelMainCanvas) &&
        MethodRegistry::Register<T>("HideHomeButton", &T::HideHomeButton) &&
        MethodRegistry::Register<T>("EnableNextButton", &T::EnableNextButton) &&
        MethodRegistry::Register<T>("UpdateNumberOfCompletedGamesCounter", &T::UpdateNumberOfCompletedGamesCounter);
    (void)registered;
}

}  // namespace ZQD::NamesOfAllah
