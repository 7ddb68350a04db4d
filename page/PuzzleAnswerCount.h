#pragma once
// PuzzleAnswerCount: the answer is a number. Scene events set the child's count (SetGuessAnswer) and the accepted
// counts (Answers), and ask for the check.
//
// - Uses the base's Awake and Start (OnStart at the first frame when InitReset); registers no parts.
// - CheckAnswer raises OnCheckAnswer; an accepted count then solves the puzzle, raises OnCompleted (through
//   OnComplete, left out under CheckAnswerManually) and then OnCorrectAnswer; any other count OnWrongAnswer.
// - CheckState only answers whether the current count is accepted; it raises nothing.
// - Progress is the count divided by the first accepted count; with none, or a first one of 0, it is 0 and one
//   log line. Main thread only.
#include <vector>

#include "page/PuzzleBase.h"

class PuzzleAnswerCount : public PuzzleBase {
public:
    std::vector<int> Answers;
    int guessAnswer = 0;
    engine::CallList OnCorrectAnswer{this};
    engine::CallList OnWrongAnswer{this};
    engine::CallList OnCheckAnswer{this};
    engine::CallList OnCompleted{this};

    void OnStart() override;
    void OnComplete() override;
    std::optional<bool> CheckState(engine::Transform* obj) override;
    void CheckAnswer() override;
    void AddListenerPuzzleProgression(PuzzleComponent* puzzleComponent) override;
    float GetPuzzleProgress() override;

    void SetGuessAnswer(int no);
    void SetAnswer(int no);
    void ClearAnswer();
    int GetGuessAnswer() const { return guessAnswer; }
    void SetGuessAnswerAndCheck(int no);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

private:
    bool IsAccepted() const;
};
