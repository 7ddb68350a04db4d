#pragma once
// ZQD::YV::MiniGames::MiniGameDataManager: the catch game's run table (a data component set in the
// scene). Entry 0 drives the first run of a game, 1 the second, 2 the third; only playerSpeed (seconds a
// full crossing takes) and, for entries 1 and 2, chanceToReturnBack change the game. An entry past the
// table's end answers the last entry (a default one for an empty table), with one log line.
#include <vector>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/FieldVisitor.h"
#include "platform/store/Math.h"

namespace ZQD::YV::MiniGames {

enum class DifficultyLevel { Easy = 0, Medium = 1, Hard = 2 };
enum class PlayerDirection { Left = 0, Right = 1 };

struct GameLevels {
    DifficultyLevel difficultyLevel = DifficultyLevel::Easy;
    PlayerDirection playerDirection = PlayerDirection::Right;
    float playerSpeed = 5.0f;
    float chanceToReturnBack = 0.0f;
    engine::Vector3 playerRotation;
    void Fields(engine::FieldVisitor& visitor);
};

class MiniGameDataManager : public engine::ScriptBehaviour {
public:
    MiniGameDataManager() { OptOutOfFrameCalls(); }

    std::vector<GameLevels> gameLevels;

    GameLevels GetGameData(int index) const;
    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace ZQD::YV::MiniGames

template <>
struct engine::EnumNames<ZQD::YV::MiniGames::DifficultyLevel> {
    static constexpr std::string_view names[] = {"Easy", "Medium", "Hard"};
};
template <>
struct engine::EnumNames<ZQD::YV::MiniGames::PlayerDirection> {
    static constexpr std::string_view names[] = {"Left", "Right"};
};
