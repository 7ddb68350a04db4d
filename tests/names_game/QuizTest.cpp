// The true/false quiz: the statements asked at each difficulty, the data rule checked when the scene loads,
// the judging of a drop, the filing and the end of the quiz.
#include <gtest/gtest.h>

#include <algorithm>

#include "names_game/QuizAnimationsManager.h"
#include "names_game/QuizDataManager.h"
#include "names_game/QuizManager.h"
#include "names_game/QuizQuestion.h"
#include "names_game/QuizSoundManager.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/names_game/NamesGameFixture.h"

namespace namesgametest {

// Plays the true/false quiz through simulated pointer input and the passing of frames, then reads
// the quiz's own state, the sounds played and the card's position. A test calls Data, then
// BuildQuiz, which takes the data object from the shared field, then ToFirstStatement to get past
// the intro. From there DropAt makes one complete drag and AnswerRight files a statement correctly
// and waits for the card to be usable again. The helpers work through the fields quiz, card and
// sounds, so these must point at the quiz that is running.
class QuizTest : public NamesGameFixture {
protected:
    // The two limits differ on purpose of the checks below: a false statement dropped 1.01 from
    // its bucket would count if it were judged by the true bucket's 1.5.
    static constexpr float kCorrentDistance = 1.5f;
    static constexpr float kWrongDistance = 1.0f;
    static constexpr float kSuccessSeconds = 0.4f;
    // The buckets lie 12 units apart, far more than both limits together, so a point near one
    // can't count for the other.
    const engine::Vector3 kTrueBucket{-6, -3, 0};
    const engine::Vector3 kFalseBucket{6, -3, 0};
    const engine::Vector3 kHome{0, 2, 0};

    void SetUp() override {
        NamesGameFixture::SetUp();
        BuildShell();
        NamesGameFixture::Wake();  // an empty sequence: the game under test stands in for its entry
        Frames(1);
    }

    // The data: `trues` true and `falses` false statements, each with its spoken clip.
    N::QuizDataManager* Data(int trues, int falses, int easy, int hard) {
        auto* object = Child(nullptr, "QuizData");
        data = object->AddComponent<N::QuizDataManager>();
        for (int i = 0; i < trues + falses; ++i) {
            N::QuizDataManager::QuizData statement;
            // The first `trues` statements are the true ones: Data(2, 6, ...) makes 0 and 1 true
            // and 2 to 7 false.
            statement.isCorrent = i < trues;
            // The index keeps the texts distinct, and the clip is made with the same text, so
            // Heard can look up a statement's voice by its question.
            statement.question = (statement.isCorrent ? "true " : "false ") + std::to_string(i);
            statement.questionAudio = engine::Ref<engine::AudioClip>(Clip(statement.question, 0.5f));
            data->quizQuestions.push_back(statement);
        }
        data->correntDistance = kCorrentDistance;
        data->wrongDistance = kWrongDistance;
        data->numberOfQuestionsForEasy = easy;
        data->numberOfQuestionsForHard = hard;
        return data;
    }

