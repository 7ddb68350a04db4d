// The scratch-card entry: one step per progress report, the hint while the finger is up, the birds.
#include <gtest/gtest.h>

#include <algorithm>

#include "names_game/BirdController.h"
#include "names_game/ScratchGame.h"
#include "names_game/SoundsManager.h"
#include "page/Sprite_ClearAlphaDraw.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/names_game/NamesGameFixture.h"

namespace namesgametest {

// Runs the scratch-card game on a small card made in code and follows its steps, voices and birds.
// BuildCard puts the objects together asleep, connects them and wakes them in one go. The tests
// then erase parts of the card, which reports its progress to the game, and each report moves the
// game on by at most one step. Time passes through the frame helpers, and the list of played clips
// shows which voices were heard.
class ScratchCardTest : public NamesGameFixture {
protected:
    // A card of 100 x 100 opaque texels (1 x 1 world unit) at the origin, with its game asleep.
    void BuildCard(int birds) {
        // The root sleeps until everything below it is connected, because the game and the birds
        // would otherwise wake with fields that are still empty.
        root = engine::GameObject::Create("Scratch");
        root->SetActive(false);
        auto* texture = engine::Texture::Create(100, 100);
        // Each texel starts with alpha 255, so nothing counts as erased before the first stroke.
        std::vector<engine::Color32> gold(100 * 100, engine::Color32(230, 180, 40, 255));
        texture->SetPixels32(gold);
        texture->Apply();
        auto* cardObject = Child(root, "Card");
        cardObject->AddComponent<engine::SpriteRenderer>()->SetSprite(
            engine::Sprite::Create(texture, engine::Rect(0, 0, 100, 100)));
        cardObject->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        card = cardObject->AddComponent<Sprite_ClearAlphaDraw>();
        card->erSize = 50;
        auto* soundsObject = Child(root, "Sounds");
        soundsObject->AddComponent<engine::AudioSource>();
        sounds = soundsObject->AddComponent<N::SoundsManager>();
        // The names matter: Heard and WellDones recognise the voices by them.
        for (const char* voice : {"well done 1", "well done 2", "well done 3"})
            sounds->goldRub.emplace_back(Clip(voice, 0.5f));
        sounds->rubAwayTheGold = engine::Ref<engine::AudioClip>(Clip("rub away", 0.5f));
        auto* rub = Child(root, "Rub");
        rub->AddComponent<engine::AudioSource>();
        auto* name = Child(root, "Name", false);
        game = root->AddComponent<N::ScratchGame>();
        game->eraseProgress = engine::Ref<Sprite_ClearAlphaDraw>(card);
        game->scratchCard = engine::Ref<Sprite_ClearAlphaDraw>(card);
        game->scratchSource = engine::Ref<engine::AudioSource>(rub->GetComponent<engine::AudioSource>());
        game->AlHaadiy = engine::Ref<engine::GameObject>(name);
        for (int i = 0; i < birds; ++i) {
            auto* bird = Child(root, "Bird" + std::to_string(i));
            bird->SetTag("Bird");
            // The birds stand at x = 3, 4, 5 and so on, clear of the card, which reaches 0.5 from
            // the origin.
            bird->transform()->SetPosition({3.0f + i, 2.0f, 0.0f});
            bird->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
            auto* controller = bird->AddComponent<N::BirdController>();
            // A short flight lets the tests see it end within their waits of one or two seconds.
            controller->birdData.flyDuration = 0.5f;
            // The parameter `birds` hides the field of the same name, hence `this->`.
            this->birds.push_back(controller);
        }
        root->SetActive(true);
        Frames(1);
    }
    int Heard(const std::string& clip) const {
        return static_cast<int>(std::count_if(sounds->played().begin(), sounds->played().end(),
                                              [&](engine::AudioClip* c) { return c->name() == clip; }));
    }
    // Which of the three voices plays is left to the sound manager, so the sum is what can be
    // checked.
    int WellDones() const { return Heard("well done 1") + Heard("well done 2") + Heard("well done 3"); }
    // One progress report of the card: a stroke that erases a little more.
    void Report(engine::Vector2Int from, engine::Vector2Int to) { card->EraseSegment(from, to); }

