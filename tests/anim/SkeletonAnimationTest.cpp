// SkeletonAnimation: rigs from files, tracks with Complete/End/Start, queued animations with delays,
// mixing, keyed events, skins, drawing through the cameras, and sleeping once a pose holds.
#include <gtest/gtest.h>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"
#include "tests/anim/AnimFixture.h"

namespace animtest {
namespace {

// A body bone carrying a "torso" part, an arm below it. walk: 1 s, the body bobs up 1 unit at 0.5 s and
// a "step" event at 0.25 s; jump: 0.5 s, the body rises 2 units; wave: 0.4 s, the arm turns 90 degrees.
constexpr const char* kRig = R"({
  "bones": [ {"name": "root"},
             {"name": "body", "parent": "root", "y": 1},
             {"name": "arm", "parent": "body", "x": 0.5, "rotation": 0} ],
  "slots": [ {"name": "torso", "bone": "body", "attachment": "torso"},
             {"name": "hand", "bone": "arm", "attachment": "hand", "color": "#FFFFFF80"} ],
  "skins": { "default": { "torso": { "torso": {"sprite": "Parts:red", "width": 2, "height": 2} },
                          "hand":  { "hand":  {"sprite": "Parts:red"} } },
             "blue":    { "torso": { "torso": {"sprite": "Parts:blue", "width": 2, "height": 2} } } },
  "events": { "step": {"string": "left"} },
  "animations": {
    "walk": { "bones": { "body": { "translate": [ {"time": 0, "y": 0}, {"time": 0.5, "y": 1}, {"time": 1, "y": 0} ] } },
              "events": [ {"time": 0.25, "name": "step", "int": 7} ] },
    "jump": { "bones": { "body": { "translate": [ {"time": 0, "y": 0}, {"time": 0.5, "y": 2} ] } } },
    "wave": { "bones": { "arm": { "rotate": [ {"time": 0, "angle": 0}, {"time": 0.4, "angle": 90} ] } },
              "slots": { "hand": { "attachment": [ {"time": 0.2, "name": null} ] } } } } })";

// Each test starts with the rig above on hero and no animation set. It puts entries on tracks,
// advances time and then reads bones, slots, pixels or the log that Listen fills.
class SkeletonAnimationTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        WriteResource("Rigs/Hero.rig.json", kRig);
        // Two pixels are enough: each is a whole sprite of one flat colour, so reading a single
        // drawn pixel tells which part is shown.
        auto* texture = Texture::Create(2, 1);
        texture->SetPixel(0, 0, Color::Red());
        texture->SetPixel(1, 0, Color::Blue());
        texture->Apply();
        // The rig writes its sprites as atlas:sprite, so the names Parts, red and blue have to
        // match the text of kRig.
        auto* atlas = Assets::Create<SpriteAtlas>("Parts", texture);
        atlas->AddSprite("red", Rect(0, 0, 1, 1));
        atlas->AddSprite("blue", Rect(1, 0, 1, 1));
        SpriteAtlasManager::Register(atlas);

        GameObject* go = GameObject::Create("Hero");
        hero = go->AddComponent<SkeletonAnimation>();
        hero->SetSkeletonData(Resources::Load<SkeletonData>("Rigs/Hero"));
        // A fatal failure in SetUp keeps the test body from running, so no test works on a rig
        // that did not load.
        ASSERT_TRUE(hero->valid());
    }

    // Counts every event of one entry by name.
    void Listen(TrackEntry* entry) {
        // Returns from Listen alone: a null entry fails the test but is not dereferenced here.
        ASSERT_NE(entry, nullptr);
        // Copied into the callbacks, so the log lines do not depend on the entry when they are
        // written.
        const std::string name = entry->animationName();
        // Subscribing after SetAnimation is early enough, because start is raised in a later frame
        // and not inside that call.
        entry->start.Add([this, name](TrackEntry&) { log.push_back("start " + name); });
        entry->complete.Add([this, name](TrackEntry&) { log.push_back("complete " + name); });
        entry->end.Add([this, name](TrackEntry&) { log.push_back("end " + name); });
        entry->event.Add([this, name](TrackEntry&, const SkeletonEvent& e) {
            // The int comes from walk's event key and the string from the event's definition,
            // which gives "event step 7 left".
            log.push_back(fmt::format("event {} {} {}", e.name, e.intValue, e.stringValue));
        });
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    // The bone's setup position of 1 plus what the animation adds, so the end of jump, 2 units up,
    // reads as 3.
    float BodyY() { return hero->skeleton().FindBone("body")->y; }

    SkeletonAnimation* hero = nullptr;
    std::vector<std::string> log;
};