    // The quiz on screen (its parent `parent`, or the scene), waking at once unless asleep.
    void BuildQuiz(engine::GameObject* parent = nullptr, bool awake = true) {
        // Without a parent the root starts asleep and is activated at the end, so the quiz doesn't
        // wake before its buckets, data and card are connected.
        root = parent ? parent : Child(nullptr, "Quiz", false);
        auto* trueBucket = Child(root, "True");
        trueBucket->transform()->SetLocalPosition(kTrueBucket);
        auto* falseBucket = Child(root, "False");
        falseBucket->transform()->SetLocalPosition(kFalseBucket);
        auto* cardObject = Child(root, "Card");
        cardObject->SetTag("Question");
        cardObject->transform()->SetLocalPosition(kHome);
        cardObject->AddComponent<engine::BoxCollider2D>()->SetSize({2, 1});
        card = cardObject->AddComponent<N::QuizQuestion>();
        auto* soundsObject = Child(root, "Sounds");
        soundsObject->AddComponent<engine::AudioSource>();
        sounds = soundsObject->AddComponent<N::QuizSoundManager>();
        sounds->quizIntroSound = engine::Ref<engine::AudioClip>(Clip("intro", 6.0f));
        sounds->pickStatementSound = engine::Ref<engine::AudioClip>(Clip("pick", 0.2f));
        sounds->success = engine::Ref<engine::AudioClip>(Clip("success", kSuccessSeconds));
        sounds->fail = engine::Ref<engine::AudioClip>(Clip("fail", 0.3f));
        sounds->youFinishLastGameVO = engine::Ref<engine::AudioClip>(Clip("you finished", 1.0f));
        auto* animations = soundsObject->AddComponent<N::QuizAnimationsManager>();
        frame = Child(cardObject, "Frame")->AddComponent<engine::SpriteRenderer>();
        animations->questionBg = engine::Ref<engine::SpriteRenderer>(frame);
        quiz = root->AddComponent<N::QuizManager>();
        quiz->corrent = engine::Ref<engine::Transform>(trueBucket->transform());
        quiz->wrong = engine::Ref<engine::Transform>(falseBucket->transform());
        // Data must have run before this, or the quiz is connected to null or to the data of an
        // earlier round.
        quiz->quizData = engine::Ref<N::QuizDataManager>(data);
        quiz->quizQuestion = engine::Ref<N::QuizQuestion>(card);
        if (awake) root->SetActive(true);
    }

    // Waits out the intro (7.5 s) to the first statement.
    void ToFirstStatement() {
        Frames(2);
        // A failed ASSERT in a helper leaves just the helper; the test that called it carries on.
        ASSERT_FALSE(card->gameObject()->activeSelf()) << "the card shows during the intro";
        // The 8 s allowance is a little longer than the intro, so a quiz that never shows its card
        // fails here instead of hanging.
        ASSERT_TRUE(RunUntil([&] { return card->gameObject()->activeSelf(); }, 8.0));
        Frames(2);
    }

