/*
 * Runs a catching game of three rounds, in which a character crosses the screen until GameOver is
 * run. A press starts the first round by way of a transition and a start pose; StartGameAndSetSpin
 * then picks the movement coroutine for the round. GameOver stops that movement and plays a caught
 * animation, after which the character is hidden and SpawnPlayer either begins the next round or
 * resets everything for a new press. The steps are chained by animation-complete callbacks and
 * delayed calls, while completedGameLevels and a set of flags carry the progress between them.
 */
#include "minigames/CatchManager.h"

#include <cmath>

#include "minigames/CatchPlayerController.h"
#include "minigames/CatchSoundsManager.h"
#include "minigames/InteractiveVoManager.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TrackEntry.h"
#include "platform/anim/UiSkeletonAnimation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/serial/Instantiate.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace ZQD::YV::MiniGames {

namespace {
constexpr std::uintptr_t kSpineTag = 0xca7c;
// Shared by all instances, so each game started gets a tween id of its own.
std::uint64_t nextGameNumber = 0;
}  // namespace

void CatchManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<CatchManager>::Fields(visitor);
    visitor.Field("pemrodTemplate", pemrodTemplate);
    visitor.Field("miniGameDataManager", miniGameDataManager);
    visitor.Field("canvas", canvas);
    visitor.Field("fadePanel", fadePanel);
}

// ---- geometry ----

float CatchManager::GetSpeedAccordingToDistance(float x, float speed, PlayerDirection direction) {
    // Here speed is the number of seconds a full crossing of 20 units takes, and the result is the
    // time for part of it. At speed 2 and x = 4, running right from -10 covers 14 units in 1.4
    // seconds, and running left from 10 covers 6 units in 0.6 seconds.
    if (direction == PlayerDirection::Right)
        return x > 0.0f ? (x + 10.0f) * speed / 20.0f : std::fabs((10.0f - x) * speed / 20.0f);
    return x > 0.0f ? (10.0f - x) * speed / 20.0f : (x + 10.0f) * speed / 20.0f;
}

// Picks a point on the left edge of the view, between 20% and 80% of its height. Without a camera
// it uses x = -10 and maps the same range to heights from -3 to 3. Callers obtain points on the
// right by negating x.
engine::Vector3 CatchManager::RandomEdgePoint() {
    const float r = random_.Range(0.2f, 0.8f);
    if (engine::Camera* camera = engine::Camera::main()) return camera->ViewportToWorldPoint({0.0f, r, 0.0f});
    return {-10.0f, (r - 0.5f) * 10.0f, 0.0f};
}

// The right edge is taken to be the negative of this value, so the geometry relies on a camera
// centred on x = 0.
float CatchManager::LeftEdge() const {
    if (engine::Camera* camera = engine::Camera::main()) return camera->ViewportToWorldPoint({0.0f, 0.5f, 0.0f}).x;
    return -10.0f;
}

engine::Transform* CatchManager::Pemrod() const {
    engine::GameObject* pemrod = spawnedPlayer.Get();
    return pemrod ? pemrod->transform() : nullptr;
}

// Facing right is a mirrored x scale. The whole local scale is overwritten, so any other size set
// on this transform is lost.
void CatchManager::Face(bool right) {
    if (engine::Transform* pemrod = Pemrod()) pemrod->SetLocalScale({right ? -1.0f : 1.0f, 1.0f, 1.0f});
}

void CatchManager::PlayerRotation(float y) {
    // The tilt is positive for every height: y = 3 gives 3 degrees, while y = -3 gives 8.
    if (engine::Transform* pemrod = Pemrod()) pemrod->SetLocalEulerAngles({0.0f, 0.0f, y > 0.0f ? y : 5.0f - y});
}

// The duration is in seconds. The id lets GameOver kill exactly these tweens, so a movement tween
// started without it would carry on after a catch.
void CatchManager::Move(engine::Vector3 target, float duration) {
    engine::Transform* pemrod = Pemrod();
    if (!pemrod) return;
    engine::DOMove(pemrod, target, duration)->SetEase(engine::Ease::Linear)->SetId(tweenId_);
}

// ---- life cycle ----

