/*
 * Makes the letter-snap board and swaps it for a fresh one behind a fading panel. Start and Reset
 * share PlaceLetterSnapGame, which destroys the board held in letterSnapRef before making the
 * next. isStart tells the first, silent board from a replay, and resetting_ keeps two swaps from
 * overlapping.
 */
#include "names_game/LetterSnapGamePlacement.h"

#include "names_game/LetterSnapSoundsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Instantiate.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

namespace ZQD::NamesOfAllah {

void LetterSnapGamePlacement::Start() {
    if (fadePanel) {
        // Only the alpha changes, so later fades keep the panel's own colour.
        engine::Color colour = fadePanel->color();
        colour.a = 0.0f;
        fadePanel->SetColor(colour);
    }
    StartCoroutine(PlaceLetterSnapGame());
}

engine::Routine LetterSnapGamePlacement::PlaceLetterSnapGame() {
    if (letterSnapRef) engine::Object::Destroy(letterSnapRef.Get());
    // The frames between let the old board's teardown come first: LetterSnapManager::OnDestroy
    // clears the shared touch event, which would also drop letters of a new board that had already
    // subscribed.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (letterSnap) {
        // Without a parent set, the board goes under the entry itself, so it ends with the entry.
        engine::Transform* parent = gameParent ? gameParent.Get() : transform();
        letterSnapRef = engine::Ref<engine::GameObject>(engine::Instantiate(letterSnap.Get(), parent, false));
        ++boardsMade_;
    }
    if (!isStart)
        if (LetterSnapSoundsManager* sounds = LetterSnapSoundsManager::Instance()) {
            sounds->PlaySound(sounds->resetGameSFX.Get());
            sounds->PlaySound(sounds->startAgainVO.Get());
        }
}

void LetterSnapGamePlacement::ResetLetterSnapGame() {
    // One reset at a time: a second call while the board is being made anew changes nothing.
    if (resetting_) return;
    resetting_ = true;
    // Nothing here sets this back to true, so each board made after the first reset comes with the
    // sounds.
    isStart = false;
    StartCoroutine(Reset());
}

engine::Routine LetterSnapGamePlacement::Reset() {
    if (fadePanel) engine::DOFade(fadePanel.Get(), 1.0f, kFadeInSeconds)->SetEase(engine::Ease::Linear);
    // The wait equals the fade-in time, so the swap starts once the panel is opaque. It is kept
    // even without a panel.
    co_await engine::WaitForSeconds{kFadeInSeconds};
    co_await PlaceLetterSnapGame();
    if (fadePanel) engine::DOFade(fadePanel.Get(), 0.0f, kFadeOutSeconds)->SetEase(engine::Ease::Linear);
    // Cleared as the fade-out begins, so a new reset is accepted during those 0.5 s.
    resetting_ = false;
}

void LetterSnapGamePlacement::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<LetterSnapGamePlacement>::Fields(visitor);
    visitor.Field("letterSnap", letterSnap);
    visitor.Field("gameParent", gameParent);
    visitor.Field("fadePanel", fadePanel);
    visitor.Field("isStart", isStart);
}

}  // namespace ZQD::NamesOfAllah
