#pragma once
// QuizManager: the true/false quiz entry of a names-of-God game. A card shows one statement at a time,
// written and spoken; the child drags it into the "true" or the "false" bucket. A right drop files the card
// and brings the next statement, a wrong drop plays the fail sound and sends the card home. After the last
// statement the card goes, Next shows, and the "you finished" voice follows the success sound.
//
// - Start: the card hides; 0.5 s later the intro sound plays; 7 s after that the card shows with the first
//   statement. The statements are the data's list shuffled; the quiz asks the difficulty's count of them,
//   half true and half false, in shuffled order (the count kept even and within what the data holds, so
//   the quiz always ends; see QuizDataManager).
// - A drop counts when the card lies within correntDistance of the true bucket (at the distance itself
//   too) for a true statement, or within wrongDistance of the false bucket for a false one; distances are
//   between local positions, in the plane.
// - Filing takes 1.3 s, during which the card cannot be picked. Key R is the shell's (it reloads the scene).
// - Nothing is stored or sent.
// Main thread only.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "names_game/QuizDataManager.h"
#include "platform/engine/Ref.h"
#include "platform/store/Math.h"

namespace engine {
class Routine;
class Transform;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class QuizQuestion;

class QuizManager : public ZQD::Singleton<QuizManager> {
public:
    using QuizData = QuizDataManager::QuizData;

    static constexpr float kIntroDelaySeconds = 0.5f;
    static constexpr float kIntroSeconds = 7.0f;
    static constexpr float kFiledScale = 0.5f;
    static constexpr float kNextCardScale = 1.2f;

    QuizManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Transform> corrent;
    engine::Ref<engine::Transform> wrong;
    engine::Ref<QuizDataManager> quizData;
    engine::Ref<QuizQuestion> quizQuestion;
    std::vector<QuizData> quizQuestions;
    std::vector<QuizData> copyQuizQuestions;
    bool canPlayPointerUpAnim = true;
    int questionsLimit = 0;
    int correntQuestions = 0;
    int wrongQuestions = 0;

    engine::Routine SpawnQuizGame();
    void SetNumberOfQuestion();
    void GetEqualQuestions();
    void SetQuestions();
    void CheckDistanceFromBuckets(engine::Transform* questionRef);
    void ManageQuizState(engine::Transform* questionRef, engine::Transform* bucket);
    void SetTheInitialPositionOfTheQuizStatement(engine::Vector2 initialPosition);
    void ResetThePositionOfQuestionOnWrongAnswer(engine::Transform* targetObject);
    bool CanPlayPointerUpAnim() const { return canPlayPointerUpAnim; }

    // Statements answered so far (the data's counter).
    int CompletedQuestions() const { return quizData ? quizData->SetCompletedQuestion : 0; }
    bool finished() const { return finished_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;

private:
    engine::Vector2 Home() const { return quizData ? quizData->SetQuizQuestionSpawnPoint : engine::Vector2{0, 0}; }

    bool finished_ = false;
};

}  // namespace ZQD::NamesOfAllah
