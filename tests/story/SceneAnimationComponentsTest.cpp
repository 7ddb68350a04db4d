// The scene animation components: the canvas fader's fades and children, TransformAnim, the blink and the
// skeleton skin utilities.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "story/AnimToggleOnOff.h"
#include "story/CanvasFader.h"
#include "story/SpineSkinsChanger.h"
#include "story/SpineSkinsMixMatch.h"
#include "story/MoveToTarget.h"
#include "story/TransformAnim.h"
#include "story/TweenPathModifier.h"
#include "platform/tween/TweenPathAnimation.h"
#include "tests/story/StoryFixture.h"

namespace storytest {
namespace {

using engine::GameObject;

// ---------------------------------------------------------------- CanvasFader

class CanvasFaderTest : public StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        GameObject* root = GameObject::Create("Panel");
        // The panel is inactive until the group, both children and the grandchild are in place, so
        // the fader wakes on a complete panel.
        root->SetActive(false);
        group_ = root->AddComponent<engine::CanvasGroup>();
        for (const char* name : {"Title", "Picture"}) {
            GameObject* child = GameObject::Create(name);
            child->transform()->SetParent(root->transform(), false);
            children_.push_back(child);
        }
        grandchild_ = GameObject::Create("Sparkle");
        grandchild_->transform()->SetParent(children_[1]->transform(), false);
        fader_ = root->AddComponent<CanvasFader>();
        root->SetActive(true);
    }

    // These two are not opposites: with one child on and one off both return false, so a
    // half-switched panel fails whichever of them a test expects.
    bool ChildrenActive() const { return children_[0]->activeSelf() && children_[1]->activeSelf(); }
    bool ChildrenInactive() const { return !children_[0]->activeSelf() && !children_[1]->activeSelf(); }

    engine::CanvasGroup* group_ = nullptr;
    CanvasFader* fader_ = nullptr;
    std::vector<GameObject*> children_;
    GameObject* grandchild_ = nullptr;
};

TEST_F(CanvasFaderTest, FadingInComesBackToTheGroupsOwnAlpha) {
    fader_->DisableChilds();
    // Set to a value other than 1, so that a fade which simply ran to full would be noticed.
    group_->SetAlpha(0.5f);
    fader_->EnableChildsThenFadeIn(1.0f);
    EXPECT_TRUE(ChildrenActive());
    EXPECT_EQ(group_->alpha(), 0.0f) << "starts from 0";
    // Halfway through the one-second fade the alpha must lie strictly between 0 and 0.5. The
    // further 0.6 seconds bring the total to 1.1, just past the end.
    Seconds(0.5);
    EXPECT_GT(group_->alpha(), 0.0f);
    EXPECT_LT(group_->alpha(), 0.5f);
    Seconds(0.6);
    EXPECT_NEAR(group_->alpha(), 0.5f, 1e-4f) << "to 0.5, not to 1";
}

TEST_F(CanvasFaderTest, FadingOutSwitchesTheDirectChildrenOffOnlyOnceTheFadeCompletes) {
    // Switched off beforehand, so the check at the end can tell whether EnableChilds reaches below
    // the direct children.
    grandchild_->SetActive(false);
    fader_->DisableChildsAfterFadeOut(1.0f);
    Seconds(0.5);
    EXPECT_TRUE(ChildrenActive()) << "on during the fade";
    Seconds(0.6);
    EXPECT_EQ(group_->alpha(), 0.0f);
    EXPECT_TRUE(ChildrenInactive());
    fader_->EnableChilds();
    EXPECT_TRUE(ChildrenActive());
    EXPECT_FALSE(grandchild_->activeSelf()) << "grandchildren keep their own state";
}

// After its own fade-out the group reads 0; fading in again must not fade to that 0 and leave the children
// invisible.
TEST_F(CanvasFaderTest, FadingInAfterAFadeOutComesBackToTheAlphaBeforeIt) {
    // The fade-out takes the group from 0.8 to 0, so the group can no longer tell where to return
    // to; the fader has to remember the 0.8 itself.
    group_->SetAlpha(0.8f);
    fader_->DisableChildsAfterFadeOut(0.5f);
    Seconds(0.6);
    ASSERT_TRUE(ChildrenInactive());
    fader_->EnableChildsThenFadeIn(0.5f);
    Seconds(0.6);
    EXPECT_TRUE(ChildrenActive());
    EXPECT_NEAR(group_->alpha(), 0.8f, 1e-4f);
}

TEST_F(CanvasFaderTest, AFadeInDuringAFadeOutKeepsTheChildrenOn) {
    fader_->DisableChildsAfterFadeOut(0.5f);
    Seconds(0.2);
    fader_->EnableChildsThenFadeIn(0.5f);
    // Waits well past the moment when the first fade-out would have ended, 0.3 seconds into this
    // wait. If it were still running, it would switch the children off here. The final alpha is
    // the full 1 and not the partly faded value found when the fade-in began.
    Seconds(1.0);
    EXPECT_TRUE(ChildrenActive()) << "the overtaken fade-out never completes";
    EXPECT_NEAR(group_->alpha(), 1.0f, 1e-4f);
}

