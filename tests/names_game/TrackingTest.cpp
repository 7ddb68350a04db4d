// The follow-the-dots game: the finishing threshold from the title data, the praise steps one per frame, a
// surface cleared in one go, the dots tutorial and a scene without praise voices.
#include <gtest/gtest.h>

#include <algorithm>

#include "backend/TitleDataManager.h"
#include "names_game/LetterPathAnimator.h"
#include "names_game/TrackingGameAnimations.h"
#include "names_game/TrackingManager.h"
#include "page/RegisterTouchEffectComponents.h"
#include "page/SplineMover.h"
#include "page/Sprite_ClearAlphaDraw.h"
#include "page/WaypointMaster.h"
#include "platform/engine/Debug.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/names_game/NamesGameFixture.h"

namespace namesgametest {

// Builds a small follow-the-dots scene by hand and plays it frame by frame inside a shell with no
// entries of its own. BuildGame wires the game while it is asleep, Wake switches it on and waits
// for the tutorial, and LeaveUntraced stands in for the child's finger on the surface. The tests
// then read the result from the clips played, the tutorial's circles and the shell's Next button.
// Helpers work on whatever the raw pointers at the bottom name, so a test that builds a second
// game or has the shell copy one must have them point there first.
class TrackingTest : public NamesGameFixture {
protected:
    // The surface: one row of kTexels opaque texels, so a stroke over k texels leaves a known share.
    static constexpr int kTexels = 200;

    void SetUp() override {
        NamesGameFixture::SetUp();
        BuildShell();
        // The base name is spelled out because this class has its own Wake, which hides it and
        // would use `root`, still null here.
        NamesGameFixture::Wake();  // an empty sequence: the game under test stands in for its entry
        Frames(1);
    }
    // The remote configuration, once it has read "scratch_card_target_value" = value.
    TitleDataManager* TitleData(const std::string& value) {
        auto* titleData = Child(nullptr, "TitleDataManager")->AddComponent<TitleDataManager>();
        // The value is handed over only after these frames, so the seeding cannot come after it.
        Frames(2);  // its start-up (the cache seeding) is over
        titleData->ReadTitleData({{"scratch_card_target_value", value}});
        return titleData;
    }

    // The game asleep inside `parent` (a template for the shell's check), or on screen.
    void BuildGame(engine::GameObject* parent = nullptr, int praises = 2) {
        // The parts are added under a sleeping root, so the references below are set before Wake
        // switches the game on.
        root = parent ? parent : Child(nullptr, "Tracking", false);
        auto* texture = engine::Texture::Create(kTexels, 1);
        texture->SetPixels32(std::vector<engine::Color32>(kTexels, engine::Color32(250, 250, 250, 255)));
        texture->Apply();
        auto* surfaceObject = Child(root, "Surface");
        surfaceObject->AddComponent<engine::SpriteRenderer>()->SetSprite(
            engine::Sprite::Create(texture, engine::Rect(0, 0, kTexels, 1)));
        surface = surfaceObject->AddComponent<Sprite_ClearAlphaDraw>();
        surface->erSize = 1;
        auto* pictures = Child(root, "Pictures");
        animations = pictures->AddComponent<N::TrackingGameAnimations>();
        animations->dottedImage =
            engine::Ref<engine::SpriteRenderer>(Child(pictures, "Dotted")->AddComponent<engine::SpriteRenderer>());
        animations->filledImage =
            engine::Ref<engine::SpriteRenderer>(Child(pictures, "Filled")->AddComponent<engine::SpriteRenderer>());
        root->AddComponent<engine::AudioSource>();
        game = root->AddComponent<N::TrackingManager>();
        game->trackingAnimation = engine::Ref<N::TrackingGameAnimations>(animations);
        game->tutorialStart = engine::Ref<engine::GameObject>(Child(root, "TutorialStart", false));
        // The game's share and the strokes of LeaveUntraced must come from this one surface, or
        // tracing would not move the game on.
        game->scratchCardManager = engine::Ref<Sprite_ClearAlphaDraw>(surface);
        game->followDots = engine::Ref<engine::AudioClip>(Clip("follow the dots", 2.0f));
        game->_AlHaadiy = engine::Ref<engine::AudioClip>(Clip("al haadiy", 1.0f));
        game->gameCompletionSFX = engine::Ref<engine::AudioClip>(Clip("completion", 0.5f));
        // With `praises` at 0 the list stays empty, which is the scene the missing-voices test
        // needs.
        for (int i = 0; i < praises; ++i) game->wellDoneClips.emplace_back(Clip("well done", 0.5f));
        auto* circle = engine::GameObject::CreateTemplate("Circle");
        game->circleObject = engine::Ref<engine::GameObject>(circle);
        game->delayAfterEachWordFinish = 0.5f;
    }
    // A failed ASSERT here ends only this helper; the test that called it goes on.
    void Wake() {
        root->SetActive(true);
        ASSERT_TRUE(RunUntil([&] { return game->tutorialStart->activeSelf(); }, 0.5)) << "the tutorial did not show";
    }
    // Traces the surface so that `left` texels stay untraced.
    void LeaveUntraced(int left) {
        // Both ends of the stroke are erased, hence the -1: 10 left means 190 erased, texels 0 to
        // 189. Strokes start at texel 0 each time, so a later call with a smaller `left` lengthens
        // the trace, while a larger one brings nothing back. With 200 left there is no stroke at
        // all.
        const int erased = kTexels - left;
        if (erased > 0) surface->EraseSegment({0, 0}, {erased - 1, 0});
    }
    // Clips are matched by name, so the two separate "well done" clips count together.
    int Heard(const std::string& clip) const {
        return static_cast<int>(std::count_if(game->played().begin(), game->played().end(),
                                              [&](engine::AudioClip* c) { return c->name() == clip; }));
    }

