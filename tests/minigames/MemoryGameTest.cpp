// The memory card game on the virtual clock: dealing and grid, the hint, guesses and pairs, completion, the
// level buttons, a reset while a wrong pair is still showing, and what bad remote data does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "backend/RemoteTextLoaderManager.h"
#include "backend/ZorlaContentAnalytics_StepPages.h"
#include "minigames/Card.h"
#include "minigames/MemoryGame.h"
#include "minigames/RegisterMinigamesComponents.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/tasks/Tasks.h"
#include "platform/ui/Button.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "story/RegisterStoryComponents.h"
#include "story/SceneNavButtonMaster.h"
#include "story/StepNavButton.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;

// Plays the memory game by pressing cards on the virtual clock and checks its counters, labels,
// events and cards. MakeGame builds the scene and ties the game's events to the fixture's counters
// and its `blocked_` flag; ResetGame then deals, and guesses are possible only after the hint has
// ended. DealAndWaitForPlay covers that stretch, ByFace tells which cards belong together, and Tap
// and FindPair make the guesses. Tests with a table of cases call NextCase before each one, which
// resets the engine and the counters, so pointers from the case before must not be used again.
constexpr float kPadding = 0.2f;
constexpr float kPlayAreaHeight = 8.0f;
constexpr float kCardHeight = 1.5f;

engine::Sprite* Picture(int width, int height, engine::Color32 colour) {
    engine::Texture* texture = engine::Texture::Create(width, height);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width * height), colour);
    texture->SetPixels32(pixels);
    texture->Apply();
    // The sprite covers the whole texture. The cards use 100 x 150 pixels, the same 2 to 3 shape
    // as their collider of 1 x 1.5.
    return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

class MemoryGameTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(folder_.path().empty()) << "no temporary folder";
        Prepare();
    }
    // The engine as a test starts with; a table's cases call it again between cases.
    void Prepare() {
        engine::Application::SetPersistentDataPath(folder_.path());
        engine::RegisterEngineComponents();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterUiComponents();
        RegisterStoryComponents();
        RegisterMinigamesComponents();
        // The engine's reset drops log handlers too.
        engine::Debug::RemoveLogHandler(logToken_);
        // The earlier token is given up first and replaced, so each message is recorded once
        // however often Prepare runs.
        logToken_ = engine::Debug::AddLogHandler(
            [this](const std::string& message, const std::string&, engine::LogType) { log_.push_back(message); });
        log_.clear();
        blocked_ = false;
        // The counts start at zero in every case; otherwise the completions and wrong pairs of an
        // earlier case would be added to this one.
        completions_ = wrongs_ = hintsDone_ = 0;
        StartClock();
    }
    void NextCase() {
        // The reset comes first because Prepare sets up what it clears. Afterwards game_, board_
        // and resetButton_ are stale until MakeGame fills them again.
        ResetEngine();
        Prepare();
    }
    void TearDown() override {
        engine::Debug::RemoveLogHandler(logToken_);
        EngineFixture::TearDown();
    }

    // A play area 8 units high holding the board, the game under the board, a card template (back 1 x 1.5),
    // labels, the hint's timer bar and the completion panel with its "Reset" button. The scene's blocking
    // layer is `blocked`, bound to the game's interaction events.
    MemoryGame* MakeGame(int faces, int cards) {
        GameObject* area = GameObject::Create("PlayArea");
        // The height of this box is what the board is scaled to fit.
        area->AddComponent<engine::BoxCollider2D>()->SetSize({12, kPlayAreaHeight});
        board_ = GameObject::Create("Board");
        board_->transform()->SetParent(area->transform(), false);
        GameObject* object = GameObject::Create("MemoryGame");
        object->transform()->SetParent(board_->transform(), false);
        // Inactive while its fields are filled in, and switched on as the last step of MakeGame.
        object->SetActive(false);
        game_ = object->AddComponent<MemoryGame>();

        GameObject* card = GameObject::Create("Card");
        card->SetActive(false);
        card->AddComponent<engine::SpriteRenderer>();
        // The card's size sets the pitch of the grid: with the padding of 0.2 a column takes 1.2
        // and a row 1.7.
        card->AddComponent<engine::BoxCollider2D>()->SetSize({1, kCardHeight});
        auto* cardScript = card->AddComponent<Card>();
        GameObject* background = GameObject::Create("Background");
        background->transform()->SetParent(card->transform(), false);
        cardScript->BackgroundColor = background->AddComponent<engine::SpriteRenderer>();
        // A colour of its own for the template, so that a card whose background was left alone can
        // be recognised.
        cardScript->BackgroundColor->SetColor(templateColour_);
        GameObject* border = GameObject::Create("Border");
        border->transform()->SetParent(card->transform(), false);
        cardScript->Border = border->AddComponent<engine::SpriteRenderer>();
        game_->cardTemplate = card;

        game_->CardBack = Picture(100, 150, {200, 200, 255, 255});
        for (int i = 0; i < faces; ++i) {
            MemoryGame::CardData data;
            // The red value tells the faces apart. It fits in eight bits up to i = 12, which gives
            // 240; from i = 13 on it would wrap around.
            data.Sprite = Picture(100, 150, {static_cast<std::uint8_t>(20 * i), 120, 80, 255});
            data.Text = "face " + std::to_string(i);
            data.BGColor = engine::Color(0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f);
            game_->CardsData.push_back(data);
        }
        game_->Padding = kPadding;
        // The tests' waits are built on these two: a wrong pair stays up for 1 s, and the hint
        // shows for 3 s.
        game_->UncoverTime = 1.0f;
        game_->ShowHintTime = 3.0f;
        game_->totalCards = cards;

        game_->TextDifficulty = GameObject::Create("Difficulty")->AddComponent<engine::Text>();
        game_->TextTotalMoves = GameObject::Create("Moves")->AddComponent<engine::Text>();
        game_->TextCardAnswer = GameObject::Create("Answer")->AddComponent<engine::Text>();
        GameObject* timer = GameObject::Create("Timer");
        timer->SetActive(false);
        game_->TimerUI = timer->AddComponent<engine::Slider>();

        GameObject* panel = GameObject::Create("CompleteUI");
        game_->CompleteUI = panel;
        game_->CompleteUI_Moves = Child(panel, "Moves")->AddComponent<engine::Text>();
        game_->CompleteUI_Difficulty = Child(panel, "Difficulty")->AddComponent<engine::Text>();
        // Only the fixture keeps a pointer to this button. The game gets the panel, and the button
        // is found below it under the name "Reset".
        resetButton_ = Child(panel, "Reset")->AddComponent<engine::Button>();
        panel->SetActive(false);

        // The listeners are added before the game is switched on, so `blocked_` and the counters
        // miss no event.
        game_->OnDisallowedInteract.AddListener([this] { blocked_ = true; });
        game_->OnAllowedInteract.AddListener([this] { blocked_ = false; });
        game_->OnComplete.AddListener([this] { ++completions_; });
        game_->OnWrong.AddListener([this] { ++wrongs_; });
        game_->OnHintShowedComplete.AddListener([this] { ++hintsDone_; });
        object->SetActive(true);
        return game_;
    }

    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* child = GameObject::Create(name);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }

    std::vector<Card*> Cards() const {
        // After a reset the list may still hold cards that are about to be destroyed, so those are
        // left out together with empty entries.
        std::vector<Card*> cards;
        for (const auto& object : game_->cardsSpawned)
            if (object && !object->IsDestroyPending()) cards.push_back(object->GetComponent<Card>());
        return cards;
    }
    // Cards by face id, dealing order kept.
    std::map<int, std::vector<Card*>> ByFace() const {
        std::map<int, std::vector<Card*>> faces;
        // The map runs through the faces in ascending id, so loops over it find the pairs in the
        // same order on each run.
        for (Card* card : Cards()) faces[card->GetID()].push_back(card);
        return faces;
    }
    static int FrontsShown(const std::vector<Card*>& cards) {
        return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](Card* c) { return c->ShowsFront(); }));
    }

    // A finger on the card: stopped by the blocking layer while interaction is disallowed.
    bool Tap(Card* card) {
        // False tells the caller that the card was never pressed. Tests wrap the call in
        // ASSERT_TRUE, so a guess made at a moment when the game blocks input fails there and not
        // further on.
        if (blocked_) return false;
        card->Press();
        return true;
    }
    // Deals, waits out the hint: the board is ready for guesses.
    void DealAndWaitForPlay() {
        // The count is remembered first, because an earlier deal in the same test may already have
        // ended a hint; only a further one belongs to this deal.
        const int hints = hintsDone_;
        game_->ResetGame();
        // A failed ASSERT leaves this helper only. The test that called it goes on.
        ASSERT_TRUE(StepUntil([&] { return hintsDone_ > hints; })) << "the hint never ended";
        ASSERT_FALSE(blocked_);
        ASSERT_EQ(FrontsShown(Cards()), 0);
    }
    // Both cards of a face, then the frame the check needs.
    void FindPair(const std::vector<Card*>& pair) {
        ASSERT_TRUE(Tap(pair[0]));
        ASSERT_TRUE(Tap(pair[1]));
        // The result of the second tap is worked out over the next frames, so labels and lists are
        // read after them.
        Frames(3);
    }
    bool Logged(const std::string& text) const {
        return std::any_of(log_.begin(), log_.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    MemoryGame* game_ = nullptr;
    GameObject* board_ = nullptr;
    engine::Button* resetButton_ = nullptr;
    engine::Color templateColour_{0.3f, 0.6f, 0.9f, 1.0f};
    // Follows the game's two interaction events and does the work of the scene's blocking layer
    // for Tap.
    bool blocked_ = false;
    int completions_ = 0;
    int wrongs_ = 0;
    // Rises once per deal that reaches the end of its hint, so it also tells how many deals are
    // ready for play.
    int hintsDone_ = 0;
    testsupport::TempFolder folder_{"memory-game-test"};
    std::vector<std::string> log_;
    engine::Event<const std::string&, const std::string&, engine::LogType>::Token logToken_{};
};

// ---------------------------------------------------------------- dealing

TEST_F(MemoryGameTest, EveryCardCountHasItsGrid) {
    struct Case {
        int cards, rows, columns;
    };
    // Rows times columns equals the count in nearly all cases. The exception that still gets a
    // fitting grid is 22, which takes 4 x 6 = 24 places. The counts 2 and 28 have no grid of their
    // own and fall back to 2 x 2.
    for (Case c : std::vector<Case>{{4, 2, 2},
                                    {6, 2, 3},
                                    {8, 2, 4},
                                    {10, 2, 5},
                                    {12, 3, 4},
                                    {14, 2, 7},
                                    {16, 4, 4},
                                    {18, 3, 6},
                                    {20, 4, 5},
                                    {22, 4, 6},
                                    {24, 4, 6},
                                    {32, 4, 8},
                                    {2, 2, 2},
                                    {28, 2, 2}}) {
        const auto [rows, columns] = MemoryGame::GridFor(c.cards);
        EXPECT_EQ(rows, c.rows) << c.cards << " cards";
        EXPECT_EQ(columns, c.columns) << c.cards << " cards";
    }
}

TEST_F(MemoryGameTest, TwelveCardsLieInThreeRowsOfFourAndTheBoardFitsThePlayArea) {
    MakeGame(6, 12);
    game_->ResetGame();
    // Dealing ends with interaction being disallowed for the hint, so the flag turning true is the
    // sign that all cards lie in place.
    ASSERT_TRUE(StepUntil([this] { return blocked_; })) << "dealing never finished";

    const std::vector<Card*> cards = Cards();
    ASSERT_EQ(cards.size(), 12u);
    std::set<long> xs, ys;
    for (Card* card : cards) {
        const engine::Vector3 p = card->transform()->localPosition();
        // Places are rounded to hundredths before they go into the sets, so tiny float differences
        // do not make two columns out of one.
        xs.insert(std::lround(p.x * 100));
        ys.insert(std::lround(p.y * 100));
    }
    EXPECT_EQ(xs.size(), 4u);
    EXPECT_EQ(ys.size(), 3u);
    // With numbers: (8 - 2.5 x 0.2) / 3 gives 2.5 units per row, and 2.5 / 1.5 gives a scale of
    // about 1.667.
    const float expected = (kPlayAreaHeight - 2.5f * kPadding) / 3.0f / kCardHeight;
    EXPECT_NEAR(board_->transform()->localScale().x, expected, 1e-4);
    EXPECT_NEAR(board_->transform()->localScale().y, expected, 1e-4);
    // Only width and height are scaled; depth stays at 1.
    EXPECT_FLOAT_EQ(board_->transform()->localScale().z, 1.0f);
    // The grid is centred on where the game stood.
    const engine::Vector3 centre =
        game_->transform()->localPosition() +
        engine::Vector3((1 + kPadding) * 4 - kPadding, (kCardHeight + kPadding) * 3 - kPadding, 0) / 2.0f;
    // The grid is 4 x 1.2 - 0.2 = 4.6 wide and 3 x 1.7 - 0.2 = 4.9 high, so the game has to move
    // to -2.3 and -2.45 for the middle to fall on zero.
    EXPECT_NEAR(centre.x, 0.0f, 1e-4);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4);
}