TEST_F(SkeletonAnimationTest, CompleteComesAfterTheDurationAndEndWhenReplaced) {
    TrackEntry* jump = hero->animationState().SetAnimation(0, "jump", false);
    Listen(jump);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start jump"}));
    Seconds(0.4);
    EXPECT_EQ(Count("complete jump"), 0);
    // One frame has passed as well as the 0.4 s, so the body should be at about 1 + 2 * 0.417 /
    // 0.5 = 2.67.
    EXPECT_NEAR(BodyY(), 1.0f + 2.0f * (0.4f + 1.0f / 60) / 0.5f, 0.1f);
    Seconds(0.2);
    EXPECT_EQ(Count("complete jump"), 1);
    Seconds(1.0);
    EXPECT_EQ(Count("complete jump"), 1) << "a non-looping animation completes once";
    EXPECT_NEAR(BodyY(), 3.0f, 1e-4f) << "and holds its last pose";
    // Completing does not end an entry. It stays current and keeps its pose until another one
    // replaces it below.
    EXPECT_EQ(Count("end jump"), 0);

    Listen(hero->animationState().SetAnimation(0, "walk", true));
    Frames(1);
    EXPECT_EQ(Count("end jump"), 1);
    EXPECT_EQ(Count("start walk"), 1);
    EXPECT_EQ(hero->animationState().GetCurrent(0)->animationName(), "walk");
}

TEST_F(SkeletonAnimationTest, ALoopCompletesEachPassAndFiresItsEventsEachPass) {
    Listen(hero->animationState().SetAnimation(0, "walk", true));
    // Three full passes and a half: complete comes at 1, 2 and 3 s. Stopping mid-pass keeps the
    // counts clear of frame rounding and leaves the animation time at 0.5.
    Seconds(3.5);
    EXPECT_EQ(Count("complete walk"), 3);
    EXPECT_EQ(Count("event step 7 left"), 4);  // at 0.25, 1.25, 2.25, 3.25
    EXPECT_EQ(Count("end walk"), 0);
    EXPECT_NEAR(hero->animationState().GetCurrent(0)->AnimationTime(), 0.5f, 0.02f);
}

TEST_F(SkeletonAnimationTest, AddAnimationQueuesBehindTheCurrentOne) {
    AnimationState& state = hero->animationState();
    Listen(state.SetAnimation(0, "jump", false));
    TrackEntry* walk = state.AddAnimation(0, "walk", true, 0);  // when jump ends, at 0.5 s
    Listen(walk);
    // The 0 passed in has already been turned into jump's duration, before any frame.
    EXPECT_FLOAT_EQ(walk->delay, 0.5f);
    // Checks just before the change at 0.5 s, and again just after it at 0.55 s.
    Seconds(0.45);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "jump");
    Seconds(0.1);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "walk");
    // The order is fixed: jump completes, walk starts, and only then does jump end.
    EXPECT_EQ(log, (std::vector<std::string>{"start jump", "complete jump", "start walk", "end jump"}));

    // A positive delay counts from the start of the entry before it.
    log.clear();
    Listen(state.SetAnimation(0, "jump", false));
    Listen(state.AddAnimation(0, "wave", false, 0.2f));
    // At 0.15 s the delay of 0.2 s is still running; at 0.25 s it is over, with jump only halfway
    // through.
    Seconds(0.15);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "jump");
    Seconds(0.1);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "wave");
    EXPECT_EQ(Count("complete jump"), 0) << "replaced before its end";
    // The log was cleared above, but walk's callbacks from the first part are still attached, so
    // its replacement by jump shows up here.
    EXPECT_EQ(Count("end walk"), 1);
}

TEST_F(SkeletonAnimationTest, AQueuedEntryOnAnEmptyTrackWaitsForItsDelay) {
    AnimationState& state = hero->animationState();
    // Track 1 is empty, so the entry becomes current right away and waits out its delay there.
    TrackEntry* wave = state.AddAnimation(1, "wave", false, 0.3f);
    Listen(wave);
    Frames(1);
    EXPECT_EQ(state.GetCurrent(1), wave);
    // About 0.27 s in total, still inside the delay of 0.3 s.
    Seconds(0.25);
    EXPECT_FLOAT_EQ(hero->skeleton().FindBone("arm")->rotation, 0.0f) << "not applied during its delay";
    // About 0.52 s in total, less the delay, leaves 0.22 s of wave: 90 * 0.22 / 0.4 is close to 49
    // degrees, well above the bound.
    Seconds(0.25);
    EXPECT_GT(hero->skeleton().FindBone("arm")->rotation, 10.0f);
}

