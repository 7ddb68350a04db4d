#pragma once
// MazeDemoSelection: the maze entry of a names-of-God game. It puts the maze of the chosen difficulty on
// screen and replaces it by a fresh copy after a wrong path.
//
// - Each time the entry is enabled, and on RestartMazeGame, the maze on screen is destroyed and, two
//   frames later (when the old copy's managers are gone, so the new copy's become the shared ones), a copy
//   of `hard` (Hard) or `easy` (otherwise) is made under mazeParent (or the entry itself). One replacement
//   at a time: a new one cancels a pending one.
// - When the entry is destroyed, so is its maze.
// - CheckFailVoices is the maze's part of the shell's scene-load check.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "names_game/AlHaadiyMiniGames.h"
#include "platform/engine/Ref.h"

namespace engine {
class Coroutine;
class GameObject;
class Routine;
class Transform;
}  // namespace engine

namespace ZQD::NamesOfAllah {

enum class MazeDifficulty { Easy = 0, Hard = 1 };

class MazeDemoSelection : public ZQD::Singleton<MazeDemoSelection> {
public:
    MazeDemoSelection() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> easy;
    engine::Ref<engine::GameObject> hard;
    engine::Ref<engine::Transform> mazeParent;
    engine::Ref<engine::GameObject> refObject;

    void RestartMazeGame();
    engine::Routine SpawnMazeGame(AlHaadiyGameDifficulty gameDifficulty);

    // Copies made so far (the first one included).
    int mazesMade() const { return mazesMade_; }

    // For an entry template that holds a maze: one line (logged as a warning and added to `lines`) for each
    // maze whose fail voices (gameFailVO) are empty; such a maze plays no voice on a repeated wrong path.
    static void CheckFailVoices(engine::GameObject* entryTemplate, std::vector<std::string>& lines);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Spawn(AlHaadiyGameDifficulty difficulty);
    static AlHaadiyGameDifficulty ChosenDifficulty();

    std::shared_ptr<engine::Coroutine> spawning_;
    int mazesMade_ = 0;
};

}  // namespace ZQD::NamesOfAllah

template <>
struct engine::EnumNames<ZQD::NamesOfAllah::MazeDifficulty> {
    static constexpr std::string_view names[] = {"Easy", "Hard"};
};
