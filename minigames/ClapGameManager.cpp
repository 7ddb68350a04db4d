/*
 * Runs a ten-level hand-tapping game from its first hand to the offer of a replay. StartGame
 * clears the scores, and InstantiateHand sets up each level. A level ends through LevelUp when it
 * has one hand, or through the second OnHandArrivedBack when it has two; both paths score it,
 * raise currentLevel, wait and call InstantiateHand again. Once currentLevel passes kLevels,
 * EndGame picks the voices and the animation, and the restart button follows.
 */
#include "minigames/ClapGameManager.h"

#include "minigames/ClapHandController.h"
#include "minigames/ClapHandScript.h"
#include "platform/anim/TrackEntry.h"
#include "platform/anim/UiSkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/input/Input.h"
#include "platform/serial/Instantiate.h"

namespace ZQD::YV::CL {

namespace {
constexpr std::uintptr_t kFinishTag = 0xc1a9;
constexpr std::uintptr_t kHandTag = 0xc1aa;
}  // namespace

GameManager::GameManager() {
    OptOutOfFrameCalls();
    static const bool registered = engine::MethodRegistry::Register<GameManager>("StartGame", &GameManager::StartGame);
    (void)registered;
}

void GameManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("levelsData", levelsData);
    visitor.Field("levelsScriptable", levelsScriptable);
    visitor.Field("handImage", handImage);
    visitor.Field("parent", parent);
    visitor.Field("tapPemrodButton", tapPemrodButton);
    visitor.Field("audioSource", audioSource);
    visitor.Field("pemrod", pemrod);
    visitor.Field("waitBeforeLevelUp", waitBeforeLevelUp);
    visitor.Field("delayForGameFinishVO", delayForGameFinishVO);
    visitor.Field("handLeftSideRotZ", handLeftSideRotZ);
    visitor.Field("handRightSideRotZ", handRightSideRotZ);
    visitor.Field("handUpSideRotZ", handUpSideRotZ);
    visitor.Field("handDownSideRotZ", handDownSideRotZ);
}

// gameRounds counts fully tapped levels, not levels played: 10 gives version 3, 5 to 9 give
// version 2, and 0 to 4 give version 1.
GameManager::Finish GameManager::FinishFor(int gameRounds) {
    if (gameRounds >= kLevels) return {GameEndVOs::TapAllHands, PemrodAnims::GAME_FINISHED_VER_3};
    if (gameRounds >= 5) return {GameEndVOs::TapMoreThenFifty, PemrodAnims::GAME_FINISHED_VER_2};
    return {GameEndVOs::TapLessThenFifty, PemrodAnims::GAME_FINISHED_VER_1};
}