TEST_F(SkeletonAnimationTest, MixingBlendsTheOldPoseIntoTheNewOverTheMixDuration) {
    AnimationState& state = hero->animationState();
    state.SetAnimation(0, "jump", false);
    Seconds(1.0);
    ASSERT_NEAR(BodyY(), 3.0f, 1e-4f);
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    // Set on the returned entry before any frame runs, so the mix has this length from its start.
    walk->mixDuration = 0.5f;
    Listen(walk);
    // Halfway through the mix: jump holds y = 3, walk is at 0.25 s (y = 1.5): (3 + 1.5) / 2.
    Seconds(0.25);
    EXPECT_NEAR(BodyY(), 2.25f, 0.08f);
    EXPECT_NE(walk->mixingFrom(), nullptr);
    // Past the 0.5 s mix, so jump no longer contributes and mixingFrom is null again.
    Seconds(0.3);
    EXPECT_EQ(walk->mixingFrom(), nullptr);
    // In its second half walk sinks from 2 back to 1. At 0.55 s that is 1 + 2 * 0.45 = 1.9.
    EXPECT_NEAR(BodyY(), 1.0f + 2.0f * (1.0f - walk->AnimationTime()), 0.08f);

    // The empty animation mixes back to the setup pose, then the track empties.
    state.SetEmptyAnimation(0, 0.2f);
    Seconds(0.5);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_NEAR(BodyY(), 1.0f, 1e-4f);
    EXPECT_EQ(Count("end walk"), 1);
}

TEST_F(SkeletonAnimationTest, SlotTimelinesSwitchAttachmentsAndSkinsSwapParts) {
    Skeleton& skeleton = hero->skeleton();
    Slot* hand = skeleton.FindSlot("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->attachmentName(), "hand");
    // The last two digits of the slot colour #FFFFFF80 are the alpha: hex 80 is 128.
    EXPECT_FLOAT_EQ(hand->color.a, 128.0f / 255.0f);
    hero->animationState().SetAnimation(0, "wave", false);
    Seconds(0.3);
    // The key at 0.2 s has a null name, which empties the slot.
    EXPECT_EQ(hand->attachment(), nullptr);
    // The arm turns 90 / 0.4 / 60 = 3.75 degrees a frame, so the tolerance of 4 allows for one
    // frame.
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 90.0f * (0.3f + 1.0f / 60) / 0.4f, 4.0f);
    // Brings the emptied slot back to the attachment named in the rig, without a frame.
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(hand->attachmentName(), "hand");

    Slot* torso = skeleton.FindSlot("torso");
    EXPECT_EQ(torso->attachment()->sprite, "Parts:red");
    ASSERT_TRUE(skeleton.SetSkin("blue"));
    EXPECT_EQ(torso->attachment()->sprite, "Parts:blue");
    EXPECT_EQ(hand->attachment()->sprite, "Parts:red") << "parts the skin lacks come from the default skin";
    // An unknown name returns false and leaves the skin in use as it was.
    EXPECT_FALSE(skeleton.SetSkin("green"));
    EXPECT_EQ(skeleton.skinName(), "blue");
}

TEST_F(SkeletonAnimationTest, ARunTimeSkinGathersPartsOfOtherSkins) {
    Skeleton& skeleton = hero->skeleton();
    const SkeletonData* data = skeleton.data();
    Slot* torso = skeleton.FindSlot("torso");
    Slot* hand = skeleton.FindSlot("hand");
    SkinData blueHand;
    blueHand.name = "BlueHand";
    AttachmentData part;
    part.name = "hand";
    part.sprite = "Parts:blue";
    // Parts are keyed by slot index and attachment name. Copying a part with the same key replaces
    // the one already there, which the steps below depend on.
    blueHand.attachments[{skeleton.FindSlotIndex("hand"), "hand"}] = part;

    SkinData custom;
    custom.name = "CustomSkin";
    EXPECT_TRUE(custom.attachments.empty());
    struct Step {
        const SkinData* from;
        const char* torso;
        const char* hand;
    };
    // The copies add up in custom, which is not cleared between steps, so the order of the rows
    // matters and each expectation builds on the rows before.
    const Step steps[] = {
        {data->FindSkin("blue"), "Parts:blue", "Parts:red"},  // the hand falls back to the default skin
        {&blueHand, "Parts:blue", "Parts:blue"},              // the torso of the earlier skin stays
        {data->defaultSkin(), "Parts:red", "Parts:red"},      // same (slot, name): replaced
    };
    for (const Step& step : steps) {
        ASSERT_NE(step.from, nullptr);
        custom.CopyAttachmentsFrom(*step.from);
        // Set again after each copy and followed by the setup pose, so the slots are compared
        // against the skin as it stands now.
        skeleton.SetSkin(custom);
        skeleton.SetSlotsToSetupPose();
        EXPECT_EQ(skeleton.skinName(), "CustomSkin");
        EXPECT_EQ(torso->attachment()->sprite, step.torso) << step.from->name;
        EXPECT_EQ(hand->attachment()->sprite, step.hand) << step.from->name;
    }
    // The three copies brought 1 + 1 + 2 parts, but under only two different keys.
    EXPECT_EQ(custom.attachments.size(), 2u);

    ASSERT_TRUE(skeleton.SetSkin("blue"));  // a data skin replaces the run-time one
    EXPECT_EQ(skeleton.customSkin(), nullptr);
    EXPECT_EQ(torso->attachment()->sprite, "Parts:blue");
}

