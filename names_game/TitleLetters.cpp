/*
 * Lights and dims title letters by fading their sprite's alpha. TopLettersAnimationController
 * passes the request to its titleLetters, which switches between full alpha and the dim value it
 * remembered.
 */
#include "names_game/TitleLetters.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"

namespace ZQD::NamesOfAllah {

void TitleLetters::Start() { Remember(); }

// Reads the dim alpha once. A later read could catch a lit letter and store 1.0, and the letter
// would never dim again.
void TitleLetters::Remember() {
    if (remembered_) return;
    remembered_ = true;
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) fadeAlpha = renderer->color().a;
}

void TitleLetters::SetAlpha(bool isOn) {
    // A letter lit before its first frame (its row still hidden) keeps its own dim alpha to go back to.
    Remember();
    // A letter drawn at alpha 0.4 goes to 1.0 when on and back to 0.4 when off.
    if (auto* renderer = GetComponent<engine::SpriteRenderer>())
        engine::DOFade(renderer, isOn ? 1.0f : fadeAlpha, 0.0f)->SetEase(engine::Ease::Linear);
}

void TitleLetters::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("fadeAlpha", fadeAlpha);
}

// currentAlpha is this object's own alpha, apart from the fadeAlpha that the letter keeps for
// itself.
void TopLettersAnimationController::Start() {
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) currentAlpha = renderer->color().a;
}

void TopLettersAnimationController::SetTitleFade(bool isEnable) {
    if (titleLetters) titleLetters->SetAlpha(isEnable);
}

void TopLettersAnimationController::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("titleLetters", titleLetters);
    visitor.Field("currentAlpha", currentAlpha);
}

}  // namespace ZQD::NamesOfAllah
