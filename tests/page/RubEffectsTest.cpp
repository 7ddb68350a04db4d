// Rubbing a sprite away (FadeOnRub), scratching one off texel by texel (Sprite_ClearAlphaDraw) and the sprite
// state switches (Sprite_Opacity, Sprite_Swap, SpriteStateModifier).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "page/FadeOnRub.h"
#include "page/SpriteStateModifier.h"
#include "page/Sprite_ClearAlphaDraw.h"
#include "page/Sprite_Opacity.h"
#include "page/Sprite_Swap.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/GestureKit.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/page/PuzzleFixture.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

// Drives a finger through fed pointer events, runs frames and reads back what the components made
// of it: renderer colour, texel alphas, progress and journal entries. The tests give a press or a
// move a frame of its own before feeding the next position. Scratch builds its sprite asleep, the
// test adjusts fields and listeners, and Wake starts it. Strokes then come either from world
// points turned into pointer positions by Screen, or straight through EraseSegment in texel
// coordinates. The camera made in SetUp serves both that conversion and the gesture code.
class RubEffects : public pagetest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5);
        // The static GestureKit camera has to be the one Screen converts with, or a fed position
        // would stand for a different world point than the test meant.
        engine::GestureKit::camera = engine::Ref<engine::Camera>(camera);
    }

    // Filters by the component's name in the message, so a warning logged by anything else during
    // the test does not disturb the count.
    int Warnings() const {
        int count = 0;
        for (const auto& line : capture.Lines())
            count +=
                line.type == engine::LogType::Warning && line.message.find("Sprite_ClearAlphaDraw") != std::string::npos
                    ? 1
                    : 0;
        return count;
    }

    // A w x h texture filled with `colour`, as a sprite of 100 texels per unit.
    static engine::Sprite* SolidSprite(int w, int h, Color32 colour) {
        auto* texture = engine::Texture::Create(w, h);
        // Widening w first makes the whole product a std::size_t, so large sizes cannot overflow
        // int.
        std::vector<Color32> pixels(static_cast<std::size_t>(w) * h, colour);
        texture->SetPixels32(pixels);
        texture->Apply();
        return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
    }

    // A scratch sprite at `position` covering its collider exactly; wakes before the caller's first frame.
    Sprite_ClearAlphaDraw* Scratch(const std::string& name, Vector3 position, Color32 colour = {200, 120, 90, 255},
                                   int size = 100) {
        auto* object = GameObject::Create(name);
        // Asleep before any component is added, so a test can still change erSize, the sprite's
        // events or its listeners before the component starts.
        object->SetActive(false);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::SpriteRenderer>()->SetSprite(SolidSprite(size, size, colour));
        // Texels become units at 100 to one: the default size of 100 gives a 1 x 1 collider, the
        // same extent as the sprite.
        object->AddComponent<engine::BoxCollider2D>()->SetSize({size / 100.0f, size / 100.0f});
        auto* scratch = object->AddComponent<Sprite_ClearAlphaDraw>();
        // A brush radius in texels; the capsule and slide-in tests rely on this 3 in their 9.0f
        // and 7 * 7.
        scratch->erSize = 3;
        return scratch;
    }

    Vector2 Screen(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Counts texels whose alpha is exactly 0; a texel that is merely fainter does not count as
    // erased.
    static int Erased(Sprite_ClearAlphaDraw* scratch) {
        int count = 0;
        for (const auto& c : scratch->texture()->GetPixels32()) count += c.a == 0 ? 1 : 0;
        return count;
    }

    engine::Camera* camera = nullptr;
    // Being a member, it is constructed before SetUp runs and so also holds what is logged while
    // the sprites are built and woken.
    engine::Debug::ScopedCapture capture;
};

// ---- FadeOnRub ----