TEST_F(MemoryGameTest, TheHintShowsEveryFrontWhileTheTimerRunsDownThenLetsTheChildPlay) {
    MakeGame(3, 6);
    // The allowed events are counted from before the deal, so the single one expected at the end
    // rules out an earlier release during the wait or the hint.
    int allowed = 0, hints = 0, hintsDone = 0;
    game_->OnAllowedInteract.AddListener([&] { ++allowed; });
    game_->OnHintShowed.AddListener([&] { ++hints; });
    game_->OnHintShowedComplete.AddListener([&] { ++hintsDone; });
    game_->ResetGame();
    game_->SetDifficultyText("Easy");
    EXPECT_EQ(game_->TextDifficulty->text(), "Difficulty: Easy");
    EXPECT_EQ(game_->TextTotalMoves->text(), "Moves: 0");

    ASSERT_TRUE(StepUntil([this] { return blocked_; }));
    // The bar is already up during the wait, while all the cards still show their backs.
    EXPECT_TRUE(game_->TimerUI->gameObject()->activeSelf());
    EXPECT_EQ(FrontsShown(Cards()), 0);
    Seconds(1.9);
    EXPECT_EQ(hints, 0) << "the hint starts 2 s after dealing";
    ASSERT_TRUE(StepUntil([&] { return hints == 1; }));
    EXPECT_EQ(FrontsShown(Cards()), 6);
    EXPECT_TRUE(blocked_);

    Seconds(1.5);
    // Half of the 3 s have passed, so half the bar is left.
    EXPECT_NEAR(game_->TimerUI->value(), 0.5f, 0.05f) << "the bar runs down linearly over the hint";
    EXPECT_EQ(FrontsShown(Cards()), 6);
    ASSERT_TRUE(StepUntil([&] { return hintsDone == 1; }));
    EXPECT_EQ(FrontsShown(Cards()), 0);
    EXPECT_FALSE(game_->TimerUI->gameObject()->activeSelf());
    // The bar is hidden and also filled again, ready for the next hint.
    EXPECT_FLOAT_EQ(game_->TimerUI->value(), 1.0f);
    EXPECT_EQ(allowed, 1);
    EXPECT_FALSE(blocked_);
}

