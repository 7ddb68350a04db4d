/*
 * Animates a quiz card through its answer. A submitted card is scaled, flown to its target, then
 * turned, faded and shrunk to nothing in one sequence; ResetQuestion undoes all of that so the
 * card can be used again, and a wrong answer slides it back. The three frame renderers are shared
 * state: filing fades them out and the reset makes them opaque.
 */
#include "names_game/QuizAnimationsManager.h"

#include "names_game/QuizQuestion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"

namespace ZQD::NamesOfAllah {

// A null card returns without calling CompletionCallback, so callers cannot rely on it in that
// case.
void QuizAnimationsManager::PalyQuestionSubmitionAnimation(engine::Transform* refQuestion,
                                                           engine::Transform* targetPosition, float scale,
                                                           std::function<void()> CompletionCallback) {
    if (!refQuestion) return;
    // Without a target the card's own position is used, so it stays put while the rest of the
    // sequence still runs.
    const engine::Vector3 bucket = targetPosition ? targetPosition->localPosition() : refQuestion->position();
    auto filing = engine::Tweens::Sequence();
    filing->Append(engine::DOScale(refQuestion, scale, 0.0f)->SetEase(engine::Ease::Linear));
    filing->Append(engine::DOMove(refQuestion, bucket, kFlySeconds)->SetEase(engine::Ease::Linear));
    filing->Append(
        engine::DORotate(refQuestion, {0, 0, kFileTurnDegrees}, kFileSeconds)->SetEase(engine::Ease::Linear));
    // Join starts a tween together with the last appended one, so the fades and the shrink run
    // alongside the turn. They must be added after it, or they would accompany the flight instead.
    for (const engine::Ref<engine::SpriteRenderer>* frame : {&questionBg, &questionLeftSide, &questionRightSide})
        if (*frame) filing->Join(engine::DOFade(frame->Get(), 0.0f, kFileSeconds)->SetEase(engine::Ease::Linear));
    auto shrink = engine::DOScale(refQuestion, 0.0f, kFileSeconds)->SetEase(engine::Ease::Linear);
    // The shrink ends last, together with the turn, so the callback comes kFlySeconds plus
    // kFileSeconds after the start.
    if (CompletionCallback) shrink->OnComplete(std::move(CompletionCallback));
    filing->Join(shrink);
    filing->SetTarget(refQuestion);
}

void QuizAnimationsManager::ResetQuestion(engine::Transform* targetObject, engine::Vector2 targetPosition,
                                          float targetScale) {
    // Done before the null check, so the frame becomes opaque even when no card is given.
    SetTheFadeOfQuiz(1.0f, 0.0f);
    if (!targetObject) return;
    targetObject->SetLocalPosition({targetPosition.x, targetPosition.y, 0.0f});
    // Filing leaves the card at scale 0 and turned, so both are restored here along with the
    // position.
    targetObject->SetLocalScale({targetScale, targetScale, targetScale});
    targetObject->SetLocalEulerAngles({0, 0, 0});
    if (auto* card = targetObject->gameObject()->GetComponent<QuizQuestion>()) card->SetEnabled(true);
}

void QuizAnimationsManager::SetTheFadeOfQuiz(float targetAlpha, float duration) {
    for (const engine::Ref<engine::SpriteRenderer>* frame : {&questionBg, &questionLeftSide, &questionRightSide}) {
        if (!*frame) continue;
        if (duration <= 0.0f) {
            // A fade still running would overwrite the new alpha on its next step, so it is killed
            // before the colour is set directly. ResetQuestion takes this path with alpha 1 and
            // duration 0.
            engine::Tweens::Kill(frame->Get());
            engine::Color colour = (*frame)->color();
            colour.a = targetAlpha;
            (*frame)->SetColor(colour);
        } else {
            engine::DOFade(frame->Get(), targetAlpha, duration)->SetEase(engine::Ease::Linear);
        }
    }
}

void QuizAnimationsManager::PositionOnWrongAnswer(engine::Transform* targetObject, engine::Vector2 targetPosition) {
    if (!targetObject) return;
    // Moves in the parent's space with z at 0, the same convention ResetQuestion uses, so both
    // bring the card to the same place for the same targetPosition.
    engine::DOLocalMove(targetObject, {targetPosition.x, targetPosition.y, 0.0f}, kHomeSeconds)
        ->SetEase(engine::Ease::Linear);
}

void QuizAnimationsManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<QuizAnimationsManager>::Fields(visitor);
    visitor.Field("questionBg", questionBg);
    visitor.Field("questionLeftSide", questionLeftSide);
    visitor.Field("questionRightSide", questionRightSide);
}

}  // namespace ZQD::NamesOfAllah
