/*
 * Holds the catch game's settings per run and answers a lookup outside the table with a usable
 * row, so callers need no range check of their own.
 */
#include "minigames/MiniGameDataManager.h"

#include "platform/engine/Debug.h"

namespace ZQD::YV::MiniGames {

void GameLevels::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("difficultyLevel", difficultyLevel);
    visitor.Field("playerDirection", playerDirection);
    visitor.Field("playerSpeed", playerSpeed);
    visitor.Field("chanceToReturnBack", chanceToReturnBack);
    visitor.Field("playerRotation", playerRotation);
}

void MiniGameDataManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("gameLevels", gameLevels);
}

GameLevels MiniGameDataManager::GetGameData(int index) const {
    // A negative index fails this test too: with three rows, both -1 and 3 are answered with row
    // 2.
    if (index >= 0 && static_cast<std::size_t>(index) < gameLevels.size())
        return gameLevels[static_cast<std::size_t>(index)];
    engine::Debug::LogWarningFormat("MiniGameDataManager: no run entry {}", index);
    return gameLevels.empty() ? GameLevels{} : gameLevels.back();
}

}  // namespace ZQD::YV::MiniGames