    engine::GameObject* root = nullptr;
    Sprite_ClearAlphaDraw* card = nullptr;
    N::SoundsManager* sounds = nullptr;
    N::ScratchGame* game = nullptr;
    std::vector<N::BirdController*> birds;
};

TEST_F(ScratchCardTest, AReportThatJumpsPastEveryThresholdTakesOneStepAndTheNextReportsTakeTheRest) {
    BuildCard(0);
    // With this brush one stroke across the middle clears at least nine tenths of the card,
    // passing the 30, 60 and 90 % marks in a single report.
    Report({10, 50}, {90, 50});
    ASSERT_GE(card->ErasedShare(), 0.9f);
    EXPECT_EQ(WellDones(), 1) << "the first report gives the 30 % voice only";
    // The state names the mark the game waits for next, so after the 30 % step it reads Sixty.
    EXPECT_EQ(game->scratchCardProgressStates, N::ScratchCardProgressStates::Sixty);
    // A stroke from a point to itself is enough to make the card report again, and the share
    // already erased carries the game one step further.
    Report({0, 0}, {0, 0});
    EXPECT_EQ(WellDones(), 2);
    EXPECT_EQ(game->scratchCardProgressStates, N::ScratchCardProgressStates::Nienty);
    Report({99, 99}, {99, 99});
    EXPECT_EQ(game->scratchCardProgressStates, N::ScratchCardProgressStates::None);
    EXPECT_FLOAT_EQ(card->ErasedShare(), 1.0f) << "the rest of the card goes at once";
    // The last step brings no further "well done", so the three steps give two voices.
    EXPECT_EQ(WellDones(), 2);
    EXPECT_FALSE(game->scratchSource->gameObject()->activeSelf());
}

TEST_F(ScratchCardTest, TheHintPlaysAtTheSevenSecondCheckOnlyWithTheFingerUpAndNeverAfterCompletion) {
    BuildCard(0);
    Seconds(6.5);
    EXPECT_EQ(Heard("rub away"), 0);
    // Silence up to 6.5 s and a hint by 7.5 s put the check at about seven seconds.
    ASSERT_TRUE(RunUntil([&] { return Heard("rub away") == 1; }, 1.0));

    // Finger down (off the card) across the next check: no hint.
    engine::Input::FeedPointerDown(engine::Input::kMousePointerId, {5, 5});
    // The wait is longer than one seven-second period, so a check is sure to fall while the finger
    // is down.
    Seconds(7.2);
    EXPECT_EQ(Heard("rub away"), 1);
    engine::Input::FeedPointerUp(engine::Input::kMousePointerId, {5, 5});
    Frames(2);

    card->CompleteAtOnce();  // three reports' worth of steps
    // Completing the card counts as the first report; these two take the game from Sixty over
    // Nienty to None.
    Report({0, 0}, {0, 0});
    Report({0, 0}, {0, 0});
    ASSERT_EQ(game->scratchCardProgressStates, N::ScratchCardProgressStates::None);
    // Fifteen seconds span two periods, so a check that was still running would have spoken.
    Seconds(15.0);
    EXPECT_EQ(Heard("rub away"), 1) << "a hint after completion";
}

TEST_F(ScratchCardTest, ABirdTouchedFliesOnceAndTheRestFlyAtCompletionUnlessThreeHaveFlown) {
    struct Case {
        int flownBefore;
        bool restFly;
    };
    // The cases lie on both sides of the limit: with 2 birds gone the other 3 fly and the count
    // ends at 5, with 3 gone it stays at 3.
    for (const Case& c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(std::to_string(c.flownBefore) + " flown before completion");
        // BuildCard appends to this list, so without clearing it birds[0] would be a destroyed
        // bird of the first case.
        birds.clear();
        BuildCard(5);
        for (int i = 0; i < c.flownBefore; ++i) birds[i]->BirdFlySpine();
        birds[0]->BirdFlySpine();  // a second touch changes nothing
        // The count rises when a flight ends, not when it starts. A second flight of bird 0 would
        // push it past the expected number.
        ASSERT_TRUE(RunUntil([&] { return game->birdsSpineCompletionCount == c.flownBefore; }, 2.0));
        Frames(1);
        card->CompleteAtOnce();
        Report({0, 0}, {0, 0});
        Report({0, 0}, {0, 0});
        ASSERT_EQ(game->scratchCardProgressStates, N::ScratchCardProgressStates::None);
        // Started flights show in this flag straight away, before the count follows.
        for (int i = c.flownBefore; i < 5; ++i) EXPECT_EQ(birds[i]->isSpinePlayed, c.restFly) << "bird " << i;
        // One second is twice the flight time, enough for the late birds to land in the count.
        Seconds(1.0);
        EXPECT_EQ(game->birdsSpineCompletionCount, c.restFly ? 5 : c.flownBefore);
        engine::Object::DestroyImmediate(root);
    }
}

TEST_F(ScratchCardTest, WellDoneWithOneVoicePlaysItAndWithNonePlaysNothing) {
    BuildCard(0);
    // With a single voice there is no other to choose, so a choice that insisted on a different
    // one would never end.
    sounds->goldRub.resize(1);
    sounds->PlayWellDone();
    EXPECT_EQ(Heard("well done 1"), 1) << "one voice hung or played nothing";
    sounds->goldRub.clear();
    sounds->PlayWellDone();
    // The total is still the one voice from before, so the empty list added nothing.
    EXPECT_EQ(sounds->played().size(), 1u);
}

}  // namespace namesgametest