    // Plain pointers into the scene, set by BuildGame. They dangle once `root` is destroyed, until
    // the next BuildGame.
    engine::GameObject* root = nullptr;
    Sprite_ClearAlphaDraw* surface = nullptr;
    N::TrackingGameAnimations* animations = nullptr;
    N::TrackingManager* game = nullptr;
};

TEST_F(TrackingTest, TheGameFinishesAtTheShareTheTitleDataLeaves) {
    struct Case {
        const char* targetValue;  // nullptr: no title data
        // `finishes` is the untraced share the target allows, out of 200 texels: 0.95 leaves 5 %,
        // so 10; 0.9 leaves 20; the default 2.5 % leaves 5. `notYet` is one texel more, which pins
        // the threshold to the exact texel.
        int notYet, finishes;     // texels left
    };
    // A value outside 0..1 would never let the game finish (or finish it untouched): it keeps the 2.5 %.
    for (const Case& c : {Case{"0.95", 11, 10}, Case{"0.9", 21, 20}, Case{nullptr, 6, 5}, Case{"1.5", 6, 5}}) {
        SCOPED_TRACE(c.targetValue ? c.targetValue : "no title data");
        // Read before the game is built and woken, so the target is already there when the game
        // starts.
        TitleDataManager* titleData = c.targetValue ? TitleData(c.targetValue) : nullptr;
        BuildGame();
        Wake();
        EXPECT_FLOAT_EQ(surface->RemainingShare(), 1.0f) << "the fill leaves the whole surface to trace";
        LeaveUntraced(c.notYet);
        Frames(5);
        // The index moves on with each praise and once more at the finish, so with two praises it
        // rests at 2 until the threshold is met and then reads 3.
        EXPECT_EQ(game->audioIndex, 2) << "both praises, one frame each";
        EXPECT_FALSE(NextShown()) << c.notYet << " texels left finished the game";
        LeaveUntraced(c.finishes);
        // One frame is enough here because the praises were already used up in the five frames
        // before.
        Frames(1);
        EXPECT_EQ(game->audioIndex, 3);
        EXPECT_TRUE(NextShown());
        EXPECT_EQ(Heard("al haadiy"), 1);
        // The shell outlives the round, so a Next button left on would make the next case look
        // finished before it began.
        shell->EnableNextButton(false);
        engine::Object::DestroyImmediate(root);
        // Without this the case with no title data would still find the 0.9 of the case before it.
        if (titleData) engine::Object::DestroyImmediate(titleData->gameObject());
    }
}

// The praise steps and the finish are all due at once here, yet they must still come one after the
// other. Counting frame by frame shows the spacing, and the list of clip names shows the order.
TEST_F(TrackingTest, ClearingTheWholeSurfaceInOneFrameStillPraisesTwiceInOrderAndFinishes) {
    BuildGame();
    Wake();
    Seconds(1.0);
    EXPECT_EQ(game->played().size(), 1u) << "before the first touch only the instruction is heard";

    LeaveUntraced(0);
    ASSERT_EQ(surface->RemainingShare(), 0.0f);
    Frames(1);
    EXPECT_EQ(Heard("well done"), 1);
    Frames(1);
    EXPECT_EQ(Heard("well done"), 2) << "the second praise comes one frame after the first";
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 0.1)) << "a surface cleared at once never finished";
    const std::vector<std::string> order = [&] {
        std::vector<std::string> names;
        for (engine::AudioClip* clip : game->played()) names.push_back(clip->name());
        return names;
    }();
    EXPECT_EQ(order,
              (std::vector<std::string>{"follow the dots", "well done", "well done", "completion", "al haadiy"}));
    // Long enough for late sounds to show up and for the picture animations to come to rest before
    // their end values are checked.
    Seconds(1.0);
    EXPECT_EQ(game->played().size(), 5u) << "nothing is said after the end";
    EXPECT_FLOAT_EQ(animations->dottedImage->color().a, 0.0f);
    EXPECT_NEAR(animations->filledImage->transform()->localScale().x, 0.8f, 1e-4);
}

