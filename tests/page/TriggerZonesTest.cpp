// Trigger zones: the touch zone's rectangles and the part the finger carries, the ray fan, the physics zone
// and the receiver they notify.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page/ITriggerEffect.h"
#include "page/TriggerRaycast.h"
#include "page/TriggerZoneImplement.h"
#include "page/TriggerZoneMovable.h"
#include "page/TriggerableObject.h"
#include "platform/engine/Debug.h"
#include "platform/input/GestureKit.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tasks/TaskRoutine.h"
#include "platform/tasks/Tasks.h"
#include "story/StoryMain.h"
#include "tests/page/DragFixture.h"

namespace {

using engine::GameObject;
using engine::Input;
using pagetest::JournalPart;

// An effect on a zone's object that writes what it heard.
class JournalEffect : public engine::ScriptBehaviour, public ITriggerEffect {
public:
    // The effect acts only when Execute is called and needs no per-frame calls.
    JournalEffect() { OptOutOfFrameCalls(); }
    void Execute(PointerState state) override {
        // The enum value is the index into its table of names, so the state Enter is written as
        // "effect Enter".
        journal->push_back("effect " + std::string(engine::EnumNames<PointerState>::names[static_cast<int>(state)]));
    }
    // Must be set before a zone can run the effect, since Execute writes through it.
    std::vector<std::string>* journal = nullptr;
};

// A part that is both a draggable and told by zones.
class ZonePart : public JournalPart, public ITriggerComponent {
public:
    void TriggerEnter(engine::Transform* zone, TriggerZoneBase*) override {
        journal->push_back(gameObject()->name() + " enter " + zone->gameObject()->name());
    }
    // The call carries no zone, so an exit entry names the part alone.
    void TriggerExit() override { journal->push_back(gameObject()->name() + " exit"); }
};

// Effects, triggered parts and drag calls all write to one journal, so the tests check the order
// between them as well as the calls themselves. Touch zones are driven by Finger, ray fans by
// running frames, and physics zones by moving a part and letting physics steps run.
class TriggerZones : public pagetest::DragFixture {
protected:
    void SetUp() override {
        DragFixture::SetUp();
        engine::GestureKit::camera = engine::Ref<engine::Camera>(camera);
    }
    // A touch zone over the world box centred on `centre` (2 x 2 units), its rectangles registered.
    TriggerZoneImplement* TouchZone(engine::Vector3 centre, const std::vector<GameObject*>& targets) {
        auto* object = GameObject::Create("Zone");
        object->transform()->SetPosition(centre);
        object->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
        object->AddComponent<JournalEffect>()->journal = &journal;
        auto* zone = object->AddComponent<TriggerZoneImplement>();
        for (GameObject* target : targets) zone->Target.emplace_back(target);
        zone->CreateRecognizer();
        // CreateRecognizer can finish its registration in a later frame, so the zone is handed
        // back only after a few have run.
        Frames(3);
        return zone;
    }
    // Feeds one event for finger 0 and runs a frame, so each position is handled before the next
    // arrives.
    void Finger(const char* what, engine::Vector3 world) {
        const engine::Vector2 p = Screen(world);
        if (std::string(what) == "down") Input::FeedPointerDown(0, p);
        if (std::string(what) == "move") Input::FeedPointerMove(0, p);
        if (std::string(what) == "up") Input::FeedPointerUp(0, p);
        Frames(1);
    }
};

TEST_F(TriggerZones, ADragAcrossATouchZoneEntersAndExitsOnceEach) {
    ZonePart* part = AddPart<ZonePart>("P", {-4, 0, 0});
    ZonePart* other = AddPart<ZonePart>("Other", {-4, 2, 0});
    // The part that is not held comes first in the list, so a zone that simply told its first
    // target would show up in the journal.
    TouchZone({0, 0, 0}, {other->gameObject(), part->gameObject()});
    ASSERT_EQ(engine::GestureKit::RecognizerCount(), 1u);

    // Press makes the part the held one, while Finger feeds the touch zone. Both are needed,
    // because the zone tells only a listed part that is being held.
    Press(part, {-4, 0, 0});
    Finger("down", {-4, 0, 0});
    // The zone covers x from -1 to 1. The finger enters at -0.5 and leaves at 2; the moves to 0
    // and 0.5 stay inside and must not enter again.
    for (float x : {-3.0f, -2.0f, -0.5f, 0.0f, 0.5f, 2.0f, 3.0f}) Finger("move", {x, 0, 0});
    Finger("up", {3, 0, 0});
    EXPECT_EQ(Journal(), "P down, effect Enter, P enter Zone, effect Exit, P exit")
        << "only the listed part that is held is told";
}

TEST_F(TriggerZones, LiftingTheFingerInsideIsAnExit) {
    ZonePart* part = AddPart<ZonePart>("P", {-4, 0, 0});
    TriggerZoneImplement* zone = TouchZone({0, 0, 0}, {part->gameObject()});
    Press(part, {-4, 0, 0});
    Finger("down", {-4, 0, 0});
    Finger("move", {0, 0, 0});
    EXPECT_EQ(zone->lastTarget.Get(), part->gameObject());
    // The finger never moves out of the zone, so the exit can come only from the lift. It also
    // clears lastTarget.
    Finger("up", {0, 0, 0});
    EXPECT_EQ(Journal(), "P down, effect Enter, P enter Zone, effect Exit, P exit");
    EXPECT_EQ(zone->lastTarget.Get(), nullptr);
}

TEST_F(TriggerZones, AnEmptyTargetListRunsOnlyTheEffectsForAnyTouch) {
    // With targets listed, a held part is also told. With none, no part is needed and the effects
    // still run.
    TouchZone({0, 0, 0}, {});
    Finger("down", {0, 0, 0});
    Finger("up", {0, 0, 0});
    EXPECT_EQ(Journal(), "effect Enter, effect Exit");
}

TEST_F(TriggerZones, ASecondRegistrationWhileTheFirstWaitsForTheCameraPickIsDropped) {
    auto* main = GameObject::Create("Main")->AddComponent<StoryMain>();
    bool picked = false;
    // The flag is passed as an argument because a coroutine keeps its parameters, whereas captures
    // would be lost with the temporary lambda. The flag itself has to outlive the task.
    main->camHandler = engine::Tasks::Run([](bool* done) -> engine::TaskRoutine {
        co_await engine::Tasks::WaitUntil([done] { return *done; });
    }(&picked));
    auto* object = GameObject::Create("Zone");
    object->AddComponent<engine::BoxCollider2D>();
    auto* zone = object->AddComponent<TriggerZoneImplement>();
    zone->CreateRecognizer();
    Frames(3);
    // The first call is still waiting here. If this one were queued as well, two recognizers would
    // be counted once the pick is done.
    zone->CreateRecognizer();
    Frames(3);
    EXPECT_EQ(engine::GestureKit::RecognizerCount(), 0u) << "waiting for the camera pick";
    picked = true;
    Frames(3);
    EXPECT_EQ(engine::GestureKit::RecognizerCount(), 1u);
    zone->RemoveRecognizer();
    // No frame is run in between: removal takes effect within the call.
    EXPECT_EQ(engine::GestureKit::RecognizerCount(), 0u);
}

TEST_F(TriggerZones, TheRayFanSpreadsItsRaysOverItsBaseWidth) {
    struct Case {
        int totalRay;
        std::vector<float> ys;
    };
    // The fan is centred on y 1 and 2 units wide, so it reaches from y 0 to 2. Three rays are 2 /
    // (3 - 1) = 1 apart. A single ray has no gap to divide by and goes through the middle, and
    // zero rays give an empty list.
    const std::vector<Case> cases = {{0, {}}, {1, {1.0f}}, {3, {0.0f, 1.0f, 2.0f}}};
    auto* fan = GameObject::Create("Fan")->AddComponent<TriggerRaycast>();
    fan->transform()->SetPosition({1, 1, 0});
    fan->rayBaseWidth = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalRay);
        fan->totalRay = c.totalRay;
        const auto origins = fan->RayOrigins();
        ASSERT_EQ(origins.size(), c.ys.size());
        for (std::size_t i = 0; i < origins.size(); ++i) {
            // The origins are spread along y only; x stays that of the fan.
            EXPECT_NEAR(origins[i].x, 1.0f, 1e-5f);
            EXPECT_NEAR(origins[i].y, c.ys[i], 1e-5f);
        }
    }
}

