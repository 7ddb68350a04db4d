// AnimationClip: curves sampled at given times (linear, constant), wrap modes, events once per pass,
// the property registry other libraries fill, and clips read from files.
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationBindings.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/anim/AnimFixture.h"

namespace animtest {
namespace {

// Most tests call SampleAnimation or FireEvents directly with chosen times, so no frames run; the
// playback tests instead add an Animation component and step the virtual clock.
class AnimationClipTest : public AnimFixture {
protected:
    // x: 0 -> 10 over the first second, back to 0 by the second.
    static AnimationClip* Triangle(CurveInterpolation interpolation, WrapMode mode = WrapMode::Once) {
        // A new clip is made on each call, so changing the wrap mode or curve in one case cannot
        // leak into the next.
        auto* clip = Assets::Create<AnimationClip>("Triangle");
        // The empty path targets the very object being sampled. The last key, at 2, also sets the
        // clip length that the wrap and playback tests rely on.
        clip->SetCurve("", "localPosition.x", AnimationCurve({{0, 0}, {1, 10}, {2, 0}}, interpolation));
        clip->SetWrapMode(mode);
        return clip;
    }
};

TEST_F(AnimationClipTest, LinearAndConstantCurvesMoveATransformThroughTheirKeys) {
    GameObject* go = GameObject::Create("Mover");
    struct Case {
        CurveInterpolation interpolation;
        double time;
        float x;
    };
    // Linear blends between neighbouring keys: at 0.25 x is 10 * 0.25 = 2.5, and at 1.5 it is
    // halfway from 10 down to 0. Constant holds the earlier key until the next one is reached, so
    // 0.999 still reads 0 and 1.0 jumps to 10.
    const Case cases[] = {
        {CurveInterpolation::Linear, 0.0, 0},    {CurveInterpolation::Linear, 0.25, 2.5},
        {CurveInterpolation::Linear, 1.0, 10},   {CurveInterpolation::Linear, 1.5, 5},
        {CurveInterpolation::Constant, 0.5, 0},  {CurveInterpolation::Constant, 0.999, 0},
        {CurveInterpolation::Constant, 1.0, 10}, {CurveInterpolation::Constant, 1.9, 10},
        {CurveInterpolation::Constant, 2.0, 0},
    };
    // The object is shared between cases, so a sample has to overwrite the x left by the one
    // before: the Constant case at 0.5 must bring 5 back to 0.
    for (const Case& c : cases) {
        AnimationClip* clip = Triangle(c.interpolation);
        clip->SampleAnimation(go, c.time);
        EXPECT_NEAR(go->transform()->localPosition().x, c.x, 1e-4f)
            << "interpolation " << static_cast<int>(c.interpolation) << " at " << c.time;
    }
}

TEST_F(AnimationClipTest, PlaybackTimeWrapsPerWrapMode) {
    GameObject* go = GameObject::Create("Mover");
    struct Case {
        WrapMode mode;
        double time;
        float x;
    };
    // With a length of 2, Loop subtracts whole passes (4.25 - 4 = 0.25). PingPong repeats every 4
    // seconds and mirrors the second half, so 3.5 becomes 4 - 3.5 = 0.5.
    const Case cases[] = {
        {WrapMode::Once, 2.5, 0},                                    // clamped to the end (x = 0 at t = 2)
        {WrapMode::ClampForever, 2.5, 0}, {WrapMode::Loop, 2.5, 5},  // t = 0.5
        {WrapMode::Loop, 4.25, 2.5},                                 // t = 0.25
        {WrapMode::PingPong, 2.5, 5},                                // going back: t = 1.5
        {WrapMode::PingPong, 3.5, 5},                                // t = 0.5 on the way back
        {WrapMode::PingPong, 4.25, 2.5},                             // forward again: t = 0.25
    };
    for (const Case& c : cases) {
        AnimationClip* clip = Triangle(CurveInterpolation::Linear, c.mode);
        clip->SampleAnimation(go, c.time);
        EXPECT_NEAR(go->transform()->localPosition().x, c.x, 1e-4f)
            << "mode " << static_cast<int>(c.mode) << " at " << c.time;
    }
    AnimationClip* once = Triangle(CurveInterpolation::Linear, WrapMode::Once);
    // A time before the start clamps to 0 and is not mirrored or wrapped.
    EXPECT_NEAR(once->WrapTime(-1), 0, 1e-6);
    EXPECT_FALSE(once->isLooping());
    // PingPong counts as looping because, like Loop, it has no end at which playback would stop.
    EXPECT_TRUE(Triangle(CurveInterpolation::Linear, WrapMode::PingPong)->isLooping());
}

TEST_F(AnimationClipTest, PlayedOnTheVirtualClockTheTransformFollowsTheCurve) {
    GameObject* go = GameObject::Create("Mover");
    auto* animation = go->AddComponent<Animation>();
    animation->AddClip(Triangle(CurveInterpolation::Linear), "Triangle");
    ASSERT_TRUE(animation->Play("Triangle"));
    Frames(30);  // 0.5 s
    // One frame moves x by 10/60, about 0.17, so a tolerance of 0.05 still catches playback that
    // is a whole frame early or late.
    EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 0.05f);
    Frames(30);
    EXPECT_NEAR(go->transform()->localPosition().x, 10.0f, 0.05f);
    // Sixty frames reach the peak at 1 s, which is only the middle of the two-second clip, so it
    // must still be playing.
    EXPECT_TRUE(animation->IsPlaying("Triangle"));
    // The total is now 130 frames, about 2.17 s, which is past the end at 2 s.
    Frames(70);
    // A Once clip stops at its end and holds it.
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(go->transform()->localPosition().x, 0.0f, 1e-4f);
    Frames(1);
    EXPECT_TRUE(Idle());
}

TEST_F(AnimationClipTest, EventsFireOncePerPassWithTheArgumentTheMethodTakes) {
    GameObject* go = GameObject::Create("Walker");
    auto* receiver = go->AddComponent<Receiver>();
    auto* clip = Assets::Create<AnimationClip>("Walk");
    // This curve's last key makes a pass one second long, which fixes when the events below
    // repeat.
    clip->SetCurve("", "localPosition.y", AnimationCurve({{0, 0}, {1, 1}}));
    clip->SetWrapMode(WrapMode::Loop);
    AnimationEvent step;
    step.time = 0.5f;
    step.functionName = "Step";
    step.intParameter = 3;
    // The 0.5 event is added before the one at 0, yet the expected calls start with Ping: events
    // fire in time order, not in the order they were added.
    clip->AddEvent(step);
    AnimationEvent ping;
    // An event at time 0 must fire when playback starts as well as at each loop back to the
    // beginning.
    ping.time = 0.0f;
    ping.functionName = "Ping";
    clip->AddEvent(ping);

    auto* animation = go->AddComponent<Animation>();
    animation->AddClip(clip, "Walk");
    animation->Play("Walk");
    // Stopping at 2.75 lands between the third Step at 2.5 and the next Ping at 3, so rounding of
    // frame times cannot change the count.
    Seconds(2.75);
    // Passes start at 0, 1, 2 (Ping) and reach their middles at 0.5, 1.5, 2.5 (Step).
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "Step 3", "Ping", "Step 3", "Ping", "Step 3"}));
}