void CatchManager::Start() {
    tweenId_ = "CatchManager#" + std::to_string(++nextGameNumber);
    if (engine::Image* panel = fadePanel.Get()) {
        engine::Color color = panel->color();
        color.a = 0.0f;
        panel->SetColor(color);
        panel->gameObject()->SetActive(false);
    }
    InstanciatePemrod();
    if (CatchSoundsManager* sounds = CatchSoundsManager::Instance()) sounds->PlayTapPemrodToStartVO();
}

void CatchManager::InstanciatePemrod() {
    completedGameLevels = CompletedGameLevels::None;
    engine::GameObject* original = pemrodTemplate.Get();
    if (!original) {
        engine::Debug::LogWarning("CatchManager: no Pemrod template, so there is nobody to catch");
        return;
    }
    // Without a canvas the character is placed under this manager instead.
    engine::GameObject* pemrod = engine::Instantiate(original, canvas.Get() ? canvas.Get() : transform());
    if (!pemrod->activeSelf()) pemrod->SetActive(true);
    spawnedPlayer = engine::Ref<engine::GameObject>(pemrod);
    engine::UiSkeletonAnimation* spine = nullptr;
    if (pemrod->transform()->childCount() > 0)
        spine = pemrod->transform()->GetChild(0)->gameObject()->GetComponent<engine::UiSkeletonAnimation>();
    // The first child is tried first; this wider search, which includes inactive objects, is the
    // fallback. If it finds nothing the game still advances, because PlayThen copes with a missing
    // spine.
    if (!spine) spine = pemrod->GetComponentInChildren<engine::UiSkeletonAnimation>(true);
    refPlayer = engine::Ref<engine::UiSkeletonAnimation>(spine);
    playerController = engine::Ref<PlayerController>(pemrod->GetComponent<PlayerController>());
    PlayPemrodIdleSpine();
    // The controller stays off until StartGameAndSetSpin turns it on for a round.
    PlayerControllerState(false);
}

void CatchManager::PlayerControllerState(bool attach) {
    if (PlayerController* controller = playerController.Get()) controller->SetEnabled(attach);
}

void CatchManager::Update() {
    // The edge watch: step voices are muted near and beyond the edges.
    if (engine::Transform* pemrod = Pemrod()) {
        const float x = pemrod->position().x;
        const float left = LeftEdge();
        // With the left edge at -10 this covers x <= -9 and x >= 9. While playOnce is true,
        // StepsSound stays silent.
        if (x <= left + 1.0f || x >= -1.0f - left) {
            playOnce = true;
            if (InteractiveVoManager* voice = InteractiveVoManager::Instance()) voice->StopAudio();
        } else if (playOnce && engine::Tweens::IsTweening(pemrod, true)) {
            // Step voices return only once the character is clear of the edges and still being
            // moved.
            playOnce = false;
        }
    }
    bool pressed = false;
    for (const engine::PointerEvent& event : engine::Input::PointerEventsThisFrame())
        if (event.kind == engine::PointerEventKind::Down) pressed = true;
    // A press anywhere on the screen counts, but not during a game: isStart stays set from the
    // first press until SpawnPlayer resets it after the last catch, so later rounds start without
    // a press.
    if (!pressed || !isPlayerEnabled || isStart || completedGameLevels != CompletedGameLevels::None) return;
    isStart = true;
    // Left set from the previous game, this would send SpawnPlayer down its replay path after the
    // very first catch.
    isGameCompletd = false;
    CatchGameTransitionToStart();
    if (isFirstPlay) {
        isFirstPlay = false;
        // The routine runs on the sounds manager, so the StopAllCoroutines call made here after a
        // catch does not cut it off.
        if (CatchSoundsManager* sounds = CatchSoundsManager::Instance())
            sounds->StartCoroutine(sounds->ReadySetGoVO(2.0f));
    }
}

// ---- animations ----