// Calls ShowCircle by hand in place of a mover, so each step of the stroke is under the test's
// control. The first pass makes one circle per waypoint, a restarted pass must reuse them, and
// finishing the game must destroy them.
TEST_F(TrackingTest, TheDotsTutorialMakesItsCirclesOnceShowsThemAgainAndGoesAtTheEnd) {
    BuildGame();
    auto* dots = Child(root, "Dots");
    auto* marker = Child(dots, "Marker");
    auto* stroke = dots->AddComponent<N::LetterPathAnimator>();
    for (int i = 0; i < 3; ++i) {
        auto* point = Child(root, "Point" + std::to_string(i));
        point->transform()->SetPosition({static_cast<float>(i), 1.0f, 0.0f});
        stroke->waypoints.emplace_back(point->transform());
    }
    game->dotsList.emplace_back(dots);
    Wake();

    // One call per waypoint, and circle i lands on point i: the points stand at x = 0, 1 and 2, so
    // circle 1 is expected at x = 1.
    for (int i = 0; i < 3; ++i) stroke->ShowCircle();
    ASSERT_EQ(game->circlesList.size(), 3u);
    EXPECT_NEAR(game->circlesList[1]->transform()->position().x, 1.0f, 1e-5);
    EXPECT_TRUE(game->circlesList[0]->activeSelf());
    EXPECT_FALSE(game->circlesList[2]->activeSelf()) << "the stroke's last circle waits for the stroke's end";
    stroke->DisableWaypointArrow();
    // Just past the 0.5 s BuildGame gives delayAfterEachWordFinish.
    Seconds(0.6);
    EXPECT_TRUE(game->circlesList[2]->activeSelf());
    EXPECT_FALSE(marker->activeSelf());

    // The restart hides the circles but keeps them in the list; doNeedInstantiate is then false,
    // so the next three ShowCircle calls switch the old ones on and the size stays 3 instead of
    // growing to 6.
    game->RestartDotsAnimation();
    Seconds(0.6);
    EXPECT_FALSE(game->doNeedInstantiate);
    for (const auto& circle : game->circlesList) EXPECT_FALSE(circle->activeSelf());
    EXPECT_TRUE(dots->activeSelf());
    for (int i = 0; i < 3; ++i) stroke->ShowCircle();
    ASSERT_EQ(game->circlesList.size(), 3u) << "a later pass made circles again";
    EXPECT_TRUE(game->circlesList[0]->activeSelf());
    EXPECT_TRUE(game->circlesList[1]->activeSelf());
    EXPECT_FALSE(game->circlesList[2]->activeSelf());

    // The references are copied first so they can still be tested after the game has dropped its
    // own lists; a reference to a destroyed object tests false.
    std::vector<engine::Ref<engine::GameObject>> made = game->circlesList;
    LeaveUntraced(0);
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 0.2));
    Frames(1);
    for (const auto& circle : made) EXPECT_FALSE(circle) << "a circle outlived the game";
    EXPECT_TRUE(game->dotsList.empty());
}