// ---------------------------------------------------------------- guesses

TEST_F(MemoryGameTest, TappingTheSameFaceUpCardAgainCountsNoMove) {
    MakeGame(3, 6);
    DealAndWaitForPlay();
    Card* card = Cards().front();
    ASSERT_TRUE(Tap(card));
    EXPECT_EQ(game_->totalMoves, 1);
    ASSERT_TRUE(Tap(card));
    // The frames give a mistaken pair check the time to happen; without them the unchanged count
    // would prove little.
    Frames(2);
    EXPECT_EQ(game_->totalMoves, 1);
    EXPECT_EQ(game_->TextTotalMoves->text(), "Moves: 1");
    // The card is still the only one of the guess, so it cannot form a pair with itself.
    EXPECT_EQ(game_->guessRevealedCards.size(), 1u);
    EXPECT_TRUE(card->ShowsFront());
    EXPECT_TRUE(Logged("skip same card guess"));
}

TEST_F(MemoryGameTest, AWrongPairStaysVisibleForTheUncoverTimeThenShowsItsBacks) {
    MakeGame(3, 6);
    DealAndWaitForPlay();
    auto faces = ByFace();
    // Cards with the ids 0 and 1 have different faces, so this guess is wrong however the cards
    // were dealt.
    Card* a = faces[0][0];
    Card* b = faces[1][0];
    ASSERT_TRUE(Tap(a));
    ASSERT_TRUE(Tap(b));
    // No frame has run since the second tap: a wrong pair is reported and interaction blocked
    // within the tap itself.
    EXPECT_EQ(wrongs_, 1);
    EXPECT_TRUE(blocked_) << "no third card while two are up";
    // Just short of the UncoverTime of 1 s, so both fronts must still be up.
    Seconds(0.9);
    EXPECT_TRUE(a->ShowsFront());
    EXPECT_TRUE(b->ShowsFront());
    ASSERT_TRUE(StepUntil([&] { return !a->ShowsFront(); }));
    EXPECT_FALSE(b->ShowsFront());
    EXPECT_FALSE(blocked_);
    EXPECT_TRUE(game_->guessRevealedCards.empty());
    // Unlike a found pair, a wrong one can be tapped again.
    EXPECT_TRUE(a->Interactable());
    // A move is a card turned over, not a pair tried, so one wrong guess costs two.
    EXPECT_EQ(game_->totalMoves, 2);
}

