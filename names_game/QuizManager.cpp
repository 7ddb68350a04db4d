/*
 * Runs the true/false quiz from the intro to the closing voice. Start launches SpawnQuizGame,
 * which after its two waits fixes the count, copies the shuffled statements, picks an equal number
 * of each kind and shows the first. From then on QuizQuestion drives it: each release calls
 * CheckDistanceFromBuckets, and a right drop goes through ManageQuizState, whose callback calls
 * SetQuestions for the next statement or the end. The counter in QuizDataManager is both the
 * number answered and the index of the current statement in copyQuizQuestions.
 */
#include "names_game/QuizManager.h"

#include <cmath>

#include "names_game/GameManager.h"
#include "names_game/QuizAnimationsManager.h"
#include "names_game/QuizQuestion.h"
#include "names_game/QuizSoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace ZQD::NamesOfAllah {

namespace {
// The z values are left out, so a card drawn in front of a bucket is no farther from it.
float PlaneDistance(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

// The counter lives in the data component, so it is set back here before a statement can be
// indexed with it. Without data the routine still starts: the limit becomes 0 and SetQuestions
// goes straight to the ending.
void QuizManager::Start() {
    if (quizQuestion) quizQuestion->gameObject()->SetActive(false);
    if (quizData)
        quizData->SetCompletedQuestion = 0;
    else
        engine::Debug::LogError("QuizManager: no statements set; the quiz ends without asking");
    StartCoroutine(SpawnQuizGame());
}

engine::Routine QuizManager::SpawnQuizGame() {
    co_await engine::WaitForSeconds(kIntroDelaySeconds);
    if (QuizSoundManager* sounds = QuizSoundManager::Instance()) sounds->PlayIntroToQuizSound();
    co_await engine::WaitForSeconds(kIntroSeconds);
    if (quizQuestion) quizQuestion->gameObject()->SetActive(true);
    // The next calls depend on this order: GetEqualQuestions needs both the limit and the shuffled
    // list, and SetQuestions reads what it picked.
    SetNumberOfQuestion();
    // This assignment copies the list, so a later shuffle of the data leaves the running quiz as
    // it is.
    quizQuestions = quizData ? quizData->GetQuizQuestions() : std::vector<QuizData>{};
    GetEqualQuestions();
    SetQuestions();
}

void QuizManager::SetNumberOfQuestion() {
    GameManager* shell = GameManager::Instance();
    const AlHaadiyGameDifficulty difficulty = shell ? shell->AlhaadiyGameDifficulty : AlHaadiyGameDifficulty::Easy;
    // The data's rule (an even count, half of it true and half false) is checked when the scene loads;
    // here the count is only kept within it.
    questionsLimit = quizData ? quizData->PlayableLimit(quizData->NumberOfQuestions(difficulty)) : 0;
}

// One pass takes statements of each kind until that kind has its half, and keeps the shuffled
// order. With a limit of 4 and the order true, true, true, false, false, it takes the first two,
// skips the third and takes the last two. PlayableLimit has already made sure that each kind can
// fill its half.
void QuizManager::GetEqualQuestions() {
    const int half = questionsLimit / 2;
    for (const QuizData& statement : quizQuestions) {
        if (statement.isCorrent && correntQuestions < half) {
            copyQuizQuestions.push_back(statement);
            ++correntQuestions;
        } else if (!statement.isCorrent && wrongQuestions < half) {
            copyQuizQuestions.push_back(statement);
            ++wrongQuestions;
        }
    }
}

// Shows and speaks the statement at the counter's index, or ends the quiz when none is left. The
// finished_ check lets the ending run once, however often this is called.
void QuizManager::SetQuestions() {
    if (finished_) return;
    const int i = CompletedQuestions();
    if (i < questionsLimit && i < static_cast<int>(copyQuizQuestions.size())) {
        const QuizData& statement = copyQuizQuestions[i];
        if (quizQuestion) quizQuestion->SetQuestionText(statement.question);
        if (QuizSoundManager* sounds = QuizSoundManager::Instance())
            sounds->PlayQuestionStatementVO(statement.questionAudio.Get());
        return;
    }
    // The callback in ManageQuizState reads this flag after SetQuestions returns, to know that
    // there is no card to put back.
    finished_ = true;
    if (quizQuestion) quizQuestion->CompleteQuiz();
    if (QuizSoundManager* sounds = QuizSoundManager::Instance()) sounds->PlayQuizCompletionVO();
    if (GameManager* shell = GameManager::Instance()) shell->EnableNextButton(true);
}

// Judges a drop against the one bucket that fits the current statement. The other bucket and empty
// space both end in the fail branch, and so does a null card or an index outside the picked
// statements.
void QuizManager::CheckDistanceFromBuckets(engine::Transform* questionRef) {
    const int i = CompletedQuestions();
    QuizSoundManager* sounds = QuizSoundManager::Instance();
    if (questionRef && quizData && i >= 0 && i < static_cast<int>(copyQuizQuestions.size())) {
        const bool isTrue = copyQuizQuestions[i].isCorrent;
        // Local positions can be compared only if the card and the buckets share the same parent
        // space, so keep that when rearranging the scene.
        const engine::Vector3 card = questionRef->localPosition();
        if (isTrue && corrent && PlaneDistance(card, corrent->localPosition()) <= quizData->GetDistance(true)) {
            ManageQuizState(questionRef, corrent.Get());
            if (sounds) sounds->PlaySuccessSound();
            return;
        }
        if (!isTrue && wrong && PlaneDistance(card, wrong->localPosition()) <= quizData->GetDistance(false)) {
            ManageQuizState(questionRef, wrong.Get());
            if (sounds) sounds->PlaySuccessSound();
            return;
        }
    }
    if (sounds) sounds->PlayFailSound();
    // QuizQuestion reads this flag right after the call returns and sends the card home when it is
    // true.
    canPlayPointerUpAnim = true;
}

// Files a rightly dropped card and arranges what follows. The counter goes up before the
// animation, so SetQuestions in the callback already finds the next index.
void QuizManager::ManageQuizState(engine::Transform* questionRef, engine::Transform* bucket) {
    canPlayPointerUpAnim = false;
    // The card stays disabled until the callback puts it back, which keeps it from being picked in
    // flight.
    if (auto* card = questionRef->gameObject()->GetComponent<QuizQuestion>()) card->SetEnabled(false);
    ++quizData->SetCompletedQuestion;
    QuizAnimationsManager* animations = QuizAnimationsManager::Instance();
    // The callback can run over a second later, when the quiz or the card may be gone, so it holds
    // Refs and tests them before use.
    engine::Ref<QuizManager> self(this);
    engine::Ref<engine::Transform> card(questionRef);
    auto then = [self, card] {
        if (!self) return;
        QuizManager* quiz = self.Get();
        quiz->SetQuestions();
        // After the last statement SetQuestions has destroyed the card's object, so it must not be
        // reset.
        if (quiz->finished_ || !card) return;
        // ResetQuestion also makes the card draggable again; without the animations manager the
        // component is enabled directly and the card stays where it was dropped.
        if (QuizAnimationsManager* moves = QuizAnimationsManager::Instance())
            moves->ResetQuestion(card.Get(), quiz->Home(), kNextCardScale);
        else if (auto* question = card->gameObject()->GetComponent<QuizQuestion>())
            question->SetEnabled(true);
    };
    // Without an animations manager the callback runs inside this call, so the next statement, or
    // the ending, comes before ManageQuizState returns.
    if (animations)
        animations->PalyQuestionSubmitionAnimation(questionRef, bucket, kFiledScale, then);
    else
        then();
}

void QuizManager::SetTheInitialPositionOfTheQuizStatement(engine::Vector2 initialPosition) {
    if (quizData) quizData->SetQuizQuestionSpawnPoint = initialPosition;
}

void QuizManager::ResetThePositionOfQuestionOnWrongAnswer(engine::Transform* targetObject) {
    if (QuizAnimationsManager* animations = QuizAnimationsManager::Instance())
        animations->PositionOnWrongAnswer(targetObject, Home());
}

// The picked statements, the limit, the counters and finished_ are not visited; they are run
// state, filled in while the quiz plays.
void QuizManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<QuizManager>::Fields(visitor);
    visitor.Field("corrent", corrent);
    visitor.Field("wrong", wrong);
    visitor.Field("quizData", quizData);
    visitor.Field("quizQuestion", quizQuestion);
    visitor.Field("canPlayPointerUpAnim", canPlayPointerUpAnim);
}

}  // namespace ZQD::NamesOfAllah