TEST_F(TrackingTest, AStrokeStartsItsMoverAfterTheDelayAndMarksEveryPointTheMarkerReaches) {
    RegisterTouchEffectComponents();  // the path mover
    BuildGame();
    auto* path = Child(root, "Path", false)->AddComponent<WaypointMaster>();
    path->Repeat = false;
    for (int i = 0; i < 3; ++i) {
        auto* point = Child(root, "Point" + std::to_string(i));
        point->transform()->SetPosition({static_cast<float>(i), 1.0f, 0.0f});
        path->Waypoints.emplace_back(point->transform());
    }
    auto* dots = Child(root, "Dots");
    Child(dots, "Marker");
    auto* mover = dots->AddComponent<SplineMover>();
    mover->pathContainer = engine::Ref<WaypointMaster>(path);
    mover->speed = 4.0f;
    auto* stroke = dots->AddComponent<N::LetterPathAnimator>();
    // The index the mover reports is ignored: ShowCircle goes through the waypoints by its own
    // count, so it must be called exactly once per point reached.
    mover->WaypointReached.Add([stroke](int) { stroke->ShowCircle(); });
    game->dotsList.emplace_back(dots);
    Wake();

    // The test never filled this list itself; the three points come from the mover's path when the
    // game wakes.
    EXPECT_EQ(stroke->waypoints.size(), 3u) << "the stroke takes the mover's points";
    Seconds(0.3);
    EXPECT_FALSE(mover->IsMoving()) << "the stroke started before delayAfterEachWordFinish";
    ASSERT_TRUE(RunUntil([&] { return game->circlesList.size() == 3; }, 2.0));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(game->circlesList[i]->transform()->position().x, static_cast<float>(i), 1e-4) << "circle " << i;
    EXPECT_FALSE(game->circlesList[2]->activeSelf());

    game->RestartDotsAnimation();
    Seconds(0.55);
    for (const auto& circle : game->circlesList) EXPECT_FALSE(circle->activeSelf());
    // circlesList already holds 3 from the first pass, so waiting on its size would succeed at
    // once. circleListCount is what starts over with the pass.
    ASSERT_TRUE(RunUntil([&] { return game->circleListCount == 3; }, 2.0)) << "the second pass did not run";
    EXPECT_EQ(game->circlesList.size(), 3u);
    EXPECT_TRUE(game->circlesList[0]->activeSelf());
    EXPECT_FALSE(game->circlesList[2]->activeSelf());
}

// First runs the shell's check on a template without praises, then plays such a game on screen.
// The second BuildGame moves the helpers' pointers from the template to the game being played.
TEST_F(TrackingTest, ASceneWithoutPraiseVoicesIsLoggedAndStillFinishes) {
    auto entry = Entry("Tracking");
    BuildGame(entry.miniGame.Get(), 0);
    shell->alHaadiyMiniGames = {entry};
    const std::vector<std::string> lines = shell->ValidateSequence();
    shell->alHaadiyMiniGames.clear();  // only the check: the game itself is built on screen below
    // Exactly one line also shows that the rest of the scene from BuildGame passes the check.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("wellDoneClips"), std::string::npos) << lines[0];

    BuildGame(nullptr, 0);
    Wake();
    LeaveUntraced(0);
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 0.1));
    EXPECT_EQ(Heard("well done"), 0);
    EXPECT_EQ(Heard("al haadiy"), 1);
}

}  // namespace namesgametest

namespace namesgametest {

// The game made from its template by the shell: the copy fills its own surface and finishes on it.
TEST_F(TrackingTest, AsAnEntryOfTheShellTheCopiedGameTracesItsOwnSurface) {
    auto entry = Entry("Tracking");
    BuildGame(entry.miniGame.Get());
    shell->alHaadiyMiniGames = {entry};
    EndIntro();
    engine::GameObject* copy = OnScreen("Tracking");
    ASSERT_NE(copy, nullptr);
    // From here the helpers must work on the copy; left alone, LeaveUntraced would trace the
    // template and Heard would read its clips.
    game = copy->GetComponent<N::TrackingManager>();
    surface = copy->GetComponentInChildren<Sprite_ClearAlphaDraw>();
    ASSERT_TRUE(game && surface);
    ASSERT_EQ(game->scratchCardManager.Get(), surface) << "the copy traces the template's surface";
    // Wake cannot be used here, since `root` is still the template and the shell has already
    // switched the copy on.
    ASSERT_TRUE(RunUntil([&] { return game->tutorialStart->activeSelf(); }, 0.5));
    LeaveUntraced(0);
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 0.1));
    EXPECT_EQ(Heard("well done"), 2);
}

}  // namespace namesgametest
