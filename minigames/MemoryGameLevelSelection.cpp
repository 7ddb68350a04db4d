/*
 * Turns the remote level list into buttons when Start runs and leaves the rest to their click
 * handlers. The game's shared settings are applied once, before any button exists, while each
 * handler later brings its own card count and name to the same MemoryGame. The list is read only
 * here, so remote data that changes afterwards does not alter the buttons.
 */
#include "minigames/MemoryGameLevelSelection.h"

#include "backend/RemoteTextLoaderManager.h"
#include "minigames/MemoryGame.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"
#include "story/StoryBase.h"

void MemoryGameLevelSelection::Start() {
    const RemoteTextLoaderManager::RemoteData remote = RemoteTextLoaderManager::GetData();
    if (memoryGame) memoryGame->SetupGameSettings(remote.MemoryGameData);
    if (!levelButtonTemplate) {
        engine::Debug::LogWarning("MemoryGameLevelSelection: no level-button template; no levels to choose");
        return;
    }
    if (remote.MemoryGameData.Levels.empty())
        engine::Debug::LogWarning("MemoryGameLevelSelection: the remote data lists no memory game levels");
    for (const RemoteTextLoaderManager::MemoryGameLevel& level : remote.MemoryGameData.Levels) {
        engine::GameObject* button = engine::Instantiate(levelButtonTemplate.Get(), transform());
        // A failed clone is skipped, so levelButtons can be shorter than the level list and its
        // indices need not match.
        if (!button) continue;
        button->SetActive(true);
        button->SetName(level.DifficultyName);
        levelButtons.emplace_back(button);
        if (auto* label = button->GetComponentInChildren<engine::TextGraphic>(true))
            label->SetText(level.DifficultyName);
        auto* click = button->GetComponent<engine::Button>();
        if (!click) continue;
        engine::Ref<MemoryGame> game = memoryGame;
        // The handler holds its own copy of the level, because the remote data is a local of Start
        // and is gone by the time of a click.
        click->onClick.AddListener([game, level] {
            if (!game) return;
            // ResetGame deals from totalCards, so the count has to be set first.
            game->totalCards = level.TotalCards;
            game->ResetGame();
            game->SetDifficultyText(level.DifficultyName);
            if (StoryBase* story = StoryBase::Instance()) story->Forward();
        });
    }
}

void MemoryGameLevelSelection::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("levelButtonTemplate", levelButtonTemplate);
    visitor.Field("memoryGame", memoryGame);
}
