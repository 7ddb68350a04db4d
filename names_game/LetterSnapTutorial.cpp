/*
 * Runs the hint hand as a cycle: a delayed StartMovement fades it in and starts its path, and
 * OnReachedDestination fades it out and books the next StartMovement. The skipTutorial flag breaks
 * the cycle, and both fade callbacks read it again because a stop can fall in the middle of a
 * fade.
 */
#include "names_game/LetterSnapTutorial.h"

#include "page/SplineMover.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"

namespace ZQD::NamesOfAllah {

void LetterSnapTutorial::Start() { Invoke("StartMovement", startDelay); }

void LetterSnapTutorial::StartMovement() {
    engine::Debug::Log("=========>>> Movement started");
    if (skipTutorial) {
        ForceStop();
        return;
    }
    // The callback keeps a Ref instead of this, since the hand may be gone by the time the tween
    // completes.
    engine::Ref<LetterSnapTutorial> self(this);
    auto show = [self] {
        LetterSnapTutorial* hand = self.Get();
        // A Stop during the 0.25 s fade must win; without this test the hand would show again and
        // start moving.
        if (!hand || hand->skipTutorial) return;
        hand->gameObject()->SetActive(true);
        if (auto* mover = hand->GetComponent<SplineMover>()) mover->StartMove();
    };
    if (auto* renderer = GetComponent<engine::SpriteRenderer>())
        engine::DOFade(renderer, 1.0f, kFadeSeconds)->SetEase(engine::Ease::Linear)->OnComplete(show);
    else
        show();
}

void LetterSnapTutorial::OnReachedDestination() {
    engine::Debug::Log("=========>>> Reched on Destination");
    engine::Ref<LetterSnapTutorial> self(this);
    auto hide = [self] {
        LetterSnapTutorial* hand = self.Get();
        if (!hand) return;
        hand->gameObject()->SetActive(false);
        // With the default 2 s, the hand's next StartMovement comes 2.25 s after it reaches the
        // end. A hand stopped during the fade is hidden but not booked again.
        if (!hand->skipTutorial) hand->Invoke("StartMovement", hand->reAppearDuration);
    };
    if (auto* renderer = GetComponent<engine::SpriteRenderer>())
        engine::DOFade(renderer, 0.0f, kFadeSeconds)->SetEase(engine::Ease::Linear)->OnComplete(hide);
    else
        hide();
}

void LetterSnapTutorial::Stop() {
    // Only the first call does the work; later ones return here.
    if (skipTutorial) return;
    gameObject()->SetActive(false);
    if (auto* mover = GetComponent<SplineMover>()) mover->Stop();
    // Drops a StartMovement that is still waiting for its delay.
    CancelInvoke();
    skipTutorial = true;
    engine::Debug::Log("=========>>> Movement Stopped");
}

// Stop returns early when skipTutorial is already true, for instance when it was loaded that way,
// so the object is hidden here once more.
void LetterSnapTutorial::ForceStop() {
    Stop();
    gameObject()->SetActive(false);
}

void LetterSnapTutorial::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("reAppearDuration", reAppearDuration);
    visitor.Field("startDelay", startDelay);
    visitor.Field("skipTutorial", skipTutorial);
}

void LetterSnapTutorial::RegisterMethods() {
    using engine::MethodRegistry;
    using T = LetterSnapTutorial;
    static const bool registered = MethodRegistry::Register<T>("StartMovement", &T::StartMovement) &&
                                   MethodRegistry::Register<T>("OnReachedDestination", &T::OnReachedDestination) &&
                                   MethodRegistry::Register<T>("Stop", &T::Stop) &&
                                   MethodRegistry::Register<T>("ForceStop", &T::ForceStop);
    (void)registered;
}

}  // namespace ZQD::NamesOfAllah
