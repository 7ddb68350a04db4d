// The catch game: the turn-back legs, taps that only Pemrod takes, the faster runs that turn back, the
// catch that leaves other components' tweens alone, and the new game offered 3 s after the last catch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/CatchManager.h"
#include "minigames/CatchPlayerController.h"
#include "minigames/CatchSoundsManager.h"
#include "minigames/HideAndSeekAudioManager.h"
#include "minigames/MiniGameDataManager.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/minigames/MiniGamesWorldFixture.h"

namespace minigamestest {
namespace {

using ZQD::YV::MiniGames::CatchManager;
using ZQD::YV::MiniGames::CompletedGameLevels;
using ZQD::YV::MiniGames::GameLevels;
using ZQD::YV::MiniGames::PlayerController;
using ZQD::YV::MiniGames::PlayerDirection;

// Builds a small playable scene and drives it from outside: fake pointer events start a game,
// frames are stepped, and the manager's public fields are read back. Most tests call Game first,
// then TapScreen, and wait for Running before they touch the spawned player.
class CatchGameTest : public MiniGamesWorldFixture {
protected:
    static constexpr engine::Vector3 kHome{0.0f, 4.5f, 0.0f};

    // Wires a manager with a three-row level table, a home point and a Pemrod template, then steps
    // two frames. The root stays inactive until every reference is set, so the manager is switched
    // on only once it is complete.
    CatchManager* Game(float chance, float speed = 4.0f) {
        engine::GameObject* root = engine::GameObject::Create("Catch");
        root->SetActive(false);
        auto* table = root->AddComponent<ZQD::YV::MiniGames::MiniGameDataManager>();
        for (int i = 0; i < 3; ++i) {
            GameLevels level;
            level.playerSpeed = speed;
            // The first row gets a chance of zero whatever is passed in, so Game(1.0f) gives the
            // rows 0, 1 and 1. A test about turn-backs must therefore get past the first run.
            level.chanceToReturnBack = i == 0 ? 0.0f : chance;
            table->gameLevels.push_back(level);
        }
        auto* game = root->AddComponent<CatchManager>();
        game->miniGameDataManager = engine::Ref<ZQD::YV::MiniGames::MiniGameDataManager>(table);
        engine::GameObject* home = engine::GameObject::Create("Home");
        home->transform()->SetParent(root->transform(), false);
        home->transform()->SetPosition(kHome);  // above every run's height
        game->canvas = engine::Ref<engine::Transform>(home->transform());
        engine::GameObject* pemrod = engine::GameObject::CreateTemplate("Pemrod");
        pemrod->AddComponent<PlayerController>();
        game->pemrodTemplate = engine::Ref<engine::GameObject>(pemrod);
        // A fixed seed keeps the game's random draws repeatable between test runs.
        game->SeedRandom(9);
        root->SetActive(true);
        Frames(2);
        return game;
    }
    // Press and release each get their own frame, so one tap costs two frames.
    void TapScreen() {
        engine::Input::FeedPointerDown(engine::Input::kMousePointerId, {20, 20});
        Frames(1);
        engine::Input::FeedPointerUp(engine::Input::kMousePointerId, {20, 20});
        Frames(1);
    }
    // False also covers the time before a controller exists, which lets callers poll it from the
    // start.
    static bool Running(CatchManager* game) {
        PlayerController* controller = game->playerController.Get();
        return controller && controller->enabled();
    }
    // Calls Caught directly, with no tap. If he is not running within 10 s, the ASSERT leaves only
    // this helper, before the controller is dereferenced, and the calling test carries on.
    static void Catch(CatchManager* game) {
        ASSERT_TRUE(Until([&] { return Running(game); }, 10.0));
        game->playerController->Caught();
    }
};

// The expected values treat speed as the seconds for a whole crossing from -10 to 10. Right takes
// (10 + x) / 20 of it and Left (10 - x) / 20: at x 7 and speed 10 that is 8.5 s and 1.5 s, which
// add up to the full 10.
TEST_F(CatchGameTest, ATurnBackLegTakesItsShareOfTheCrossing) {
    struct Case {
        float x;
        float speed;
        PlayerDirection direction;
        float seconds;
    };
    for (const Case& c : {Case{7, 10, PlayerDirection::Right, 8.5f}, Case{7, 10, PlayerDirection::Left, 1.5f},
                          Case{0, 10, PlayerDirection::Right, 5.0f}, Case{0, 10, PlayerDirection::Left, 5.0f},
                          Case{3, 4, PlayerDirection::Right, 2.6f}})
        EXPECT_FLOAT_EQ(CatchManager::GetSpeedAccordingToDistance(c.x, c.speed, c.direction), c.seconds)
            << "x " << c.x << " speed " << c.speed;
}

TEST_F(CatchGameTest, AListOfTwoVoicesAlwaysPlaysItsFirst) {
    auto* catchVoices = engine::GameObject::Create("CatchVoices")->AddComponent<ZQD::YV::CatchSoundsManager>();
    auto* hideVoices = engine::GameObject::Create("HideVoices")->AddComponent<ZQD::YV::HideAndSeekAudioManager>();
    // Repeated because a single draw of 0 could be luck.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(catchVoices->DrawListIndex(2), 0);
        EXPECT_EQ(hideVoices->DrawListIndex(2), 0);
        EXPECT_EQ(catchVoices->DrawListIndex(1), 0) << "a list of one plays its clip";
    }
}

TEST_F(CatchGameTest, ATapOnEmptyScreenStartsAGameButDoesNothingWhilePemrodRuns) {
    CatchManager* game = Game(0.0f);
    EXPECT_FALSE(Running(game)) << "he idles at home";
    TapScreen();
    EXPECT_TRUE(game->isStart);
    ASSERT_TRUE(Until([&] { return Running(game); }, 5.0));
    for (int i = 0; i < 5; ++i) {
        TapScreen();
        Seconds(0.3);
    }
    EXPECT_EQ(game->completedGameLevels, CompletedGameLevels::None) << "only a press on Pemrod catches him";
    EXPECT_TRUE(Running(game));
}

TEST_F(CatchGameTest, WithCertainTurnBacksTheFasterRunsTurnBetweenZeroAndSevenAndGoBackWhereTheyCame) {
    CatchManager* game = Game(1.0f, 2.0f);
    TapScreen();
    Catch(game);
    // The first run has no turn-backs, so it must be caught and the next one under way before
    // turning points can gather.
    ASSERT_TRUE(Until([&] { return game->completedGameLevels == CompletedGameLevels::Easy && Running(game); }, 10.0));
    // Waiting for three points also keeps the range loop below from passing on an empty list.
    ASSERT_TRUE(Until([&] { return game->turningPoints().size() >= 3; }, 30.0));
    for (float x : game->turningPoints()) {
        EXPECT_GE(x, 0.0f);
        EXPECT_LE(x, 7.0f);
    }
}

TEST_F(CatchGameTest, ACatchLeavesOtherComponentsTweensRunning) {
    CatchManager* game = Game(0.0f);
    TapScreen();
    // Waits for a live tween on his transform as well; otherwise the later check that it has
    // stopped would prove nothing.
    ASSERT_TRUE(Until([&] { return Running(game) && engine::Tweens::IsTweening(game->spawnedPlayer->transform()); }));
    engine::RectTransform* panel = engine::RectTransform::Create("HubFade");
    auto* image = panel->gameObject()->AddComponent<engine::Image>();
    // Three seconds far outlast the few frames stepped below, so the fade cannot have ended by
    // itself when it is checked.
    auto fade = engine::DOFade(image, 0.0f, 3.0f);
    game->playerController->Caught();
    Frames(3);
    EXPECT_TRUE(fade->IsActive()) << "the hub's fade goes on";
    EXPECT_FALSE(engine::Tweens::IsTweening(game->spawnedPlayer->transform())) << "Pemrod's run is stopped";
    EXPECT_EQ(game->completedGameLevels, CompletedGameLevels::Easy);
}

TEST_F(CatchGameTest, ThreeCatchesSendPemrodHomeAndTapsCountAgainThreeSecondsAfterHeReappears) {
    CatchManager* game = Game(0.5f);
    TapScreen();
    for (int catchNumber = 0; catchNumber < 3; ++catchNumber) {
        // Names the round in any failure, since Catch reports from its own line.
        SCOPED_TRACE(catchNumber);
        Catch(game);
        Frames(2);
    }
    EXPECT_FALSE(game->isPlayerEnabled);
    ASSERT_TRUE(
        Until([&] { return (game->spawnedPlayer->transform()->position() - kHome).Magnitude() < 0.01f; }, 10.0));
    // Home lies above every run's height, so being within 0.01 of it means he is back, not passing
    // by. The clock starts on the frame that is noticed, and the 0.1 s tolerance absorbs frame
    // steps.
    const double back = engine::Time::time();
    ASSERT_TRUE(Until([&] { return game->isPlayerEnabled; }, 10.0));
    EXPECT_NEAR(engine::Time::time() - back, 3.0, 0.1);
    EXPECT_EQ(game->completedGameLevels, CompletedGameLevels::None);
    TapScreen();
    EXPECT_TRUE(game->isStart) << "a new game";
}

}  // namespace
}  // namespace minigamestest
