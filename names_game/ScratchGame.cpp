/*
 * Turns rubbing on a card into game steps along two paths. Update polls the touch and the erased
 * share for dust, sound and birds, while GetProgress receives the card's reports and moves the
 * state on. Both paths and the hint routine share scratchCardProgressStates: None ends the rubbing
 * effects, the hints and any further steps. The state is also None until Start arms the first
 * threshold, so a report that comes earlier changes nothing.
 */
#include "names_game/ScratchGame.h"

#include "framework/MPInput.h"
#include "names_game/BirdController.h"
#include "names_game/GameManager.h"
#include "names_game/SoundsManager.h"
#include "page/Sprite_ClearAlphaDraw.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace ZQD::NamesOfAllah {

namespace {
constexpr float kThirty = 0.3f, kSixty = 0.6f, kNinety = 0.9f;
constexpr float kNameGrowSeconds = 0.5f;
constexpr float kCompletionSoundDelaySeconds = 0.3f;
}  // namespace

// Drops an earlier subscription before adding a new one; two live handlers would pass the same
// report to GetProgress twice and could take two steps at once.
void ScratchGame::OnEnable() {
    if (subscribed_ && eraseProgress) eraseProgress->ProgressReported.Remove(progressToken_);
    subscribed_ = false;
    if (!eraseProgress) return;
    // The handler holds a Ref and tests it, so a report that arrives after this object is gone is
    // ignored.
    engine::Ref<ScratchGame> self(this);
    progressToken_ = eraseProgress->ProgressReported.Add([self](float share) {
        if (self) self.Get()->GetProgress(share);
    });
    subscribed_ = true;
}

void ScratchGame::OnDisable() {
    if (subscribed_ && eraseProgress) eraseProgress->ProgressReported.Remove(progressToken_);
    subscribed_ = false;
}

// previousProgress begins at the card's present share, so gold already missing at the start does
// not count as rubbing.
void ScratchGame::Start() {
    StartCoroutine(EnableAlHaadiyWord());
    previousProgress = eraseProgress ? eraseProgress->ErasedShare() : 0.0f;
    scratchCardProgressStates = ScratchCardProgressStates::Thirty;
    checkToPlayRubAwayTheGoldSound = StartCoroutine(CheckForUserScratchOrNot());
}

engine::Routine ScratchGame::EnableAlHaadiyWord() {
    co_await engine::WaitForSeconds{kNameDelaySeconds};
    if (AlHaadiy) AlHaadiy->SetActive(true);
}

engine::Routine ScratchGame::CheckForUserScratchOrNot() {
    // One routine that checks every 7 s; completion stops it through its handle.
    while (true) {
        co_await engine::WaitForSeconds{kHintSeconds};
        // Ends the loop by itself if the card was completed during the wait.
        if (scratchCardProgressStates == ScratchCardProgressStates::None) co_return;
        // Just the moment of the check counts: a child who rubbed for six seconds and lifted the
        // finger right before it still hears the hint.
        if (!isMouseButtonDown)
            if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlaySound(sounds->rubAwayTheGold.Get());
    }
}

void ScratchGame::Update() {
    if (MPInput::GetTouched()) {
        isMouseButtonDown = true;
        engine::Camera* camera = engine::Camera::main();
        const engine::Vector2 screen = MPInput::GetTouchLocation();
        const engine::Vector3 world =
            camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : engine::Vector3(screen.x, screen.y, 0);
        // A zero direction makes the cast test the point under the finger and nothing beyond it.
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast({world.x, world.y}, {0, 0});
        if (hit && hit.collider->gameObject()->tag() == "Bird") {
            // The collider goes off before the flight starts, so the next frame's cast cannot hit
            // the same bird and start it again.
            hit.collider->SetEnabled(false);
            if (auto* bird = hit.collider->gameObject()->GetComponent<BirdController>()) bird->BirdFlySpine();
        }
        const float share = eraseProgress ? eraseProgress->ErasedShare() : 0.0f;
        // previousProgress is the highest share seen while touching. A finger resting at 0.42
        // gives no effect; a move to 0.43 does, and 0.43 becomes the new mark.
        if (share > previousProgress && scratchCardProgressStates != ScratchCardProgressStates::None) {
            ShowDust(true);
            previousProgress = share;
            // A sound already playing is left alone; setting the clip again on each frame of
            // growth would keep restarting it.
            if (scratchSource && !scratchSource->isPlaying() && scratchSource->gameObject()->activeInHierarchy())
                if (SoundsManager* sounds = SoundsManager::Instance())
                    sounds->PlayScratchEraseSound(scratchSource.Get());
        }
    }
    // The second test catches a touch that vanished without an end event, which would otherwise
    // leave isMouseButtonDown set and silence the hints.
    if (MPInput::GetTouchEnded() || (!MPInput::GetTouched() && isMouseButtonDown)) {
        ShowDust(false);
        isMouseButtonDown = false;
        if (scratchSource && scratchSource->isPlaying()) scratchSource->Stop();
    }
    // Dust lasts no longer than the rubbing sound: when the clip runs out, dust hides until the
    // erased share grows again.
    if (!scratchSource || !scratchSource->isPlaying()) ShowDust(false);
}