TEST_F(RubEffects, FadeOnRubFactorsSpeedUpTheLastTenthOfTheFade) {
    // Alpha before the move, pointer distance moved, and alpha expected afterwards.
    struct Case {
        float alpha;
        float moved;
        float expected;
    };
    // With Intensity 0.01, a move of 10 from full alpha costs 0.01, or 0.001 per unit moved. From
    // 0.08 a move of 1 already costs 0.05, and 0.1 itself belongs to the fast part, ending at
    // 0.05. Even a move of 0.01 takes 0.015 off 0.05. From 0.03 the result stops at 0 and does not
    // go negative.
    const Case cases[] = {
        {1.0f, 10.0f, 0.99f}, {0.08f, 1.0f, 0.03f}, {0.03f, 1.0f, 0.0f}, {0.1f, 1.0f, 0.05f}, {0.05f, 0.01f, 0.035f}};
    for (const auto& c : cases) {
        auto* object = GameObject::Create("Dust");
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetColor({0.5f, 0.25f, 1.0f, c.alpha});
        auto* rub = object->AddComponent<FadeOnRub>();
        rub->Intensity = 0.01f;
        int completes = 0;
        // Other message states may arrive through the same event, so the counter takes Complete
        // alone.
        rub->Complete.AddListener([&](MessageState state) { completes += state == MessageState::Complete ? 1 : 0; });
        // The component fades nothing until it has been told the pointer is in its zone.
        rub->Execute(PointerState::Enter);
        // The press is given its own frame so that the following move is measured from x = 100.
        Input::FeedPointerDown(Input::kMousePointerId, {100, 100});
        Frames(1);
        Input::FeedPointerMove(Input::kMousePointerId, {100 + c.moved, 100});
        Frames(1);
        EXPECT_NEAR(renderer->color().a, c.expected, 1e-4f) << "from alpha " << c.alpha;
        EXPECT_FLOAT_EQ(renderer->color().r, 0.5f);
        // Comparing floats with == is sound here because 0.0f is a literal of the table, not a
        // computed value.
        EXPECT_EQ(completes, c.expected == 0.0f ? 1 : 0) << "from alpha " << c.alpha;
        if (c.expected == 0.0f) {
            // Moves the still pressed finger back by the same distance: a finished fade must not
            // report Complete a second time.
            Input::FeedPointerMove(Input::kMousePointerId, {100, 100});
            Frames(1);
            EXPECT_EQ(completes, 1) << "nothing more after the fade ended";
        }
        // Pointer state outlives the loop body, so the finger is lifted and the object destroyed
        // before the next case presses again.
        Input::FeedPointerUp(Input::kMousePointerId, {100, 100});
        Frames(1);
        GameObject::DestroyImmediate(object);
    }
}

TEST_F(RubEffects, FadeOnRubOnlyRubsInsideItsZoneAndResetsToOpaque) {
    auto* object = GameObject::Create("Fog");
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    auto* rub = object->AddComponent<FadeOnRub>();
    rub->Intensity = 0.01f;
    // Pressed and moved by 50 without an Enter: the alpha has to stay at 1.
    Input::FeedPointerDown(Input::kMousePointerId, {10, 10});
    Frames(1);
    Input::FeedPointerMove(Input::kMousePointerId, {60, 10});
    Frames(1);
    EXPECT_FLOAT_EQ(renderer->color().a, 1.0f) << "outside the zone";
    // The zone is entered with the finger already down. The next move, 60 to 110, costs 50 x 0.001
    // = 0.05; a result of 0.90 would mean the earlier 50 outside the zone had been charged as
    // well.
    rub->Execute(PointerState::Enter);
    Input::FeedPointerMove(Input::kMousePointerId, {110, 10});
    Frames(1);
    EXPECT_NEAR(renderer->color().a, 0.95f, 1e-4f);
    rub->Execute(PointerState::Exit);
    Input::FeedPointerMove(Input::kMousePointerId, {160, 10});
    Frames(1);
    EXPECT_NEAR(renderer->color().a, 0.95f, 1e-4f) << "after leaving the zone";
    // Set by hand so that the reset has something to clear besides the alpha.
    rub->isDisabled = true;
    rub->ResetPuzzlePart();
    EXPECT_FALSE(rub->isDisabled);
    EXPECT_FLOAT_EQ(renderer->color().a, 1.0f);
}

// ---- Sprite_ClearAlphaDraw ----