TEST_F(MemoryGameTest, EveryPairCountsTwoMovesAndThePanelShowsTheCountTwoSecondsAfterTheLast) {
    MakeGame(3, 6);
    DealAndWaitForPlay();
    game_->SetDifficultyText("Easy");
    for (auto& [face, pair] : ByFace()) {
        FindPair(pair);
        // The label takes the text of the face just found, so it changes with each pair.
        EXPECT_EQ(game_->TextCardAnswer->text(), pair[0]->data.Text) << "face " << face;
        EXPECT_FALSE(pair[0]->Interactable()) << "a found pair no longer reacts";
    }
    EXPECT_EQ(game_->totalMoves, 6);
    // The completion event comes with the last pair, while the panel waits another 2 s.
    EXPECT_EQ(completions_, 1);
    EXPECT_FALSE(game_->CompleteUI->activeSelf());
    Seconds(1.9);
    EXPECT_FALSE(game_->CompleteUI->activeSelf());
    ASSERT_TRUE(StepUntil([this] { return game_->CompleteUI->activeSelf(); }));
    EXPECT_EQ(game_->CompleteUI_Moves->text(), "6");
    // The panel shows the bare word; the label in play puts "Difficulty: " in front of it.
    EXPECT_EQ(game_->CompleteUI_Difficulty->text(), "Easy");
}

TEST_F(MemoryGameTest, TwentyTwoCardsDealTwentyFourAndCompleteAtTwentyTwoMatched) {
    // A count of 22 gets the 4 x 6 grid, and all its 24 places are dealt. That makes 12 pairs, one
    // for each of the 12 faces.
    MakeGame(12, 22);
    DealAndWaitForPlay();
    ASSERT_EQ(Cards().size(), 24u);
    auto faces = ByFace();
    ASSERT_EQ(faces.size(), 12u);
    int found = 0;
    std::vector<Card*> left;
    for (auto& [face, pair] : faces) {
        // Eleven pairs are the 22 cards the game was asked for. The twelfth is kept aside to show
        // that the game ends without it.
        if (found == 11) {
            left = pair;
            break;
        }
        FindPair(pair);
        ++found;
    }
    EXPECT_EQ(game_->revealedCards.size(), 22u);
    EXPECT_EQ(completions_, 1);
    ASSERT_EQ(left.size(), 2u);
    // The pair left over still lies face down although the game is complete.
    EXPECT_FALSE(left[0]->ShowsFront());
    EXPECT_FALSE(left[1]->ShowsFront());
}

