#pragma once
// QuizDataManager: the statements of the true/false quiz and its settings (how close to a bucket a drop must
// be, how many statements Easy and Hard ask). It also keeps the card's home position and the count of
// statements answered in the quiz now running.
//
// - GetQuizQuestions shuffles the statement list in place (the names-of-God list shuffle) and returns it.
// - The quiz asks as many statements as PlayableLimit allows: the difficulty's count, rounded down to an
//   even number, and no more than twice the smaller of the true and the false statements, so half can be
//   true and half false and the quiz always ends. CheckLimits gives one line for each count that had to be
//   lowered (the shell logs them when the scene loads).
// Main thread only.
#include <string>
#include <vector>

#include "names_game/AlHaadiyMiniGames.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class AudioClip;
}

namespace ZQD::NamesOfAllah {

class QuizDataManager : public engine::ScriptBehaviour {
public:
    struct QuizData {
        std::string question;
        bool isCorrent = false;
        engine::Ref<engine::AudioClip> questionAudio;
        void Fields(engine::FieldVisitor& visitor);
    };

    QuizDataManager() { OptOutOfFrameCalls(); }

    std::vector<QuizData> quizQuestions;
    float correntDistance = 0.0f;
    float wrongDistance = 0.0f;
    int numberOfQuestionsForEasy = 0;
    int numberOfQuestionsForHard = 0;
    engine::Vector2 SetQuizQuestionSpawnPoint{0, 0};
    int SetCompletedQuestion = 0;

    std::vector<QuizData>& GetQuizQuestions();
    std::vector<QuizData>& ShuffleQuestions(std::vector<QuizData>& list);
    int NumberOfQuestions(AlHaadiyGameDifficulty isEasy) const {
        return isEasy == AlHaadiyGameDifficulty::Easy ? numberOfQuestionsForEasy : numberOfQuestionsForHard;
    }
    float GetDistance(bool isCorrent) const { return isCorrent ? correntDistance : wrongDistance; }

    // The number of statements a quiz asked for `asked` can really ask (see the header note).
    int PlayableLimit(int asked) const;
    // One line per difficulty whose count PlayableLimit lowers.
    std::vector<std::string> CheckLimits() const;

    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace ZQD::NamesOfAllah