TEST_F(RubEffects, AFastStrokeBetweenTwoFramesErasesTheWholeCapsule) {
    auto* scratch = Scratch("Card", {0, 0, 0});
    Wake(scratch);
    Frames(1);
    ASSERT_TRUE(scratch->texture());
    // On a 100 texel card centred on the origin this runs from about texel (10, 20) to about (90,
    // 85), all inside the collider.
    const Vector3 from{-0.4f, -0.3f, 0}, to{0.4f, 0.35f, 0};
    Input::FeedPointerDown(Input::kMousePointerId, Screen(from));
    Frames(1);
    // Both ends are read from the component rather than computed, so the check does not depend on
    // how a screen point is rounded to a texel.
    const Vector2Int start = scratch->lastPos;
    Input::FeedPointerMove(Input::kMousePointerId, Screen(to));
    Frames(1);
    const Vector2Int a = scratch->lastPos;
    // Every texel within erSize of the segment from the first texel to the last is erased.
    const auto& pixels = scratch->texture()->GetPixels32();
    int missed = 0, onCapsule = 0;
    for (int x = 0; x < 100; ++x) {
        for (int y = 0; y < 100; ++y) {
            const float dx = static_cast<float>(a.x - start.x), dy = static_cast<float>(a.y - start.y);
            // Projects the texel onto the stroke: 0 is the start, 1 the end. The clamp below turns
            // positions beyond either end into distances from that end, which gives the capsule
            // its round caps. The two ends differ, so the divisor is not zero.
            float t = ((x - start.x) * dx + (y - start.y) * dy) / (dx * dx + dy * dy);
            t = std::clamp(t, 0.0f, 1.0f);
            const float ex = x - (start.x + t * dx), ey = y - (start.y + t * dy);
            // Squared radius 3 x 3, less half a texel of slack: texels exactly on the rim, at 9,
            // may be erased or not.
            if (ex * ex + ey * ey > 9.0f - 0.5f) continue;
            ++onCapsule;
            missed += pixels[static_cast<std::size_t>(y) * 100 + x].a != 0 ? 1 : 0;
        }
    }
    // Keeps the zero below from being empty: a stroke of about 103 texels and nearly 6 wide covers
    // roughly 600, while a lone disc has fewer than 30.
    EXPECT_GT(onCapsule, 300);
    EXPECT_EQ(missed, 0);
    EXPECT_GT(scratch->completePercent, 0.0f);
}

TEST_F(RubEffects, ProgressEventsFireOnceInOrderAndCompletionOnce) {
    auto* scratch = Scratch("Card", {0, 0, 0});
    // Deliberately not ascending. When one stroke passes several thresholds, the entries fire in
    // list order, so 50 comes before 30.
    for (float at : {10.0f, 50.0f, 30.0f}) {
        EventOnProgress entry;
        entry.progress = at;
        const std::string text = "at " + std::to_string(static_cast<int>(at));
        // The text is captured by value because the listener is called long after this loop pass
        // has ended.
        entry.eventToFired.AddListener([this, text] { journal.push_back(text); });
        scratch->eventOnProgress.push_back(std::move(entry));
    }
    Log(scratch->OnComplete, "complete");
    int changes = 0;
    scratch->OnProgressChange.AddListener([&] { ++changes; });
    Wake(scratch);
    Frames(1);
    // Radius 30 around a 60 texel line, clipped at the card's left and right edges, covers about
    // 58 percent: past all three thresholds but short of completion.
    scratch->erSize = 30;
    scratch->EraseSegment({20, 50}, {80, 50});  // jumps past 10, 30 and 50 at once
    EXPECT_GE(scratch->completePercent, 50.0f);
    EXPECT_LT(scratch->completePercent, 90.0f);
    EXPECT_EQ(Journal(), "at 10, at 50, at 30");
    // One stroke is one change, however many thresholds it passed.
    EXPECT_EQ(changes, 1);
    scratch->EraseSegment({20, 50}, {80, 50});  // nothing new erased
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Journal(), "at 10, at 50, at 30");
    // The farthest corner is about 71 texels from the centre, so this single dab clears the card;
    // the stroke after it checks that completion is not raised again.
    scratch->erSize = 80;
    scratch->EraseSegment({50, 50}, {50, 50});
    scratch->EraseSegment({0, 0}, {99, 99});
    EXPECT_EQ(Journal(), "at 10, at 50, at 30, complete");
    EXPECT_TRUE(scratch->completed);
}

