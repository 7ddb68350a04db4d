#pragma once
// ZQD::YV::MiniGames::CatchManager: the catch game (a ZQD::Singleton). Pemrod idles at home; a tap anywhere
// sends him to his start position and off across the screen; a press on Pemrod himself catches him. The
// first run crosses straight from edge to edge; the second and third are faster and may turn back
// half-way (at x in [0, 7]). After the third catch he returns home and taps are taken again 3 s later.
//
// - Geometry: L is the world x of the view's left edge; a crossing ends offSet units beyond an edge.
//   A turn-back leg to x takes (x + 10) × speed / 20 running right and (10 − x) × speed / 20 running left
//   (for x > 0; see GetSpeedAccordingToDistance).
// - Every movement tween of a game carries the game's own tween id; a catch kills only those, so tweens
//   of other components (the hub's fade, its buttons' fade-ins) keep running.
// - Taps elsewhere do nothing while a game is under way.
// - Random draws come from the game's own GameRandom (SeedRandom for tests).
#include <functional>
#include <memory>
#include <string>

#include "framework/ZqdSingleton.h"
#include "minigames/GameRandom.h"
#include "minigames/MiniGameDataManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/store/Math.h"

namespace engine {
class Coroutine;
class GameObject;
class Image;
class Transform;
class UiSkeletonAnimation;
}  // namespace engine

namespace ZQD::YV::MiniGames {

class PlayerController;

enum class CompletedGameLevels { None = 0, Easy = 1, Medium = 2, Hard = 3 };

struct MiniGameSpines {
    static constexpr const char* idle = "Idle";
    static constexpr const char* catchGameCaughtOne = "CatchGame Caught Ver1";
    static constexpr const char* catchGameCaughtTwo = "CatchGame Caught Ver2";
    static constexpr const char* catchGameCaughtThree = "CatchGame Caught Ver3";
    static constexpr const char* catchGameRunning = "CatchGame Running";
    static constexpr const char* catchGameStartPosition = "CatchGame Start position";
    static constexpr const char* catchGameTransition = "CatchGame Transition to Start position";
};

class CatchManager : public ZQD::Singleton<CatchManager> {
public:
    static constexpr float kRespawnDelay = 0.4f;
    static constexpr float kTurnPointMax = 7.0f;

    CatchManager() = default;

    engine::Ref<engine::GameObject> pemrodTemplate;
    engine::Ref<MiniGameDataManager> miniGameDataManager;
    engine::Ref<engine::Transform> canvas;
    engine::Ref<engine::Image> fadePanel;

    CompletedGameLevels completedGameLevels = CompletedGameLevels::None;
    engine::Ref<engine::GameObject> spawnedPlayer;
    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::UiSkeletonAnimation> refPlayer;
    int offSet = 4;
    float yPosition = 0.0f;
    bool isPlayerEnabled = true;
    bool isStart = false;
    bool isGameCompletd = true;
    bool isFirstPlay = true;
    bool isFirstTouch = true;
    bool isEaseMode = true;
    bool isEasyModeCompleted = false;
    bool isMediumModeCompleted = false;
    bool isPlayReadySpin = true;
    bool isSecondTime = false;
    bool isFirst = true;
    bool playOnce = true;

    static float GetSpeedAccordingToDistance(float x, float speed, PlayerDirection direction);
    bool ChanceToReturnBack(float p) { return p >= random_.Range(0.0f, 1.0f); }
    float GetRandomScreenXvalue() { return random_.Range(0.0f, kTurnPointMax); }
    // The world point of viewport (0, r): x is the left edge L, y a random height (r in [0.2, 0.8]).
    engine::Vector3 RandomEdgePoint();
    float LeftEdge() const;

    void PlayerControllerState(bool attach);
    void EnablePlayerMovement() { isPlayerEnabled = true; }
    void StartGameAndSetSpin();
    engine::Routine GameOver();
    // The id every movement tween of this game carries.
    const std::string& TweenId() const { return tweenId_; }
    // The turning points of the faster runs so far (for tests and the scripted driver).
    const std::vector<float>& turningPoints() const { return turningPoints_; }
    void SeedRandom(int seed) { random_.Seed(seed); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;
    void Update() override;

private:
    engine::Routine EasyDifficulty(PlayerDirection direction, float speed);
    engine::Routine MediumDifficulty(PlayerDirection direction, float speed, float returnPosibility);
    engine::Routine StepsSound();
    engine::Routine SpawnPlayer();
    engine::Routine Later(float seconds, std::function<void()> call);
    void InstanciatePemrod();
    void CatchGameTransitionToStart();
    void StopTransition();
    void PlayPemrodIdleSpine();
    void PlayPemrodCatchSpin(float spineSpeed, bool isLevelCompleted);
    void StopPemrodCatchSpin();
    void DisablePlayer();
    void PlayStepsSound();
    void Face(bool right);
    void PlayerRotation(float y);
    void Move(engine::Vector3 target, float duration);
    engine::Transform* Pemrod() const;
    // Plays animation once on track 0 and runs then at its completion (on the next frame when missing).
    void PlayThen(const char* animation, std::function<void()> then);
    void SetRunning(float speed);

    ZQD::MiniGames::GameRandom random_;
    std::string tweenId_;
    std::shared_ptr<engine::Coroutine> easyLevel, mediumLevel, stepSoundRoutine;
    std::vector<float> turningPoints_;
};

}  // namespace ZQD::YV::MiniGames
