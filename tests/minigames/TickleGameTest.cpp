// The tickle game: rubbing detection in pixels per frame, the area under the finger, the full-tickle
// spot and its neighbours, and a game of one area that never hangs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/TickleArea.h"
#include "minigames/TicklingController.h"
#include "tests/minigames/MiniGamesWorldFixture.h"

namespace minigamestest {
namespace {

using MiniGames::QX::TickleArea;
using MiniGames::QX::TicklingController;
using Type = TickleArea::TickleType;

// At this step the 0.15 s threshold is nine frames: 9 / 60 = 0.15, while 8 / 60 is about 0.133.
constexpr float kFrame = 1.0f / 60.0f;

class TickleGameTest : public MiniGamesWorldFixture {
protected:
    // Builds a boxed area whose tickles are logged by name in `started`. The listener captures the
    // fixture, so an area must not fire after the fixture is gone.
    TickleArea* Area(const std::string& name, engine::Vector3 position = {0, 0, 0}, engine::Vector2 size = {4, 4}) {
        auto* area = Boxed(name, position, size)->AddComponent<TickleArea>();
        area->OnTickleStart.Add([this](TickleArea* tickled) { started.push_back(tickled->gameObject()->name()); });
        return area;
    }
    // Rubs `area` for `frames` frames moving `pixels` a frame to the right from x.
    static void Rub(TickleArea* area, float& x, float pixels, int frames) {
        for (int i = 0; i < frames; ++i) {
            // x is the caller's variable, so a following Rub goes on from where the finger
            // stopped. MouseDrag takes a position, and a restart from an old x would look like a
            // large jump.
            x += pixels;
            area->MouseDrag({x, 100.0f}, kFrame);
        }
    }
    // Names of the tickled areas in the order they started; tests that loop over cases clear it at
    // the top of each pass.
    std::vector<std::string> started;
};

TEST_F(TickleGameTest, RubbingTicklesFromTwentyPixelsAFrameAfterAFifteenthOfASecondOfIt) {
    struct Case {
        const char* name;
        float pixels;
        int frames;
        bool tickles;
    };
    // Twenty pixels a frame already counts as rubbing and nineteen does not, even over 120 frames
    // (2 s). Speed beyond the threshold earns nothing extra: 80 pixels a frame is tried with the
    // same nine frames.
    const std::vector<Case> cases = {
        {"19 px a frame, however long", 19.0f, 120, false},
        {"20 px a frame, one frame short", 20.0f, 8, false},
        {"20 px a frame for 0.15 s", 20.0f, 9, true},
        {"fast rubbing", 80.0f, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        started.clear();
        TickleArea* area = Area("Belly");
        float x = 100.0f;
        area->MouseDown({x, 100.0f});
        Rub(area, x, c.pixels, c.frames);
        EXPECT_EQ(started.size(), c.tickles ? 1u : 0u);
        // Still the same press, with no release in between. The case that was one frame short may
        // tickle only now, hence "at most one" instead of an exact count.
        Rub(area, x, c.pixels, 30);
        EXPECT_LE(started.size(), 1u) << "one tickle per press";
        // Removed at once so that the next case gets a fresh area with no progress and no second
        // box in the same place.
        engine::Object::DestroyImmediate(area->gameObject());
    }
}

TEST_F(TickleGameTest, APauseOfAFifteenthOfASecondDiscardsTheProgressAShorterOneOnlyPausesIt) {
    struct Case {
        const char* name;
        int slowFrames;
        bool tickles;
    };
    // Six fast frames give 0.1 s and the three at the end 0.05 s, which reach 0.15 s only if the
    // progress survives. Nine slow frames are a 0.15 s pause and wipe it, leaving 0.05 s; eight
    // are too few to do so.
    for (const Case& c : {Case{"a 0.15 s pause starts over", 9, false}, Case{"a shorter pause keeps it", 8, true}}) {
        SCOPED_TRACE(c.name);
        started.clear();
        TickleArea* area = Area("Feet");
        float x = 100.0f;
        area->MouseDown({x, 100.0f});
        Rub(area, x, 30.0f, 6);
        // The finger still moves, but two pixels a frame is below the rubbing threshold and counts
        // as a pause.
        Rub(area, x, 2.0f, c.slowFrames);
        Rub(area, x, 30.0f, 3);
        EXPECT_EQ(started.size(), c.tickles ? 1u : 0u);
        engine::Object::DestroyImmediate(area->gameObject());
    }
}

TEST_F(TickleGameTest, MovingToAnotherAreaReleasesTheFirstAndTimesTheSecondFromZero) {
    engine::GameObject* host = engine::GameObject::Create("Game");
    // The host sleeps, so the controller is driven by the calls made here and not by a game
    // running alongside.
    host->SetActive(false);
    auto* game = host->AddComponent<TicklingController>();
    // Boxes four units wide around -3 and 3 leave a gap between them, so a point is never over
    // both.
    TickleArea* left = Area("Left", {-3, 0, 0});
    TickleArea* right = Area("Right", {3, 0, 0});
    int ended = 0;
    left->OnTickleEnd.Add([&] { ++ended; });
    float x = Screen({-3.5f, 0, 0}).x;
    const float y = Screen({0, 0, 0}).y;
    // One pixel a frame is enough to hold the area but too slow to tickle it.
    for (int i = 0; i < 6; ++i, x += 1.0f) game->TrackPointer(true, {x, y}, kFrame);
    EXPECT_TRUE(left->isDragging);
    // Across to the right area: big steps, but its timing starts from nothing.
    x = Screen({1.2f, 0, 0}).x;
    for (int i = 0; i < 8; ++i, x += 25.0f) game->TrackPointer(true, {x, y}, kFrame);
    EXPECT_FALSE(left->isDragging) << "released";
    EXPECT_TRUE(right->isDragging);
    EXPECT_TRUE(started.empty()) << "eight frames on the new area are not yet 0.15 s";
    // The loop left x one step past the last tracked point, so this call moves 50 pixels and the
    // next one 25, both above the threshold. Ten frames on the new area contain nine moves within
    // it, 9 / 60 = 0.15 s.
    game->TrackPointer(true, {x + 25.0f, y}, kFrame);
    game->TrackPointer(true, {x + 50.0f, y}, kFrame);
    EXPECT_EQ(started, std::vector<std::string>{"Right"});
    game->TrackPointer(false, {x, y}, kFrame);
    EXPECT_FALSE(right->isDragging);
    EXPECT_EQ(game->activeTickleArea.Get(), nullptr);
}

TEST_F(TickleGameTest, TheFullTickleSpotNeverRepeatsTwiceInARowAndItsNeighboursAreSlight) {
    engine::GameObject* host = engine::GameObject::Create("Game");
    host->SetActive(false);
    auto* game = host->AddComponent<TicklingController>();
    std::vector<TickleArea*> areas;
    for (int i = 0; i < 4; ++i) {
        areas.push_back(Area("Area" + std::to_string(i), {5.0f * i, 0, 0}));
        game->tickleAreas.emplace_back(areas.back());
    }
    areas[0]->adjacentAreas.emplace_back(areas[1]);
    // A fixed seed makes the hundred rounds the same in each run, so a failing round can be
    // repeated.
    game->SeedRandom(3);
    int last = -1;
    for (int round = 0; round < 100; ++round) {
        game->SetRandomTickleArea();
        ASSERT_NE(game->lastTickleIndex, last) << "round " << round;
        last = game->lastTickleIndex;
        int full = 0;
        // The comparison adds 0 or 1. A sum of one also shows that the previous round's spot was
        // reset.
        for (TickleArea* area : areas) full += area->TickleIntensity == Type::kFullTickle;
        EXPECT_EQ(full, 1);
        // The first area is the one with a neighbour listed, so there is something to check only
        // when it was picked.
        if (last == 0) {
            EXPECT_EQ(areas[1]->TickleIntensity, Type::kSlightTickle);
        }
    }
}

TEST_F(TickleGameTest, OfTwoSimilarAreasTheLaterWinsWhereTheyNeighbourEachOther) {
    engine::GameObject* host = engine::GameObject::Create("Game");
    host->SetActive(false);
    auto* game = host->AddComponent<TicklingController>();
    TickleArea* chosen = Area("Tummy");
    TickleArea* a = Area("LeftArm", {5, 0, 0});
    TickleArea* b = Area("RightArm", {10, 0, 0});
    b->adjacentAreas.emplace_back(a);  // A lies next to B
    chosen->similarAreas = {engine::Ref<TickleArea>(a), engine::Ref<TickleArea>(b)};
    // With a single candidate the random choice is fixed. The similar areas are reached through
    // `chosen` in list order: b comes after a, becomes full itself and turns its neighbour a down
    // to slight.
    game->tickleAreas.emplace_back(chosen);
    game->SetRandomTickleArea();
    EXPECT_EQ(chosen->TickleIntensity, Type::kFullTickle);
    EXPECT_EQ(a->TickleIntensity, Type::kSlightTickle);
    EXPECT_EQ(b->TickleIntensity, Type::kFullTickle);
}

TEST_F(TickleGameTest, AGameOfOneAreaWithoutAnimationsOrClipsPlaysOnWithoutAHang) {
    engine::GameObject* host = engine::GameObject::Create("Game");
    host->SetActive(false);
    auto* game = host->AddComponent<TicklingController>();
    TickleArea* only = Area("Tummy", {0, 0, 0}, {10, 8});
    // The area has to be registered before the host wakes, because waking it starts the game.
    game->tickleAreas.emplace_back(only);
    host->SetActive(true);
    ASSERT_TRUE(Until([&] { return game->canTickle; })) << "the missing starting animation ends at once";
    EXPECT_EQ(only->TickleIntensity, Type::kFullTickle);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        started.clear();
        float x = Screen({-4.0f, 0, 0}).x;
        const float y = Screen({0, 0, 0}).y;
        // Twelve frames give eleven moves of 25 pixels, more than the nine needed, within a box
        // ten units wide.
        for (int i = 0; i < 12; ++i, x += 25.0f) game->TrackPointer(true, {x, y}, kFrame);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_FALSE(game->canTickle) << "the full tickle blocks the others";
        game->TrackPointer(false, {x, y}, kFrame);
        // The next round may begin only when both flags have settled. With one area the rule
        // against repeating a spot cannot be met, so the game has to pick the same area again
        // instead of searching forever.
        ASSERT_TRUE(Until([&] { return game->canTickle && !game->isBeingTickled; }));
        EXPECT_EQ(only->TickleIntensity, Type::kFullTickle) << "the one area is the spot again";
    }
}

}  // namespace
}  // namespace minigamestest