TEST_F(RubEffects, ASpriteWithoutOpaqueTexelsWarnsAndCompletesOnlyWhenRubbed) {
    // Alpha 254 is one short of opaque, so no texel qualifies.
    auto* scratch = Scratch("Glass", {0, 0, 0}, {255, 255, 255, 254});
    Log(scratch->OnComplete, "complete");
    Wake(scratch);
    Frames(1);
    EXPECT_EQ(Warnings(), 1);
    // With no opaque texel to count, the total falls back to all 10000 instead of 0, which is why
    // idle frames do not complete it.
    EXPECT_EQ(scratch->fillPixelCount, 100 * 100);
    EXPECT_FALSE(scratch->completed);
    Frames(3);
    EXPECT_EQ(Journal(), "");
    scratch->erSize = 100;
    scratch->EraseSegment({50, 50}, {50, 50});
    EXPECT_EQ(Journal(), "complete");
}

TEST_F(RubEffects, AStrokeOnASecondScratchSpriteLeavesTheFirstIntact) {
    auto* first = Scratch("First", {-2, 0, 0});
    auto* second = Scratch("Second", {2, 0, 0});
    Wake(first);
    Wake(second);
    Frames(1);
    // The second card spans x 1.5 to 2.5, so the whole stroke stays on it, well away from the
    // first at -2.5 to -1.5.
    Input::FeedPointerDown(Input::kMousePointerId, Screen({1.7f, 0, 0}));
    Frames(1);
    Input::FeedPointerMove(Input::kMousePointerId, Screen({2.3f, 0.2f, 0}));
    Frames(1);
    Input::FeedPointerUp(Input::kMousePointerId, Screen({2.3f, 0.2f, 0}));
    Frames(1);
    EXPECT_GT(Erased(second), 0);
    EXPECT_EQ(Erased(first), 0);
    EXPECT_EQ(first->completePercent, 0.0f);
}

TEST_F(RubEffects, AStrokeThatSlidesInStartsAtTheFirstHitTexel) {
    auto* scratch = Scratch("Card", {0, 0, 0});
    Wake(scratch);
    Frames(1);
    // One unit left of the card's edge: the press misses and leaves no starting texel.
    Input::FeedPointerDown(Input::kMousePointerId, Screen({-1.5f, 0, 0}));
    Frames(1);
    Input::FeedPointerMove(Input::kMousePointerId, Screen({0.2f, 0, 0}));
    Frames(1);
    // Only a disc around the entry texel: nothing to its left was erased.
    const auto& pixels = scratch->texture()->GetPixels32();
    // Texel (10, 50) lies on the finger's path but far from the entry near x = 70; a line drawn in
    // from the edge would have cleared it.
    EXPECT_NE(pixels[50 * 100 + 10].a, 0);
    EXPECT_EQ(pixels[static_cast<std::size_t>(scratch->lastPos.y) * 100 + scratch->lastPos.x].a, 0);
    // A disc of radius 3 fits a square of 2 x 3 + 1 = 7 texels a side.
    EXPECT_LE(Erased(scratch), 7 * 7);
}

// ---- sprite states ----

TEST_F(RubEffects, SpriteOpacityAndSwapSwitchTheirLook) {
    auto* object = GameObject::Create("Star");
    object->SetActive(false);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    auto* opacity = object->AddComponent<Sprite_Opacity>();
    auto* swap = object->AddComponent<Sprite_Swap>();
    swap->Sprite_Active = engine::Ref<engine::Sprite>(SolidSprite(2, 2, {255, 0, 0, 255}));
    swap->Sprite_Inactive = engine::Ref<engine::Sprite>(SolidSprite(2, 2, {0, 0, 255, 255}));
    object->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(renderer->color().a, 0.5f);
    // On waking the swap shows Sprite_Active; SetSpriteActive(true) further down changes it to
    // Sprite_Inactive. The assertions fix this pairing.
    EXPECT_EQ(renderer->sprite(), swap->Sprite_Active.Get());
    opacity->SetSpriteActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(renderer->color().a, 1.0f);
    swap->SetSpriteActive(true);
    EXPECT_EQ(renderer->sprite(), swap->Sprite_Inactive.Get());

    auto* holder = GameObject::Create("Holder");
    // The modifier sits on the parent, so the alpha changes below show that it reaches a component
    // on a child.
    object->transform()->SetParent(holder->transform(), false);
    auto* modifier = holder->AddComponent<SpriteStateModifier>();
    modifier->SetSpritesInactive();
    Frames(1);
    EXPECT_FALSE(opacity->IsActive());
    EXPECT_FLOAT_EQ(renderer->color().a, 0.5f);
    modifier->SetSpritesActive();
    Frames(1);
    EXPECT_FLOAT_EQ(renderer->color().a, 1.0f);
}

}  // namespace
