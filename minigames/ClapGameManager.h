#pragma once
// ZQD::YV::CL::GameManager: the clap game. Ten levels; in each one or two hands reach in from the edges,
// wait and withdraw, and the child taps them in time while Pemrod mirrors each gesture. After level 10 a
// voice judges the share of hands tapped, a finish animation chosen by the fully tapped levels plays and
// tapPemrodButton offers a new game.
//
// - instance is the first copy alive; a later copy destroys its own object. instance is a Ref: once its
//   copy is destroyed (ReloadVariant, or Clap chosen again) it reads absent and the next game's manager
//   takes over, instead of destroying itself into an empty game.
// - Levels: 1-3 entry 0, 4-6 entry 1, 7-10 entry 2 of levelsScriptable. A second hand comes when a draw
//   from 1 to 100 is at most the whole part of possiblityOfTwoHands × 100 (never for 0).
// - The first game waits 4 s after the intro voice; a restart skips the voice and starts at once.
// - Random draws come from the game's own GameRandom (SeedRandom for tests; hands have their own).
#include <string>

#include "minigames/ClapSoundsManager.h"
#include "minigames/GameRandom.h"
#include "minigames/LevelsScriptableObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
class UiSkeletonAnimation;
}  // namespace engine

namespace ZQD::YV::CL {

class HandScript;

struct PemrodAnims {
    static constexpr const char* STANDING_IDLE = "ClapGame Standing Idle";
    static constexpr const char* HAND_TAPPED = "ClapGame Hand Tapped";
    static constexpr const char* HAND_RETURNS_OFF_SCREEN = "ClapGame Hand Returns off screen";
    static constexpr const char* HAND_OUT_IDLE = "ClapGame Hand Out Idle";
    static constexpr const char* HAND_OUT = "ClapGame Hand Out";
    static constexpr const char* GAME_FINISHED_VER_1 = "ClapGame Game finished Ver1";
    static constexpr const char* GAME_FINISHED_VER_2 = "ClapGame Game finished Ver2";
    static constexpr const char* GAME_FINISHED_VER_3 = "ClapGame Game finished Ver3";
};

class GameManager : public engine::ScriptBehaviour {
public:
    static constexpr int kLevels = 10;
    static constexpr float kFirstGameDelay = 4.0f;
    static constexpr float kMixSeconds = 0.4f;
    static constexpr float kBeforeRestartSeconds = 0.5f;

    static inline engine::Ref<GameManager> instance;
    static void ResetForTests() { instance = {}; }

    // What a finished game plays, by its fully tapped levels.
    struct Finish {
        GameEndVOs endSound;
        const char* animation;
    };
    static Finish FinishFor(int gameRounds);

    // Registers StartGame, the scene's binding of tapPemrodButton.
    GameManager();

    LevelsData levelsData;
    engine::Ref<LevelsScriptableObject> levelsScriptable;
    engine::Ref<HandScript> handImage;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::GameObject> tapPemrodButton;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::UiSkeletonAnimation> pemrod;
    float waitBeforeLevelUp = 1.0f;
    float delayForGameFinishVO = 3.25f;
    float handLeftSideRotZ = -105.0f;
    float handRightSideRotZ = 105.0f;
    float handUpSideRotZ = 180.0f;
    float handDownSideRotZ = 0.0f;

    int currentLevel = 1;
    engine::Ref<HandScript> handRef1;
    engine::Ref<HandScript> handRef2;
    bool isSecondTime = false;
    bool isDoubleHandLevel = false;
    int handsTouchedAmount = 0;
    int handsArrivedCounter = 0;
    float totalHandsAppear = 0.0f;
    float totalHandsTouched = 0.0f;
    int gameRounds = 0;
    bool hasPlayedClapGameClip = false;

    void StartGame();
    void InstantiateHand();
    void LevelUp() { StartCoroutine(DelayBeforeLevelUp()); }
    void OnHandArrivedBack();
    bool IsOverlapping() const;
    // Starts a one-hand level's end (nothing on a two-hand level).
    engine::Routine DelayBeforeLevelUp();

    void PlayPemrodIdleSpine();
    void PlayPemrodHandOutSpine();
    void PlayPemrodHandTappedSpine();
    void PlayPemrodHandReturnSpine();
    // The finish animation playing, or "" (for tests and the scripted driver).
    const std::string& finishAnimation() const { return finishAnimation_; }
    bool IsGameOver() const { return gameOver_; }
    void SeedRandom(int seed) { random_.Seed(seed); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine InitializeGame(float delay);
    engine::Routine CheckAndUpdateLevel();
    engine::Routine WaitBeforeRestart();
    engine::Routine SyncAnimDelay();
    HandScript* PrepareHand(engine::Ref<HandScript>& slot);
    void EndGame();
    void PlayPemrod(const char* animation, bool loop, bool mix, const char* then);

    ZQD::MiniGames::GameRandom random_;
    std::string finishAnimation_;
    bool gameOver_ = false;
};

}  // namespace ZQD::YV::CL

inline const engine::ResetRegistration registerClapGameManagerReset{engine::ResetStage::AppManagers, "ClapGameManager",
                                                                    &ZQD::YV::CL::GameManager::ResetForTests};
