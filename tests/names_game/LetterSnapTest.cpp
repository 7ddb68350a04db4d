// The letter-snap entry: picking in the name's order, the chain growing to the left, the crocodiles, the
// game-over timeline and the fresh board, and completion.
#include <gtest/gtest.h>

#include <algorithm>

#include "names_game/CrocSpinesHandler.h"
#include "names_game/LetterIndex.h"
#include "names_game/LetterSnapAnimationController.h"
#include "names_game/LetterSnapGamePlacement.h"
#include "names_game/LetterSnapManager.h"
#include "names_game/LetterSnapSoundsManager.h"
#include "names_game/LetterSnapTutorial.h"
#include "names_game/LettersColorManager.h"
#include "page/SplineMover.h"
#include "page/WaypointMaster.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/names_game/NamesGameFixture.h"

namespace namesgametest {

// Builds the whole entry from templates in code, so no scene asset is involved. The tests call
// BuildShell, BuildEntry and Start in that order: the entry is pushed onto the shell, and Start
// then waits for the shell to bring its board up. From there they work on the running board
// through Board(), Letter() and Sounds(), feeding pointer input in world coordinates and stepping
// frames.
class LetterSnapTest : public NamesGameFixture {
protected:
    // Layer numbers, not masks: BuildEntry shifts 1 by them, so picking gets 256 | 512 = 768 and
    // overlapping gets 256 | 2048 = 2304. Letters start on the pond layer, which is in the picking
    // mask but not in the overlapping one.
    static constexpr int kCrocLayer = 8, kPondLayer = 9, kChainLayer = 11;

    // Passing false to SetParent keeps the child's local values, so positions set afterwards are
    // relative to the parent. The active flag applies to this object alone; a child of an inactive
    // parent stays hidden even when its own flag is on.
    static engine::GameObject* TemplateChild(engine::GameObject* parent, const std::string& name, bool active = true) {
        auto* object = engine::GameObject::CreateTemplate(name);
        object->transform()->SetParent(parent->transform(), false);
        object->SetActive(active);
        return object;
    }

