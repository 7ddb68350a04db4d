/*
 * Holds the logic behind the quiz's statement list: it reads the settings from the visited fields,
 * shuffles the list and works out how many statements a quiz can ask. PlayableLimit is the one
 * place for that rule; CheckLimits reports against it, and QuizManager takes its count from it.
 * The list is shared state, since GetQuizQuestions reorders it in place and hands out a reference
 * to it.
 */
#include "names_game/QuizDataManager.h"

#include <algorithm>

#include "names_game/NamesListShuffle.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/RefField.h"

namespace ZQD::NamesOfAllah {

void QuizDataManager::QuizData::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("question", question);
    visitor.Field("isCorrent", isCorrent);
    visitor.Field("questionAudio", questionAudio);
}

// The reference is to the member itself, so a caller that needs a fixed order must take its own
// copy before the next shuffle.
std::vector<QuizDataManager::QuizData>& QuizDataManager::GetQuizQuestions() { return ShuffleQuestions(quizQuestions); }

std::vector<QuizDataManager::QuizData>& QuizDataManager::ShuffleQuestions(std::vector<QuizData>& list) {
    return ShuffleNamesList(list);
}

// With 7 asked, 5 true and 2 false statements, 7 rounds down to 6, twice the smaller side is 4,
// and the result is 4. An empty list, or one with statements of a single kind, gives 0.
int QuizDataManager::PlayableLimit(int asked) const {
    const auto trueOnes = static_cast<int>(
        std::count_if(quizQuestions.begin(), quizQuestions.end(), [](const QuizData& q) { return q.isCorrent; }));
    const int falseOnes = static_cast<int>(quizQuestions.size()) - trueOnes;
    // Integer division drops the odd one (7 / 2 * 2 = 6), and the max turns a negative setting
    // into 0.
    const int even = std::max(asked, 0) / 2 * 2;
    return std::min(even, 2 * std::min(trueOnes, falseOnes));
}

std::vector<std::string> QuizDataManager::CheckLimits() const {
    std::vector<std::string> lines;
    const auto check = [&](const char* level, int asked) {
        const int playable = PlayableLimit(asked);
        // An odd or negative setting is reported too, not just a list that is too short: 5 asked
        // gives at most 4.
        if (playable == asked) return;
        lines.push_back("QuizDataManager: " + std::string(level) + " asks " + std::to_string(asked) +
                        " statements; the quiz asks " + std::to_string(playable) +
                        " (an even number, half true and half false, from " + std::to_string(quizQuestions.size()) +
                        " statements)");
    };
    check("Easy", numberOfQuestionsForEasy);
    check("Hard", numberOfQuestionsForHard);
    return lines;
}

void QuizDataManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("quizQuestions", quizQuestions);
    visitor.Field("correntDistance", correntDistance);
    visitor.Field("wrongDistance", wrongDistance);
    visitor.Field("numberOfQuestionsForEasy", numberOfQuestionsForEasy);
    visitor.Field("numberOfQuestionsForHard", numberOfQuestionsForHard);
}

}  // namespace ZQD::NamesOfAllah