TEST_F(MemoryGameTest, FewerFacesThanPairsRepeatTheFacesAndAnyTwoEqualFacesPair) {
    // Eight cards need four pairs, but there are only two faces. Each face is used for two pairs
    // and so lies on four cards.
    MakeGame(2, 8);
    DealAndWaitForPlay();
    auto faces = ByFace();
    ASSERT_EQ(faces.size(), 2u);
    ASSERT_EQ(faces[0].size(), 4u);
    ASSERT_EQ(faces[1].size(), 4u);
    // The first and the last card of a face pair, though they were dealt as different pairs.
    FindPair({faces[0][0], faces[0][3]});
    FindPair({faces[0][1], faces[0][2]});
    FindPair({faces[1][0], faces[1][2]});
    FindPair({faces[1][1], faces[1][3]});
    // Had the game compared the dealt pairs rather than the faces, some of these guesses would
    // have counted as wrong.
    EXPECT_EQ(wrongs_, 0);
    EXPECT_EQ(completions_, 1);
}

// ---------------------------------------------------------------- resets and level changes

TEST_F(MemoryGameTest, AResetDuringAWrongPairLeavesTheNewGameAlone) {
    // The wrong pair's wait ends during the new game's hint, or after it while the child holds a guess.
    struct Case {
        const char* name;
        float uncoverTime;
    };
    // The wait starts with the wrong pair and the reset follows 0.5 s later. The new hint starts
    // about 2 s after the deal and lasts 3 s, so it runs from about 2.5 to 5.5 s. A wait of 3.5 s
    // ends inside it, one of 6 s after it.
    for (Case c : std::vector<Case>{{"ends during the hint", 3.5f}, {"ends during the next guess", 6.0f}}) {
        SCOPED_TRACE(c.name);
        NextCase();
        MakeGame(3, 6);
        // Set before the deal, in place of the 1 s from MakeGame.
        game_->UncoverTime = c.uncoverTime;
        DealAndWaitForPlay();
        auto faces = ByFace();
        ASSERT_TRUE(Tap(faces[0][0]));
        ASSERT_TRUE(Tap(faces[1][0]));
        Seconds(0.5);  // the wrong pair is still up

        int hints = 0;
        // Added after the first hint has gone by, so it counts the new game's hint only.
        game_->OnHintShowed.AddListener([&] { ++hints; });
        game_->ResetGame();  // the panel's "Reset", or another level
        ASSERT_TRUE(StepUntil([&] { return hints == 1; }));
        bool blockedThroughHint = true;
        // The first deal ended one hint, so the second belongs to the new game. Going frame by
        // frame catches even a short release of the block, which a look at the end would miss.
        while (hintsDone_ < 2) {
            blockedThroughHint = blockedThroughHint && blocked_;
            Frames(1);
        }
        EXPECT_TRUE(blockedThroughHint) << "interaction was allowed during the new game's hint";
        EXPECT_FALSE(blocked_);

        // A guess of the new game outlives the old check.
        auto fresh = ByFace();
        ASSERT_TRUE(Tap(fresh[2][0]));
        // Three more seconds carry the test past the end of the longer wait, while a single card
        // of the new game is face up.
        Seconds(3.0);
        EXPECT_EQ(game_->guessRevealedCards.size(), 1u);
        // The two moves of the old guess are gone; the one counted is the new card.
        EXPECT_EQ(game_->totalMoves, 1);
        EXPECT_TRUE(fresh[2][0]->ShowsFront());
        EXPECT_EQ(wrongs_, 1) << "the new game saw no wrong pair";
    }
}

TEST_F(MemoryGameTest, ResetOnThePanelStartsTheContentAnalyticsAgain) {
    MakeGame(2, 4);
    GameObject* root = GameObject::Create("StoryRoot");
    auto* analytics = root->AddComponent<ZorlaContentAnalytics_StepPages>();
    // Assigned after the game was switched on but before the deal.
    game_->analyticScript = analytics;
    DealAndWaitForPlay();
    for (auto& [face, pair] : ByFace()) FindPair(pair);
    ASSERT_EQ(completions_, 1);
    EXPECT_TRUE(analytics->calledManually) << "a finished game declares its own finish";
    // The click is raised on the button directly, so the test need not wait for the panel to show.
    resetButton_->onClick.Invoke();
    EXPECT_FALSE(analytics->calledManually) << "Reset starts the content again";
}

