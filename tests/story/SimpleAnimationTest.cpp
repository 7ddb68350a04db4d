// Preset animations: which presets may start beside which, what ends an object's preset (completion, a
// kill, its object's destruction), Grow's compounding scale and the fades' fallbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "story/SimpleAnimation.h"
#include "tests/story/StoryFixture.h"

namespace {

using PLVRFramework::SimpleAnimation;

// Plays presets through SimpleAnimation's static calls on the fixture's clock and checks what they
// admit and what they leave behind. A test makes an object, starts a preset, moves time on with
// Seconds or Frames, then asks IsPlaying, with an object or without one, or compares CurrentTween
// handles. The running presets are static state shared by all objects, so the table test resets
// everything before each row.
class SimpleAnimationTest : public storytest::StoryFixture {
protected:
    static engine::Transform* Sprite(const std::string& name) {
        auto* object = engine::GameObject::Create(name);
        object->AddComponent<engine::SpriteRenderer>();
        return object->transform();
    }
};

TEST_F(SimpleAnimationTest, NothingPlaysBeforeTheFirstPreset) {
    engine::Transform* a = Sprite("A");
    EXPECT_FALSE(SimpleAnimation::IsPlaying());
    EXPECT_FALSE(SimpleAnimation::IsPlaying(a));
    // Removing an object that never had a preset must be harmless and must not block its first
    // one.
    SimpleAnimation::SelfRemove(a);
    EXPECT_TRUE(SimpleAnimation::CheckAnimationAllow(a, false));
}

TEST_F(SimpleAnimationTest, WhoMayStartWhileAPresetRuns) {
    using Start = std::function<void(engine::Transform*)>;
    struct Case {
        const char* name;
        bool sameObject;
        Start second;
        bool starts;
    };
    // Wobble on A was itself started with several allowed, yet the third row is still refused: the
    // flag of the second call decides, not that of the first. The flag helps only on another
    // object, and the fades and Grow, called without one, are refused as well.
    const std::vector<Case> cases = {
        {"same object", true, [](engine::Transform* t) { SimpleAnimation::Jump(t, false); }, false},
        {"same object, several allowed", true, [](engine::Transform* t) { SimpleAnimation::Jump(t, true); }, false},
        {"other object", false, [](engine::Transform* t) { SimpleAnimation::Punch(t, false); }, false},
        {"other object, several allowed", false, [](engine::Transform* t) { SimpleAnimation::Punch(t, true); }, true},
        {"fade out beside it", false, [](engine::Transform* t) { SimpleAnimation::FadeOut(t); }, false},
        {"fade in beside it", false, [](engine::Transform* t) { SimpleAnimation::FadeIn(t); }, false},
        {"grow beside it", false, [](engine::Transform* t) { SimpleAnimation::Grow(t, 2.0f, 1.0f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        StartClock();
        engine::Transform* a = Sprite("A");
        engine::Transform* b = Sprite("B");
        SimpleAnimation::Wobble(a, true);
        // Taken before the second call, because a preset that starts replaces CurrentTween; a
        // changed handle is the proof that it started.
        const auto first = SimpleAnimation::CurrentTween();
        ASSERT_TRUE(SimpleAnimation::IsPlaying(a));
        c.second(c.sameObject ? a : b);
        EXPECT_EQ(SimpleAnimation::CurrentTween() != first, c.starts);
        // On the same object IsPlaying is true through the Wobble either way, so it would say
        // nothing about the second preset.
        if (!c.sameObject) {
            EXPECT_EQ(SimpleAnimation::IsPlaying(b), c.starts);
        }
        EXPECT_TRUE(first->IsPlaying()) << "a refused or a second preset leaves the first running";
    }
}

TEST_F(SimpleAnimationTest, AfterThePresetCompletesTheObjectTakesANewOne) {
    engine::Transform* a = Sprite("A");
    SimpleAnimation::Punch(a);
    Seconds(1.2);
    EXPECT_FALSE(SimpleAnimation::IsPlaying(a));
    EXPECT_FALSE(SimpleAnimation::IsPlaying());
    EXPECT_FALSE(SimpleAnimation::CurrentTween()->IsPlaying()) << "the last tween is kept, reading finished";
    SimpleAnimation::Shake(a);
    EXPECT_TRUE(SimpleAnimation::IsPlaying(a));
}

TEST_F(SimpleAnimationTest, APresetKilledMidwayLetsTheNextPresetRun) {
    engine::Transform* a = Sprite("A");
    SimpleAnimation::Wobble(a);
    Seconds(0.3);
    // The kill goes to the engine, not to SimpleAnimation. Without it the Jump would be refused,
    // as a second preset on a busy object is.
    engine::DOKill(a);
    SimpleAnimation::Jump(a);
    EXPECT_TRUE(SimpleAnimation::IsPlaying(a));
}

TEST_F(SimpleAnimationTest, ADestroyedObjectLeavesNoEntryBehind) {
    engine::Transform* a = Sprite("A");
    SimpleAnimation::Wobble(a, true);
    engine::Object::Destroy(a->gameObject());
    // Destroy takes effect with the frame, so one has to pass before the entry can be gone.
    Frames(1);
    EXPECT_FALSE(SimpleAnimation::IsPlaying());
    engine::Transform* b = Sprite("B");
    SimpleAnimation::Wobble(b);
    EXPECT_TRUE(SimpleAnimation::IsPlaying(b));
}

TEST_F(SimpleAnimationTest, GrowTwiceCompoundsTheScale) {
    engine::Transform* a = Sprite("A");
    a->SetLocalScale({0.5f, 0.5f, 0.5f});
    SimpleAnimation::Grow(a, 2.0f, 0.5f);
    // The wait must outlast the 0.5 s preset, or the second Grow would be refused. The scale goes
    // 0.5 * 2 = 1.0, then 1.0 * 2 = 2.0; a second Grow that worked from the first scale would end
    // at 1.0 again.
    Seconds(0.6);
    SimpleAnimation::Grow(a, 2.0f, 0.5f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(a->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(a->localScale().y, 2.0f);
    EXPECT_FLOAT_EQ(a->localScale().z, 2.0f);
}

TEST_F(SimpleAnimationTest, FadesTakeTheSpriteThenTheUiImagesElseWarn) {
    engine::Transform* sprite = Sprite("Sprite");
    SimpleAnimation::FadeOut(sprite, true);
    // With true the sprite is clear within two frames, while the panel's fade below is given 1.1
    // s.
    Frames(2);
    EXPECT_FLOAT_EQ(sprite->gameObject()->GetComponent<engine::SpriteRenderer>()->color().a, 0.0f);

    auto* panel = engine::GameObject::Create("Panel");
    // The panel has no SpriteRenderer, so the fade has to fall back to its Image.
    auto* image = panel->AddComponent<engine::Image>();
    SimpleAnimation::FadeOut(panel->transform());
    Seconds(1.1);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);

    auto* empty = engine::GameObject::Create("Empty");
    engine::Debug::ScopedCapture log;
    SimpleAnimation::FadeIn(empty->transform());
    EXPECT_EQ(log.CountContaining(engine::LogType::Warning, "SimpleAnimation"), 1u) << log.Text();
    EXPECT_FALSE(SimpleAnimation::IsPlaying(empty->transform()));
}

}  // namespace