    engine::Vector2 Screen(engine::Vector3 world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Picks the card at its centre and holds it at `world` until it has caught up with the finger.
    void Hold(engine::Vector3 world) {
        // The press goes to where the card is now, not to its home, and gets a frame of its own so
        // that the pick is handled before the finger moves.
        engine::Input::FeedPointerDown(engine::Input::kMousePointerId, Screen(card->transform()->position()));
        Frames(1);
        engine::Input::FeedPointerMove(engine::Input::kMousePointerId, Screen(world));
        Frames(90);
    }
    // Releases the card exactly at `world`.
    void DropAt(engine::Vector3 world) {
        Hold(world);
        // The card may still trail the finger by a fraction, which would blur a drop meant to land
        // exactly on the limit. The local position can stand for the world one because the buckets
        // are placed the same way under the same root.
        card->transform()->SetLocalPosition(world);
        engine::Input::FeedPointerUp(engine::Input::kMousePointerId, Screen(world));
        Frames(1);
    }
    // The number of statements filed is also the index of the one on show: after 2 filings it is
    // copyQuizQuestions[2]. Ask this only while a statement is left, since after the last filing
    // the index equals the size of the list.
    bool CurrentIsTrue() const { return quiz->copyQuizQuestions[quiz->CompletedQuestions()].isCorrent; }
    engine::Vector3 OwnBucket() const { return CurrentIsTrue() ? kTrueBucket : kFalseBucket; }
    float OwnDistance() const { return CurrentIsTrue() ? kCorrentDistance : kWrongDistance; }
    // Files the statement on show into its own bucket and waits for the next one.
    void AnswerRight() {
        // Taken before the drop, because a correct drop raises the count at once, while the filing
        // is still running.
        const int before = quiz->CompletedQuestions();
        DropAt(OwnBucket());
        ASSERT_EQ(quiz->CompletedQuestions(), before + 1);
        // A filing disables the card, and its return to enabled marks the next statement. After
        // the last statement that doesn't come, so finished() ends the wait; it is asked first so
        // that the card isn't read once the quiz is over.
        ASSERT_TRUE(RunUntil([&] { return quiz->finished() || card->enabled(); }, 2.0));
        Frames(1);
    }
    int Heard(const std::string& clip) const {
        // The list of played clips keeps growing during a test, so a caller that wants the effect
        // of one action compares the count before and after it.
        return static_cast<int>(std::count_if(sounds->played().begin(), sounds->played().end(),
                                              [&](engine::AudioClip* c) { return c->name() == clip; }));
    }

    // Data sets this one and BuildQuiz the others, each call replacing the pointers of the one
    // before.
    N::QuizDataManager* data = nullptr;
    engine::GameObject* root = nullptr;
    N::QuizQuestion* card = nullptr;
    N::QuizSoundManager* sounds = nullptr;
    N::QuizManager* quiz = nullptr;
    engine::SpriteRenderer* frame = nullptr;
};

TEST_F(QuizTest, EachDifficultyAsksItsCountHalfTrueHalfFalseInShuffledOrder) {
    struct Case {
        N::AlHaadiyGameDifficulty difficulty;
        int expected;
    };
    for (const Case& c : {Case{N::AlHaadiyGameDifficulty::Easy, 4}, Case{N::AlHaadiyGameDifficulty::Hard, 8}}) {
        SCOPED_TRACE(c.expected);
        engine::Random::InitState(7);
        shell->AlhaadiyGameDifficulty = c.difficulty;
        // Twelve statements are on offer, more than either difficulty asks, so the expected 4 and
        // 8 come from the difficulty and not from a shortage.
        Data(6, 6, 4, 8);
        BuildQuiz();
        ToFirstStatement();
        EXPECT_EQ(quiz->questionsLimit, c.expected);
        ASSERT_EQ(static_cast<int>(quiz->copyQuizQuestions.size()), c.expected);
        const auto trues = std::count_if(quiz->copyQuizQuestions.begin(), quiz->copyQuizQuestions.end(),
                                         [](const auto& s) { return s.isCorrent; });
        // Half of the count must be true: 2 of 4 on Easy, 4 of 8 on Hard.
        EXPECT_EQ(trues, c.expected / 2);
        EXPECT_EQ(Heard(quiz->copyQuizQuestions[0].question), 1) << "the first statement is spoken";
        // The quiz and its data go at once, so the second difficulty doesn't run beside the first
        // one's objects.
        engine::Object::DestroyImmediate(root);
        engine::Object::DestroyImmediate(data->gameObject());
    }
}

TEST_F(QuizTest, DataThatBreaksTheRuleIsLoggedWhenTheSceneLoadsAndTheQuizStillEnds) {
    struct Case {
        int trues, falses, easy, hard;
        int easyAsked, hardAsked;
        // One line is expected for each difficulty whose count can't be met as set. With 5 and 4
        // asked of 5 true and 5 false, the 5 alone is changed, giving one line; with 3 and 2 asked
        // of a single true statement both drop to 0, giving two.
        std::size_t lines;
    };
    // An odd count is rounded down; too few true (or false) statements shrink the count.
    for (const Case& c :
         {Case{5, 5, 5, 4, 4, 4, 1}, Case{2, 6, 4, 8, 4, 4, 1}, Case{1, 0, 3, 2, 0, 0, 2}, Case{3, 3, 2, 6, 2, 6, 0}}) {
        SCOPED_TRACE(std::to_string(c.trues) + " true, " + std::to_string(c.falses) + " false");
        Data(c.trues, c.falses, c.easy, c.hard);
        // The playable count is even and at most twice the scarcer kind: 2 true and 6 false allow
        // 4, even when 8 are asked.
        EXPECT_EQ(data->PlayableLimit(c.easy), c.easyAsked);
        EXPECT_EQ(data->PlayableLimit(c.hard), c.hardAsked);
        auto entry = Entry("Quiz");
        // The check needs nothing but the data, so this quiz has no card, buckets or sounds and
        // isn't meant to be played.
        entry.miniGame->AddComponent<N::QuizManager>()->quizData = engine::Ref<N::QuizDataManager>(data);
        shell->alHaadiyMiniGames = {entry};
        const std::vector<std::string> lines = shell->ValidateSequence();
        EXPECT_EQ(shell->alHaadiyMiniGames.size(), 1u) << "the quiz stays in the sequence";
        shell->alHaadiyMiniGames.clear();
        shell->alHaadiyMiniGames.clear();  // only the check: the game itself is built on screen below
        EXPECT_EQ(lines.size(), c.lines);
        engine::Object::DestroyImmediate(data->gameObject());
    }

    // An odd Easy count of 3 with plenty of statements: two are asked and the quiz ends with Next.
    Data(4, 4, 3, 4);
    BuildQuiz();
    ToFirstStatement();
    ASSERT_EQ(quiz->questionsLimit, 2);
    AnswerRight();
    AnswerRight();
    EXPECT_TRUE(quiz->finished());
    EXPECT_TRUE(NextShown());
}

TEST_F(QuizTest, ADropCountsOnlyWithinTheDistanceOfTheStatementsOwnBucket) {
    struct Case {
        const char* name;
        bool ownBucket;
        float beyond;  // distance past the bucket's limit (negative: inside)
        bool counts;
    };
    const Case cases[] = {
        {"exactly at the distance", true, 0.0f, true},
        {"just beyond it", true, 0.01f, false},
        {"well inside", true, -0.5f, true},
        {"on top of the other bucket", false, -1.0f, false},
    };
    engine::Random::InitState(11);
    // With six statements of each kind, the seventh at the latest is of the other kind than the
    // first, so both get judged whatever the shuffle gives.
    Data(6, 6, 12, 12);
    BuildQuiz();
    ToFirstStatement();
    bool seenTrue = false, seenFalse = false;
    for (int round = 0; round < 6 && !(seenTrue && seenFalse); ++round)
        for (const Case& c : cases) {
            (CurrentIsTrue() ? seenTrue : seenFalse) = true;
            SCOPED_TRACE(std::string(c.name) + (CurrentIsTrue() ? ", a true statement" : ", a false statement"));
            const int before = quiz->CompletedQuestions();
            const int fails = Heard("fail");
            engine::Vector3 at = OwnBucket();
            if (c.ownBucket) {
                // For a true statement the bucket is at x = -6 and the limit 1.5: "exactly" lands
                // at -4.5 and counts, "just beyond" at -4.49 and doesn't, "well inside" at -5. The
                // first of these sums is exact in a float, so the case really tests that the limit
                // itself is included.
                at.x += OwnDistance() + c.beyond;
            } else {
                at = CurrentIsTrue() ? kFalseBucket : kTrueBucket;
            }
            DropAt(at);
            EXPECT_EQ(quiz->CompletedQuestions(), before + (c.counts ? 1 : 0));
            EXPECT_EQ(Heard("fail"), fails + (c.counts ? 0 : 1));
            if (c.counts) {
                // The card must be usable again before the next case, which would otherwise press
                // a card that can't be picked.
                ASSERT_TRUE(RunUntil([&] { return card->enabled(); }, 2.0));
            } else {
                Seconds(0.4);
                const engine::Vector3 home = card->transform()->localPosition();
                EXPECT_NEAR(home.x, kHome.x, 1e-4);
                EXPECT_NEAR(home.y, kHome.y, 1e-4) << "a wrong drop sends the card home";
                // Position alone would miss a card that came back home at the wrong size.
                EXPECT_NEAR(card->transform()->localScale().x, 1.2f, 1e-4);
            }
            Frames(1);
        }
    EXPECT_TRUE(seenTrue && seenFalse) << "both kinds of statement were judged";
}

TEST_F(QuizTest, FilingTakesOnePointThreeSecondsWithoutAPickAndTheLastOneBringsNextThenTheVoice) {
    Data(2, 2, 4, 4);
    BuildQuiz();
    ToFirstStatement();
    AnswerRight();
    AnswerRight();
    AnswerRight();
    ASSERT_EQ(quiz->CompletedQuestions(), 3);

    DropAt(OwnBucket());  // the last statement
    ASSERT_EQ(quiz->CompletedQuestions(), 4);
    EXPECT_FALSE(card->enabled()) << "the card can be dragged while it is filed";
    // Three filings have faded the frame before this one, so full opacity shows that the fade is
    // undone for the next statement.
    EXPECT_FLOAT_EQ(frame->color().a, 1.0f) << "the last filing left the frame faded";
    Seconds(0.5);
    const int picks = Heard("pick");
    // The card is moving during the filing, so the press aims at its present position; a press
    // that missed it would prove nothing.
    engine::Input::FeedPointerDown(engine::Input::kMousePointerId, Screen(card->transform()->position()));
    Frames(2);
    EXPECT_EQ(Heard("pick"), picks) << "a press during the filing picked the card";
    engine::Input::FeedPointerUp(engine::Input::kMousePointerId, Screen(card->transform()->position()));
    Frames(1);

    // Half a second has passed, so 0.6 s more stops a little under 0.2 s short of the 1.3 s. The
    // frames spent on the press use up part of that margin.
    Seconds(1.3 - 0.5 - 0.2);
    EXPECT_FALSE(NextShown()) << "Next before the filing ended";
    EXPECT_LT(frame->color().a, 0.5f) << "the frame fades while the card is filed";
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 0.3));
    Frames(1);
    // From here on `card` points at a removed object and must not be used.
    EXPECT_TRUE(engine::Runtime::Get().FindObjectsOfType<N::QuizQuestion>().empty()) << "the card is removed";
    EXPECT_EQ(Heard("you finished"), 0);
    // The voice is due one success sound, 0.4 s, after the filing. Waiting 0.3 s checks that it
    // isn't early, and the next wait that it does come.
    Seconds(kSuccessSeconds - 0.1);
    EXPECT_EQ(Heard("you finished"), 0) << "the voice came before the success sound's length";
    ASSERT_TRUE(RunUntil([&] { return Heard("you finished") == 1; }, 0.3));
}

