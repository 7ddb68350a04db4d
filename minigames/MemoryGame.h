#pragma once
// MemoryGame: the memory card game on a step of an interactive story. ResetGame deals totalCards cards
// face down in a grid (a level's count from the remote data), shows every front for ShowHintTime as a hint
// while the timer bar runs down, turns them back and lets the child turn two at a time. Equal faces stay up
// (sound and text of the face); different ones turn back after UncoverTime. When totalCards are matched
// the completion panel shows the moves and the difficulty and the story's step buttons come back.
//
// - Grid by card count: 4 2x2, 6 2x3, 8 2x4, 10 2x5, 12 3x4, 14 2x7, 16 4x4, 18 3x6, 20 4x5, 22 4x6 (24
//   dealt, complete at 22 matched), 24 4x6, 32 4x8, any other even count 2x2. The grid is centred on the
//   game's object and its parent scaled to fit the play area: the height of the box collider on the game
//   or its nearest ancestor. Without a play area, or with a padding that leaves no room in it, the board
//   keeps scale 1 (logged).
// - Faces: two cards per face in dealing order; with fewer faces than pairs the faces repeat, and any two
//   cards with one face are a pair. With RandomBackgroudColor the (shuffled) colour list is used in turn
//   and wraps; an empty list keeps the template's colour.
// - An odd count, or no card faces at all, deals nothing: one log line, no hint, and both step buttons are
//   shown so the child can pick another level.
// - The dealing and hint run as tasks tagged with the game object's identity, which ResetGame kills. A
//   pair check runs untagged (a reset does not stop it) but carries the game it was made in: after a reset
//   or a new level it does nothing, so it never touches the new game's guess, cards or interaction.
// - Interaction: IsAllowedInteract raises OnAllowedInteract / OnDisallowedInteract; the scene binds its
//   blocking layer to them. Cards do not ask.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/RemoteTextLoaderManager.h"
#include "minigames/MemoryCardData.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"
#include "platform/tasks/TaskRoutine.h"

namespace engine {
class GameObject;
class Slider;
class Sprite;
class TextGraphic;
}  // namespace engine

class Card;
class PlayAudio;
class ZorlaContentAnalytics_StepPages;

class MemoryGame : public engine::ScriptBehaviour {
public:
    using CardData = MemoryCardData;

    static constexpr float kHintDelaySeconds = 2.0f;
    static constexpr float kCompletePanelDelaySeconds = 2.0f;

    MemoryGame() { OptOutOfFrameCalls(); }

    float Padding = 0.0f;
    float UncoverTime = 1.0f;
    float ShowHintTime = 3.0f;
    int totalCards = 0;
    engine::Ref<engine::GameObject> cardTemplate;
    engine::Ref<engine::Sprite> CardBack;
    engine::Ref<engine::TextGraphic> TextDifficulty;
    engine::Ref<engine::TextGraphic> TextTotalMoves;
    engine::Ref<engine::TextGraphic> TextCardAnswer;
    engine::Ref<PlayAudio> AudioScript;
    engine::Ref<engine::GameObject> CompleteUI;
    engine::Ref<engine::TextGraphic> CompleteUI_Moves;
    engine::Ref<engine::TextGraphic> CompleteUI_Difficulty;
    engine::Ref<engine::Slider> TimerUI;
    bool EnableBorder = false;
    engine::Color BorderColor = engine::Color::White();
    bool EnableBGColor = false;
    bool RandomBackgroudColor = false;
    std::vector<engine::Color> CardsBackgroundColor;
    std::vector<CardData> CardsData;
    engine::Ref<ZorlaContentAnalytics_StepPages> analyticScript;

    engine::CallList OnAllowedInteract{this};
    engine::CallList OnDisallowedInteract{this};
    engine::CallList OnGuess{this};
    engine::CallList OnWrong{this};
    engine::CallList OnCardsUnrevealed{this};
    engine::CallList OnHintShowed{this};
    engine::CallList OnHintShowedComplete{this};
    engine::CallList OnReset{this};
    engine::CallList OnComplete{this};

    std::optional<int> currentRevealedCardID;
    std::vector<engine::Ref<engine::GameObject>> cardsSpawned;
    std::vector<engine::Ref<Card>> guessRevealedCards;
    std::vector<engine::Ref<Card>> revealedCards;
    std::vector<engine::Vector3> originalPositionOrder;
    engine::Ref<Card> cacheCard;
    int totalMoves = 0;
    std::string difficulty;

    bool IsAllowedInteract() const { return allowedInteract_; }
    void SetIsAllowedInteract(bool allowed);

    // Rows and columns for a card count (see the table above).
    static std::pair<int, int> GridFor(int cards);

    void SetupGame(int cards);
    void SetupGameSettings(const RemoteTextLoaderManager::MemoryGameData& data);
    void SetDifficultyText(const std::string& name);
    void ResetGame();
    void CheckPair(Card* card);
    void ShufflePosition();
    void BackToLevelSelection();

    // The tag of the game's dealing and hint tasks.
    std::string TaskTag() const;
    // Raised to 1 by each ResetGame; a pair check of an older game does nothing.
    std::uint64_t Generation() const { return generation_; }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Start() override;

private:
    engine::TaskRoutine Deal(std::uint64_t generation);
    engine::TaskRoutine Hint();
    engine::TaskRoutine PairCheck(engine::Ref<Card> card, std::uint64_t generation);
    engine::Routine Completion(std::uint64_t generation);
    // The first ZorlaContentAnalytics_StepPages of the loaded scenes, found on first use.
    ZorlaContentAnalytics_StepPages* Analytics();
    void RestartAnalytics();
    // Shows the story's step buttons, so the level choice stays reachable.
    static void ShowStepButtons();
    float PlayAreaHeight() const;
    void ShowAllFronts(bool fronts);

    bool allowedInteract_ = true;
    bool completing_ = false;
    std::uint64_t generation_ = 0;
};
