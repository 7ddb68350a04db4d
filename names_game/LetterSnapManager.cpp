/*
 * Runs the letter-snap round: it picks letters in order, drags them as a chain and decides between
 * loss and win. Update reads the pointer, takes the first letter and moves dragableParent; later
 * letters arrive through CollectLetter when the chain touches them. Both ways end in PickLetter,
 * which advances index, the position of the next expected letter, and checks for the finished
 * word. A loss is handed to LetterSnapAnimationController, a win is played out here, and
 * isGameover stops picking and dragging in both cases.
 */
#include "names_game/LetterSnapManager.h"

#include <algorithm>

#include "framework/MPInput.h"
#include "names_game/CrocSpinesHandler.h"
#include "names_game/GameManager.h"
#include "names_game/LetterIndex.h"
#include "names_game/LetterSnapAnimationController.h"
#include "names_game/LetterSnapSoundsManager.h"
#include "names_game/LetterSnapTutorial.h"
#include "names_game/LettersColorManager.h"
#include "page/SplineMover.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

namespace ZQD::NamesOfAllah {

namespace {
constexpr float kStrayFadeSeconds = 0.8f;
constexpr float kWordFadeSeconds = 1.0f;
constexpr float kWordGrowDelaySeconds = 0.2f;
constexpr float kWordGrowSeconds = 0.5f;

void SetAlpha(engine::SpriteRenderer* renderer, float alpha) {
    engine::Color colour = renderer->color();
    colour.a = alpha;
    renderer->SetColor(colour);
}
}  // namespace

// Counts how far the mask shifts down to its highest set bit: 256 gives 8, and 40 (bits 3 and 5)
// gives 5. Masks 0 and 1 both give 0. The unsigned type matters, since a negative int could shift
// for ever without reaching 0.
int LetterSnapManager::LayerMaskToLayer(int mask) {
    int layer = 0;
    auto bits = static_cast<unsigned>(mask);
    while (bits > 1) {
        bits >>= 1;
        ++layer;
    }
    return layer;
}

// ---- life cycle ----

void LetterSnapManager::Start() {
    // Letters have trigger colliders, which the ray test in Update finds only while this request
    // is held. OnDestroy releases it.
    triggerQueries_.Acquire();
    GameManager* shell = GameManager::Instance();
    // Without a GameManager the round counts as not hard. Then only the crocodile at position 0
    // keeps its mover running, and the swimming sound is not started.
    const bool hard = shell && shell->AlhaadiyGameDifficulty == AlHaadiyGameDifficulty::Hard;
    if (!hard) {
        for (std::size_t i = 1; i < alligators.size(); ++i)
            if (alligators[i])
                if (auto* mover = alligators[i]->GetComponent<SplineMover>()) mover->Stop();
    } else {
        StartCoroutine(StartSwimmingNextFrame());
    }
}

engine::Routine LetterSnapManager::StartSwimmingNextFrame() {
    co_await engine::NextFrame{};
    if (LetterSnapSoundsManager* sounds = LetterSnapSoundsManager::Instance()) sounds->PlaySwimmingSound();
}

void LetterSnapManager::OnDestroy() {
    triggerQueries_.Release();
    // The event is static and outlives the board, so its subscriptions are dropped here.
    OnTouchingScreen.Clear();
    ZQD::Singleton<LetterSnapManager>::OnDestroy();
}

// ---- per frame ----

engine::Vector3 LetterSnapManager::PointerWorld() const {
    // The camera set on the board comes first, then the main one. With neither, the raw screen
    // position is returned as if it were a world point.
    engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::main();
    const engine::Vector2 screen = MPInput::GetTouchLocation();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : engine::Vector3(screen.x, screen.y, 0);
}

void LetterSnapManager::Update() {
    const bool touching = MPInput::GetTouched();
    // True only on the first frame of a touch, because wasTouching_ still holds the previous
    // frame's state.
    if (touching && !wasTouching_) {
        OnTouchingScreen.Invoke(true);
        if (tutorial) tutorial->Stop();
    }
    if (canGrabLetters && touching && !isGameover) {
        const engine::Vector3 world = PointerWorld();
        // With an empty chain the test looks for a letter to pick. Afterwards it looks on the
        // layer that PickLetter moves letters to, so the finger can take hold of the chain again.
        const int mask = grabbedLetters.empty() ? pickingLayer : overlappingLayer;
        // The zero direction makes this a test of the single point under the finger.
        const engine::RaycastHit2D hit =
            engine::Physics2D::Raycast({world.x, world.y}, {0, 0}, engine::Physics2D::kInfinity, mask);
        if (hit) {
            engine::GameObject* object = hit.collider->gameObject();
            if (object->tag() == "Enemy" && isHoldingLetter) {
                LoseAttempt(object);
            } else if (object->tag() == "Letter") {
                // Touching an existing chain only resumes the drag; further letters join by
                // contact, not by the finger.
                if (!grabbedLetters.empty()) {
                    isHoldingLetter = true;
                } else if (auto* letter = object->GetComponent<LetterIndex>(); letter && IsWordInOrder(letter->index)) {
                    PickLetter(letter);
                }
            }
        }
        // isGameover is tested again because the code above may have lost or won the round in this
        // same frame.
        if (isHoldingLetter && dragableParent && !isGameover) {
            const engine::Vector3 from = dragableParent->position();
            // The share of the remaining way covered this frame: at 0.5, a chain at x = 2 heading
            // for 6 moves to 4. The cap of 1 keeps a long frame from overshooting.
            const float share = std::clamp(kFollowRate * engine::Time::deltaTime(), 0.0f, 1.0f);
            const float x = std::clamp(world.x + offSet.x, kMinX, kMaxX);
            const float y = std::clamp(world.y + offSet.y, kMinY, kMaxY);
            const float z = world.z + offSet.z;
            engine::Vector3 to{from.x + (x - from.x) * share, from.y + (y - from.y) * share,
                               from.z + (z - from.z) * share};
            // The target is already within limits, but the start may not be, since PickLetter puts
            // the parent wherever the first letter lay.
            to.x = std::clamp(to.x, kMinX, kMaxX);
            to.y = std::clamp(to.y, kMinY, kMaxY);
            dragableParent->SetPosition(to);
        }
    }
    if (!touching && wasTouching_) {
        // After a win the held state and the title colours stay. Otherwise letting go drops the
        // hold, and the title colours are reset only if the chain has at most one letter.
        if (!IsGameCompleted()) {
            isHoldingLetter = false;
            if (grabbedLetters.size() <= 1 && lettersColorManager) lettersColorManager->ResetTitleColors();
        }
        OnTouchingScreen.Invoke(false);
    }
    // Must stay last, as both edge tests above compare with the previous frame.
    wasTouching_ = touching;
}

// ---- picking ----

bool LetterSnapManager::IsWordInOrder(int newLetter) const {
    // Once the last letter is taken, index equals the size of letters and nothing more is
    // accepted.
    if (isGameover || index < 0 || index >= static_cast<int>(letters.size()) || !letters[index]) return false;
    // Values are compared, not objects, so two letters with the same index can stand in for each
    // other.
    return newLetter == letters[index]->index;
}

void LetterSnapManager::CollectLetter(LetterIndex* letter1, LetterIndex* letter2) {
    if (!letter1 || !letter2) return;
    const int pickLayer = LayerMaskToLayer(pickingLayer);
    // The letter still on the picking layer is the newcomer, so a chain letter and a free one may
    // be passed in either order. If both sides report the same contact, the second call finds
    // IsCollected set and does nothing.
    LetterIndex* candidate = letter1->gameObject()->layer() == pickLayer ? letter1 : letter2;
    if (!candidate->IsCollected && IsWordInOrder(candidate->index)) PickLetter(candidate);
}

void LetterSnapManager::PickLetter(LetterIndex* letter) {
    if (!letter) return;
    if (tutorial) tutorial->Stop();
    letter->IsCollected = true;
    if (LetterSnapSoundsManager* sounds = LetterSnapSoundsManager::Instance())
        sounds->PlaySound(isFirstletter ? sounds->pickLetter.Get() : sounds->attachLetter.Get());
    isFirstletter = false;
    letter->gameObject()->SetLayer(LayerMaskToLayer(overlappingLayer));
    if (dragableParent) letter->transform()->SetParent(dragableParent.Get(), true);
    // Uses index before it is advanced, so the colour goes to the letter just picked.
    if (lettersColorManager) lettersColorManager->SetLetterColor(index);
    isHoldingLetter = true;
    ++index;
    // Runs before this letter joins grabbedLetters. The win routine reads that list only after its
    // first wait, when the last letter is in it.
    OnGameComplete();
    if (lettersColorManager) lettersColorManager->ChangeGameplayLettersColor();
    engine::Vector3 position;
    if (!grabbedLetters.empty() && grabbedLetters.back()) {
        LetterIndex* top = grabbedLetters.back().Get();
        position = top->TargetPos;
        // The chain grows to the left, with letters edge to edge: a top letter at x = -3 and 2
        // wide, followed by one 1 wide, gives -3 - (0.5 + 1) = -4.5. TargetPos is used because the
        // top letter may still be sliding.
        position.x -= letter->Size().x / 2.0f + top->Size().x / 2.0f;
    }
    grabbedLetters.emplace_back(letter);
    if (grabbedLetters.size() == 1 && dragableParent) {
        // The parent moves to the first letter, which then takes local zero, so the letter stays
        // where it was on screen and the chain is dragged from that point.
        dragableParent->SetPosition(letter->transform()->position());
        letter->transform()->SetLocalPosition(engine::Vector3());
    }
    letter->SetTargetPos(position, 0.2f, grabbedLetters.size() > 1);
}

void LetterSnapManager::ResetTitleCOlor() {
    if (lettersColorManager) lettersColorManager->ResetTitleColors();
}

// ---- losing ----

void LetterSnapManager::LoseAttempt(engine::GameObject* crocodile) {
    // Both flags are set before the animation starts, so Update neither tests nor drags during it.
    // A crocodile without a handler passes null, and the sequence then skips the drowning.
    canGrabLetters = false;
    isGameover = true;
    auto* handler = crocodile ? crocodile->GetComponent<CrocSpinesHandler>() : nullptr;
    if (LetterSnapAnimationController* animation = LetterSnapAnimationController::Instance())
        animation->PlayGameOver(handler);
}

// ---- winning ----

void LetterSnapManager::OnGameComplete() {
    if (!IsGameCompleted()) return;
    // A win sets the same flag as a loss, which ends dragging and makes IsWordInOrder refuse
    // further letters.
    isGameover = true;
    DisableAlligators();
    if (originalParent) {
        // Picked letters have moved under dragableParent, so the sprites left here are the unused
        // ones. The loop only starts fades and leaves the child list unchanged, so the indices
        // stay valid.
        for (int i = 0; i < originalParent->childCount(); ++i) {
            engine::Transform* child = originalParent->GetChild(i);
            auto* renderer = child ? child->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
            if (!renderer) continue;
            engine::Ref<engine::GameObject> stray(child->gameObject());
            engine::DOFade(renderer, 0.0f, kStrayFadeSeconds)->SetEase(engine::Ease::Linear)->OnComplete([stray] {
                if (stray) stray->SetActive(false);
            });
        }
    }
    if (Alhaadiy) Alhaadiy->transform()->SetLocalPosition({-1.0f, 0.0f, 0.0f});
    StartCoroutine(FadeInGameWord());
    StartCoroutine(FadeTitleWord());
}

void LetterSnapManager::DisableAlligators() {
    for (auto& crocodile : alligators)
        if (crocodile)
            if (auto* mover = crocodile->GetComponent<SplineMover>()) mover->Stop();
    LetterSnapSoundsManager* sounds = LetterSnapSoundsManager::Instance();
    if (sounds) sounds->PlayGameCompletionSFX();
    for (auto& crocodile : alligators) {
        if (!crocodile) continue;
        // With its collider off, a diving crocodile can no longer be hit by the ray test or touch
        // a letter.
        if (auto* box = crocodile->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
        if (auto* handler = crocodile->GetComponent<CrocSpinesHandler>()) handler->PlayCrocDivingSpine();
    }
    if (sounds) sounds->DisableAudioSource();
}

engine::Routine LetterSnapManager::FadeInGameWord() {
    co_await engine::WaitForSeconds{kWordDelaySeconds};
    // The chain fades out while the whole word fades in over it. Counted from the start of that
    // fade, the word is opaque at 1.0 s, begins to grow at 1.2 s and reaches scale 1.5 at 1.7 s.
    for (auto& letter : grabbedLetters)
        if (letter)
            if (auto* renderer = letter->GetComponent<engine::SpriteRenderer>())
                engine::DOFade(renderer, 0.0f, kChainFadeSeconds)->SetEase(engine::Ease::Linear);
    if (Alhaadiy) {
        // Made clear before it is switched on, so the word does not flash at full strength.
        SetAlpha(Alhaadiy.Get(), 0.0f);
        Alhaadiy->gameObject()->SetActive(true);
        engine::Ref<engine::SpriteRenderer> word(Alhaadiy.Get());
        engine::DOFade(Alhaadiy.Get(), 1.0f, kWordFadeSeconds)->SetEase(engine::Ease::Linear)->OnComplete([word] {
            if (LetterSnapSoundsManager* sounds = LetterSnapSoundsManager::Instance())
                sounds->PlaySound(sounds->gameCompletionSound.Get());
            if (word)
                engine::DOScale(word->transform(), 1.5f, kWordGrowSeconds)
                    ->SetEase(engine::Ease::Linear)
                    ->SetDelay(kWordGrowDelaySeconds);
        });
    }
    co_await engine::WaitForSeconds{kRegroupSeconds};
    // The letters keep their world positions as they change parent. The next button comes last,
    // after one more wait.
    for (auto& letter : grabbedLetters)
        if (letter && originalParent) letter->transform()->SetParent(originalParent.Get(), true);
    co_await engine::WaitForSeconds{kNextAfterRegroupSeconds};
    if (GameManager* shell = GameManager::Instance()) shell->EnableNextButton(true);
}

engine::Routine LetterSnapManager::FadeTitleWord() {
    // The same first wait as in FadeInGameWord, so the title changes together with the word on the
    // board.
    co_await engine::WaitForSeconds{kWordDelaySeconds};
    if (gameTitle) gameTitle->SetActive(false);
    if (AlhaadiyTitle) {
        engine::Color colour = AlhaadiyTitle->color();
        colour.a = 0.0f;
        AlhaadiyTitle->SetColor(colour);
        AlhaadiyTitle->gameObject()->SetActive(true);
        engine::DOFade(AlhaadiyTitle.Get(), 1.0f, kWordFadeSeconds)->SetEase(engine::Ease::Linear);
    }
}

void LetterSnapManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<LetterSnapManager>::Fields(visitor);
    visitor.Field("letters", letters);
    visitor.Field("originalParent", originalParent);
    visitor.Field("dragableParent", dragableParent);
    visitor.Field("lettersColorManager", lettersColorManager);
    visitor.Field("Alhaadiy", Alhaadiy);
    visitor.Field("AlhaadiyTitle", AlhaadiyTitle);
    visitor.Field("gameTitle", gameTitle);
    visitor.Field("alligators", alligators);
    visitor.Field("targetScaleAlligators", targetScaleAlligators);
    visitor.Field("mainCamera", mainCamera);
    visitor.Field("offSet", offSet);
    visitor.Field("tutorial", tutorial);
    visitor.Field("pickingLayer", pickingLayer);
    visitor.Field("overlappingLayer", overlappingLayer);
}

}  // namespace ZQD::NamesOfAllah
