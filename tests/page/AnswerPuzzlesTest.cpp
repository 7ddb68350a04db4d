// Answer puzzles and the puzzle framework under them: judging sequences of reports, progress, completion,
// restarts, the listener components and what a failing listener does.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "page/PuzzleAnswer.h"
#include "page/PuzzleAnswerCount.h"
#include "page/PuzzleAnswerGO.h"
#include "page/PuzzleAnswerMultiple.h"
#include "page/PuzzleGuessAnswerCallback.h"
#include "page/PuzzleNonAnswerGO.h"
#include "page/PuzzlePartCallback.h"
#include "page/PuzzlePartObjectFeedback.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "story/EventCallByID.h"
#include "tests/page/PuzzleFixture.h"

namespace {

using pagetest::TapPart;

class AnswerPuzzles : public pagetest::PuzzleFixture {
protected:
    // A PuzzleAnswer over parts A, B, C with B the answer, awake and past its first frame.
    PuzzleAnswer* AnswerPuzzle(bool skipSameGuess) {
        parts = Parts("ABC");
        auto* puzzle = Asleep<PuzzleAnswer>("Puzzle");
        puzzle->SkipSameGuess = skipSameGuess;
        puzzle->puzzleComponents = Transforms(parts);
        puzzle->answer = engine::Ref<engine::Transform>(parts[1]->transform());
        Log(puzzle->PuzzleCorrect, "PuzzleCorrect");
        Log(puzzle->PuzzleWrong, "PuzzleWrong");
        Log(puzzle->OnCompleted, "completed");
        Wake(puzzle);
        Frames(1);
        return puzzle;
    }
    PuzzleAnswerMultiple* MultiplePuzzle(PuzzleAnswerMultiple::PuzzleAnswerMultipleType type,
                                         const std::string& answers) {
        parts = Parts("ABC");
        auto* puzzle = Asleep<PuzzleAnswerMultiple>("Puzzle");
        puzzle->type = type;
        puzzle->puzzleComponents = Transforms(parts);
        for (char a : answers) puzzle->answers.emplace_back(parts[static_cast<std::size_t>(a - 'A')]->transform());
        Log(puzzle->PuzzleCorrect, "PuzzleCorrect");
        Log(puzzle->PuzzleWrong, "PuzzleWrong");
        Log(puzzle->OnCompleted, "completed");
        puzzle->OnProgressChanged.Add(
            [this](float p) { journal.push_back("progress " + std::to_string(p).substr(0, 4)); });
        Wake(puzzle);
        Frames(1);
        return puzzle;
    }
    // Taps the parts named in `taps` in order; the verdicts as "T", "F", "-".
    std::string TapAll(const std::string& taps) {
        std::string verdicts;
        for (char t : taps) verdicts += Verdict(parts[static_cast<std::size_t>(t - 'A')]->Tap());
        return verdicts;
    }