void CatchManager::PlayThen(const char* animation, std::function<void()> then) {
    engine::UiSkeletonAnimation* spine = refPlayer.Get();
    engine::TrackEntry* entry =
        spine && spine->valid() ? spine->animationState().SetAnimation(0, animation, false) : nullptr;
    // With nothing to play, the continuation runs on the next frame, so the chain of steps does
    // not stall and the caller still returns first.
    if (!entry) {
        StartCoroutine(Later(0.0f, std::move(then)));
        return;
    }
    spine->animationState().complete.RemoveAllBound(this);
    spine->animationState().complete.AddBound(this, kSpineTag,
                                              [self = engine::Ref<CatchManager>(this), name = std::string(animation),
                                               then = std::move(then)](engine::TrackEntry& done) {
                                                  CatchManager* alive = self.Get();
                                                  // The event belongs to the whole animation state, so
                                                  // the completion of some other animation is ignored
                                                  // and the handler stays bound.
                                                  if (!alive || done.animationName() != name) return;
                                                  // Unbinds before calling then, because then may call
                                                  // PlayThen again, as StopTransition does; unbinding
                                                  // afterwards would remove the new handler.
                                                  if (engine::UiSkeletonAnimation* s = alive->refPlayer.Get())
                                                      s->animationState().complete.RemoveAllBound(alive);
                                                  if (then) then();
                                              });
}

// Both arguments are taken by value so that they live in the coroutine across the wait. Even a
// delay of zero waits one frame, and StopAllCoroutines on this manager cancels the call.
engine::Routine CatchManager::Later(float seconds, std::function<void()> call) {
    if (seconds > 0.0f)
        co_await engine::WaitForSeconds(seconds);
    else
        co_await engine::NextFrame{};
    if (call) call();
}

void CatchManager::PlayPemrodIdleSpine() {
    if (engine::UiSkeletonAnimation* spine = refPlayer.Get(); spine && spine->valid())
        spine->animationState().SetAnimation(0, MiniGameSpines::idle, true);
    // The spine gets its visible size one second after the first idle. SpawnPlayer clears isFirst
    // and shrinks the spine to zero, so this same step makes the character reappear for a replay.
    if (!isFirst) {
        isFirst = true;
        StartCoroutine(Later(1.0f, [self = engine::Ref<CatchManager>(this)] {
            if (CatchManager* alive = self.Get())
                if (engine::UiSkeletonAnimation* spine = alive->refPlayer.Get())
                    spine->transform()->SetLocalScale({0.175f, 0.175f, 0.175f});
        }));
    }
}

// The speed given here changes only the pace of the animation; how fast the character travels
// comes from the duration passed to Move.
void CatchManager::SetRunning(float speed) {
    engine::UiSkeletonAnimation* spine = refPlayer.Get();
    if (!spine || !spine->valid()) return;
    spine->animationState().SetAnimation(0, MiniGameSpines::catchGameRunning, true);
    spine->SetTimeScale(speed);
}

void CatchManager::CatchGameTransitionToStart() {
    if (InteractiveVoManager* voice = InteractiveVoManager::Instance())
        voice->PlayCatchGameTransitionToStartPositionVO();
    if (engine::UiSkeletonAnimation* spine = refPlayer.Get(); spine && spine->valid())
        spine->animationState().ClearTrack(0);
    PlayThen(MiniGameSpines::catchGameTransition, [self = engine::Ref<CatchManager>(this)] {
        if (CatchManager* alive = self.Get()) alive->StopTransition();
    });
}

void CatchManager::StopTransition() {
    engine::Ref<CatchManager> self(this);
    // Taken at most once, since isSecondTime remains set when SpawnPlayer resets the other flags.
    // Later games use the looped pose below.
    if (isPlayReadySpin && !isSecondTime) {
        isPlayReadySpin = false;
        isSecondTime = true;
        if (InteractiveVoManager* voice = InteractiveVoManager::Instance()) voice->PlayCatchGameStartPositionVO();
        PlayThen(MiniGameSpines::catchGameStartPosition, [self] {
            if (CatchManager* alive = self.Get()) alive->StartGameAndSetSpin();
        });
        return;
    }
    if (engine::UiSkeletonAnimation* spine = refPlayer.Get(); spine && spine->valid())
        if (engine::TrackEntry* entry =
                spine->animationState().SetAnimation(0, MiniGameSpines::catchGameStartPosition, true))
            entry->mixDuration = 0.4f;
    StartCoroutine(Later(0.0f, [] {
        if (CatchSoundsManager* sounds = CatchSoundsManager::Instance()) sounds->PlayStartPosition();
    }));
    // A looped pose has no single end to wait for, so the run is started by time instead.
    StartCoroutine(Later(1.0f, [self] {
        if (CatchManager* alive = self.Get()) alive->StartGameAndSetSpin();
    }));
}

// ---- runs ----

