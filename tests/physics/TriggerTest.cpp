// Trigger overlaps: Enter, Stay and Exit as bodies move, are dragged, switched off or destroyed; who is
// told; what the world costs when nothing moves.
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerReceiver2D.h"
#include "tests/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

struct Heard {
    std::string line;  // "Zone enter Mover"
    int frame;
    float moverX;
};

std::vector<Heard>& Log() {
    static std::vector<Heard> log;
    return log;
}

float MoverX() {
    GameObject* mover = GameObject::Find("Mover");
    return mover ? mover->transform()->position().x : 0.0f;
}

// Writes every trigger call it gets into the log. A Behaviour so tests can disable it.
class Listener : public Behaviour, public TriggerReceiver2D {
public:
    void OnTriggerEnter2D(Collider2D* other) override { Note("enter", other); }
    void OnTriggerStay2D(Collider2D* other) override {
        if (logStays) Note("stay", other);
        ++stays;
    }
    void OnTriggerExit2D(Collider2D* other) override { Note("exit", other); }

    bool logStays = false;
    int stays = 0;

private:
    void Note(const char* what, Collider2D* other) {
        Log().push_back({name() + " " + what + " " + other->name(), Runtime::Get().FrameCount(), MoverX()});
    }
};

// Counts fixed steps, to compare with the Stay calls.
class FixedCounter : public Behaviour {
public:
    int steps = 0;

protected:
    void FixedUpdate() override { ++steps; }
};

std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (auto& h : Log()) lines.push_back(h.line);
    return lines;
}

class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Log().clear();
    }

    // A 2 x 2 trigger box at the origin with a listener, and no body.
    Listener* MakeZone() {
        GameObject* zone = Place("Zone", {0, 0, 0});
        zone->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        return zone->AddComponent<Listener>();
    }
    // A ball of radius 0.5 on a kinematic body, with a listener.
    Rigidbody2D* MakeMover(Vector2 at, Vector2 velocity = {}) {
        GameObject* mover = Place("Mover", at);
        mover->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        auto* body = mover->AddComponent<Rigidbody2D>();
        body->SetBodyType(RigidbodyType2D::Kinematic);
        body->SetVelocity(velocity);
        mover->AddComponent<Listener>();
        return body;
    }
};

TEST_F(TriggerTest, AKinematicBodyMovingThroughAZoneEntersStaysAndExits) {
    MakeZone();
    Rigidbody2D* mover = MakeMover({-3, 0}, {5, 0});  // 0.1 a step
    Steps(80);

    // The moving side hears first.
    const std::vector<std::string> expected = {"Mover enter Zone", "Zone enter Mover", "Mover exit Zone",
                                               "Zone exit Mover"};
    EXPECT_EQ(Lines(), expected);
    ASSERT_EQ(Log().size(), 4u);
    // Entered at the first step the ball touched the box (x >= -1.5), left at the first it was clear of it.
    EXPECT_GE(Log()[0].moverX, -1.5f - 1e-3f);
    EXPECT_LT(Log()[0].moverX, -1.4f);
    EXPECT_GT(Log()[2].moverX, 1.5f);
    EXPECT_LT(Log()[2].moverX, 1.6f + 1e-3f);
    EXPECT_EQ(Log()[0].frame, Log()[1].frame);
    // A Stay for every step in between, on both sides.
    const int framesInside = Log()[2].frame - Log()[0].frame - 1;
    EXPECT_EQ(GameObject::Find("Zone")->GetComponent<Listener>()->stays, framesInside);
    EXPECT_EQ(mover->GetComponent<Listener>()->stays, framesInside);
    EXPECT_NEAR(mover->position().x, -3 + 80 * 0.1f, 1e-3f);
}