TEST_F(TriggerZones, TheRayFanFiresOnceAtAListedTargetAndWaitsToBeArmedAgain) {
    auto* targetObject = GameObject::Create("Bird");
    targetObject->transform()->SetPosition({-2, 1, 0});
    targetObject->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    auto* target = targetObject->AddComponent<TriggerableObject>();
    target->OnEnter.AddListener([this](engine::Transform* zone) { journal.push_back("Bird enter " + Name(zone)); });
    auto* fanObject = GameObject::Create("Fan");
    fanObject->transform()->SetPosition({1, 1, 0});
    fanObject->AddComponent<JournalEffect>()->journal = &journal;
    auto* fan = fanObject->AddComponent<TriggerRaycast>();
    // Bird's near side is at x -1.5, which is 2.5 units from the fan and well within this length.
    fan->rayLength = 5.0f;
    fan->totalRay = 3;
    fan->Target.emplace_back(targetObject);
    Frames(3);
    // Three frames have run but there is one entry of each kind, because the fan switches itself
    // off when it fires. It tells the target before the effect, the reverse of the touch zone's
    // order.
    EXPECT_EQ(Journal(), "Bird enter Fan, effect Enter");
    EXPECT_TRUE(fan->isDisable);
    EXPECT_EQ(target->isTriggered, true);
    // Bird has not moved, so arming the fan is enough to make it fire at the same target in the
    // next frame.
    fan->EnabledManually();
    Frames(1);
    EXPECT_EQ(Journal(), "Bird enter Fan, effect Enter, Bird enter Fan, effect Enter");
}