void GameManager::Awake() {
    GameManager* current = instance.Get();
    if (current && current != this) {
        engine::Debug::LogWarning("CL::GameManager: another clap game is running; this copy goes");
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<GameManager>(this);
}

void GameManager::Start() {
    // A copy that Awake turned away must not begin a game if its Start still runs.
    if (instance.Get() != this) return;
    engine::Input::SetMultiTouchEnabled(true);
    StartGame();
}

void GameManager::StartGame() {
    if (engine::GameObject* button = tapPemrodButton.Get()) button->SetActive(false);
    handsTouchedAmount = 0;
    totalHandsAppear = 0.0f;
    totalHandsTouched = 0.0f;
    gameRounds = 0;
    currentLevel = 1;
    gameOver_ = false;
    finishAnimation_.clear();
    float delay = 0.0f;
    // Unlike the counters above, this flag outlives a restart; it is what limits the voice and the
    // delay to this manager's first game.
    if (!hasPlayedClapGameClip) {
        hasPlayedClapGameClip = true;
        if (SoundsManager* sounds = SoundsManager::instance.Get()) sounds->PlayClapGameStart();
        delay = kFirstGameDelay;
    }
    PlayPemrodIdleSpine();
    StartCoroutine(InitializeGame(delay));
}

engine::Routine GameManager::InitializeGame(float delay) {
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    InstantiateHand();
}

HandScript* GameManager::PrepareHand(engine::Ref<HandScript>& slot) {
    // A hand from an earlier level is reused. Its tweens are stopped first, so they cannot disturb
    // the scale and position set next. OnArrivedBack is bound only at creation, because binding
    // again on reuse could count one arrival twice.
    if (HandScript* hand = slot.Get()) {
        hand->KillTweens();
        hand->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        hand->MoveToRandomPosition();
        return hand;
    }
    HandScript* original = handImage.Get();
    if (!original) {
        engine::Debug::LogWarning("CL::GameManager: no hand template, so no hand comes");
        return nullptr;
    }
    HandScript* hand = engine::Instantiate(original, parent.Get() ? parent.Get() : transform());
    if (!hand) return nullptr;
    if (!hand->gameObject()->activeSelf()) hand->gameObject()->SetActive(true);
    if (auto* controller = hand->GetComponent<HandController>()) controller->hand = engine::Ref<HandScript>(hand);
    slot = engine::Ref<HandScript>(hand);
    hand->OnArrivedBack.AddBound(this, kHandTag, [self = engine::Ref<GameManager>(this)] {
        if (GameManager* alive = self.Get()) alive->OnHandArrivedBack();
    });
    return hand;
}

void GameManager::InstantiateHand() {
    if (currentLevel > kLevels) {
        EndGame();
        return;
    }
    engine::Debug::Log("currentLevel= " + std::to_string(currentLevel));
    const int a = random_.Range(1, 101);
    if (LevelsScriptableObject* table = levelsScriptable.Get()) levelsData = table->LoadLevel(currentLevel);
    PrepareHand(handRef1);
    isDoubleHandLevel = false;
    // The cast drops the fraction: 0.125 gives 12.5 and then 12, so draws of 1 to 12 bring the
    // second hand and 13 to 100 leave one.
    const int chance = static_cast<int>(levelsData.possiblityOfTwoHands * 100.0f);
    if (levelsData.possiblityOfTwoHands != 0.0f && a <= chance) {
        isSecondTime = true;
        PrepareHand(handRef2);
        isDoubleHandLevel = true;
    }
}

engine::Routine GameManager::DelayBeforeLevelUp() {
    // A two-hand level ends through OnHandArrivedBack instead; going on here as well would raise
    // currentLevel twice.
    if (isDoubleHandLevel) co_return;
    engine::Debug::Log("Level Completed");
    if (handsTouchedAmount == 1) ++gameRounds;
    handsTouchedAmount = 0;
    isSecondTime = false;
    ++currentLevel;
    co_await engine::WaitForSeconds(waitBeforeLevelUp);
    InstantiateHand();
}

void GameManager::OnHandArrivedBack() {
    if (!isDoubleHandLevel) return;
    // The first arrival is only counted, since the level needs both hands back; the second clears
    // the counter for the next two-hand level and ends this one.
    ++handsArrivedCounter;
    if (handsArrivedCounter < 2) return;
    handsArrivedCounter = 0;
    StartCoroutine(CheckAndUpdateLevel());
}

engine::Routine GameManager::CheckAndUpdateLevel() {
    // Both hands must have been tapped for the level to count; one tap of two adds as little to
    // gameRounds as none.
    if (handsTouchedAmount == 2) ++gameRounds;
    handsTouchedAmount = 0;
    isSecondTime = false;
    ++currentLevel;
    co_await engine::WaitForSeconds(waitBeforeLevelUp);
    engine::Debug::Log("CheckAndUpdateLevel");
    InstantiateHand();
}

// Two rectangles overlap when their spans cross on both axes. The comparisons are strict, so
// touching edges do not count: spans 0 to 10 and 10 to 20 end in 10 < 10, which is false.
bool GameManager::IsOverlapping() const {
    const HandScript* one = handRef1.Get();
    const HandScript* two = handRef2.Get();
    if (!one || !two) return false;
    const engine::Rect a = one->LocalRect();
    const engine::Rect b = two->LocalRect();
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// ---- the end ----

void GameManager::EndGame() {
    gameOver_ = true;
    // The check avoids a division by zero and makes the share 0 instead. With 12 touched of 20 the
    // share is 60, which takes the first branch below, as does exactly 50.
    const float p = totalHandsAppear > 0.0f ? totalHandsTouched / totalHandsAppear * 100.0f : 0.0f;
    SoundsManager* sounds = SoundsManager::instance.Get();
    if (sounds) {
        if (p >= 50.0f && p < 100.0f)
            sounds->MoreHalfPercentagOfHands();
        else if (p < 50.0f)
            sounds->LessHalfPercentagOfHands();
        else
            sounds->TapAllHands();
    }
    const Finish finish = FinishFor(gameRounds);
    if (sounds) {
        if (finish.endSound == GameEndVOs::TapAllHands)
            sounds->PlayVerSFXOne();
        else if (finish.endSound == GameEndVOs::TapMoreThenFifty)
            sounds->PlayVerSFXThree();
        else
            sounds->PlayVerSFXTwo();
        sounds->PlayGameEndVO(audioSource.Get(), finish.endSound);
    }
    finishAnimation_ = finish.animation;
    engine::UiSkeletonAnimation* spine = pemrod.Get();
    engine::TrackEntry* entry =
        spine && spine->valid() ? spine->animationState().SetAnimation(0, finish.animation, false) : nullptr;
    // Without a playing animation there is no completion to wait for, so the restart sequence
    // begins directly and the button still comes.
    if (!entry) {
        StartCoroutine(WaitBeforeRestart());
        return;
    }
    entry->mixDuration = kMixSeconds;
    spine->animationState().complete.RemoveAllBound(this);
    spine->animationState().complete.AddBound(
        this, kFinishTag,
        [self = engine::Ref<GameManager>(this), name = std::string(finish.animation)](engine::TrackEntry& done) {
            GameManager* alive = self.Get();
            // The complete event belongs to the whole animation state, not to this entry, so other
            // animations ending there are filtered out by name.
            if (!alive || done.animationName() != name) return;
            // Unbound before the restart is planned, so a later completion cannot begin a second
            // WaitBeforeRestart.
            if (engine::UiSkeletonAnimation* pem = alive->pemrod.Get())
                pem->animationState().complete.RemoveBound(alive, kFinishTag);
            alive->PlayPemrodIdleSpine();
            alive->StartCoroutine(alive->WaitBeforeRestart());
        });
}

// The button shows 0.5 s plus delayForGameFinishVO after this starts, 3.75 s with the default
// 3.25, which leaves time for the voice started in between.
engine::Routine GameManager::WaitBeforeRestart() {
    co_await engine::WaitForSeconds(kBeforeRestartSeconds);
    if (SoundsManager* sounds = SoundsManager::instance.Get()) sounds->GameCompletedVO();
    co_await engine::WaitForSeconds(delayForGameFinishVO);
    if (engine::GameObject* button = tapPemrodButton.Get()) button->SetActive(true);
}

// ---- Pemrod ----

void GameManager::PlayPemrod(const char* animation, bool loop, bool mix, const char* then) {
    engine::UiSkeletonAnimation* spine = pemrod.Get();
    if (!spine || !spine->valid()) return;
    engine::TrackEntry* entry = spine->animationState().SetAnimation(0, animation, loop);
    if (entry && mix) entry->mixDuration = kMixSeconds;
    // Queued behind the animation just set, and looping, so a one-shot gesture settles into an
    // idle.
    if (then) spine->animationState().AddAnimation(0, then, true, 0.0f);
}

void GameManager::PlayPemrodIdleSpine() { PlayPemrod(PemrodAnims::STANDING_IDLE, true, true, nullptr); }

void GameManager::PlayPemrodHandOutSpine() {
    PlayPemrod(PemrodAnims::HAND_OUT, false, true, PemrodAnims::HAND_OUT_IDLE);
}

void GameManager::PlayPemrodHandTappedSpine() {
    PlayPemrod(PemrodAnims::HAND_TAPPED, false, false, PemrodAnims::HAND_OUT_IDLE);
}

void GameManager::PlayPemrodHandReturnSpine() { StartCoroutine(SyncAnimDelay()); }

engine::Routine GameManager::SyncAnimDelay() {
    // After this frame's wait, the return gesture replaces whatever was set on track 0 during the
    // frame of the call, instead of being replaced by it.
    co_await engine::NextFrame{};
    PlayPemrod(PemrodAnims::HAND_RETURNS_OFF_SCREEN, false, true, PemrodAnims::STANDING_IDLE);
}

}  // namespace ZQD::YV::CL
