/*
 * Keeps one maze copy on show and swaps it through a single coroutine. Both OnEnable and
 * RestartMazeGame read the difficulty afresh and pass it to Spawn, which holds the handle of the
 * latest routine in spawning_. SpawnMazeGame then clears the old copy, waits, and stores the new
 * one in refObject, which is how the next pass or OnDestroy finds the copy to destroy.
 * CheckFailVoices stands apart: it is static and inspects the mazes of a template, not the copy on
 * show.
 */
#include "names_game/MazeDemoSelection.h"

#include "names_game/GameManager.h"
#include "names_game/MazeSoundsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Instantiate.h"

namespace ZQD::NamesOfAllah {

AlHaadiyGameDifficulty MazeDemoSelection::ChosenDifficulty() {
    GameManager* shell = GameManager::Instance();
    // With no GameManager instance the maze still starts, on Easy.
    return shell ? shell->AlhaadiyGameDifficulty : AlHaadiyGameDifficulty::Easy;
}

void MazeDemoSelection::OnEnable() {
    if (refObject) engine::Object::Destroy(refObject.Get());
    Spawn(ChosenDifficulty());
}

void MazeDemoSelection::OnDestroy() {
    if (refObject) engine::Object::Destroy(refObject.Get());
    refObject = {};
    ZQD::Singleton<MazeDemoSelection>::OnDestroy();
}

void MazeDemoSelection::RestartMazeGame() { Spawn(ChosenDifficulty()); }

void MazeDemoSelection::Spawn(AlHaadiyGameDifficulty difficulty) {
    // Two routines waiting at once would both make a copy, and the second would overwrite
    // refObject, leaving the first maze on screen with nothing here to destroy it.
    if (spawning_) StopCoroutine(spawning_);
    spawning_ = StartCoroutine(SpawnMazeGame(difficulty));
}

engine::Routine MazeDemoSelection::SpawnMazeGame(AlHaadiyGameDifficulty gameDifficulty) {
    if (refObject) engine::Object::Destroy(refObject.Get());
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    engine::GameObject* maze = gameDifficulty == AlHaadiyGameDifficulty::Hard ? hard.Get() : easy.Get();
    // By now the old maze is already destroyed, so an unset maze leaves none on show and
    // mazesMade_ unchanged.
    if (!maze) {
        engine::Debug::LogError(std::string("MazeDemoSelection: there is no ") +
                                (gameDifficulty == AlHaadiyGameDifficulty::Hard ? "Hard" : "Easy") + " maze to show");
        co_return;
    }
    engine::Transform* parent = mazeParent ? mazeParent.Get() : transform();
    refObject = engine::Ref<engine::GameObject>(engine::Instantiate(maze, parent, false));
    ++mazesMade_;
}

void MazeDemoSelection::CheckFailVoices(engine::GameObject* entryTemplate, std::vector<std::string>& lines) {
    if (!entryTemplate) return;
    auto* selection = entryTemplate->GetComponentInChildren<MazeDemoSelection>(true);
    if (!selection) return;
    const struct {
        const char* name;
        engine::GameObject* maze;
    } mazes[] = {{"Easy", selection->easy.Get()}, {"Hard", selection->hard.Get()}};
    for (const auto& [name, maze] : mazes) {
        auto* sounds = maze ? maze->GetComponentInChildren<MazeSoundsManager>(true) : nullptr;
        // An unset maze, or one without a MazeSoundsManager, is passed over without a warning;
        // just a manager with no set clip is reported.
        if (!sounds || sounds->HasFailVoices()) continue;
        lines.push_back(std::string("GameManager: the ") + name +
                        " maze has no fail voice (gameFailVO is empty); a repeated wrong path plays none");
        engine::Debug::LogWarning(lines.back());
    }
}

void MazeDemoSelection::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<MazeDemoSelection>::Fields(visitor);
    visitor.Field("easy", easy);
    visitor.Field("hard", hard);
    visitor.Field("mazeParent", mazeParent);
    visitor.Field("refObject", refObject);
}

}  // namespace ZQD::NamesOfAllah