TEST_F(TriggerZones, AZoneTargetThatCannotBeTriggeredIsLoggedOnceAndSkipped) {
    engine::Debug::ScopedCapture capture;
    auto* plain = GameObject::Create("Plain");
    auto* fan = GameObject::Create("Fan")->AddComponent<TriggerRaycast>();
    fan->Target.emplace_back(plain);
    auto* movable = GameObject::Create("Basket")->AddComponent<TriggerZoneMovable>();
    movable->Target.emplace_back(plain);
    Frames(3);
    // One warning from each of the two zones, although several frames ran with the same bad
    // target.
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 2u) << capture.Text();
    EXPECT_TRUE(capture.Contains("Plain cannot be triggered")) << capture.Text();
}

TEST_F(TriggerZones, APhysicsZoneWithoutDragOnlyTellsAnOverlappingTargetAndRunsNoEffect) {
    // Both passes first move the part in and out unheld; only the second goes on to drag it.
    for (bool onlyOnDrag : {false, true}) {
        SCOPED_TRACE(onlyOnDrag);
        journal.clear();
        ZonePart* part = AddPart<ZonePart>("Apple", {-3, 0, 0});
        auto* basketObject = GameObject::Create("Basket");
        basketObject->transform()->SetPosition({0, 0, 0});
        auto* trigger = basketObject->AddComponent<engine::BoxCollider2D>();
        trigger->SetSize({2, 2});
        trigger->SetIsTrigger(true);
        // Kinematic, so that gravity does not pull the basket away from the origin while frames
        // run.
        basketObject->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        basketObject->AddComponent<JournalEffect>()->journal = &journal;
        auto* zone = basketObject->AddComponent<TriggerZoneMovable>();
        zone->TriggerOnlyOnDrag = onlyOnDrag;
        zone->Target.emplace_back(part->gameObject());
        // The part starts at x -3, outside the trigger's -1 to 1, and these frames let the zone
        // see it there before it moves in.
        Frames(2);
        part->transform()->SetPosition({0, 0, 0});  // moved in without anyone holding it
        Frames(2);
        part->transform()->SetPosition({-3, 0, 0});
        Frames(2);
        if (!onlyOnDrag) {
            // The part is told, but the basket's effect stays silent even though it is attached.
            EXPECT_EQ(Journal(), "Apple enter Basket, Apple exit");
        } else {
            EXPECT_EQ(Journal(), "") << "nobody held it";
            // The part is back outside and the journal is empty, so the entries below come from
            // the held drag alone.
            Press(part, {-3, 0, 0});
            BeginDrag(part, {-3, 0, 0});
            DragTo(part, {0, 0, 0});
            // The overlap is found in a physics step, so frames must run before the part moves out
            // again; otherwise the visit could go unnoticed.
            Frames(2);
            DragTo(part, {-3, 0, 0});
            Frames(2);
            EXPECT_EQ(Journal(),
                      "Apple down, Apple begin, Apple drag, effect Enter, Apple enter Basket, Apple drag, "
                      "effect Exit, Apple exit")
                << "the physics step reports the overlap after the frame's drag";
        }
        // The next pass builds another basket and apple in the same places, and a leftover basket
        // would report overlaps of its own.
        engine::Object::DestroyImmediate(basketObject);
        engine::Object::DestroyImmediate(part->gameObject());
    }
}

}  // namespace
