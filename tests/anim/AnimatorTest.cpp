// Animator: triggers and conditions move between states, exit times end states with their clips,
// cross-fades blend linearly, Play/CrossFade/state info, controllers from files, and the frame drive
// (a played-out animator needs no frames).
#include <gtest/gtest.h>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "tests/anim/AnimFixture.h"

namespace animtest {
namespace {

// Runs an Animator frame by frame on small controllers, built in code or read from JSON, and
// checks the current state, the object's position and the reported exits. HoldX and RampX give
// states clips that write localPosition.x, so x tells which state is playing and, during a blend,
// how far the blend has come. MakeAnimated puts a controller on a new object, keeps its Animator
// in the fixture and records stateExited calls in exits. The tests then set parameters or call
// Play and CrossFade and advance time; state info may change at once, but positions are read after
// frames have run.
AnimationClip* HoldX(const char* name, float x, float length = 1.0f, WrapMode mode = WrapMode::Loop) {
    auto* clip = Assets::Create<AnimationClip>(name);
    clip->SetCurve("", "localPosition.x", AnimationCurve::Constant(0, length, x));
    clip->SetWrapMode(mode);
    return clip;
}

// The linear curve turns position into a clock: from 0 to 5 over 0.5 s, x is 2.5 after 0.25 s.
// WrapMode::Once gives the clip an end that the exit time can be measured against.
AnimationClip* RampX(const char* name, float from, float to, float length) {
    auto* clip = Assets::Create<AnimationClip>(name);
    clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, from, length, to));
    clip->SetWrapMode(WrapMode::Once);
    return clip;
}

class AnimatorTest : public AnimFixture {
protected:
    // A second call in the same test points animator at the new object, while exits keeps its
    // earlier entries unless the caller clears it. The listener is added after the controller is
    // set, so exits holds only what follows.
    GameObject* MakeAnimated(AnimatorController* controller) {
        GameObject* go = GameObject::Create("Hero");
        animator = go->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        animator->stateExited.Add([this](Animator& a, int hash) {
            // The current state is read inside the callback, so the record shows whether the
            // animator has already moved on when it reports an exit. The first test expects Done
            // to be current when Run's exit arrives.
            exits.push_back({hash, Time::time(), a.GetCurrentAnimatorStateInfo(0).shortNameHash});
        });
        return go;
    }
    static float X(GameObject* go) { return go->transform()->localPosition().x; }
    // Looks at layer 0 only. During a cross-fade the source state still answers here; the target
    // is found through GetNextAnimatorStateInfo.
    bool CurrentIs(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    // Both ints are name hashes, comparable with Animator::StringToHash. The times of two
    // successive exits differ by the length of the state between them.
    struct Exit {
        int state;
        double at;
        int currentAfter;
    };
    // Null until MakeAnimated, or a test that builds its object by hand, sets it.
    Animator* animator = nullptr;
    std::vector<Exit> exits;
};

// Idle --Go--> Run (0.5 s, once) --exit time 1--> Done
AnimatorController* RunController() {
    // No default state is named here; the tests find Idle, the state added first, current at the
    // start.
    auto* c = Assets::Create<AnimatorController>("Hero");
    c->AddParameter("Go", AnimatorControllerParameterType::Trigger);
    c->AddState("Idle", HoldX("Idle", 0));
    c->AddState("Run", RampX("Run", 0, 5, 0.5f));
    // The value 7 lies outside Run's range of 0 to 5, so the two states cannot be mistaken for
    // each other. Not looping lets the state play out, which the sleep test needs.
    c->AddState("Done", HoldX("Done", 7, 1, WrapMode::Once));
    c->AddTransition("Idle", "Run")->AddCondition(AnimatorConditionMode::If, 0, "Go");
    AnimatorStateTransition* end = c->AddTransition("Run", "Done");
    // Without any condition, Run leaves on time alone: at normalized time 1.0, which is 0.5 s
    // after entry for this clip.
    end->hasExitTime = true;
    end->exitTime = 1.0f;
    return c;
}

TEST_F(AnimatorTest, ATriggerMovesOnAndTheExitNotificationComesAtTheClipsEnd) {
    GameObject* go = MakeAnimated(RunController());
    // Ten frames without the trigger show that Idle does not leave by itself.
    Frames(10);
    EXPECT_TRUE(CurrentIs("Idle"));
    EXPECT_TRUE(exits.empty());

    animator->SetTrigger("Go");
    // Must be read before the next frame, because the transition that the trigger allows also
    // clears it.
    EXPECT_TRUE(animator->GetBool("Go"));
    Frames(1);
    EXPECT_TRUE(CurrentIs("Run"));
    EXPECT_FALSE(animator->GetBool("Go")) << "the transition consumes its trigger";
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].state, Animator::StringToHash("Idle"));
    // Run becomes current in the frame in which Idle exits, so this time serves as Run's start.
    const double runStart = exits[0].at;

    // Halfway through the ramp, x is 5 * 0.25 / 0.5 = 2.5. One frame moves x by 10 / 60 = 0.17,
    // which the tolerance of 0.2 covers.
    Seconds(0.25);
    EXPECT_NEAR(X(go), 2.5f, 0.2f);
    EXPECT_EQ(exits.size(), 1u);
    // Brings the total to 0.55 s, three frames past the end of the 0.5 s clip.
    Seconds(0.3);
    ASSERT_EQ(exits.size(), 2u);
    EXPECT_EQ(exits[1].state, Animator::StringToHash("Run"));
    EXPECT_EQ(exits[1].currentAfter, Animator::StringToHash("Done"));
    // Run lasted its clip: 0.5 s, to within a frame.
    EXPECT_NEAR(exits[1].at - runStart, 0.5, 1.0 / 60.0 + 1e-6);
    EXPECT_TRUE(CurrentIs("Done"));
    // A further frame makes sure that Done's clip has written its value before the position is
    // read.
    Frames(1);
    EXPECT_FLOAT_EQ(X(go), 7.0f);
}