void CatchManager::StartGameAndSetSpin() {
    if (engine::UiSkeletonAnimation* spine = refPlayer.Get(); spine && spine->valid())
        spine->animationState().ClearTrack(0);
    // Table entries 0, 1 and 2 belong to the first, second and third round. Without a table, each
    // round gets default values.
    MiniGameDataManager* table = miniGameDataManager.Get();
    auto entry = [table](int index) { return table ? table->GetGameData(index) : GameLevels{}; };
    // The first catch sets completedGameLevels to the Easy step and leads to the second branch.
    // The second catch also sets isMediumModeCompleted, which rules that branch out and leads to
    // the last one.
    if (isFirstTouch && completedGameLevels == CompletedGameLevels::None) {
        PlayerControllerState(true);
        easyLevel = StartCoroutine(EasyDifficulty(PlayerDirection::Left, entry(0).playerSpeed));
        SetRunning(1.0f);
        isFirstTouch = false;
    } else if (completedGameLevels == CompletedGameLevels::Easy && !isMediumModeCompleted) {
        SetRunning(1.4f);
        PlayerControllerState(true);
        const GameLevels level = entry(1);
        mediumLevel =
            StartCoroutine(MediumDifficulty(PlayerDirection::Right, level.playerSpeed, level.chanceToReturnBack));
    } else {
        isMediumModeCompleted = false;
        SetRunning(2.0f);
        PlayerControllerState(true);
        const GameLevels level = entry(2);
        // The second and third rounds share this handle and this coroutine, so GameOver stops
        // mediumLevel for either.
        mediumLevel =
            StartCoroutine(MediumDifficulty(PlayerDirection::Right, level.playerSpeed, level.chanceToReturnBack));
    }
    // Comes after SetRunning, because StepsSound derives its interval from the time scale set
    // there.
    PlayStepsSound();
}

// Runs level crossings back and forth, each lasting speed seconds, so a smaller value means a
// faster character. Targets lie offSet beyond either edge: with the left edge at -10 they are -10
// - offSet and 10 + offSet.
engine::Routine CatchManager::EasyDifficulty(PlayerDirection direction, float speed) {
    while (true) {
        co_await engine::NextFrame{};
        if (isEasyModeCompleted) co_return;
        const float left = LeftEdge();
        // The opening leg differs: the character starts in view and leaves to the left at height
        // 0, with a quicker animation.
        if (isEaseMode) {
            isEaseMode = false;
            if (engine::UiSkeletonAnimation* spine = refPlayer.Get()) spine->SetTimeScale(1.3f);
            Move({left - static_cast<float>(offSet), 0.0f, 0.0f}, speed);
            co_await engine::WaitForSeconds(speed);
            direction = PlayerDirection::Left;
        } else {
            const float x = direction == PlayerDirection::Right ? static_cast<float>(offSet) - left
                                                                : left - static_cast<float>(offSet);
            Move({x, yPosition, 0.0f}, speed);
            // The extra half second keeps the character out of sight before the next crossing.
            co_await engine::WaitForSeconds(speed + 0.5f);
        }
        yPosition = RandomEdgePoint().y;
        // The height changes while the character is beyond the edge, so the jump is not seen. The
        // next leg aims at the same yPosition and therefore runs level.
        if (engine::Transform* pemrod = Pemrod()) pemrod->SetPosition({pemrod->position().x, yPosition, 0.0f});
        direction = direction == PlayerDirection::Left ? PlayerDirection::Right : PlayerDirection::Left;
        Face(direction == PlayerDirection::Right);
    }
}