    // The entry with its board template: letters of these widths (pixels at 100 a unit) from the right
    // to the left at y = 1, and two crocodiles at y = -2.
    void BuildEntry(const std::vector<int>& widths) {
        board = engine::GameObject::CreateTemplate("Board");
        auto* manager = board->AddComponent<N::LetterSnapManager>();
        manager->pickingLayer = (1 << kCrocLayer) | (1 << kPondLayer);
        manager->overlappingLayer = (1 << kCrocLayer) | (1 << kChainLayer);
        board->AddComponent<engine::AudioSource>();
        auto* sounds = board->AddComponent<N::LetterSnapSoundsManager>();
        // The clip names matter as much as the clips: Heard() finds a sound by comparing these
        // exact strings, so renaming one here makes its counts drop to 0.
        sounds->pickLetter = engine::Ref<engine::AudioClip>(Clip("pick", 0.2f));
        sounds->attachLetter = engine::Ref<engine::AudioClip>(Clip("attach", 0.2f));
        sounds->crocBiteSFX = engine::Ref<engine::AudioClip>(Clip("bite", 0.2f));
        sounds->diveAtGameOverSFX = engine::Ref<engine::AudioClip>(Clip("dive", 0.2f));
        sounds->resetGameSFX = engine::Ref<engine::AudioClip>(Clip("reset", 0.2f));
        sounds->startAgainVO = engine::Ref<engine::AudioClip>(Clip("start again", 0.2f));
        auto* swim = TemplateChild(board, "Swim");
        swim->AddComponent<engine::AudioSource>();
        sounds->swimmingSource = engine::Ref<engine::AudioSource>(swim->GetComponent<engine::AudioSource>());
        auto* colours = board->AddComponent<N::LettersColorManager>();
        manager->lettersColorManager = engine::Ref<N::LettersColorManager>(colours);
        auto* animation = board->AddComponent<N::LetterSnapAnimationController>();
        // Both the box and the crocodile in it start inactive. The game-over test asks for
        // activeInHierarchy, so it is met only once the two of them have been switched on.
        auto* bigParent = TemplateChild(board, "BigCrocBox", false);
        auto* big = TemplateChild(bigParent, "BigCroc", false);
        animation->crocSpine = engine::Ref<engine::SkeletonAnimation>(big->AddComponent<engine::SkeletonAnimation>());
        animation->crocMask = engine::Ref<engine::GameObject>(TemplateChild(board, "Mask", false));
        auto* crack = TemplateChild(board, "Crack", false);
        animation->crackScreen =
            engine::Ref<engine::SkeletonAnimation>(crack->AddComponent<engine::SkeletonAnimation>());
        auto* crackIdle = TemplateChild(board, "CrackIdle", false);
        animation->crackScreenIdle.emplace_back(crackIdle->AddComponent<engine::SkeletonAnimation>());

        auto* pond = TemplateChild(board, "Pond");
        manager->originalParent = engine::Ref<engine::Transform>(pond->transform());
        // This transform is the anchor of the held chain, the one whose position the wild-drag
        // test keeps checking.
        manager->dragableParent = engine::Ref<engine::Transform>(TemplateChild(board, "Chain")->transform());
        for (std::size_t i = 0; i < widths.size(); ++i) {
            auto* letter = TemplateChild(pond, "Letter" + std::to_string(i));
            letter->SetTag("Letter");
            letter->SetLayer(kPondLayer);
            // Centres are 2 units apart: 3, 1, -1, -3 for four letters. Half widths of 0.3 and 0.7
            // leave a gap of 1 unit between the 60 and 140 pixel letters, so no two letters touch
            // before play starts. Much wider letters would need a larger step.
            letter->transform()->SetLocalPosition({3.0f - 2.0f * static_cast<float>(i), 1.0f, 0.0f});
            auto* texture = engine::Texture::Create(widths[i], 100);
            auto* renderer = letter->AddComponent<engine::SpriteRenderer>();
            renderer->SetSprite(
                engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(widths[i]), 100)));
            auto* box = letter->AddComponent<engine::BoxCollider2D>();
            // Keeps the box as wide as the sprite: 60 pixels give 0.6 units.
            box->SetSize({widths[i] / 100.0f, 1.0f});
            box->SetIsTrigger(true);
            auto* index = letter->AddComponent<N::LetterIndex>();
            // The index follows the loop, so letter 0 is the rightmost and the one the board
            // expects first. The same order fills both the manager's letters and the colour
            // manager's gameLetters, so position i means the same letter in each list.
            index->index = static_cast<int>(i);
            index->isFirstLetter = i == 0;
            manager->letters.emplace_back(index);
            colours->gameLetters.emplace_back(renderer);
        }
        for (int i = 0; i < 2; ++i) {
            auto* croc = TemplateChild(board, "Croc" + std::to_string(i));
            croc->SetTag("Enemy");
            croc->SetLayer(kCrocLayer);
            // The crocodiles are centred at x = -2 and x = 2, and their boxes reach from y = -2.5
            // to -1.5. The letters' boxes end at y = 0.5, so nothing overlaps a crocodile until
            // the finger brings it there.
            croc->transform()->SetLocalPosition({-2.0f + 4.0f * static_cast<float>(i), -2.0f, 0.0f});
            croc->AddComponent<engine::BoxCollider2D>()->SetSize({1.5f, 1.0f});
            auto* handler = croc->AddComponent<N::CrocSpinesHandler>();
            handler->myIndex = i;
            croc->AddComponent<SplineMover>();
            manager->alligators.emplace_back(croc);
        }
        auto* hand = TemplateChild(board, "Hand");
        hand->AddComponent<engine::SpriteRenderer>();
        auto* tutorial = hand->AddComponent<N::LetterSnapTutorial>();
        // Short times, so that the five-second wait in the tutorial test is well past both the
        // first delay and a reappearance.
        tutorial->startDelay = 0.5f;
        tutorial->reAppearDuration = 1.0f;
        manager->tutorial = engine::Ref<N::LetterSnapTutorial>(tutorial);
        N::AlHaadiyMiniGames entry = Entry("LetterSnap");
        auto* placement = entry.miniGame->AddComponent<N::LetterSnapGamePlacement>();
        placement->letterSnap = engine::Ref<engine::GameObject>(board);
        auto* fade = engine::GameObject::CreateTemplate("Fade");
        fade->transform()->SetParent(entry.miniGame->transform(), false);
        fade->AddComponent<engine::RectTransform>();
        placement->fadePanel = engine::Ref<engine::Image>(fade->AddComponent<engine::Image>());
        shell->alHaadiyMiniGames.push_back(entry);
    }

    // Runs the shell to the letter-snap entry (entry 0) and waits for its board.
    void Start(N::AlHaadiyGameDifficulty difficulty = N::AlHaadiyGameDifficulty::Easy) {
        Wake();
        // Set before the intro ends, so the difficulty is already in place when the board appears.
        shell->AlhaadiyGameDifficulty = difficulty;
        EndIntro();
        ASSERT_TRUE(RunUntil([] { return N::LetterSnapManager::Instance() != nullptr; }, 1.0));
        Frames(1);
    }
    // Looked up anew on each call, as are the letters and sounds below. After a reset these
    // helpers therefore reach the fresh board, while a pointer kept from before still refers to
    // the old one.
    N::LetterSnapManager* Board() const { return N::LetterSnapManager::Instance(); }
    N::LetterIndex* Letter(int i) const { return Board()->letters[i].Get(); }
    N::LetterSnapSoundsManager* Sounds() const { return N::LetterSnapSoundsManager::Instance(); }
    // Counts only what the current board's sounds manager has played; a fresh board brings its own
    // list, and the counts start from 0 again.
    int Heard(const std::string& clip) const {
        const auto& played = Sounds()->played();
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [&](engine::AudioClip* c) { return c->name() == clip; }));
    }
    // Input is fed in screen coordinates, so the world point goes through the camera and its depth
    // is dropped.
    engine::Vector2 Screen(engine::Vector3 world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The frame run after feeding the event gives the game a chance to react before the caller
    // checks anything.
    void FingerDown(engine::Vector3 world) {
        engine::Input::FeedPointerDown(engine::Input::kMousePointerId, Screen(world));
        Frames(1);
    }
    void FingerTo(engine::Vector3 world, int frames = 1) {
        engine::Input::FeedPointerMove(engine::Input::kMousePointerId, Screen(world));
        Frames(frames);
    }
    void FingerUp() {
        // The release is reported at the screen origin, wherever the finger was last.
        engine::Input::FeedPointerUp(engine::Input::kMousePointerId, {0, 0});
        Frames(1);
    }
    // Takes every letter in order: the first by the finger, the rest by the chain.
    void TakeAll() {
        // The finger is left down at the end. The remaining letters go straight to CollectLetter,
        // so no dragging or overlap is needed and all of them are taken within the same frame.
        FingerDown(Letter(0)->transform()->position());
        for (std::size_t i = 1; i < Board()->letters.size(); ++i)
            Board()->CollectLetter(Letter(0), Letter(static_cast<int>(i)));
    }

    // The template handed to the placement, not the board in play; each BuildEntry call replaces
    // it.
    engine::GameObject* board = nullptr;
};