TEST_F(QuizTest, AHeldCardStopsAtTheEdgeOfItsAreaWhileTheFingerGoesOn) {
    Data(2, 2, 2, 2);
    BuildQuiz();
    ToFirstStatement();
    struct Case {
        engine::Vector3 finger;
        float x, y;
    };
    // The two axes are limited separately: a finger at (14, 1) leaves the card at (11, 1), still
    // level with it, and one at (1, 9) leaves it at (1, 4.5).
    for (const Case& c : {Case{{14, 1, 0}, 11.0f, 1.0f}, Case{{1, 9, 0}, 1.0f, 4.5f}}) {
        Hold(c.finger);
        const engine::Vector3 at = card->transform()->localPosition();
        EXPECT_NEAR(at.x, c.x, 1e-3);
        EXPECT_NEAR(at.y, c.y, 1e-3);
        // Both edge points are far from the buckets, so letting go is a wrong drop and the card
        // travels home before the next case.
        engine::Input::FeedPointerUp(engine::Input::kMousePointerId, Screen(c.finger));
        Frames(1);
        Seconds(0.5);  // back home
    }
}

}  // namespace namesgametest

namespace namesgametest {

// The quiz made from its template by the shell, its statements kept in the scene outside the template.
TEST_F(QuizTest, AsAnEntryOfTheShellTheCopiedQuizAsksAndEnds) {
    Data(2, 2, 2, 4);
    auto entry = Entry("Quiz");
    // The template is filled but not activated here; the copy made by the shell is the one that
    // runs.
    BuildQuiz(entry.miniGame.Get(), false);
    shell->alHaadiyMiniGames = {entry};
    EndIntro();
    engine::GameObject* copy = OnScreen("Quiz");
    ASSERT_NE(copy, nullptr);
    // BuildQuiz left these fields on the template's objects. They move to the copy, because the
    // helpers would otherwise drag and read a quiz that isn't running.
    quiz = copy->GetComponent<N::QuizManager>();
    // The argument true includes inactive objects, needed because the card is hidden during the
    // intro.
    card = copy->GetComponentInChildren<N::QuizQuestion>(true);
    sounds = copy->GetComponentInChildren<N::QuizSoundManager>(true);
    ASSERT_TRUE(quiz && card && sounds);
    // The copied quiz must refer to its own card; a reference still aimed at the template would
    // move a card nobody sees.
    ASSERT_EQ(quiz->quizQuestion.Get(), card);
    ToFirstStatement();
    EXPECT_EQ(quiz->questionsLimit, 2);
    AnswerRight();
    AnswerRight();
    EXPECT_TRUE(NextShown());
}

}  // namespace namesgametest