// Like EasyDifficulty, but the legs slope and may turn back partway. The loop ends when the
// character is gone or when GameOver stops it.
engine::Routine CatchManager::MediumDifficulty(PlayerDirection direction, float speed, float returnPosibility) {
    while (true) {
        const engine::Vector3 point = RandomEdgePoint();
        const float left = point.x;
        const float y = point.y;
        const bool right = direction == PlayerDirection::Right;
        if (!ChanceToReturnBack(returnPosibility)) {
            // The starting height is drawn separately from the target height, which is what makes
            // the crossing slope.
            yPosition = RandomEdgePoint().y;
            if (engine::Transform* pemrod = Pemrod()) pemrod->SetPosition({pemrod->position().x, yPosition, 0.0f});
            PlayerRotation(y);
            Move(right ? engine::Vector3{static_cast<float>(offSet) - left, -y, 0.0f}
                       : engine::Vector3{left - static_cast<float>(offSet), y, 0.0f},
                 speed);
            co_await engine::WaitForSeconds(speed + 0.5f);
        } else {
            const float turn = GetRandomScreenXvalue();
            turningPoints_.push_back(turn);
            // The time to the turning point is scaled from a full crossing, and the way back below
            // uses the same time.
            const float leg = GetSpeedAccordingToDistance(turn, speed, direction);
            PlayerRotation(y);
            Move({turn, y, 0.0f}, leg);
            co_await engine::WaitForSeconds(leg);
            playOnce = true;
            Face(!right);
            const engine::Vector3 back = RandomEdgePoint();
            PlayerRotation(back.y);
            // The target is beyond the side the leg began from: a run to the right that turns ends
            // on the left.
            Move(right ? engine::Vector3{back.x - static_cast<float>(offSet), back.y, 0.0f}
                       : engine::Vector3{static_cast<float>(offSet) - back.x, -back.y, -back.z},
                 leg);
            playOnce = false;
            co_await engine::WaitForSeconds(leg + 0.5f);
        }
        engine::Transform* pemrod = Pemrod();
        if (!pemrod) co_return;
        pemrod->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        // The side is read from the position, not from the old direction, because a leg with a
        // turn ends where it began. At x = -12 the character faces right and runs right next.
        const bool beyondLeft = pemrod->position().x < 0.0f;
        Face(beyondLeft);
        direction = beyondLeft ? PlayerDirection::Right : PlayerDirection::Left;
    }
}

void CatchManager::PlayStepsSound() {
    if (stepSoundRoutine) StopCoroutine(stepSoundRoutine);
    stepSoundRoutine = StartCoroutine(StepsSound());
}

engine::Routine CatchManager::StepsSound() {
    float step = 0.5f;
    if (engine::UiSkeletonAnimation* spine = refPlayer.Get(); spine && spine->valid() && spine->skeletonData())
        if (const auto* clip = spine->skeletonData()->FindAnimation(MiniGameSpines::catchGameRunning))
            step = clip->duration * 0.7f / std::max(0.01f, spine->timeScale());
    if (step <= 0.0f) step = 0.5f;
    while (true) {
        co_await engine::WaitForSeconds(step);
        if (!playOnce)
            if (InteractiveVoManager* voice = InteractiveVoManager::Instance())
                voice->PlayCatchGameRunningHopVO(1.0f, false);
    }
}

// ---- the catch ----

engine::Routine CatchManager::GameOver() {
    if (stepSoundRoutine) StopCoroutine(stepSoundRoutine);
    stepSoundRoutine = {};
    if (InteractiveVoManager* voice = InteractiveVoManager::Instance()) voice->StopAudio();
    // Switched off before the first wait, so the controller is not left on while this catch is
    // being handled.
    PlayerControllerState(false);
    co_await engine::NextFrame{};
    // Only this game's tweens: the hub's fade and buttons keep theirs.
    engine::Tweens::KillById(tweenId_);
    const CompletedGameLevels before = completedGameLevels;
    // Moves on by one enumerator, so the enumerators must stay in playing order. The branches
    // below test the value from before the catch.
    completedGameLevels = static_cast<CompletedGameLevels>(static_cast<int>(before) + 1);
    engine::UiSkeletonAnimation* spine = refPlayer.Get();
    auto clearTrack = [spine] {
        if (spine && spine->valid()) spine->animationState().ClearTrack(0);
    };
    CatchSoundsManager* sounds = CatchSoundsManager::Instance();
    if (before == CompletedGameLevels::None) {
        // No wait separates this from the killing of the tweens, so the movement loop cannot start
        // another leg in between.
        if (easyLevel) StopCoroutine(easyLevel);
        clearTrack();
        isEasyModeCompleted = true;
        if (sounds) sounds->RandomCatchOneVO();
        PlayPemrodCatchSpin(0.8f, false);
    } else if (before == CompletedGameLevels::Easy) {
        if (mediumLevel) StopCoroutine(mediumLevel);
        clearTrack();
        isMediumModeCompleted = true;
        if (sounds) sounds->RandomCatchTwoVO();
        PlayPemrodCatchSpin(1.0f, false);
    } else {
        isPlayerEnabled = false;
        if (mediumLevel) StopCoroutine(mediumLevel);
        clearTrack();
        // Back to the start value for a new game; isGameCompletd is what tells SpawnPlayer that
        // all three rounds are over.
        completedGameLevels = CompletedGameLevels::None;
        isMediumModeCompleted = true;
        isGameCompletd = true;
        if (sounds) sounds->RandomCatchThreeVO();
        PlayPemrodCatchSpin(0.8f, true);
    }
}

