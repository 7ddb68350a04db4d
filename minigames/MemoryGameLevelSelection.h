#pragma once
// MemoryGameLevelSelection: the level choice of the memory card game, on the story step before the game.
// On its first frame it reads the remote data (RemoteTextLoaderManager), copies the layout and timing into
// the game and makes one button per level, in list order, from the level-button template under itself,
// labelled with the level's name. A button starts that level (totalCards, ResetGame, the difficulty label)
// and steps the story forward to the game.
// Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class GameObject;
}

class MemoryGame;

class MemoryGameLevelSelection : public engine::ScriptBehaviour {
public:
    MemoryGameLevelSelection() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> levelButtonTemplate;
    engine::Ref<MemoryGame> memoryGame;
    // The buttons made, in level order.
    std::vector<engine::Ref<engine::GameObject>> levelButtons;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