// ---------------------------------------------------------------- bad remote data and scene colours

TEST_F(MemoryGameTest, AnOddCountOrNoFacesDealsNothingAndGivesBackTheStepButtons) {
    struct Case {
        const char* name;
        int faces, cards;
        const char* logged;
    };
    for (Case c :
         std::vector<Case>{{"odd count", 3, 7, "Number of cards must be even"}, {"no faces", 0, 6, "no card faces"}}) {
        SCOPED_TRACE(c.name);
        NextCase();
        GameObject* forward = GameObject::Create("Forward");
        forward->AddComponent<StepNavButton>()->direction = StepNavButton::Direction::Forward;
        GameObject* backward = GameObject::Create("Backward");
        backward->AddComponent<StepNavButton>()->direction = StepNavButton::Direction::Backward;
        // Both step buttons are hidden first. Seeing them active at the end then proves that the
        // refused deal brought them back.
        SceneNavButtonMaster::Instance()->DisableBoth();
        ASSERT_FALSE(forward->activeSelf());

        MakeGame(c.faces, c.cards);
        int hints = 0;
        game_->OnHintShowed.AddListener([&] { ++hints; });
        game_->ResetGame();
        // Longer than the 2 s before a hint and its 3 s together, so a hint that was wrongly
        // started would have shown up.
        Seconds(6);
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_TRUE(Cards().empty());
        EXPECT_EQ(hints, 0);
        EXPECT_TRUE(forward->activeSelf());
        EXPECT_TRUE(backward->activeSelf());
        // With no cards there is no hint whose end could lift a block, so the refused deal must
        // leave none behind.
        EXPECT_FALSE(blocked_) << "nothing is left blocked";
    }
}

TEST_F(MemoryGameTest, APaddingLargerThanThePlayAreaKeepsTheBoardAtItsSize) {
    MakeGame(3, 6);
    game_->Padding = kPlayAreaHeight;  // remote data in other units: 2 x padding is more than the area
    DealAndWaitForPlay();
    // The room left would be 8 - 16 = -8, and a scale worked out from it would turn the board
    // over. It stays at 1 instead, and the cards are dealt all the same.
    EXPECT_FLOAT_EQ(board_->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(board_->transform()->localScale().y, 1.0f);
    EXPECT_TRUE(Logged("leaves no room in the play area"));
    EXPECT_EQ(Cards().size(), 6u);
}

TEST_F(MemoryGameTest, SceneColoursWrapWhenTooFewAndAnEmptyListKeepsTheTemplateColour) {
    struct Case {
        const char* name;
        int faces, cards;
        std::vector<engine::Color> colours;
    };
    const engine::Color red(1, 0, 0, 1), green(0, 1, 0, 1);
    // Two colours must serve 16 cards, so the choice has to wrap around. The empty list offers
    // nothing to choose from, and wrapping by a length of zero is not possible.
    for (Case c :
         std::vector<Case>{{"two colours, four faces, wrapped", 4, 16, {red, green}}, {"no colours", 3, 6, {}}}) {
        SCOPED_TRACE(c.name);
        NextCase();
        MakeGame(c.faces, c.cards);
        game_->EnableBGColor = true;
        game_->RandomBackgroudColor = true;
        // The colours and both switches are set before the deal, because the cards get their
        // background when they are dealt.
        game_->CardsBackgroundColor = c.colours;
        DealAndWaitForPlay();
        ASSERT_EQ(Cards().size(), static_cast<std::size_t>(c.cards));
        for (Card* card : Cards()) {
            const engine::Color colour = card->BackgroundColor->color();
            // The choice is random, so with two colours either is accepted; without any, each card
            // must still have the template's own.
            if (c.colours.empty())
                EXPECT_EQ(colour, templateColour_);
            else
                EXPECT_TRUE(colour == red || colour == green);
            // The background is switched on in both cases, even where its colour was left alone.
            EXPECT_TRUE(card->BackgroundColor->gameObject()->activeSelf());
        }
    }
}

}  // namespace