TEST_F(LetterSnapTest, OnlyTheExpectedLetterIsTakenByTheFingerOrByTheChain) {
    BuildShell();
    BuildEntry({100, 100, 100});
    Start();
    FingerDown(Letter(1)->transform()->position());
    EXPECT_FALSE(Letter(1)->IsCollected) << "the second letter was taken first";
    FingerUp();
    FingerDown(Letter(0)->transform()->position());
    ASSERT_TRUE(Letter(0)->IsCollected);
    // After letter 0 the board expects letter 1, so offering letter 2 has to leave the chain as it
    // was.
    Board()->CollectLetter(Letter(0), Letter(2));
    EXPECT_FALSE(Letter(2)->IsCollected) << "the chain took a letter out of order";
    Board()->CollectLetter(Letter(1), Letter(0));  // both letters report the contact
    EXPECT_TRUE(Letter(1)->IsCollected);
    // Two letters were accepted; the two refused attempts did not advance the index.
    EXPECT_EQ(Board()->index, 2);
}

TEST_F(LetterSnapTest, TheChainGrowsLeftwardsByHalfWidths) {
    BuildShell();
    BuildEntry({100, 60, 140, 80});
    Start();
    TakeAll();
    // Each step is half the previous letter plus half the next. Widths of 1.0, 0.6, 1.4 and 0.8
    // units give 0, -0.8, -1.8 and -2.9.
    const std::vector<float> expected = {0.0f, -(0.5f + 0.3f), -(0.5f + 0.3f) - (0.3f + 0.7f),
                                         -(0.5f + 0.3f) - (0.3f + 0.7f) - (0.7f + 0.4f)};
    for (int i = 0; i < 4; ++i) {
        // TargetPos is the place a letter is heading for, so it can be checked without waiting for
        // the letter to get there.
        EXPECT_NEAR(Letter(i)->TargetPos.x, expected[i], 1e-5f) << "letter " << i;
        EXPECT_FLOAT_EQ(Letter(i)->TargetPos.y, 0.0f);
    }
}