TEST_F(TriggerTest, StayComesOncePerFixedStepWhateverTheFrameRate) {
    Listener* zone = MakeZone();
    MakeMover({0, 0});
    auto* counter = GameObject::Create("Counter")->AddComponent<FixedCounter>();
    Steps(1);  // enter
    for (double frameSeconds : {1.0 / 60.0, 0.05, 0.02}) {
        SCOPED_TRACE(frameSeconds);
        const int staysBefore = zone->stays;
        const int stepsBefore = counter->steps;
        Runtime::Get().StepFor(1.0, frameSeconds);
        EXPECT_NEAR(counter->steps - stepsBefore, 50, 1);
        EXPECT_EQ(zone->stays - staysBefore, counter->steps - stepsBefore);
    }
}

TEST_F(TriggerTest, TwoMovingBodiesMeetAsOnePair) {
    MakeZone()->GetComponent<BoxCollider2D>()->SetIsTrigger(false);
    GameObject* other = Place("Other", {0.5f, 0, 0});
    other->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    other->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    other->AddComponent<Listener>();
    MakeMover({0, 0});
    Steps(3);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Other enter Zone", "Zone enter Other", "Other enter Mover",
                                                 "Mover enter Other"}));
    EXPECT_EQ(PhysicsWorld2D::Get().ContactCount(), 2u);
}