void CatchManager::PlayPemrodCatchSpin(float spineSpeed, bool isLevelCompleted) {
    // Replaces the running pace, which would otherwise speed up the caught animation as well.
    if (engine::UiSkeletonAnimation* spine = refPlayer.Get()) spine->SetTimeScale(spineSpeed);
    InteractiveVoManager* voice = InteractiveVoManager::Instance();
    const char* animation = MiniGameSpines::catchGameCaughtThree;
    if (isLevelCompleted) {
        if (voice) voice->PlayCatchThree();
    } else if (random_.Range(0.0f, 1.0f) <= 0.5f) {
        if (voice) voice->PlayCatchOne();
        animation = MiniGameSpines::catchGameCaughtOne;
    } else {
        if (voice) voice->PlayCatchTwo();
        animation = MiniGameSpines::catchGameCaughtTwo;
    }
    PlayThen(animation, [self = engine::Ref<CatchManager>(this)] {
        if (CatchManager* alive = self.Get()) alive->StopPemrodCatchSpin();
    });
}

void CatchManager::StopPemrodCatchSpin() {
    // Must come before the delayed call below, which is itself a coroutine on this manager and
    // would be cancelled too.
    StopAllCoroutines();
    // Emptied handles keep PlayStepsSound and GameOver from stopping routines that have already
    // ended.
    easyLevel = mediumLevel = stepSoundRoutine = {};
    StartCoroutine(Later(kRespawnDelay, [self = engine::Ref<CatchManager>(this)] {
        if (CatchManager* alive = self.Get()) alive->DisablePlayer();
    }));
}

void CatchManager::DisablePlayer() {
    if (engine::Image* panel = fadePanel.Get()) panel->gameObject()->SetActive(true);
    if (engine::GameObject* pemrod = spawnedPlayer.Get()) {
        pemrod->SetActive(false);
        pemrod->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    // Runs on the manager, not on the character that was just deactivated.
    StartCoroutine(SpawnPlayer());
}

engine::Routine CatchManager::SpawnPlayer() {
    engine::GameObject* pemrod = spawnedPlayer.Get();
    if (!pemrod) co_return;
    if (isGameCompletd) {
        // Makes the next idle call schedule the one-second reveal again; without it the spine
        // would stay at scale zero.
        isFirst = false;
        pemrod->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        if (engine::Transform* home = canvas.Get()) pemrod->transform()->SetPosition(home->position());
        pemrod->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        if (engine::UiSkeletonAnimation* spine = refPlayer.Get()) spine->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
        pemrod->SetActive(true);
        co_await engine::NextFrame{};
        PlayPemrodIdleSpine();
        co_await engine::WaitForSeconds(1.0f);
        if (CatchSoundsManager* sounds = CatchSoundsManager::Instance()) sounds->TapPemrodToPlayAgainVO();
        // isPlayerEnabled was cleared by the last catch, so the reset below does not by itself let
        // a press through.
        StartCoroutine(Later(2.0f, [self = engine::Ref<CatchManager>(this)] {
            if (CatchManager* alive = self.Get()) alive->EnablePlayerMovement();
        }));
        isStart = false;
        isEasyModeCompleted = false;
        isMediumModeCompleted = false;
        // Together with completedGameLevels being None, this makes the next run the easy one.
        isFirstTouch = true;
        isEaseMode = true;
        isPlayReadySpin = true;
        if (engine::UiSkeletonAnimation* spine = refPlayer.Get()) spine->SetTimeScale(1.0f);
        co_return;
    }
    const engine::Vector3 point = RandomEdgePoint();
    pemrod->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The left edge suits the next round, which begins with a run to the right. The depth is kept.
    pemrod->transform()->SetPosition({point.x, point.y, pemrod->transform()->position().z});
    // Follows the scale reset, which would otherwise undo the mirroring.
    Face(true);
    pemrod->SetActive(true);
    co_await engine::NextFrame{};
    StartGameAndSetSpin();
}

}  // namespace ZQD::YV::MiniGames
