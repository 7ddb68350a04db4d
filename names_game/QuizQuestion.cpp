/*
 * Turns touch input into dragging the quiz card and hands each release to QuizManager for judging.
 * Update works in two states told apart by canPlayPickQuestionAnim: true means that nothing is
 * held, false that questionRef is the held card and offSet the grab offset. A press on an object
 * tagged Question enters the held state, and the end of the touch leaves it. QuizManager calls
 * back to set the text, to enable or disable the component and to remove the card at the end.
 */
#include "names_game/QuizQuestion.h"

#include <algorithm>

#include "framework/MPInput.h"
#include "names_game/QuizManager.h"
#include "names_game/QuizSoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Text.h"

namespace ZQD::NamesOfAllah {

// Only x and y are stored as the home position; QuizManager passes them on when a card is reset or
// sent home.
void QuizQuestion::Start() {
    const engine::Vector3 local = transform()->localPosition();
    if (QuizManager* quiz = QuizManager::Instance()) quiz->SetTheInitialPositionOfTheQuizStatement({local.x, local.y});
}

// Uses the assigned camera, else the main one. With no camera at all the raw screen coordinates
// serve as world coordinates.
engine::Vector3 QuizQuestion::PointerWorld() const {
    engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::main();
    const engine::Vector2 screen = MPInput::GetTouchLocation();
    if (!camera) return {screen.x, screen.y, 0.0f};
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
}

void QuizQuestion::Update() {
    if (MPInput::GetTouched()) {
        const engine::Vector3 world = PointerWorld();
        if (canPlayPickQuestionAnim) {
            // The zero direction makes this a test of the single point under the finger.
            const engine::RaycastHit2D hit =
                engine::Physics2D::Raycast({world.x, world.y}, {0, 0}, engine::Physics2D::kInfinity, ignoreRaycast);
            if (hit && hit.collider->gameObject()->tag() == "Question") {
                // Clearing the flag stops the following frames of the same touch from picking
                // again.
                canPlayPickQuestionAnim = false;
                questionRef = engine::Ref<engine::GameObject>(hit.collider->gameObject());
                engine::Transform* card = questionRef->transform();
                engine::DOScale(card, kHeldScale, 0.0f)->SetEase(engine::Ease::Linear);
                const engine::Vector3 local = card->localPosition();
                offSet = {world.x - local.x, world.y - local.y, 0.0f};
                PlayStatementPickSound();
            }
        }
        if (!canPlayPickQuestionAnim && questionRef) {
            engine::Transform* card = questionRef->transform();
            // Half the grab offset is taken off the finger position before the limits apply. A
            // finger at x 3 with an offset of 2 aims at 2; at x 13 it aims at 12, which the limit
            // brings to 11.
            const float x = std::clamp(world.x - offSet.x / 2.0f, kMinX, kMaxX);
            const float y = std::clamp(world.y - offSet.y / 2.0f, kMinY, kMaxY);
            const engine::Vector3 from = card->position();
            // The card covers this share of the remaining way in each frame: at 60 frames a second
            // 20 / 60, about a third. From 0.05 s a frame the share stays at 1, so a slow frame
            // lands on the target and does not overshoot it.
            const float share = std::clamp(kFollowRate * engine::Time::deltaTime(), 0.0f, 1.0f);
            card->SetLocalPosition({from.x + (x - from.x) * share, from.y + (y - from.y) * share, from.z});
        }
    }
    // The held state is cleared before the quiz judges the drop, so the card can be picked anew
    // whatever the outcome. The local Ref keeps hold of the card after questionRef is emptied.
    if (MPInput::GetTouchEnded() && !canPlayPickQuestionAnim) {
        canPlayPickQuestionAnim = true;
        offSet = {0, 0, 0};
        engine::Ref<engine::GameObject> card = questionRef;
        questionRef = {};
        QuizManager* quiz = QuizManager::Instance();
        if (card && quiz) {
            engine::Ref<QuizQuestion> self(this);
            quiz->CheckDistanceFromBuckets(card->transform());
            // Judging can end the quiz and destroy this card within the call, when no animations
            // manager delays the callback; hence the tests of self and card before they are used
            // again.
            if (self && card && quiz->canPlayPointerUpAnim) {
                engine::DOScale(card->transform(), kWrongDropScale, 0.0f)->SetEase(engine::Ease::Linear);
                quiz->ResetThePositionOfQuestionOnWrongAnswer(card->transform());
            }
        }
    }
}

void QuizQuestion::SetQuestionText(const std::string& question) {
    if (questionText) questionText->SetText(question);
}

// Sets z to 0 whatever it was, unlike dragging, which carries z along.
void QuizQuestion::ResetPosition(engine::Vector2 targetPosition) {
    transform()->SetLocalPosition({targetPosition.x, targetPosition.y, 0.0f});
}

// Destroys the whole card object, not just this component, so Refs to it must be tested
// afterwards.
void QuizQuestion::CompleteQuiz() { engine::Object::Destroy(gameObject()); }

void QuizQuestion::PlayStatementPickSound() {
    if (QuizSoundManager* sounds = QuizSoundManager::Instance()) sounds->PlayPickStatementSound();
}

void QuizQuestion::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("mainCamera", mainCamera);
    visitor.Field("ignoreRaycast", ignoreRaycast);
    visitor.Field("isCorrent", isCorrent);
    visitor.Field("questionText", questionText);
}

}  // namespace ZQD::NamesOfAllah
