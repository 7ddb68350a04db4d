/*
 * Animates one crocodile and ties its bite to the letter board. LetterSnapManager::HitWithCroc
 * sends an index to the subscribed crocodiles; the one whose CrocIndex matches bites, and the end
 * of that bite has LetterSnapGamePlacement reset the board. Swimming, idling and that bite share
 * track 0, so each replaces the one before. The dive and drown coroutines use track 1 instead and
 * finish by deactivating the object.
 */
#include "names_game/CrocSpinesHandler.h"

#include <utility>

#include "names_game/GameManager.h"
#include "names_game/LetterSnapGamePlacement.h"
#include "names_game/LetterSnapManager.h"
#include "page/SplineMover.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace ZQD::NamesOfAllah {

namespace {
// Asks the shell at the moment of the call; without a GameManager the game counts as not Hard.
bool Hard() {
    GameManager* shell = GameManager::Instance();
    return shell && shell->AlhaadiyGameDifficulty == AlHaadiyGameDifficulty::Hard;
}
}  // namespace

void CrocSpinesHandler::Start() {
    if (crocRef) previousSortingOrder = crocRef->sortingOrder();
    engine::Debug::Log("Croc sorting order: " + std::to_string(previousSortingOrder));
    // Bites are matched against this copy, so changing myIndex after Start has no effect on them.
    CrocIndex = myIndex;
    if (subscribed_) LetterSnapManager::HitWithCroc.Remove(biteToken_);
    engine::Ref<CrocSpinesHandler> self(this);
    biteToken_ = LetterSnapManager::HitWithCroc.Add([self](int index) {
        if (self) self.Get()->SetBiteSpine(index);
    });
    subscribed_ = true;
    if (LetterSnapManager* board = LetterSnapManager::Instance()) board->canGrabLetters = true;
    if (Hard() && canMove) StartCoroutine(Swim());
}

void CrocSpinesHandler::OnDisable() {
    if (subscribed_) LetterSnapManager::HitWithCroc.Remove(biteToken_);
    subscribed_ = false;
}

engine::Routine CrocSpinesHandler::Swim() {
    // A zero wait still suspends the coroutine, so swimming_ and the animation change after the
    // caller has moved on, not inside the call.
    co_await engine::WaitForSeconds{0.0f};
    swimming_ = true;
    if (crocRef && crocRef->valid() && !swimmingSpine.empty())
        crocRef->animationState().SetAnimation(0, swimmingSpine, true);
}

engine::Routine CrocSpinesHandler::Idle() {
    co_await engine::WaitForSeconds{0.0f};
    swimming_ = false;
    if (crocRef && crocRef->valid() && !idleSpine.empty()) crocRef->animationState().SetAnimation(0, idleSpine, true);
}

void CrocSpinesHandler::SetSwimmingSpine() { StartCoroutine(Swim()); }

void CrocSpinesHandler::SetIdleSpine() { StartCoroutine(Idle()); }

void CrocSpinesHandler::SetBiteSpine(int index) {
    // The event reaches each subscribed crocodile. With indices 0, 1 and 2, a call with 2 passes
    // this line in the last one alone.
    if (index != CrocIndex) return;
    if (Hard())
        if (auto* mover = GetComponent<SplineMover>()) mover->Stop();
    PlaySpine();
}

void CrocSpinesHandler::PlaySpine() {
    if (crocRef) crocRef->SetSortingOrder(kBiteSortingOrder);
    engine::TrackEntry* bite = nullptr;
    if (crocRef && crocRef->valid() && !biteSpine.empty())
        bite = crocRef->animationState().SetAnimation(0, biteSpine, false);
    // Without a track entry there is no completion event to wait for, for example when biteSpine
    // is empty. The board is reset at once so that play goes on.
    if (!bite) {
        if (LetterSnapGamePlacement* placement = LetterSnapGamePlacement::Instance()) placement->ResetLetterSnapGame();
        return;
    }
    // The handler has to remove itself, but its id is known only once Add has returned. The shared
    // pointer lets the lambda read the value that is assigned after the lambda was made.
    auto token = std::make_shared<std::uint64_t>(0);
    engine::TrackEntry* entry = bite;
    *token = bite->complete.Add([token, entry](engine::TrackEntry&) {
        entry->complete.Remove(*token);
        if (LetterSnapGamePlacement* placement = LetterSnapGamePlacement::Instance()) placement->ResetLetterSnapGame();
    });
}

void CrocSpinesHandler::RotateCroc() {
    // Mirrors the crocodile by negating its own x scale, whatever its size: 0.8 runs to -0.8, and
    // a later call runs it back.
    const engine::Vector3 scale = transform()->localScale();
    engine::DOScaleX(transform(), -scale.x, 0.2f)->SetEase(engine::Ease::Linear);
}

void CrocSpinesHandler::PlayCrocDivingSpine() { StartCoroutine(PlayDivingSpine()); }

// A time scale of 0 holds the entry at its present pose instead of removing it. A track with
// nothing playing is left alone.
void CrocSpinesHandler::Freeze(int track) {
    if (crocRef && crocRef->valid())
        if (engine::TrackEntry* entry = crocRef->animationState().GetCurrent(track)) entry->timeScale = 0.0f;
}

engine::Routine CrocSpinesHandler::PlayDivingSpine() {
    if (crocRef && crocRef->valid() && !biteSpine.empty()) crocRef->animationState().SetAnimation(1, biteSpine, false);
    co_await engine::WaitForSeconds{kDiveSeconds};
    Freeze(1);
    swimming_ = false;
    gameObject()->SetActive(false);
}

// The callback is taken by value so that the coroutine keeps its own copy across the wait. It runs
// last, when the crocodile is already hidden, and may be empty.
engine::Routine CrocSpinesHandler::PlayDrownSpine(std::function<void(bool)> callback) {
    if (crocRef && crocRef->valid() && !biteSpine.empty()) crocRef->animationState().SetAnimation(1, biteSpine, false);
    co_await engine::WaitForSeconds{kDrownSeconds};
    swimming_ = false;
    gameObject()->SetActive(false);
    Freeze(1);
    if (callback) callback(true);
}

// previousSortingOrder and CrocIndex are left out because Start derives them from crocRef and
// myIndex.
void CrocSpinesHandler::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("idleSpine", idleSpine);
    visitor.Field("biteSpine", biteSpine);
    visitor.Field("swimmingSpine", swimmingSpine);
    visitor.Field("crocRef", crocRef);
    visitor.Field("canMove", canMove);
    visitor.Field("myIndex", myIndex);
}

void CrocSpinesHandler::RegisterMethods() {
    using engine::MethodRegistry;
    using T = CrocSpinesHandler;
    // The static makes registration run once however often this is called. The strings are the
    // names callers look the methods up by, so renaming a method must leave its string alone.
    static const bool registered = MethodRegistry::Register<T>("SetBiteSpine", &T::SetBiteSpine) &&
                                   MethodRegistry::Register<T>("RotateCroc", &T::RotateCroc) &&
                                   MethodRegistry::Register<T>("SetIdleSpine", &T::SetIdleSpine) &&
                                   MethodRegistry::Register<T>("SetSwimmingSpine", &T::SetSwimmingSpine) &&
                                   MethodRegistry::Register<T>("PlayCrocDivingSpine", &T::PlayCrocDivingSpine);
    (void)registered;
}

}  // namespace ZQD::NamesOfAllah