TEST_F(AnimatorTest, ABoolConditionTransitionsBothWays) {
    auto* c = Assets::Create<AnimatorController>("Door");
    c->AddParameter("Open", AnimatorControllerParameterType::Bool);
    c->AddState("Closed", HoldX("Closed", 0));
    c->AddState("Opened", HoldX("Opened", 1));
    // Both transitions read the same parameter, one with If and one with IfNot, so for either
    // value just one of them can fire and the state follows the bool.
    c->AddTransition("Closed", "Opened")->AddCondition(AnimatorConditionMode::If, 0, "Open");
    c->AddTransition("Opened", "Closed")->AddCondition(AnimatorConditionMode::IfNot, 0, "Open");
    GameObject* go = MakeAnimated(c);
    Frames(5);
    EXPECT_TRUE(CurrentIs("Closed"));
    animator->SetBool("Open", true);
    Frames(2);
    EXPECT_TRUE(CurrentIs("Opened"));
    EXPECT_FLOAT_EQ(X(go), 1.0f);
    EXPECT_TRUE(animator->GetBool("Open")) << "bools are not consumed";
    // Open is still true, so staying in Opened for more frames shows that the way back waits for
    // false.
    Frames(5);
    EXPECT_TRUE(CurrentIs("Opened"));
    animator->SetBool("Open", false);
    Frames(2);
    EXPECT_TRUE(CurrentIs("Closed"));
    EXPECT_FLOAT_EQ(X(go), 0.0f);
}

TEST_F(AnimatorTest, ConditionModesCompareParametersWithThresholds) {
    // Each row becomes a controller whose one way from A to B is the condition under test, so
    // reaching B means that it fired.
    struct Case {
        AnimatorControllerParameterType type;
        AnimatorConditionMode mode;
        float threshold;
        float value;  // the int, float or bool (0/1) set
        bool fires;
    };
    using T = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    // Rows sit on and next to the threshold: with 0.5, Greater fires for 0.6 but not for 0.5, and
    // Less fires for 0.4 but not for 0.5. Both comparisons are therefore strict.
    const Case cases[] = {
        {T::Float, M::Greater, 0.5f, 0.6f, true}, {T::Float, M::Greater, 0.5f, 0.5f, false},
        {T::Float, M::Less, 0.5f, 0.4f, true},    {T::Float, M::Less, 0.5f, 0.5f, false},
        {T::Int, M::Equals, 3, 3, true},          {T::Int, M::Equals, 3, 4, false},
        {T::Int, M::NotEqual, 3, 4, true},        {T::Int, M::NotEqual, 3, 3, false},
        {T::Int, M::Greater, 2, 3, true},         {T::Bool, M::IfNot, 0, 1, false},
        {T::Bool, M::IfNot, 0, 0, true},          {T::Bool, M::If, 0, 1, true},
    };
    for (const Case& k : cases) {
        // A reset runtime and a new scene keep one row's state from reaching the next. From here
        // until MakeAnimated runs, animator still refers to the previous row's object and must not
        // be used.
        Runtime::Get().Reset();
        SceneManager::CreateScene("Main");
        auto* c = Assets::Create<AnimatorController>("Cases");
        c->AddParameter("P", k.type);
        c->AddState("A", HoldX("A", 0));
        c->AddState("B", HoldX("B", 1));
        c->AddTransition("A", "B")->AddCondition(k.mode, k.threshold, "P");
        exits.clear();
        MakeAnimated(c);
        // The row stores its value as a float, so it is converted for the setter that matches the
        // declared type. A setter of another type would leave the parameter unchanged, as the test
        // for unknown parameters shows with SetFloat on a trigger.
        if (k.type == T::Float) animator->SetFloat("P", k.value);
        if (k.type == T::Int) animator->SetInteger("P", static_cast<int>(k.value));
        if (k.type == T::Bool) animator->SetBool("P", k.value != 0);
        Frames(2);
        EXPECT_EQ(CurrentIs("B"), k.fires)
            << "type " << static_cast<int>(k.type) << " mode " << static_cast<int>(k.mode) << " threshold "
            << k.threshold << " value " << k.value;
    }
}

