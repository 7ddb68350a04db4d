/*
 * Runs the hint as a loop that feeds itself: Animate makes the sprite opaque, Move slides the
 * hand, FadeOut hides it and schedules Animate again by name. Each stage starts from the
 * completion callback of the tween before it, or directly where there is no sprite to fade.
 * Animate and Move both ask CanShowTutorial first, and a drawn path breaks the loop there through
 * StopAndHide. The callbacks hold a Ref and test it, so a tween that outlives the hand does
 * nothing.
 */
#include "names_game/MazeTutorialHand.h"

#include "names_game/MazeCellsIndexManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"

namespace ZQD::NamesOfAllah {

void MazeTutorialHand::Start() {
    // Taken before any move, as FadeOut and Stop put the hand back here; it replaces the value
    // loaded through Fields.
    startingPos = transform()->localPosition();
    gameObject()->SetActive(false);
    Invoke("Animate", startingDelay);
}

bool MazeTutorialHand::CanShowTutorial() const {
    MazeCellsIndexManager* maze = MazeCellsIndexManager::Instance();
    if (!maze) {
        engine::Debug::LogError("MazeTutorialHand: there is no maze to ask whether a path is drawn; the hand shows");
        return true;
    }
    // The hint is allowed just while no cell has been drawn.
    return maze->PathSize() <= 0;
}

void MazeTutorialHand::Animate() {
    if (!CanShowTutorial()) {
        StopAndHide();
        return;
    }
    engine::Ref<MazeTutorialHand> self(this);
    auto show = [self] {
        if (MazeTutorialHand* hand = self.Get()) hand->Move();
    };
    // The previous cycle left the sprite at alpha 0, so without this fade of zero length the hand
    // would move unseen from the second cycle on.
    if (auto* renderer = GetComponent<engine::SpriteRenderer>())
        engine::DOFade(renderer, 1.0f, 0.0f)->SetEase(engine::Ease::Linear)->OnComplete(show);
    else
        show();
}

void MazeTutorialHand::Move() {
    // Asked again because this may run from a tween callback, after a path has been started.
    if (!CanShowTutorial()) {
        StopAndHide();
        return;
    }
    gameObject()->SetActive(true);
    engine::Ref<MazeTutorialHand> self(this);
    engine::DOLocalMove(transform(), targetPos, duration)->SetEase(engine::Ease::Linear)->OnComplete([self] {
        if (MazeTutorialHand* hand = self.Get()) hand->FadeOut();
    });
}

void MazeTutorialHand::FadeOut() {
    engine::Ref<MazeTutorialHand> self(this);
    auto back = [self] {
        MazeTutorialHand* hand = self.Get();
        if (!hand) return;
        hand->gameObject()->SetActive(false);
        // The move tween starts from the current position; left at targetPos, the hand would have
        // no way to travel in the next cycle.
        hand->transform()->SetLocalPosition(hand->startingPos);
        hand->Invoke("Animate", hand->reAppearDuration);
    };
    if (auto* renderer = GetComponent<engine::SpriteRenderer>())
        engine::DOFade(renderer, 0.0f, kFadeOutSeconds)->SetEase(engine::Ease::Linear)->OnComplete(back);
    else
        back();
}

void MazeTutorialHand::Stop() {
    if (gameObject()->activeSelf()) {
        // The move tween belongs to the transform and ends here, while the fades run on the sprite
        // renderer and are not reached by this call.
        engine::Tweens::Kill(transform());
        gameObject()->SetActive(false);
        transform()->SetLocalPosition(startingPos);
    }
    // Outside the test above because a hidden hand is the one that usually has a cycle waiting.
    CancelInvoke("Animate");
}

void MazeTutorialHand::StopAndHide() {
    Stop();
    gameObject()->SetActive(false);
}

void MazeTutorialHand::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("targetPos", targetPos);
    visitor.Field("duration", duration);
    visitor.Field("reAppearDuration", reAppearDuration);
    visitor.Field("startingDelay", startingDelay);
    visitor.Field("startingPos", startingPos);
}

void MazeTutorialHand::RegisterMethods() {
    using engine::MethodRegistry;
    using T = MazeTutorialHand;
    // The static local makes registration happen once however often this is called; Invoke and
    // CancelInvoke refer to Animate by this same name.
    static const bool registered =
        MethodRegistry::Register<T>("Animate", &T::Animate) && MethodRegistry::Register<T>("Stop", &T::Stop);
    (void)registered;
}

}  // namespace ZQD::NamesOfAllah