TEST_F(AnimationClipTest, PingPongEventsFireGoingBothWays) {
    GameObject* go = GameObject::Create("Swing");
    auto* receiver = go->AddComponent<Receiver>();
    auto* clip = Assets::Create<AnimationClip>("Swing");
    // There are no curves to give a length, so it is set here; it decides where the ping-pong
    // turns round.
    clip->SetLength(1.0f);
    clip->SetWrapMode(WrapMode::PingPong);
    AnimationEvent say;
    say.time = 0.25f;
    say.functionName = "Say";
    say.stringParameter = "hi";
    clip->AddEvent(say);
    // The range is in unwrapped playback time, so 0 to 2 is one full swing and the return crossing
    // falls at 2 - 0.25 = 1.75.
    clip->FireEvents(*go, 0.0, 2.0);  // forward (0.25) and back (at playback 1.75)
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Say hi", "Say hi"}));
    receiver->calls.clear();
    clip->FireEvents(*go, 0.3, 1.7);  // passes neither
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(AnimationClipTest, AnEventNobodyReceivesWarnsOnce) {
    GameObject* go = GameObject::Create("Quiet");
    auto* clip = Assets::Create<AnimationClip>("Quiet");
    AnimationEvent e;
    e.time = 0.1f;
    e.functionName = "Nobody";
    clip->AddEvent(e);
    // The capture has to exist before the first call, since that is the one expected to log.
    Debug::ScopedCapture capture;
    clip->FireEvents(*go, 0.0, 1.0);
    // The second range crosses the event at 0.1 again, but the warning must not repeat.
    clip->FireEvents(*go, 0.0, 1.0);
    EXPECT_EQ(capture.CountContaining("Nobody"), 1u) << capture.Text();
}

// A property another library would register (as the UI does for "Image.color").
class Tinted : public Behaviour {
public:
    Color tint = Color::White();
    // Counts setter calls, so the test can tell one write per sample from repeated ones.
    int writes = 0;
};

TEST_F(AnimationClipTest, RegisteredBindingsAnimateOneChannelAndLeaveTheOthers) {
    // Curves add a channel suffix to this name, as in "Tinted.color.a". A sample reads the whole
    // colour through the getter, replaces that channel and hands the result to the setter.
    AnimationBindings::Register(
        "Tinted.color",
        [](GameObject& go) -> std::optional<Color> {
            // An empty result reports that the object has no such property, which is different
            // from returning some default colour.
            auto* t = go.GetComponent<Tinted>();
            return t ? std::optional<Color>(t->tint) : std::nullopt;
        },
        [](GameObject& go, Color c) {
            if (auto* t = go.GetComponent<Tinted>()) {
                t->tint = c;
                ++t->writes;
            }
        });
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Badge");
    child->transform()->SetParent(root->transform());
    auto* tinted = child->AddComponent<Tinted>();
    // Four different values make a write to the wrong channel show up in the comparison.
    tinted->tint = Color(0.2f, 0.4f, 0.6f, 1.0f);
    auto* renderer = root->AddComponent<SpriteRenderer>();

    auto* clip = Assets::Create<AnimationClip>("Fade");
    // The path is looked up from the sampled root, so "Badge" reaches the child while the empty
    // path below stays on the root.
    clip->SetCurve("Badge", "Tinted.color.a", AnimationCurve({{0, 1}, {1, 0}}));
    clip->SetCurve("", "SpriteRenderer.color.g", AnimationCurve({{0, 1}, {1, 0}}));
    // At 0.5 the first key still holds and the child stays active; at 0.8 the key at 0.75 has been
    // passed and it is switched off.
    clip->SetCurve("Badge", "active", AnimationCurve({{0, 1}, {0.75f, 0}}));
    clip->SampleAnimation(root, 0.5);
    EXPECT_TRUE(Color::Approximately(tinted->tint, Color(0.2f, 0.4f, 0.6f, 0.5f))) << fmt::format("{}", tinted->tint);
    EXPECT_EQ(tinted->writes, 1);
    EXPECT_TRUE(Color::Approximately(renderer->color(), Color(1, 0.5f, 1, 1)));
    EXPECT_TRUE(child->activeSelf());
    clip->SampleAnimation(root, 0.8);
    EXPECT_FALSE(child->activeSelf());  // discrete: holds each key, no blending
}

TEST_F(AnimationClipTest, SpriteKeysSwitchTheRenderersSprite) {
    auto* atlas = Assets::Create<SpriteAtlas>("Hero", Texture::Create(4, 2));
    Sprite* first = atlas->AddSprite("walk_0", Rect(0, 0, 2, 2));
    Sprite* second = atlas->AddSprite("walk_1", Rect(2, 0, 2, 2));
    // Sprite keys are text of the form atlas:sprite, so the atlas must be registered under its
    // name before the clip is sampled.
    SpriteAtlasManager::Register(atlas);
    GameObject* go = GameObject::Create("Hero");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    auto* clip = Assets::Create<AnimationClip>("Walk");
    clip->SetSpriteCurve("", "SpriteRenderer.sprite", {{0, "Hero:walk_0"}, {0.5f, "Hero:walk_1"}});
    clip->SampleAnimation(go, 0.2);
    EXPECT_EQ(renderer->sprite(), first);
    clip->SampleAnimation(go, 0.6);
    EXPECT_EQ(renderer->sprite(), second);
}

TEST_F(AnimationClipTest, LoadsFromAnAnimFileThroughResources) {
    // Keys may be written as [time, value] pairs or as objects, and the first curve mixes both.
    // The file also holds one curve without keys and one event without a function, to show that
    // bad entries are dropped without failing the load.
    WriteResource("Anim/Bounce.anim.json", R"({
        "frameRate": 30, "wrapMode": "PingPong",
        "curves": [
          { "property": "localPosition.y", "keys": [[0, 0], {"time": 1, "value": 4}] },
          { "path": "Shadow", "property": "localScale.x", "interpolation": "Constant", "keys": [[0, 1], [0.5, 2]] },
          { "property": "localPosition.x" },
          { "property": "SpriteRenderer.sprite", "keys": [[0, "Hero:idle"]] } ],
        "events": [ { "time": 0.5, "function": "Say", "string": "boing" }, { "time": 0.7 } ] })");
    Debug::ScopedCapture capture;
    // The resource path leaves out the ".anim.json" ending, and the clip takes its name from the
    // last part, "Bounce".
    auto* clip = Resources::Load<AnimationClip>("Anim/Bounce");
    ASSERT_NE(clip, nullptr) << capture.Text();
    EXPECT_EQ(clip->name(), "Bounce");
    EXPECT_EQ(clip->wrapMode(), WrapMode::PingPong);
    EXPECT_FLOAT_EQ(clip->frameRate(), 30.0f);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->curves().size(), 2u);
    // The sprite curve is kept although no "Hero" atlas is registered in this test, so loading
    // stores the key text without needing the sprite.
    ASSERT_EQ(clip->spriteCurves().size(), 1u);
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_EQ(clip->events()[0].stringParameter, "boing");
    // One line for each bad entry (the curve without keys, the event without a function).
    EXPECT_EQ(capture.Count(LogType::Warning), 2u) << capture.Text();

    GameObject* go = GameObject::Create("Ball");
    GameObject* shadow = GameObject::Create("Shadow");
    // The "Shadow" curve can find its target only once the object is a child of the sampled one.
    shadow->transform()->SetParent(go->transform());
    // With a length of 1, 1.5 maps to 2 - 1.5 = 0.5: y is half of 4, and the constant scale curve
    // has just reached its second key, 2.
    clip->SampleAnimation(go, 1.5);  // ping-pong: back at 0.5
    EXPECT_NEAR(go->transform()->localPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(shadow->transform()->localScale().x, 2.0f, 1e-4f);
}

TEST_F(AnimationClipTest, ABrokenFileFailsWithOneErrorAndNoClip) {
    WriteResource("Anim/Broken.anim.json", "{ not json");
    Debug::ScopedCapture capture;
    EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Broken"), nullptr);
    // Asking again still gives null but adds no second error, so repeated requests for a broken
    // file do not fill the log.
    EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Broken"), nullptr);
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
}

}  // namespace
}  // namespace animtest