// Each branch needs both its threshold and its state, so steps cannot be skipped or repeated. A
// first report of 0.95 moves Thirty to Sixty, the second moves Sixty to Nienty, and the third
// completes the card.
void ScratchGame::GetProgress(float progress) {
    SoundsManager* sounds = SoundsManager::Instance();
    if (progress >= kThirty && scratchCardProgressStates == ScratchCardProgressStates::Thirty) {
        scratchCardProgressStates = ScratchCardProgressStates::Sixty;
        if (sounds) sounds->PlayWellDone();
    } else if (progress >= kSixty && scratchCardProgressStates == ScratchCardProgressStates::Sixty) {
        scratchCardProgressStates = ScratchCardProgressStates::Nienty;
        if (sounds) sounds->PlayWellDone();
    } else if (progress >= kNinety && scratchCardProgressStates == ScratchCardProgressStates::Nienty) {
        StartCoroutine(AnimateText());
        // The state must be None before the card calls below: a report they raise comes back into
        // this method and would otherwise complete the game a second time.
        scratchCardProgressStates = ScratchCardProgressStates::None;
        engine::Ref<ScratchGame> self(this);
        if (scratchCard) scratchCard->CompleteAtOnce();
        // The card calls can run listeners that destroy this object, so self is tested before
        // members are touched again.
        if (!self) return;
        if (eraseProgress) eraseProgress->RecomputeAndReport();
        if (!self) return;
        if (checkToPlayRubAwayTheGoldSound) StopCoroutine(checkToPlayRubAwayTheGoldSound);
        checkToPlayRubAwayTheGoldSound.reset();
        if (scratchSource) {
            scratchSource->Stop();
            scratchSource->gameObject()->SetActive(false);
        }
        ShowDust(false);
        if (birdsSpineCompletionCount < kBirdsThatKeepTheRest) PlayBirdSpine.Invoke();
    }
}

// The sounds and Next come 0.3 s into the 0.5 s growth; Next waits for neither the growth nor the
// voice to end.
engine::Routine ScratchGame::AnimateText() {
    if (AlHaadiy) engine::DOScale(AlHaadiy->transform(), 1.3f, kNameGrowSeconds)->SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds{kCompletionSoundDelaySeconds};
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        // The effect plays on sfxAudioSource and the voice on the manager's own source, so with
        // two separate sources the voice does not cut the effect off.
        sounds->PlayScratchcardCompletionSFX();
        sounds->PlaySound(sounds->zovuvuro.Get());
    }
    if (GameManager* shell = GameManager::Instance()) shell->EnableNextButton(true);
}

// Update asks for this on quiet frames too, so the object is switched just when its state really
// differs.
void ScratchGame::ShowDust(bool show) {
    if (dust && dust->gameObject()->activeSelf() != show) dust->gameObject()->SetActive(show);
}

void ScratchGame::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<ScratchGame>::Fields(visitor);
    visitor.Field("dust", dust);
    visitor.Field("eraseProgress", eraseProgress);
    visitor.Field("AlHaadiy", AlHaadiy);
    visitor.Field("scratchCard", scratchCard);
    visitor.Field("scratchSource", scratchSource);
}

}  // namespace ZQD::NamesOfAllah