TEST_F(SkeletonAnimationTest, PartsAreDrawnThroughTheCamerasWithFlipAndTint) {
    ASSERT_TRUE(RenderSystem::Initialize(RenderMode::Headless, 200, 200).ok());
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(5);  // 20 pixels a unit
    camera->SetBackgroundColor(Color::Black());
    // The torso is 2 x 2 units at the body bone (y = 1): pixels 80..120 across, 100..140 up.
    RenderSystem::DrawNow();
    Renderer2D* out = RenderSystem::renderer();
    ASSERT_NE(out, nullptr);
    // Pixel (100, 120) is the torso's centre, y = 1 being 20 pixels above the middle of the view.
    // Pixel (100, 90) lies below its lower edge at 100.
    EXPECT_EQ(Color32(out->ReadPixel(100, 120)), Color32(Color::Red()));
    EXPECT_EQ(Color32(out->ReadPixel(100, 90)), Color32(Color::Black()));

    hero->skeleton().SetSkin("blue");
    // Two units move the torso by 2 * 20 = 40 pixels, from 100 to 140, and its old place has to
    // show the background again.
    hero->transform()->SetPosition({2, 0, 0});
    RenderSystem::DrawNow();
    EXPECT_EQ(Color32(out->ReadPixel(140, 120)), Color32(Color::Blue()));
    EXPECT_EQ(Color32(out->ReadPixel(100, 120)), Color32(Color::Black()));

    hero->skeleton().SetColor(Color(1, 1, 1, 0));
    RenderSystem::DrawNow();
    EXPECT_EQ(Color32(out->ReadPixel(140, 120)), Color32(Color::Black())) << "a transparent tint hides the skeleton";
    RenderSystem::Shutdown();
}

TEST_F(SkeletonAnimationTest, AFinishedPoseNeedsNoFramesAndAStateChangeWakesIt) {
    AnimationState& state = hero->animationState();
    state.SetAnimation(0, "jump", false);
    // Jump is over at 0.5 s; with its last pose held, nothing changes any more.
    Seconds(0.7);
    Frames(2);
    EXPECT_TRUE(Idle());
    state.SetAnimation(0, "walk", true);
    EXPECT_FALSE(Idle());
    Seconds(2);
    EXPECT_FALSE(Idle()) << "a loop keeps playing";
    // With its time stopped, even a loop cannot change the pose, so the component may sleep.
    hero->SetTimeScale(0);
    Frames(2);
    EXPECT_TRUE(Idle());
}

TEST_F(SkeletonAnimationTest, SerializedAnimationNamePlaysOnStartAndBadNamesWarn) {
    GameObject* go = GameObject::Create("Other");
    // Both names are set while the object is inactive, because activating it is what applies them.
    go->SetActive(false);
    auto* other = go->AddComponent<SkeletonAnimation>();
    other->SetSkeletonData(Resources::Load<SkeletonData>("Rigs/Hero"));
    other->SetAnimationName("walk");
    other->SetInitialSkinName("blue");
    go->SetActive(true);
    EXPECT_EQ(other->animationName(), "walk");
    EXPECT_EQ(other->skeleton().skinName(), "blue");
    Debug::ScopedCapture capture;
    // An unknown animation gives a null entry and one message, so callers have to check the result
    // before using it.
    EXPECT_EQ(other->animationState().SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(capture.CountContaining("fly"), 1u);
}

TEST_F(SkeletonAnimationTest, ABrokenBoneTreeFailsTheLoad) {
    // The arm names a parent that no bone in the file has. The whole load fails with a single
    // error that contains the missing name.
    WriteResource("Rigs/Broken.rig.json", R"({ "bones": [ {"name": "root"}, {"name": "arm", "parent": "hand"} ] })");
    Debug::ScopedCapture capture;
    EXPECT_EQ(Resources::Load<SkeletonData>("Rigs/Broken"), nullptr);
    EXPECT_EQ(capture.ErrorCount(), 1u);
    EXPECT_TRUE(capture.Contains("hand")) << capture.Text();
}

}  // namespace
}  // namespace animtest
