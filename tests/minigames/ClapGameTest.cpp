// The clap game: the level table, one or two hands, whole games to their finish, restarts, a second
// copy of the game after the first is gone, and a hand placement that cannot find room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/ClapGameManager.h"
#include "minigames/ClapHandController.h"
#include "minigames/ClapHandScript.h"
#include "minigames/ClapSoundsManager.h"
#include "minigames/LevelsScriptableObject.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/UiSkeletonAnimation.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Time.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/minigames/MiniGamesWorldFixture.h"

namespace minigamestest {
namespace {

using ZQD::YV::CL::GameManager;
using ZQD::YV::CL::HandScript;

// Plays the clap game on the fixture's clock and reads the result from the game's own counters,
// flags and finish name. Game() builds an inactive tree of level table, sounds, manager, canvas
// and hand template, wires it, and switches it on last. The playing tests then poll with Until, or
// step by Seconds and Frames. The managers sit in shared static instances, so a test that makes
// several games one after another must destroy the old one before the next starts, or the new copy
// removes itself.
class ClapGameTest : public MiniGamesWorldFixture {
protected:
    void TearDown() override {
        // Both shared instances are statics that outlast the test, so they are emptied here. The
        // next test's game must find no earlier copy.
        GameManager::instance = {};
        ZQD::YV::CL::SoundsManager::instance = {};
        MiniGamesWorldFixture::TearDown();
    }
    // A clap game (inactive until started) with three level entries of `time` s and this second-hand chance.
    GameManager* Game(float chance, float time = 0.5f, bool start = true, engine::Vector2 handSize = {1, 1}) {
        engine::GameObject* root = engine::GameObject::Create("Clap");
        // Switched off before anything is added, so the manager does not start until its table,
        // parent, hand and button are set.
        root->SetActive(false);
        auto* table = root->AddComponent<LevelsScriptableObject>();
        // All three entries are equal, so the time and the chance stay the same whatever level the
        // game has reached.
        for (int i = 0; i < 3; ++i) table->levelsData.push_back(LevelsData{time, chance});
        root->AddComponent<ZQD::YV::CL::SoundsManager>();
        auto* game = root->AddComponent<GameManager>();
        game->levelsScriptable = engine::Ref<LevelsScriptableObject>(table);
        // A fixed seed repeats the game's random draws on every run.
        game->SeedRandom(5);
        engine::RectTransform* canvas = engine::RectTransform::Create("Canvas", root->transform());
        canvas->gameObject()->AddComponent<engine::Canvas>();
        game->parent = engine::Ref<engine::Transform>(canvas);
        engine::RectTransform* rect = engine::RectTransform::Create("HandRect");
        rect->SetSizeDelta(handSize);
        // The template stays inactive. The hands that play are the ones the game puts in handRef1
        // and handRef2, and they carry what was set on the template.
        rect->gameObject()->SetActive(false);
        rect->gameObject()->AddComponent<ZQD::YV::CL::HandController>();
        auto* script = rect->gameObject()->AddComponent<HandScript>();
        // The rig test counts on this value: 0.3 s to arrive plus the default level time of 0.5 s
        // gives its 0.8 s before an untapped hand withdraws.
        script->moveHandOntoScreenTime = 0.3f;
        game->handImage = engine::Ref<HandScript>(script);
        engine::GameObject* button = engine::GameObject::Create("TapPemrod");
        game->tapPemrodButton = engine::Ref<engine::GameObject>(button);
        // With `start` false the caller gets a wired game that has not begun, and can still change
        // the template or the table before switching it on.
        if (start) root->SetActive(true);
        return game;
    }
    // Runs the game to its end, tapping every hand that can still be tapped when `tap` is set.
    static bool PlayToTheEnd(GameManager* game, bool tap) {
        // The predicate does the playing: each time Until asks whether the game is over, it first
        // taps what can be tapped. The result is false if the game has not ended within the limit
        // of 120.
        return Until(
            [&] {
                // Both references are read afresh on each call, because the hands change from
                // level to level and handRef2 is empty when a level has one hand. Hands already
                // touched or on their way back are passed over, so one hand is not tapped again
                // and again.
                if (tap)
                    for (HandScript* hand : {game->handRef1.Get(), game->handRef2.Get()})
                        if (hand && !hand->isHandTouched && !hand->movingBack && !hand->isReturningOffscreen)
                            hand->OnTapped();
                return game->IsGameOver();
            },
            120.0);
    }
};

TEST_F(ClapGameTest, LevelsUseTheirEntryOfTheTable) {
    struct Case {
        int level;
        int entry;
    };
    // The cases sit on the borders: levels 1 and 3 read entry 0, levels 4 and 6 entry 1, levels 7
    // and 10 entry 2. Levels 0, -3 and 11 fall back to entry 0 instead of indexing outside the
    // table.
    for (const Case c : {Case{1, 0}, Case{3, 0}, Case{4, 1}, Case{6, 1}, Case{7, 2}, Case{10, 2}, Case{0, 0},
                         Case{-3, 0}, Case{11, 0}})
        EXPECT_EQ(LevelsScriptableObject::EntryIndexFor(c.level), c.entry) << "level " << c.level;
    LevelsScriptableObject* table = engine::GameObject::Create("Table")->AddComponent<LevelsScriptableObject>();
    // Each time differs, so it tells which entry was picked: level 4 maps to index 1 and gives 2,
    // level 10 maps to index 2 and gives 3.
    table->levelsData = {LevelsData{1, 0}, LevelsData{2, 0}, LevelsData{3, 0}};
    EXPECT_FLOAT_EQ(table->LoadLevel(4).time, 2.0f);
    EXPECT_FLOAT_EQ(table->LoadLevel(10).time, 3.0f);
}

TEST_F(ClapGameTest, ASecondHandNeverComesAtChanceZeroAndAlwaysAtChanceOne) {
    // At the two ends of the range no random draw can change the answer, so the seed does not
    // matter here.
    for (float chance : {0.0f, 1.0f}) {
        SCOPED_TRACE(chance);
        GameManager* game = Game(chance, 0.5f, false);
        game->gameObject()->SetActive(true);
        for (int level = 1; level <= 10; ++level) {
            // No frames run in this test. The loop sets the level and asks for a hand itself,
            // which checks ten levels without playing them.
            game->currentLevel = level;
            // Cleared before every call, so that what the previous level's hand left behind cannot
            // affect this one.
            game->isSecondTime = false;
            game->InstantiateHand();
            EXPECT_EQ(game->isDoubleHandLevel, chance == 1.0f) << "level " << level;
        }
        // Destroyed at once rather than at a later frame, because the next pass makes its game
        // without a frame in between and must not find this one alive.
        engine::Object::DestroyImmediate(game->gameObject());
        GameManager::instance = {};
    }
}

TEST_F(ClapGameTest, TheFinishDependsOnTheFullyTappedLevels) {
    struct Case {
        int rounds;
        std::string animation;
    };
    // Both borders are checked from either side: 4 rounds still give the first finish and 5 the
    // second, 9 still the second and 10 the third.
    for (const Case& c : {Case{0, "ClapGame Game finished Ver1"}, Case{4, "ClapGame Game finished Ver1"},
                          Case{5, "ClapGame Game finished Ver2"}, Case{9, "ClapGame Game finished Ver2"},
                          Case{10, "ClapGame Game finished Ver3"}})
        EXPECT_EQ(GameManager::FinishFor(c.rounds).animation, c.animation) << c.rounds << " rounds";
}

TEST_F(ClapGameTest, TenFullyTappedLevelsEndWithTheThirdFinishAndAnUntappedGameWithTheFirst) {
    for (bool tap : {true, false}) {
        SCOPED_TRACE(tap ? "every hand tapped" : "no hand tapped");
        for (float chance : {0.0f, 1.0f}) {
            SCOPED_TRACE(chance);
            GameManager* game = Game(chance);
            ASSERT_TRUE(PlayToTheEnd(game, tap));
            // Rounds count levels, not hands: with two hands per level a fully tapped game still
            // ends at 10, not 20.
            EXPECT_EQ(game->gameRounds, tap ? 10 : 0);
            EXPECT_EQ(game->finishAnimation(), tap ? "ClapGame Game finished Ver3" : "ClapGame Game finished Ver1");
            // Ten levels show one hand each at chance 0 and two each at chance 1. Hands nobody
            // taps are counted too, so the total does not depend on `tap`.
            EXPECT_FLOAT_EQ(game->totalHandsAppear, chance == 1.0f ? 20.0f : 10.0f);
            // Polled rather than read once, since the button may come up some time after the game
            // reports its end.
            EXPECT_TRUE(Until([&] { return game->tapPemrodButton->activeSelf(); }, 5.0)) << "then the replay button";
            engine::Object::DestroyImmediate(game->gameObject());
            GameManager::instance = {};
        }
    }
}

TEST_F(ClapGameTest, TheFirstGameWaitsForTheIntroVoiceARestartStartsAtOnce) {
    GameManager* game = Game(0.0f);
    // Together with the wait below this pins the first hand to between 3.8 s and about 4.8 s after
    // the start.
    Seconds(3.8);
    EXPECT_FLOAT_EQ(game->totalHandsAppear, 0.0f) << "the intro voice plays first";
    ASSERT_TRUE(Until([&] { return game->totalHandsAppear > 0.0f; }, 1.0));
    ASSERT_TRUE(PlayToTheEnd(game, true));
    // Restarts the same object after its finish. The hand count stood at 10 by then, so the 1
    // expected two frames later also shows that the count was reset.
    game->StartGame();
    EXPECT_EQ(game->currentLevel, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(game->totalHandsAppear, 1.0f) << "no intro voice the second time";
}

TEST_F(ClapGameTest, AGameMadeAfterTheFirstIsGoneRunsAndOneMadeBesideItRemovesItself) {
    GameManager* first = Game(0.0f);
    Frames(2);
    GameManager* beside = Game(0.0f);
    // The reference is taken while the copy still exists. It reads empty after the object is
    // destroyed, whereas the raw pointer `beside` must not be used from then on.
    engine::Ref<engine::GameObject> besideObject(beside->gameObject());
    Frames(2);
    EXPECT_FALSE(besideObject.Get()) << "a copy beside a running game destroys its own object";
    EXPECT_EQ(GameManager::instance.Get(), first);

    // An ordinary Destroy takes effect later, so frames have to pass before the instance is read.
    engine::Object::Destroy(first->gameObject());
    Frames(2);
    EXPECT_EQ(GameManager::instance.Get(), nullptr) << "the shared instance reads absent once its copy is gone";
    GameManager* second = Game(0.0f);
    Frames(2);
    EXPECT_EQ(GameManager::instance.Get(), second);
    EXPECT_EQ(ZQD::YV::CL::SoundsManager::instance.Get(), second->GetComponent<ZQD::YV::CL::SoundsManager>());
    // The limit of 6 s leaves room for the intro voice, which holds back the first hand for about
    // 4 s.
    ASSERT_TRUE(Until([&] { return second->totalHandsAppear > 0.0f; }, 6.0)) << "the new game plays";
}

TEST_F(ClapGameTest, AHandWithNoRoomTakesItsLastCandidateInsteadOfHanging) {
    // Chance 1 guarantees a second hand, and at this size no candidate place can keep it clear of
    // the first.
    GameManager* game = Game(1.0f, 0.5f, true, {100000, 100000});
    engine::Debug::ScopedCapture log;
    ASSERT_TRUE(Until([&] { return game->handRef2.Get() != nullptr; }, 6.0));
    Frames(2);
    bool logged = false;
    for (const auto& line : log.Lines()) logged |= line.message.find("no free place for the hand") != std::string::npos;
    EXPECT_TRUE(logged);
    // The call returns how many places it tried. Reaching the maximum means that none was free and
    // the search stopped at its bound.
    EXPECT_EQ(game->handRef2->MoveToRandomPosition(), HandScript::kMaxPlacementAttempts);
}

// The hand waits on its own rig: a withdrawal of 1 s on a rig at half speed brings the hand back 2 s after it
// starts to withdraw, a clap of 0.6 s at half speed lets it withdraw 1.2 s after the tap. A rig without those
// animations goes on by the clock, at once, and says so once.
TEST_F(ClapGameTest, AHandComesBackWhenItsRigHasPlayedTheWithdrawal) {
    struct Case {
        std::string name;
        const char* animations;
        bool tap;
        double backAfter;  // seconds from the withdrawal's (or the tap's) start to the hand's return
        int clockLines;
    };
    const char* full =
        R"({"ClapGame Hand Out": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.2, "angle": 5}]}}},
        "ClapGame Hand Out Idle": {"bones": {"root": {"rotate": [{"time": 0, "angle": 5}, {"time": 1, "angle": 5}]}}},
        "ClapGame Hand Returns off screen": {"bones": {"root": {"rotate": [{"time": 0, "angle": 5}, {"time": 1, "angle": 0}]}}},
        "ClapGame Hand Tapped": {"bones": {"root": {"rotate": [{"time": 0, "angle": 5}, {"time": 0.6, "angle": 20}]}}}})";
    // Holds only the animation for coming out, so the same rig lacks both the withdrawal and the
    // clap and serves both fallback cases.
    const char* bare =
        R"({"ClapGame Hand Out": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.2, "angle": 5}]}}}})";
    // After a tap the return takes 0.667 s with either rig, not the 2 s of an untapped withdrawal.
    // The full rig adds its clap of 0.6 / 0.5 = 1.2 s before that, 1.867 s in all; the bare rig
    // adds nothing.
    for (const Case& c : {Case{"withdrawal at half speed", full, false, 2.0, 0},
                          Case{"clap at half speed, then 0.667 s", full, true, 1.2 + 0.667, 0},
                          Case{"rig without the withdrawal", bare, false, 0.0, 1},
                          Case{"rig without the clap", bare, true, 0.667, 1}}) {
        SCOPED_TRACE(c.name);
        // Opened anew for each case, so the lines counted at the end belong to this case alone.
        engine::Debug::ScopedCapture log;
        GameManager* game = Game(0.0f, 0.5f, false);
        auto rig = engine::SkeletonData::FromJson(
            nlohmann::json::parse(
                std::string(R"({"bones": [{"name": "root"}], "slots": [], "skins": {"default": {}}, "animations": )") +
                c.animations + "}"),
            "Hand");
        ASSERT_TRUE(rig.ok()) << rig.error();
        HandScript* original = game->handImage.Get();
        auto* skeleton = original->gameObject()->AddComponent<engine::UiSkeletonAnimation>();
        // The skeleton data is moved out of the result and handed to the engine's assets; `rig`
        // must not be read after this.
        skeleton->SetSkeletonData(static_cast<engine::SkeletonData*>(engine::Assets::Adopt(std::move(rig).value())));
        skeleton->SetTimeScale(0.5f);
        // Set on the template before the game is switched on, so that the hands made from it play
        // this rig.
        original->handSkeleton = engine::Ref<engine::UiSkeletonAnimation>(skeleton);
        game->gameObject()->SetActive(true);
        ASSERT_TRUE(Until([&] { return game->totalHandsAppear > 0.0f; }, 6.0));
        HandScript* hand = game->handRef1.Get();
        ASSERT_NE(hand, nullptr);
        // A negative value means not back yet. The handler stores only the first return, so a
        // later one cannot shift the measured time.
        double back = -1.0;
        hand->OnArrivedBack.Add([&] {
            if (back < 0.0) back = engine::Time::time();
        });
        // Untapped, the withdrawal starts once the hand has arrived (0.3 s) and waited its level's 0.5 s.
        double start = engine::Time::time() + 0.8;
        if (c.tap) {
            // The tap case measures from the tap itself, so the start worked out above for the
            // untapped hand is replaced.
            Frames(2);
            start = engine::Time::time();
            hand->OnTapped();
        }
        ASSERT_TRUE(Until([&] { return back >= 0.0; }, 6.0));
        EXPECT_NEAR(back - start, c.backAfter, 0.1);
        int clockLines = 0;
        for (const auto& line : log.Lines())
            clockLines += line.message.find("goes on by the clock") != std::string::npos;
        EXPECT_EQ(clockLines, c.clockLines);
        EXPECT_EQ(hand->usedClockFallback(), c.clockLines > 0);
        engine::Object::DestroyImmediate(game->gameObject());
        GameManager::instance = {};
    }
}

}  // namespace
}  // namespace minigamestest