TEST_F(LetterSnapTest, TheFirstLetterPlaysThePickSoundTheRestTheAttachSoundAgainAfterAReset) {
    BuildShell();
    BuildEntry({100, 100, 100});
    Start();
    FingerDown(Letter(0)->transform()->position());
    Board()->CollectLetter(Letter(0), Letter(1));
    EXPECT_EQ(Heard("pick"), 1);
    EXPECT_EQ(Heard("attach"), 1);
    FingerUp();
    N::LetterSnapGamePlacement::Instance()->ResetLetterSnapGame();
    // The reset takes time, so the test waits for the second board before touching a letter again;
    // the count of 2 includes the board made at the start.
    ASSERT_TRUE(RunUntil([] { return N::LetterSnapGamePlacement::Instance()->boardsMade() == 2; }, 1.0));
    Frames(1);
    FingerDown(Letter(0)->transform()->position());
    EXPECT_EQ(Heard("pick"), 1) << "the fresh board's own sounds manager heard the first pick";
    EXPECT_EQ(Heard("attach"), 0);
}

TEST_F(LetterSnapTest, TheAnchorStaysInsideItsBoxUnderAWildDrag) {
    BuildShell();
    BuildEntry({100, 100});
    Start();
    FingerDown(Letter(0)->transform()->position());
    ASSERT_TRUE(Board()->isHoldingLetter);
    // One far point for each diagonal, each well beyond the limits on both axes.
    for (engine::Vector3 far : {engine::Vector3(400, 300, 0), engine::Vector3(-400, -300, 0),
                                engine::Vector3(400, -300, 0), engine::Vector3(-400, 300, 0)}) {
        for (int f = 0; f < 30; ++f) {
            // The factor runs 0, 1/6, up to 1 and then drops back to 0, so the finger leaps from
            // the far point to the origin every seven frames. Thirty frames give four such leaps
            // per corner, testing sudden jumps as well as steady pulls.
            FingerTo(far * (static_cast<float>(f % 7) / 6.0f));
            const engine::Vector3 anchor = Board()->dragableParent->position();
            // Checked on every frame, because an anchor that overshoots and then returns would
            // pass a check made only at the end.
            ASSERT_GE(anchor.x, -14.0f);
            ASSERT_LE(anchor.x, 11.0f);
            ASSERT_GE(anchor.y, -6.0f);
            ASSERT_LE(anchor.y, 4.5f);
        }
    }
}

TEST_F(LetterSnapTest, ACrocodileTouchedWithTheChainHeldRunsTheGameOverOnceAndBuildsAFreshBoard) {
    BuildShell();
    BuildEntry({100, 100, 100});
    Start();
    N::LetterSnapGamePlacement* placement = N::LetterSnapGamePlacement::Instance();
    N::LetterSnapAnimationController* animation = N::LetterSnapAnimationController::Instance();
    engine::GameObject* bigCroc = animation->crocSpine->gameObject();
    engine::GameObject* crack = animation->crackScreen->gameObject();
    engine::GameObject* cracks = animation->crackScreenIdle[0]->gameObject();
    // A letter has to be held first: the game over under test is the one that comes from touching
    // a crocodile with the chain in hand.
    FingerDown(Letter(0)->transform()->position());
    const engine::Vector3 croc = Board()->alligators[0]->transform()->position();
    FingerTo(croc);  // the finger on the crocodile with the chain held
    ASSERT_TRUE(Board()->isGameover);
    EXPECT_FALSE(Board()->canGrabLetters);
    const double touched = engine::Time::time();
    auto since = [&] { return engine::Time::time() - touched; };
    // Each wait of the chain ends on the frame after its time: up to a frame late for every wait so far.
    auto late = [](int waits) { return waits / 60.0 + 0.01; };

    ASSERT_TRUE(RunUntil([&] { return bigCroc->activeInHierarchy(); }, 1.0));
    // With two waits behind it the tolerance is 2/60 + 0.01, about 0.043 s, so the crocodile may
    // appear from about 0.657 to 0.743 s after the touch. The allowance grows by one frame with
    // each later stage.
    EXPECT_NEAR(since(), 0.7, late(2)) << "the large crocodile";
    ASSERT_TRUE(RunUntil([&] { return Heard("bite") == 1; }, 1.0));
    EXPECT_NEAR(since(), 1.2, late(3)) << "the bite";
    ASSERT_TRUE(RunUntil([&] { return crack->activeSelf(); }, 2.0));
    EXPECT_NEAR(since(), 2.4, late(4)) << "the crack";
    ASSERT_TRUE(RunUntil([&] { return cracks->activeSelf(); }, 2.0));
    EXPECT_NEAR(since(), 3.75, late(5)) << "the cracks settle";
    // The fade panel's first trace of opacity is taken as the sign that the reset has begun.
    ASSERT_TRUE(RunUntil([&] { return placement->fadePanel->color().a > 0.0f; }, 3.0));
    EXPECT_NEAR(since(), 5.75, late(6)) << "the reset";
    // Has to be read before the second board arrives, since Heard() would then be counting on the
    // new sounds manager.
    EXPECT_EQ(Heard("bite"), 1) << "the game over ran twice";
    ASSERT_TRUE(RunUntil([&] { return placement->boardsMade() == 2; }, 1.0));
    Frames(1);
    EXPECT_EQ(Board()->index, 0);
    EXPECT_FALSE(Board()->isGameover);
    // These two sounds are counted on the fresh board's manager, so they were played there and not
    // on the board that was lost.
    EXPECT_EQ(Heard("start again"), 1);
    EXPECT_EQ(Heard("reset"), 1);
}