TEST_F(AnimatorTest, CrossFadeBlendsHalfwayAtHalfTheDuration) {
    auto* c = Assets::Create<AnimatorController>("Fade");
    c->AddState("A", HoldX("A", 0, 2.0f));
    c->AddState("B", HoldX("B", 10));
    GameObject* go = MakeAnimated(c);
    Frames(3);
    // The duration is in seconds. A's clip is 2 s long, so 1.0 taken as a fraction of its length
    // would mean a 2 s fade, and x would be 2.5 instead of 5 after thirty frames.
    animator->CrossFadeInFixedTime("B", 1.0f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("B"));
    // Thirty frames at sixty a second are 0.5 s, half of the fade: 0 * 0.5 + 10 * 0.5 = 5.
    Frames(30);
    EXPECT_NEAR(X(go), 5.0f, 0.2f);
    EXPECT_NEAR(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 0.02f);
    auto clips = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_NEAR(clips[0].weight, 0.5f, 0.02f);
    EXPECT_TRUE(CurrentIs("A")) << "the source stays current until the blend ends";
    // Thirty frames of the fade are left; the extra one keeps rounding from stopping just short of
    // its end.
    Frames(31);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(CurrentIs("B"));
    EXPECT_FLOAT_EQ(X(go), 10.0f);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].state, Animator::StringToHash("A"));

    // CrossFade's duration is a fraction of the current state's length: B is 1 s long, so 0.5 s.
    animator->CrossFade("A", 0.5f);
    // Fifteen frames are 0.25 s, half of this fade, so x is back at the midpoint between 10 and 0.
    Frames(15);
    EXPECT_NEAR(X(go), 5.0f, 0.2f);
}