TEST_F(CanvasFaderTest, PlainFadesGoToOneAndZero) {
    // FadeIn ends at 1 whatever the group had before, unlike EnableChildsThenFadeIn, which would
    // return to 0.3.
    group_->SetAlpha(0.3f);
    fader_->FadeIn(0.5f);
    Seconds(0.6);
    EXPECT_EQ(group_->alpha(), 1.0f);
    fader_->FadeOut(0.5f);
    Seconds(0.6);
    EXPECT_EQ(group_->alpha(), 0.0f);
    EXPECT_TRUE(ChildrenActive()) << "plain fades leave the children alone";
}

// ---------------------------------------------------------------- TransformAnim and the blink

class TransformAnimTest : public StoryFixture {};

TEST_F(TransformAnimTest, ScaleKeepsZAtOneAndASecondAnimateFirstSnapsTheFirstToItsEnd) {
    GameObject* star = GameObject::Create("Star");
    // A z of 3 that differs from 1, so the forced z is visible in the result.
    star->transform()->SetLocalScale({1, 1, 3});
    auto* anim = GameObject::Create("Animator")->AddComponent<TransformAnim>();
    anim->type = TransformAnim::AnimationType::Scale;
    anim->valueOrMultiplier = 2.0f;
    anim->duration = 1.0f;
    std::vector<engine::Transform*> completed;
    anim->OnComplete.AddListener([&completed](engine::Transform* t) { completed.push_back(t); });

    anim->Animate(star->transform());
    // Less than a third of the one-second animation has run, so the scale is still on its way to 2
    // when the second call arrives.
    Seconds(0.3);
    anim->valueOrMultiplier = 4.0f;
    anim->Animate(star->transform());  // the first jumps to (2, 2, 1) and completes
    // No frame has passed since the second Animate, so the first animation's completion must be
    // raised inside that call. A listener can thus run before Animate returns.
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(star->transform()->localScale(), engine::Vector3(2, 2, 1));
    Seconds(1.1);
    EXPECT_EQ(star->transform()->localScale(), engine::Vector3(4, 4, 1)) << "z is 1 whatever the value";
    ASSERT_EQ(completed.size(), 2u);
    EXPECT_EQ(completed[1], star->transform());
}

TEST_F(TransformAnimTest, TheBlinkTogglesTheSpriteAtOnceAndThenEverySecondUntilTheComponentGoes) {
    GameObject* lamp = GameObject::Create("Lamp");
    auto* sprite = lamp->AddComponent<engine::SpriteRenderer>();
    auto* blink = lamp->AddComponent<AnimToggleOnOff>();
    Frames(1);
    EXPECT_FALSE(sprite->enabled()) << "toggled on the first frame";
    // The extra 0.05 puts the checks just after a toggle and not on it. The sprite goes off on the
    // first frame, on after one second and off again after two.
    Seconds(1.05);
    EXPECT_TRUE(sprite->enabled());
    Seconds(1.0);
    EXPECT_FALSE(sprite->enabled());
    engine::Object::Destroy(blink);
    // Three seconds would hold three more toggles, an odd number, so a blink that was still
    // running would leave the sprite on. Two or four toggles would bring it back to off and hide
    // the mistake.
    Seconds(3.0);
    EXPECT_FALSE(sprite->enabled()) << "no blink once the component is gone";
}

TEST_F(TransformAnimTest, MoveToTargetGoesWhereTheTargetWasAtTheCall) {
    GameObject* flag = GameObject::Create("Flag");
    flag->transform()->SetPosition({4, 2, 0});
    auto* mover = GameObject::Create("Bee")->AddComponent<MoveToTarget>();
    mover->target = engine::Ref<engine::Transform>(flag->transform());
    mover->duration = 1.0f;
    mover->DOPlay();
    // The target position is taken once, inside DOPlay. Moving the flag to the opposite side makes
    // any following obvious.
    flag->transform()->SetPosition({-4, -2, 0});  // moved after the call: not followed
    Seconds(1.1);
    EXPECT_EQ(mover->transform()->position(), engine::Vector3(4, 2, 0));
}

TEST_F(TransformAnimTest, ThePathModifierChangesSpeedPausesAtTheOriginAndResumes) {
    GameObject* bee = GameObject::Create("Bee");
    // The waypoints and duration have to be set before the object wakes, because the path's tween
    // is built from them.
    bee->SetActive(false);
    auto* path = bee->AddComponent<engine::TweenPathAnimation>();
    // Ten units in ten seconds is one unit per second, so at double speed the bee should be near x
    // = 2 after a second.
    path->waypoints = {{0, 0, 0}, {10, 0, 0}};
    path->duration = 10.0f;
    auto* modifier = bee->AddComponent<TweenPathModifier>();
    bee->SetActive(true);
    Frames(1);
    // The modifier has its tween after the first frame; the calls below work on that tween, so the
    // test stops here if there is none.
    ASSERT_TRUE(modifier->tween);
    modifier->ChangeSpeed(2.0f);
    Seconds(1.0);
    EXPECT_NEAR(bee->transform()->localPosition().x, 2.0f, 0.1f) << "twice as fast";
    modifier->PauseAndResetPos();
    // A second of waiting shows that the tween is really paused: if it still ran, it would move
    // the bee off the origin again.
    Seconds(1.0);
    EXPECT_EQ(bee->transform()->localPosition(), engine::Vector3(0, 0, 0));
    modifier->PlayOrResume();
    // The tween kept its place at about x = 2 while the bee was put back to the origin, so it goes
    // on from there and passes 2 and does not start over.
    Seconds(1.0);
    EXPECT_GT(bee->transform()->localPosition().x, 2.0f) << "resumed along the path";
}

