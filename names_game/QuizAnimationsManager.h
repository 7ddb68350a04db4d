#pragma once
// QuizAnimationsManager: the moves of the quiz card.
//
// - PalyQuestionSubmitionAnimation files a card into a bucket (all linear): the card takes `scale` at once,
//   flies to the bucket in 0.3 s, then in 1 s turns to 40 degrees, fades its frame out and shrinks to
//   nothing; the callback runs when the shrinking ends (1.3 s after the start).
// - ResetQuestion puts the card back at once for the next statement (frame shown, home position, `scale`,
//   upright) and lets it be dragged again. PositionOnWrongAnswer sends a card home over 0.3 s.
// - SetTheFadeOfQuiz fades the three frame sprites together.
// Main thread only.
#include <functional>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/store/Math.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class QuizAnimationsManager : public ZQD::Singleton<QuizAnimationsManager> {
public:
    static constexpr float kFlySeconds = 0.3f;
    static constexpr float kFileSeconds = 1.0f;
    static constexpr float kFileTurnDegrees = 40.0f;
    static constexpr float kHomeSeconds = 0.3f;

    QuizAnimationsManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::SpriteRenderer> questionBg;
    engine::Ref<engine::SpriteRenderer> questionLeftSide;
    engine::Ref<engine::SpriteRenderer> questionRightSide;

    void PalyQuestionSubmitionAnimation(engine::Transform* refQuestion, engine::Transform* targetPosition, float scale,
                                        std::function<void()> CompletionCallback);
    void ResetQuestion(engine::Transform* targetObject, engine::Vector2 targetPosition, float targetScale);
    void SetTheFadeOfQuiz(float targetAlpha, float duration);
    void PositionOnWrongAnswer(engine::Transform* targetObject, engine::Vector2 targetPosition);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};

}  // namespace ZQD::NamesOfAllah