TEST_F(AnimatorTest, APropertyOnlyOneStateAnimatesFadesToItsRestValue) {
    auto* onlyY = Assets::Create<AnimationClip>("OnlyY");
    // Y's clip moves only y and X's clip only x. Each property thus has one state that leaves it
    // alone and has to contribute the rest value instead.
    onlyY->SetCurve("", "localPosition.y", AnimationCurve::Constant(0, 1, 8));
    onlyY->SetWrapMode(WrapMode::Loop);
    auto* c = Assets::Create<AnimatorController>("Rest");
    c->AddState("Y", onlyY);
    c->AddState("X", HoldX("X", 4));
    // Built by hand because MakeAnimated would attach the controller before the rest position
    // could be set.
    GameObject* go = GameObject::Create("Hero");
    go->transform()->SetLocalPosition({0, 2, 0});  // the rest pose
    animator = go->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(c);
    Frames(2);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 8.0f);
    animator->CrossFadeInFixedTime("X", 1.0f);
    Frames(30);
    EXPECT_NEAR(go->transform()->localPosition().y, 5.0f, 0.2f);  // halfway from 8 back to 2
    EXPECT_NEAR(X(go), 2.0f, 0.1f);                               // halfway from rest 0 to 4
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
    GameObject* go = MakeAnimated(RunController());
    Frames(1);
    // The jump takes effect inside the call: the state info below is read without a frame in
    // between.
    animator->Play("Run", 0, 0.5f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Run"));
    // A state answers to its short name and to the path with its layer's name in front.
    EXPECT_TRUE(info.IsName("Base Layer.Run"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FALSE(info.loop);
    Frames(1);
    EXPECT_NEAR(X(go), 2.5f, 0.2f);
    // Playing the state already playing, with no time given, keeps its time.
    const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // The hash form of Play is used here. An exact match with the earlier value shows that the
    // state neither restarts nor advances.
    animator->Play(Animator::StringToHash("Run"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    // Unknown states are refused with a warning.
    Debug::ScopedCapture capture;
    // The capture has to exist before this call to count its warning. The refused call leaves Run
    // playing.
    animator->Play("Nowhere");
    EXPECT_TRUE(CurrentIs("Run"));
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
}

TEST_F(AnimatorTest, APlayedOutAnimatorNeedsNoFramesUntilAParameterWakesIt) {
    MakeAnimated(RunController());
    animator->Play("Done");
    Seconds(1.2);  // Done lasts 1 s and does not loop
    Frames(2);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(AnimationDriver::Instance().AwakeCount(), 0u);
    // Done has no transition that reads Go, yet setting the parameter wakes the animator all the
    // same.
    animator->SetTrigger("Go");
    EXPECT_FALSE(Idle());

    // A looping state keeps it awake; disabling sleeps it.
    animator->ResetTrigger("Go");
    // Go was cleared first because a trigger still set would carry the animator from Idle through
    // Run to Done, where it would fall asleep again.
    animator->Play("Idle");
    Seconds(3);
    EXPECT_FALSE(Idle());
    animator->SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(Idle());
}

TEST_F(AnimatorTest, UnscaledTimeAnimatesWhileTimeIsFrozen) {
    GameObject* go = MakeAnimated(RunController());
    animator->Play("Run");
    // With no scaled time passing, Run stays at the start of its ramp and x stays 0.
    Time::SetTimeScale(0.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(X(go), 0.0f);
    Frames(1);
    EXPECT_TRUE(Idle()) << "a scaled animator under timeScale 0 cannot move";
    // The animator is idle by now, so changing the mode also has to wake it; otherwise the next
    // fifteen frames would leave x at 0. They bring 0.25 s of unscaled time, hence 2.5.
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Frames(15);
    EXPECT_NEAR(X(go), 2.5f, 0.2f);
}

TEST_F(AnimatorTest, StateBehavioursHearEnterUpdateAndExit) {
    // Turns the callbacks into words, so that one comparison checks both their order and their
    // number.
    struct Recorder : StateMachineBehaviour {
        std::vector<std::string>* log;
        explicit Recorder(std::vector<std::string>* log) : log(log) {}
        void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { log->push_back("enter"); }
        void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override {
            // Run is updated over many frames. Merging repeats makes the expected list independent
            // of the frame count, while an update after the exit would still add a line.
            if (log->empty() || log->back() != "update") log->push_back("update");
        }
        void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
            // One decimal hides how far the last frame overshot: 1.03 prints as 1.0.
            log->push_back(fmt::format("exit {:.1f}", info.normalizedTime));
        }
    };
    std::vector<std::string> log;
    MakeAnimated(RunController());
    // Attached to Run alone and before the trigger is set, so Run's entry is heard while Idle and
    // Done leave no lines.
    animator->AddBehaviour("Run", std::make_shared<Recorder>(&log));
    Frames(1);
    animator->SetTrigger("Go");
    Seconds(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "update", "exit 1.0"}));
}

TEST_F(AnimatorTest, ControllerFromAFileWithInlineAndReferencedClips) {
    // Has to exist before the controller is loaded, which refers to it as @Anim/Wave.
    WriteResource("Anim/Wave.anim.json", R"({ "wrapMode": "Loop",
        "curves": [ { "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]] } ] })");
    // Stand carries its clip inline and Walk refers to a file. One transition leads to Nowhere, a
    // state the layer does not have; loading must mention it once and still return a controller.
    WriteResource("Anim/Hero.controller.json", R"({
        "parameters": [ {"name": "Speed", "type": "Float", "default": 0.5}, {"name": "Wave", "type": "Trigger"} ],
        "layers": [ { "name": "Base Layer", "defaultState": "Stand",
          "states": [
            { "name": "Stand", "clip": { "curves": [ { "property": "localPosition.x", "keys": [[0, 1], [1, 1]] } ] },
              "transitions": [ { "to": "Walk", "conditions": [ {"parameter": "Speed", "mode": "Greater", "threshold": 0.6} ] },
                               { "to": "Nowhere", "conditions": [ {"parameter": "Speed", "mode": "Less", "threshold": 0} ] } ] },
            { "name": "Walk", "clip": "@Anim/Wave", "speed": 2, "tag": "Moving" } ],
          "anyStateTransitions": [ { "to": "Stand", "conditions": [ {"parameter": "Wave", "mode": "If"} ], "duration": 0.5 } ] } ] })");
    Debug::ScopedCapture capture;
    auto* controller = Resources::Load<RuntimeAnimatorController>("Anim/Hero");
    ASSERT_NE(controller, nullptr) << capture.Text();
    EXPECT_EQ(capture.CountContaining("Nowhere"), 1u) << capture.Text();
    ASSERT_EQ(controller->animationClips().size(), 2u);
    // The clip keeps its own length of 1 s. The speed of 2 belongs to the state and shows only in
    // the state info below.
    EXPECT_FLOAT_EQ(controller->animationClips()[1]->length(), 1.0f);

    GameObject* go = MakeAnimated(controller);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    Frames(2);
    EXPECT_TRUE(CurrentIs("Stand"));
    EXPECT_FLOAT_EQ(X(go), 1.0f);
    // The default of 0.5 is under the threshold of 0.6 and held the animator in Stand; 1.0 is
    // above it, so one frame is enough to reach Walk.
    animator->SetFloat("Speed", 1.0f);
    Frames(1);
    AnimatorStateInfo walk = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(walk.IsName("Walk"));
    EXPECT_TRUE(walk.IsTag("Moving"));
    EXPECT_FLOAT_EQ(walk.length, 0.5f) << "a 1 s clip at speed 2";
    EXPECT_TRUE(walk.loop);
    Seconds(0.25);  // half the clip at double speed
    // Half of 90 degrees. At double speed one frame turns the object by 90 * 2 / 60 = 3 degrees,
    // which is the tolerance.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 45.0f, 3.0f);
    // Walk has no transition of its own, so this one must come from anyStateTransitions. Its
    // duration of 0.5 s keeps it open after one frame, long enough to be inspected.
    animator->SetTrigger("Wave");
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetAnimatorTransitionInfo(0).anyState);
}

TEST_F(AnimatorTest, SwappingTheControllerAtRunTimeStartsItsDefaultState) {
    GameObject* go = MakeAnimated(RunController());
    Frames(2);
    auto* other = Assets::Create<AnimatorController>("Other");
    other->AddState("Sit", HoldX("Sit", -3));
    // The same Animator goes on with the new controller, and Sit starts without a call to Play.
    animator->SetRuntimeAnimatorController(other);
    EXPECT_EQ(animator->runtimeAnimatorController(), other);
    Frames(1);
    EXPECT_TRUE(CurrentIs("Sit"));
    EXPECT_FLOAT_EQ(X(go), -3.0f);
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndReadAsZero) {
    MakeAnimated(RunController());
    Debug::ScopedCapture capture;
    animator->SetBool("Missing", true);
    // Repeating the call must not repeat the warning, and neither may the GetBool below, since the
    // messages are counted after it.
    animator->SetBool("Missing", true);
    EXPECT_FALSE(animator->GetBool("Missing"));
    EXPECT_EQ(capture.CountContaining("Missing"), 1u) << capture.Text();
    animator->SetFloat("Go", 1.0f);  // a trigger, not a float
    EXPECT_FALSE(animator->GetBool("Go"));
}

TEST_F(AnimatorTest, AnimatedObjectsDestroyedMidPlayAreLeftAlone) {
    auto* armClip = Assets::Create<AnimationClip>("Arm");
    // The path names a child called Arm, so this curve moves the child and not the animated
    // object.
    armClip->SetCurve("Arm", "localPosition.y", AnimationCurve::Constant(0, 1, 3));
    armClip->SetWrapMode(WrapMode::Loop);
    AnimationEvent vanish;
    vanish.time = 0.5f;
    vanish.functionName = "Vanish";
    auto* vanishing = Assets::Create<AnimationClip>("Vanishing");
    // This clip has no curves to take a length from, so the length is set explicitly and leaves
    // room for the event at 0.5 s.
    vanishing->SetLength(1.0f);
    vanishing->AddEvent(vanish);
    auto* c = Assets::Create<AnimatorController>("Arm");
    c->AddState("Wave", armClip);
    c->AddState("Gone", vanishing);
    GameObject* go = MakeAnimated(c);
    // The arm joins after the controller is set; the frames below show that the curve still finds
    // it.
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(go->transform());
    Frames(2);
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, 3.0f);
    // Takes effect at once, so the next frames run a curve whose target is gone.
    Object::DestroyImmediate(arm);
    Frames(2);
    animator->Rebind();  // the arm's rest value has nowhere to go
    Frames(2);

    // An event that destroys the animated object ends the animator's frame cleanly.
    const Ref<GameObject> alive(go);
    // Added before Play so that it is in place when the clip reaches the Vanish event.
    go->AddComponent<Receiver>();
    animator->Play("Gone");
    Seconds(0.6);
    // The Ref turns false once the object is destroyed. go still holds the old address and must
    // not be used from here on.
    EXPECT_FALSE(alive);
    Frames(2);
    EXPECT_TRUE(Idle());
}

}  // namespace
}  // namespace animtest