TEST_F(TriggerTest, DraggingABodyByItsTransformEntersAndExits) {
    MakeZone();
    Rigidbody2D* mover = MakeMover({-5, 0});
    Steps(2);
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(Runtime::Get().NeedsFrameNow());  // a body at rest asks for no frames

    mover->transform()->SetPosition({0.5f, 0.5f, 0});
    Steps(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Mover enter Zone", "Zone enter Mover"}));
    mover->transform()->SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(Log().size(), 4u);
    EXPECT_EQ(Log().back().line, "Zone exit Mover");
}

TEST_F(TriggerTest, OnlyPairsWithATriggerAndAMovingBodyAreWatched) {
    struct Case {
        const char* name;
        bool zoneIsTrigger;
        RigidbodyType2D moverType;
        bool moverSimulated;
        bool expectCalls;
    };
    const std::vector<Case> cases = {
        {"trigger and kinematic body", true, RigidbodyType2D::Kinematic, true, true},
        {"trigger and dynamic body", true, RigidbodyType2D::Dynamic, true, true},
        {"no trigger", false, RigidbodyType2D::Kinematic, true, false},
        {"static body", true, RigidbodyType2D::Static, true, false},
        {"body switched off", true, RigidbodyType2D::Kinematic, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Get().Reset();
        Log().clear();
        MakeZone()->GetComponent<BoxCollider2D>()->SetIsTrigger(c.zoneIsTrigger);
        Rigidbody2D* mover = MakeMover({0, 0});
        mover->SetBodyType(c.moverType);
        mover->SetGravityScale(0);
        mover->SetSimulated(c.moverSimulated);
        Steps(2);
        EXPECT_EQ(!Log().empty(), c.expectCalls) << ::testing::PrintToString(Lines());
    }

    // Two colliders without any body never meet, trigger or not.
    Runtime::Get().Reset();
    Log().clear();
    MakeZone();
    GameObject* still = Place("Still", {0, 0, 0});
    still->AddComponent<CircleCollider2D>();
    still->AddComponent<Listener>();
    Steps(2);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(PhysicsWorld2D::Get().ContactCount(), 0u);
}

TEST_F(TriggerTest, SwitchingAColliderOffEndsItsOverlapAtOnce) {
    Listener* zone = MakeZone();
    Rigidbody2D* mover = MakeMover({0, 0});
    Steps(1);
    ASSERT_EQ(Log().size(), 2u);

    zone->GetComponent<BoxCollider2D>()->SetEnabled(false);  // no frame needed
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Mover enter Zone", "Zone enter Mover", "Mover exit Zone", "Zone exit Mover"}));
    zone->GetComponent<BoxCollider2D>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Log().size(), 6u);  // entered again

    // Deactivating the mover tells the zone; the mover, now inactive, hears nothing.
    Log().clear();
    mover->gameObject()->SetActive(false);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Zone exit Mover"}));
    mover->gameObject()->SetActive(true);
    Steps(1);

    // Destroying the mover: the zone hears the exit while the mover is still there to name.
    Log().clear();
    Object::Destroy(mover->gameObject());
    Steps(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Zone exit Mover"}));
    Steps(3);
    EXPECT_EQ(Log().size(), 1u);
    EXPECT_EQ(PhysicsWorld2D::Get().ContactCount(), 0u);
}

TEST_F(TriggerTest, ChangesWithoutMovementAreSettledEvenWhenTimeIsFrozen) {
    Listener* zone = MakeZone();
    Rigidbody2D* mover = MakeMover({0, 0});
    Steps(1);
    Log().clear();
    Time::SetTimeScale(0);
    zone->GetComponent<BoxCollider2D>()->SetIsTrigger(false);
    EXPECT_TRUE(Runtime::Get().NeedsFrameNow());
    Steps(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Mover exit Zone", "Zone exit Mover"}));
    EXPECT_FALSE(Runtime::Get().NeedsFrameNow());
    // A moving body with time frozen asks for no frames either.
    mover->SetVelocity({1, 0});
    Steps(1);
    EXPECT_FALSE(Runtime::Get().NeedsFrameNow());
    Time::SetTimeScale(1);
    EXPECT_TRUE(Runtime::Get().NeedsFrameNow());
}

TEST_F(TriggerTest, TheBodysObjectHearsForItsChildColliders) {
    MakeZone();
    GameObject* carrier = Place("Carrier", {-5, 0, 0});
    auto* body = carrier->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    carrier->AddComponent<Listener>();
    GameObject* part = GameObject::Create("Part");
    part->transform()->SetParent(carrier->transform(), false);
    part->AddComponent<CircleCollider2D>();
    // A receiver that is switched off still hears, so it can switch itself on.
    part->AddComponent<Listener>()->SetEnabled(false);

    body->MovePosition({0, 0});
    Steps(1);
    EXPECT_TRUE(Vector2::Approximately(body->position(), {0, 0}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Part enter Zone", "Carrier enter Zone", "Zone enter Part"}));
}

TEST_F(TriggerTest, ADynamicBodyFallsIntoAZoneBelow) {
    MakeZone();
    Rigidbody2D* ball = MakeMover({0, 3});
    ball->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(50);  // 1 s: falls 4.9 units
    EXPECT_NEAR(ball->velocity().y, -9.81f, 1e-3f);
    EXPECT_LT(ball->position().y, -1.5f);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Mover enter Zone", "Zone enter Mover", "Mover exit Zone", "Zone exit Mover"}));
    Physics2D::SetGravity({0, 0});
    ball->SetVelocity({0, 0});
    Steps(1);
    EXPECT_FALSE(Runtime::Get().NeedsFrameNow());
}

TEST_F(TriggerTest, WithoutBodiesTheWorldAsksForNothing) {
    MakeZone();
    Place("Wall", {5, 0, 0})->AddComponent<BoxCollider2D>();
    Steps(1);
    EXPECT_EQ(PhysicsWorld2D::Get().BodyCount(), 0u);
    EXPECT_EQ(PhysicsWorld2D::Get().SecondsUntilDue(), std::numeric_limits<double>::infinity());
    EXPECT_FALSE(Runtime::Get().NeedsFrameNow());

    Rigidbody2D* mover = MakeMover({-5, 0}, {1, 0});
    EXPECT_EQ(PhysicsWorld2D::Get().SecondsUntilDue(), 0.0);
    Object::Destroy(mover->gameObject());
    Steps(2);
    EXPECT_EQ(PhysicsWorld2D::Get().BodyCount(), 0u);
    EXPECT_FALSE(Runtime::Get().NeedsFrameNow());
}

}  // namespace
}  // namespace physicstest