// ---------------------------------------------------------------- skins

class SkinsTest : public StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        data_ = std::make_unique<engine::SkeletonData>("Kid");
        data_->AddBone(engine::BoneData{0, "root"});
        // Both slots hang on the "root" bone, which therefore has to be added first.
        for (const char* slot : {"hat", "shirt"}) data_->AddSlot(engine::SlotData{0, slot, 0, slot}, "root");
        // Skin "red" dresses both slots; "blue" only the shirt.
        data_->AddAttachment("red", "hat", {"hat", "red-hat"});
        data_->AddAttachment("red", "shirt", {"shirt", "red-shirt"});
        data_->AddAttachment("blue", "shirt", {"shirt", "blue-shirt"});
        rig_ = GameObject::Create("Kid")->AddComponent<engine::SkeletonAnimation>();
        rig_->SetSkeletonData(data_.get());
    }
    // The rig holds a plain pointer to the skeleton data, so it is destroyed first and the data
    // after it. The base tear-down comes last.
    void TearDown() override {
        engine::Object::DestroyImmediate(rig_->gameObject());
        data_.reset();
        StoryFixture::TearDown();
    }

    // Attachments in this data are named after their slot, so one name serves for both lookups. A
    // slot that shows nothing gives an empty string, which matches none of the sprite names.
    std::string Shown(const char* slot) const {
        engine::Skeleton& skeleton = rig_->skeleton();
        const engine::AttachmentData* a = skeleton.GetAttachment(skeleton.FindSlotIndex(slot), slot);
        return a ? a->sprite : "";
    }

    std::unique_ptr<engine::SkeletonData> data_;
    engine::SkeletonAnimation* rig_ = nullptr;
};

TEST_F(SkinsTest, MixAndMatchKeepsEarlierPartsThatALaterSkinDoesNotCover) {
    auto* mix = rig_->gameObject()->AddComponent<SpineSkinsMixMatch>();
    mix->ChangeSkin("red");
    // Red has dressed both slots; blue covers the shirt alone. Parts are gathered in one combined
    // skin, so blue replaces the shirt and the red hat stays.
    mix->ChangeSkin("blue");
    EXPECT_EQ(rig_->skeleton().skinName(), "CustomSkin");
    EXPECT_EQ(Shown("hat"), "red-hat") << "blue has no hat";
    EXPECT_EQ(Shown("shirt"), "blue-shirt");

    // Capturing starts here, after the two valid changes, so the single warning counted belongs to
    // the unknown skin.
    engine::Debug::ScopedCapture log;
    mix->ChangeSkin("green");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u) << log.Text();
    EXPECT_EQ(Shown("shirt"), "blue-shirt") << "an unknown skin changes nothing";
}

TEST_F(SkinsTest, ASkinChangeByConditionNeedsTheCurrentSkinToBeNamed) {
    auto* changer = rig_->gameObject()->AddComponent<SpineSkinsChanger>();
    // One rule: under "dress", the skin "blue" turns into "red". There is no rule that starts from
    // "red".
    changer->ConditionData = {{"dress", {{"blue", "red"}}}};
    // The variant without delay takes effect at once, which the condition needs, because it
    // compares the skin worn at the time of the call.
    changer->ChangeSkinNoDelay("blue");
    changer->ChangeSkinBaseOnCondition("undress");  // no such condition
    EXPECT_EQ(rig_->skeleton().skinName(), "blue");
    changer->ChangeSkinBaseOnCondition("dress");
    EXPECT_EQ(rig_->skeleton().skinName(), "red");
    changer->ChangeSkinBaseOnCondition("dress");  // "red" is named by no FromSkin
    EXPECT_EQ(rig_->skeleton().skinName(), "red");
}

TEST_F(SkinsTest, TheDelayedSkinChangeLandsTwoFramesLater) {
    auto* changer = rig_->gameObject()->AddComponent<SpineSkinsChanger>();
    changer->ChangeSkin(std::string("blue"));
    Frames(1);
    // One frame is not enough: code that reads the skin right after ChangeSkin, or a frame later,
    // still sees the old one. The next frame brings the change.
    EXPECT_NE(rig_->skeleton().skinName(), "blue");
    Frames(1);
    EXPECT_EQ(rig_->skeleton().skinName(), "blue");
}

}  // namespace
}  // namespace storytest