TEST_F(LetterSnapTest, OnEasyNothingSwimsAndOnHardTheLoopStopsAtCompletion) {
    BuildShell();
    BuildEntry({100, 100});
    Start(N::AlHaadiyGameDifficulty::Easy);
    Seconds(5.0);
    EXPECT_EQ(Sounds()->swimPlays(), 0);
    for (auto& croc : Board()->alligators) EXPECT_FALSE(croc->GetComponent<N::CrocSpinesHandler>()->isSwimming());
    // The first shell must be gone at once: Start waits only for some LetterSnapManager instance,
    // and a surviving board from the easy run would satisfy it.
    engine::Object::DestroyImmediate(shellRoot);

    BuildShell();
    BuildEntry({100, 100});
    Start(N::AlHaadiyGameDifficulty::Hard);
    // Plays fall at about 0.6 and 3.93 s, with the next near 7.27 s, so 4.5 s catches exactly two.
    Seconds(4.5);  // 0.6 s, then every 3.333 s
    EXPECT_EQ(Sounds()->swimPlays(), 2);
    for (auto& croc : Board()->alligators) EXPECT_TRUE(croc->GetComponent<N::CrocSpinesHandler>()->isSwimming());
    TakeAll();
    const int atCompletion = Sounds()->swimPlays();
    // Longer than two periods of the loop, so a loop still running would have raised the count.
    Seconds(8.0);
    EXPECT_EQ(Sounds()->swimPlays(), atCompletion);
    for (auto& croc : Board()->alligators) EXPECT_FALSE(croc->activeSelf()) << "a crocodile did not dive";
}

TEST_F(LetterSnapTest, TheTutorialHandStopsForGoodAtTheFirstTouch) {
    BuildShell();
    BuildEntry({100, 100});
    Start();
    N::LetterSnapTutorial* hand = Board()->tutorial.Get();
    ASSERT_NE(hand, nullptr);
    // This point is clear of both the letters and the crocodiles, so the touch stops the hand
    // without picking anything up.
    FingerDown({-6, -4, 0});  // a touch on the water
    FingerUp();
    EXPECT_TRUE(hand->skipTutorial);
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    Seconds(5.0);
    EXPECT_FALSE(hand->gameObject()->activeSelf()) << "the hand came back in the same attempt";
}

TEST_F(LetterSnapTest, NextComesTwoSecondsAfterTheLastPick) {
    BuildShell();
    BuildEntry({100, 100, 100});
    Start();
    TakeAll();
    // Completion sets isGameover too, so the flag means that the round is over, whether won or
    // lost.
    ASSERT_TRUE(Board()->isGameover);
    Seconds(1.9);
    EXPECT_FALSE(NextShown());
    // Together with the check at 1.9 s this places the button between 1.9 and about 2.1 s after
    // the last pick.
    ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 0.2));
}

}  // namespace namesgametest