    std::vector<TapPart*> parts;
};

// ---- PuzzleAnswer ----

TEST_F(AnswerPuzzles, PuzzleAnswerJudgesEachReportAndSkipsOnlyTheSamePartTwiceInARow) {
    struct Case {
        const char* name;
        bool skipSameGuess;
        std::string taps;
        std::string verdicts;
        std::string journal;
    };
    const std::vector<Case> cases = {
        {"without SkipSameGuess every report is judged", false, "AABB", "FFTT",
         "check A, PuzzleWrong, check A, PuzzleWrong, check B, PuzzleCorrect, completed, "
         "check B, PuzzleCorrect, completed"},
        {"with SkipSameGuess a repeat is ignored until another part comes between", true, "AABA", "F-TF",
         "check A, PuzzleWrong, check B, PuzzleCorrect, completed, check A, PuzzleWrong"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto* puzzle = AnswerPuzzle(c.skipSameGuess);
        puzzle->OnCheck.Add([this](engine::Transform* t) { journal.push_back("check " + Name(t)); });
        EXPECT_EQ(TapAll(c.taps), c.verdicts);
        EXPECT_EQ(Journal(), c.journal);
        EXPECT_TRUE(puzzle->IsCompleted());
        EXPECT_EQ(puzzle->GetPuzzleProgress(), 1.0f);
    }
}

TEST_F(AnswerPuzzles, PartsRegisterWithTheirPuzzleAndTheAnswerCompanionsKnowTheParts) {
    parts = Parts("ABC");
    auto* puzzle = Asleep<PuzzleAnswer>("Puzzle");
    puzzle->InitReset = true;
    puzzle->puzzleComponents = Transforms(parts);
    puzzle->answer = engine::Ref<engine::Transform>(parts[1]->transform());
    Watch(puzzle);
    auto* answerGO = puzzle->gameObject()->AddComponent<PuzzleAnswerGO>();
    auto* nonAnswers = puzzle->gameObject()->AddComponent<PuzzleNonAnswerGO>();
    std::vector<std::string> triggered;
    answerGO->Trigger.AddListener([&](engine::Transform* t) { triggered.push_back("answer " + Name(t)); });
    nonAnswers->Trigger.AddListener([&](engine::Transform* t) { triggered.push_back("non-answer " + Name(t)); });
    Wake(puzzle);
    Frames(1);

    for (auto* part : parts) EXPECT_EQ(part->registrations, 1);
    EXPECT_EQ(journal, std::vector<std::string>()) << "an answer puzzle never resets at its first frame";
    answerGO->CallMethod();
    nonAnswers->CallMethod();
    EXPECT_EQ(triggered, (std::vector<std::string>{"answer B", "non-answer A", "non-answer C"}));
}

// A puzzle with per-frame work of its own: counts its frames.
class TickingPuzzle : public PuzzleAnswerCount {
public:
    void OnUpdate() override { ++frames; }
    int frames = 0;
};

TEST_F(AnswerPuzzles, APuzzleIsUpdatedEveryFrameOnlyWhenItHasFrameWorkAndOnlyWhileEnabled) {
    auto* plain = Asleep<PuzzleAnswerCount>("Plain");
    Wake(plain);
    Frames(3);
    EXPECT_FALSE(engine::Runtime::Get().NeedsFrameNow()) << "a puzzle without frame work keeps no page ticking";

    auto* ticking = Asleep<TickingPuzzle>("Ticking");
    Wake(ticking);
    Frames(4);
    EXPECT_EQ(ticking->frames, 4);
    EXPECT_TRUE(engine::Runtime::Get().NeedsFrameNow());
    ticking->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(ticking->frames, 4);
    ticking->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(ticking->frames, 6);
}

TEST_F(AnswerPuzzles, RestartOnlyRestartsASolvedPuzzleAndRestartForceAlwaysDoes) {
    auto* puzzle = AnswerPuzzle(false);
    Watch(puzzle);
    journal.clear();
    puzzle->Restart();
    EXPECT_EQ(Journal(), "") << "an unsolved puzzle does not restart";
    puzzle->RestartForce();
    EXPECT_EQ(Journal(), "ResetEvent, reset");

    parts[1]->Tap();
    journal.clear();
    puzzle->Restart();
    EXPECT_EQ(Journal(), "ResetEvent, reset");
    EXPECT_FALSE(puzzle->IsCompleted());
}

TEST_F(AnswerPuzzles, APuzzleWithoutInitResetDoesNotResetAtItsFirstFrame) {
    for (bool initReset : {true, false}) {
        SCOPED_TRACE(initReset ? "InitReset" : "no InitReset");
        journal.clear();
        auto* puzzle = Asleep<PuzzleAnswerCount>("Count");
        puzzle->InitReset = initReset;
        puzzle->guessAnswer = 4;
        Watch(puzzle);
        Wake(puzzle);
        Frames(1);
        EXPECT_EQ(Journal(), initReset ? "ResetEvent" : "");
        EXPECT_EQ(puzzle->guessAnswer, initReset ? 0 : 4);
    }
}

// ---- PuzzleAnswerMultiple ----

TEST_F(AnswerPuzzles, PuzzleAnswerMultipleCountsEachRightPartOnceAndCompletesOncePerSolve) {
    using Type = PuzzleAnswerMultiple::PuzzleAnswerMultipleType;
    struct Case {
        const char* name;
        Type type;
        std::string answers;
        std::string taps;
        std::string verdicts;
        std::string journal;
        float progress;
    };
    const std::vector<Case> cases = {
        {"CompleteAll {A, B}", Type::CompleteAll, "AB", "AABB", "TTTT",
         "PuzzleCorrect, progress 0.50, PuzzleCorrect, progress 0.50, PuzzleCorrect, progress 1.00, completed, "
         "PuzzleCorrect, progress 1.00",
         1.0f},
        {"CompleteAll {A, B} with a wrong part between", Type::CompleteAll, "AB", "ACB", "TFT",
         "PuzzleCorrect, progress 0.50, PuzzleWrong, PuzzleCorrect, progress 1.00, completed", 1.0f},
        {"CompleteOne {A, B}", Type::CompleteOne, "AB", "CAB", "FTT",
         "PuzzleWrong, PuzzleCorrect, progress 1.00, completed, PuzzleCorrect, progress 1.00", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto* puzzle = MultiplePuzzle(c.type, c.answers);
        EXPECT_EQ(TapAll(c.taps), c.verdicts);
        EXPECT_EQ(Journal(), c.journal);
        EXPECT_EQ(puzzle->guessAnswers.size(), c.answers.size()) << "each right part counts once";
        EXPECT_FLOAT_EQ(puzzle->GetPuzzleProgress(), c.progress);
        EXPECT_TRUE(puzzle->IsCompleted());
    }
}

TEST_F(AnswerPuzzles, DisableObjectOnCorrectHidesARightPartAfterItsCorrectEventAndOnlyOnTheMultiplePuzzle) {
    auto* multiple = MultiplePuzzle(PuzzleAnswerMultiple::PuzzleAnswerMultipleType::CompleteAll, "AB");
    multiple->DisableObjectOnCorrect = true;
    bool activeDuringCorrect = false;
    multiple->PuzzleCorrect.AddListener([&] { activeDuringCorrect = parts[0]->gameObject()->activeSelf(); });
    parts[2]->Tap();
    parts[0]->Tap();
    EXPECT_TRUE(parts[2]->gameObject()->activeSelf()) << "a wrong part stays";
    EXPECT_TRUE(activeDuringCorrect);
    EXPECT_FALSE(parts[0]->gameObject()->activeSelf());

    auto* single = AnswerPuzzle(false);
    single->DisableObjectOnCorrect = true;
    parts[1]->Tap();
    EXPECT_TRUE(parts[1]->gameObject()->activeSelf()) << "PuzzleAnswer ignores the flag";
}

// ---- PuzzleAnswerCount ----

TEST_F(AnswerPuzzles, PuzzleAnswerCountAcceptsOnlyItsCountsAndMeasuresProgressAgainstTheFirst) {
    struct Case {
        const char* name;
        bool manual;
        int guess;
        std::string journal;
        bool completed;
    };
    const std::vector<Case> cases = {
        {"an accepted count", false, 5, "check, completed, correct", true},
        {"another count", false, 4, "check, wrong", false},
        {"an accepted count checked manually", true, 5, "check, correct", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto* puzzle = Asleep<PuzzleAnswerCount>("Count");
        puzzle->Answers = {3, 5};
        puzzle->CheckAnswerManually = c.manual;
        Log(puzzle->OnCheckAnswer, "check");
        Log(puzzle->OnCompleted, "completed");
        Log(puzzle->OnCorrectAnswer, "correct");
        Log(puzzle->OnWrongAnswer, "wrong");
        Wake(puzzle);
        Frames(1);
        puzzle->SetGuessAnswerAndCheck(c.guess);
        EXPECT_EQ(Journal(), c.journal);
        EXPECT_EQ(puzzle->GetPuzzleState(), c.completed);
        EXPECT_EQ(puzzle->CheckState(nullptr), std::optional<bool>(c.completed));
    }

    auto* puzzle = engine::GameObject::Create("Count")->AddComponent<PuzzleAnswerCount>();
    puzzle->Answers = {3, 5};
    std::vector<float> shown;
    puzzle->OnProgressChanged.Add([&](float p) { shown.push_back(p); });
    puzzle->SetGuessAnswer(2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0], 2.0f / 3.0f);
}

TEST_F(AnswerPuzzles, ProgressWithNothingToMeasureAgainstIsZeroWithOneLogLine) {
    engine::Debug::ScopedCapture log;
    auto* counting = engine::GameObject::Create("Count")->AddComponent<PuzzleAnswerCount>();
    counting->puzzleProgress = 2.0f;
    for (const std::vector<int>& answers : {std::vector<int>{}, std::vector<int>{0}}) {
        log.Clear();
        counting->Answers = answers;
        EXPECT_EQ(counting->GetPuzzleProgress(), 0.0f);
        EXPECT_EQ(log.Count(), 1u) << log.Text();
    }
    counting->ClearAnswer();
    counting->guessAnswer = 0;
    log.Clear();
    std::vector<std::string> raised;
    counting->OnCheckAnswer.AddListener([&] { raised.push_back("check"); });
    counting->OnWrongAnswer.AddListener([&] { raised.push_back("wrong"); });
    counting->CheckAnswer();
    EXPECT_EQ(raised, (std::vector<std::string>{"check", "wrong"})) << "no accepted count accepts nothing";

    auto* multiple = engine::GameObject::Create("Multiple")->AddComponent<PuzzleAnswerMultiple>();
    log.Clear();
    EXPECT_EQ(multiple->GetPuzzleProgress(), 0.0f);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u) << log.Text();
}

TEST_F(AnswerPuzzles, SettingProgressWithoutAListenerOnlyStoresIt) {
    auto* puzzle = engine::GameObject::Create("Count")->AddComponent<PuzzleAnswerCount>();
    engine::Debug::ScopedCapture log;
    puzzle->SetPuzzleProgress(7.0f);  // no accepted count: GetPuzzleProgress would log
    EXPECT_EQ(puzzle->PuzzleProgress(), 7.0f);
    EXPECT_EQ(log.Count(), 0u) << log.Text();
}

// ---- failing listeners ----

TEST_F(AnswerPuzzles, AListenerThatThrowsIsLoggedAndThePuzzleGoesOnJudging) {
    auto* puzzle = MultiplePuzzle(PuzzleAnswerMultiple::PuzzleAnswerMultipleType::CompleteAll, "AB");
    auto fail = [](auto&&...) { throw std::runtime_error("listener broke"); };
    puzzle->OnCorrect.Add(fail);
    puzzle->OnWrong.Add(fail);
    puzzle->OnProgressChanged.Add(fail);
    puzzle->PuzzleCorrect.AddListener([] { throw std::runtime_error("scene listener broke"); });
    puzzle->PuzzleWrong.AddListener([] { throw std::runtime_error("scene listener broke"); });
    int laterCorrect = 0;
    puzzle->OnCorrect.Add([&](engine::Transform*) { ++laterCorrect; });
    engine::Debug::ScopedCapture log;

    EXPECT_EQ(TapAll("ACB"), "TFT");
    EXPECT_TRUE(puzzle->IsCompleted());
    EXPECT_EQ(puzzle->PuzzleProgress(), 2.0f) << "the stored progress stays";
    EXPECT_EQ(laterCorrect, 2) << "listeners after a failing one still run";
    EXPECT_EQ(log.CountContaining("a listener of OnCorrect threw: listener broke"), 2u) << log.Text();
    EXPECT_EQ(log.CountContaining("a listener of OnWrong threw"), 1u) << log.Text();
    EXPECT_EQ(log.CountContaining("a listener of OnProgressChanged threw"), 2u) << log.Text();
    EXPECT_EQ(log.CountContaining("scene listener broke"), 3u) << log.Text();
    EXPECT_EQ(log.CountContaining("PuzzleAnswerMultiple"), 5u) << "each line names the puzzle: " << log.Text();
}

// ---- listener components ----

TEST_F(AnswerPuzzles, APartCallbackSpeaksOnlyForItsOwnPart) {
    parts = Parts("ABC");
    std::vector<std::string> raised;
    for (auto* part : parts) {
        auto* callback = part->gameObject()->AddComponent<PuzzlePartCallback>();
        const std::string name = part->gameObject()->name();
        callback->Check.AddListener([&raised, name](engine::Transform*) { raised.push_back(name + " check"); });
        callback->Correct.AddListener([&raised, name](engine::Transform*) { raised.push_back(name + " correct"); });
        callback->Wrong.AddListener([&raised, name](engine::Transform*) { raised.push_back(name + " wrong"); });
        callback->Reset.AddListener([&raised, name] { raised.push_back(name + " reset"); });
    }
    auto* puzzle = Asleep<PuzzleAnswer>("Puzzle");
    puzzle->puzzleComponents = Transforms(parts);
    puzzle->answer = engine::Ref<engine::Transform>(parts[1]->transform());
    Wake(puzzle);
    Frames(1);

    parts[0]->Tap();
    parts[1]->Tap();
    EXPECT_EQ(raised, (std::vector<std::string>{"A check", "A wrong", "B check", "B correct"}));
    raised.clear();
    puzzle->RestartForce();
    EXPECT_EQ(raised, (std::vector<std::string>{"A reset", "B reset", "C reset"}));
}

TEST_F(AnswerPuzzles, ListenersOnThePuzzlesObjectFollowEveryReport) {
    auto* puzzle = AnswerPuzzle(false);
    auto* guesses = puzzle->gameObject()->AddComponent<PuzzleGuessAnswerCallback>();
    auto* feedback = puzzle->gameObject()->AddComponent<PuzzlePartObjectFeedback>();
    std::vector<std::string> raised;
    guesses->Correct.AddListener([&](engine::Transform* t) { raised.push_back("correct " + Name(t)); });
    guesses->Wrong.AddListener([&](engine::Transform* t) { raised.push_back("wrong " + Name(t)); });
    auto* ids = parts[0]->gameObject()->AddComponent<EventCallByID>();
    int hops = 0;
    ids->eventList["hop"].AddListener([&] { ++hops; });

    feedback->TriggerEventById("hop");
    EXPECT_EQ(hops, 0) << "nothing reported yet";
    parts[0]->Tap();
    feedback->TriggerEventById("hop");
    EXPECT_EQ(hops, 1);
    parts[1]->Tap();
    feedback->TriggerEventById("hop");
    EXPECT_EQ(hops, 1) << "B has no EventCallByID";
    EXPECT_EQ(raised, (std::vector<std::string>{"wrong A", "correct B"}));
}

TEST_F(AnswerPuzzles, ListenersOnAnObjectWithoutAPuzzleLogTheSceneError) {
    engine::Debug::ScopedCapture log;
    auto* object = engine::GameObject::Create("NoPuzzle");
    object->AddComponent<PuzzleGuessAnswerCallback>();
    object->AddComponent<PuzzlePartObjectFeedback>();
    EXPECT_EQ(log.CountContaining(engine::LogType::Error,
                                  "This script must be in the same as main puzzle script(PuzzleBase)"),
              2u)
        << log.Text();
}

}  // namespace
