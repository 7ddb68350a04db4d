// Caption-timed components are preset animations too: they play the presets on their own object when a
// scene event calls one by name, and one that overrides Update still gets its frames.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "story/SceneBasicAnimation.h"
#include "story/SceneCaptionBase.h"
#include "story/SceneEventsAuto.h"
#include "story/SimpleAnimation.h"
#include "story/StoryHintUI.h"
#include "tests/story/StoryFixture.h"

namespace {

using PLVRFramework::SimpleAnimation;

// A caption-aware component with per-frame work of its own, as the caption taps have.
class CountingCaption : public SceneCaptionBase {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

class CountingAnimation : public SceneBasicAnimation {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

class CaptionPresets : public storytest::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        SceneBasicAnimation::RegisterMethods();
    }
};

TEST_F(CaptionPresets, CaptionComponentsPlayPresetsCalledByName) {
    struct Case {
        const char* preset;
        bool hint;  // a StoryHintUI, else SceneEventsAuto
    };
    for (const Case& c : {Case{"Wobble", false}, Case{"Jump", true}, Case{"Shake", false}}) {
        ResetAll();
        StartClock();
        SceneBasicAnimation::RegisterMethods();
        auto* object = engine::GameObject::Create("Lantern");
        SceneCaptionBase* caption = c.hint ? static_cast<SceneCaptionBase*>(object->AddComponent<StoryHintUI>())
                                           : object->AddComponent<SceneEventsAuto>();
        Frames(1);
        ASSERT_TRUE(engine::MethodRegistry::Has(caption, c.preset)) << c.preset;
        EXPECT_TRUE(caption->CheckAnimationAllow());
        ASSERT_TRUE(engine::MethodRegistry::Call(caption, c.preset).ok()) << c.preset;
        EXPECT_TRUE(SimpleAnimation::IsPlaying(object->transform())) << c.preset;
        EXPECT_FALSE(caption->CheckAnimationAllow()) << c.preset << ": one preset at a time";
        EXPECT_TRUE(StepUntil([&] { return !SimpleAnimation::IsPlaying(object->transform()); })) << c.preset;
    }
}

TEST_F(CaptionPresets, ComponentsBuiltOnThePresetsKeepTheirOwnFrames) {
    auto* caption = engine::GameObject::Create("Tap")->AddComponent<CountingCaption>();
    auto* animation = engine::GameObject::Create("Bird")->AddComponent<CountingAnimation>();
    Frames(3);
    EXPECT_EQ(caption->frames, 3);
    EXPECT_EQ(animation->frames, 3);
}

}  // namespace
