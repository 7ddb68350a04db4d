// 2D queries: points, circles, boxes and rays against box, circle and (concave, turned, scaled) polygon
// colliders; layer masks, triggers, inactive and disabled colliders, result order.
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/serial/SceneDocument.h"
#include "tests/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

std::string NameOf(const Collider2D* c) { return c ? c->name() : "none"; }

std::vector<std::string> NamesOf(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> names;
    for (auto* c : colliders) names.push_back(NameOf(c));
    return names;
}

std::vector<std::string> NamesOf(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(NameOf(h.collider));
    return names;
}

// Three shapes side by side:
//   Box     2 x 1 at the origin.
//   Circle  radius 1 at (5, 0), scaled (2, 1): a circle of radius 2 in the world.
//   Poly    an L of local points (0,0) (2,0) (2,1) (1,1) (1,2) (0,2), at (20, 0), turned 90 degrees and
//           scaled 2: local (x, y) lands on (20 - 2y, 2x). Its notch, local (1.5, 1.5), is world (17, 3).
class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        box = Place("Box", {0, 0, 0})->AddComponent<BoxCollider2D>();
        box->SetSize({2, 1});
        circle = Place("Circle", {5, 0, 0}, 0, {2, 1, 1})->AddComponent<CircleCollider2D>();
        circle->SetRadius(1);
        poly = Place("Poly", {20, 0, 0}, 90, {2, 2, 1})->AddComponent<PolygonCollider2D>();
        poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    }

    BoxCollider2D* box = nullptr;
    CircleCollider2D* circle = nullptr;
    PolygonCollider2D* poly = nullptr;
};

TEST_F(QueryTest, PointsHitTheShapeTheyLieIn) {
    struct Case {
        Vector2 point;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{0, 0}, "Box"},       {{0.99f, 0.49f}, "Box"}, {{1.0f, 0.5f}, "Box"},  // a corner counts
        {{1.01f, 0}, "none"},  {{0, 0.51f}, "none"},    {{6.9f, 0}, "Circle"}, {{5, 1.9f}, "Circle"},
        {{7.1f, 0}, "none"},   {{5, 2.1f}, "none"},     {{17, 1}, "Poly"},     {{19, 3}, "Poly"},
        {{19, 1}, "Poly"},     {{17, 3}, "none"},  // inside the L's hull, outside the L
        {{19, -0.2f}, "none"}, {{19, 4.2f}, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("point {}", c.point));
        EXPECT_EQ(NameOf(Physics2D::OverlapPoint(c.point)), c.expected);
        const std::string expected = c.expected;
        EXPECT_EQ(box->OverlapPoint(c.point), expected == "Box");
        EXPECT_EQ(poly->OverlapPoint(c.point), expected == "Poly");
    }
}

TEST_F(QueryTest, CirclesAndBoxesHitWhatTheyOverlap) {
    struct Case {
        const char* query;
        Vector2 center;
        Vector2 size;  // a circle's radius in x
        float angle;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"circle", {0, 1}, {0.6f, 0}, 0, {"Box"}},
        {"circle", {0, 1.2f}, {0.6f, 0}, 0, {}},
        {"circle", {2.6f, 0}, {0.5f, 0}, 0, {"Circle"}},
        {"circle", {2.5f, 0}, {2.0f, 0}, 0, {"Box", "Circle"}},
        {"circle", {17, 3}, {0.9f, 0}, 0, {}},  // the notch is 1 from the L
        {"circle", {17, 3}, {1.1f, 0}, 0, {"Poly"}},
        {"box", {1.2f, 0}, {0.2f, 0.2f}, 0, {}},
        {"box", {1.2f, 0}, {0.2f, 0.2f}, 45, {}},
        {"box", {1.2f, 0}, {0.5f, 0.2f}, 0, {"Box"}},
        {"box", {1.2f, 0}, {0.2f, 0.5f}, 90, {"Box"}},  // turned, the long side reaches the box
        {"box", {17, 3}, {0.4f, 0.4f}, 45, {}},
        {"box", {17, 3}, {2.2f, 0.2f}, 0, {"Poly"}},
        {"box", {10, 0}, {30, 30}, 0, {"Box", "Circle", "Poly"}},  // holding all three
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} at {} size {} angle {}", c.query, c.center, c.size, c.angle));
        const std::string query = c.query;
        auto all = query == "circle" ? Physics2D::OverlapCircleAll(c.center, c.size.x)
                                     : Physics2D::OverlapBoxAll(c.center, c.size, c.angle);
        EXPECT_EQ(NamesOf(all), c.expected);
        Collider2D* first = query == "circle" ? Physics2D::OverlapCircle(c.center, c.size.x)
                                              : Physics2D::OverlapBox(c.center, c.size, c.angle);
        EXPECT_EQ(NameOf(first), c.expected.empty() ? "none" : c.expected.front());
    }
}

TEST_F(QueryTest, RaysHitTheNearestSurfaceWithItsNormal) {
    struct Case {
        Vector2 origin;
        Vector2 direction;
        float distance;
        const char* expected;
        float hitDistance;
        Vector2 point;
        Vector2 normal;
    };
    const float inf = Physics2D::kInfinity;
    const std::vector<Case> cases = {
        {{-5, 0}, {1, 0}, inf, "Box", 4, {-1, 0}, {-1, 0}},
        {{-5, 0}, {3, 0}, inf, "Box", 4, {-1, 0}, {-1, 0}},  // the direction is normalised
        {{-5, 0}, {1, 0}, 3, "none", 0, {}, {}},
        {{0, 5}, {0, -1}, inf, "Box", 4.5f, {0, 0.5f}, {0, 1}},
        {{5, 5}, {0, -1}, inf, "Circle", 3, {5, 2}, {0, 1}},
        {{9, 0}, {-1, 0}, inf, "Circle", 2, {7, 0}, {1, 0}},
        // Down through the L's notch: the hull's top at y = 4 is no hit; the inner edge at y = 2 is.
        {{17, 10}, {0, -1}, inf, "Poly", 8, {17, 2}, {0, 1}},
        {{19, 10}, {0, -1}, inf, "Poly", 6, {19, 4}, {0, 1}},
        // Starting inside: a hit at the origin, facing back along the ray.
        {{0, 0}, {1, 0}, inf, "Box", 0, {0, 0}, {-1, 0}},
        // No direction: only the origin is tested.
        {{5, 0}, {0, 0}, 10, "Circle", 0, {5, 0}, {0, 0}},
        {{3, 5}, {0, 0}, 10, "none", 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("from {} along {}", c.origin, c.direction));
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance);
        EXPECT_EQ(NameOf(hit.collider), c.expected);
        if (!hit) continue;
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
        EXPECT_TRUE(Vector2::Approximately(hit.point, c.point, 1e-4f)) << fmt::format("{}", hit.point);
        EXPECT_TRUE(Vector2::Approximately(hit.normal, c.normal, 1e-4f)) << fmt::format("{}", hit.normal);
        EXPECT_EQ(hit.transform, hit.collider->transform());
        if (std::isfinite(c.distance)) {
            EXPECT_NEAR(hit.fraction, c.hitDistance / c.distance, 1e-5f);
        }
    }
}

TEST_F(QueryTest, RaycastAllListsEveryHitByDistance) {
    auto hits = Physics2D::RaycastAll({-5, 0.25f}, {1, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(NameOf(hits[0].collider), "Box");
    EXPECT_NEAR(hits[0].distance, 4, 1e-4f);
    EXPECT_EQ(NameOf(hits[1].collider), "Circle");
    EXPECT_NEAR(hits[1].distance, 10 - std::sqrt(4 - 0.0625f), 1e-4f);
    EXPECT_EQ(NameOf(hits[2].collider), "Poly");
    EXPECT_NEAR(hits[2].distance, 21, 1e-4f);
    EXPECT_EQ(Physics2D::RaycastAll({-5, 0.25f}, {1, 0}, 8).size(), 1u);
}

TEST_F(QueryTest, BoundsFollowTurnsAndScalesOfTheObjectAndItsParents) {
    box->transform()->SetPosition({3, 4, 5});
    box->transform()->SetEulerAngles({0, 0, 90});
    Bounds b = box->bounds();
    EXPECT_TRUE(Vector3::Approximately(b.center, {3, 4, 5}, 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(b.size(), {1, 2, 0}, 1e-4f));

    // A circle under a parent scaled (1, 3) grows with the larger scale and stays round.
    GameObject* parent = Place("Parent", {0, -10, 0}, 0, {1, 3, 1});
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({1, 1, 0});
    auto* ball = child->AddComponent<CircleCollider2D>();
    ball->SetRadius(0.5f);
    EXPECT_TRUE(Vector3::Approximately(ball->bounds().center, {1, -7, 0}, 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(ball->bounds().size(), {3, 3, 0}, 1e-4f));
    EXPECT_TRUE(ball->OverlapPoint({2.4f, -7}));

    // An offset box with a rounded edge grows by the radius all round, and rounds its corners.
    box->transform()->SetEulerAngles({0, 0, 0});
    box->SetOffset({1, 0});
    box->SetEdgeRadius(0.5f);
    b = box->bounds();
    EXPECT_TRUE(Vector3::Approximately(b.min(), {2.5f, 3, 5}, 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(b.max(), {5.5f, 5, 5}, 1e-4f));
    EXPECT_TRUE(box->OverlapPoint({4, 4.9f}));
    EXPECT_FALSE(box->OverlapPoint({5.4f, 4.9f}));  // the rounded corner
    auto hit = Physics2D::Raycast({10, 4}, {-1, 0});
    EXPECT_EQ(NameOf(hit.collider), "Box");
    EXPECT_NEAR(hit.point.x, 5.5f, 1e-4f);
    EXPECT_TRUE(Vector2::Approximately(hit.normal, {1, 0}, 1e-4f));
    hit = Physics2D::Raycast({10, 10}, {-1, -1});  // onto the rounded corner around (5, 4.5)
    EXPECT_EQ(NameOf(hit.collider), "Box");
    EXPECT_NEAR(Vector2::Distance(hit.point, {5, 4.5f}), 0.5f, 1e-3f);
}

TEST_F(QueryTest, LayerMasksPickTheLayersQueriesSee) {
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::NameToLayer("Props"), -1);
    LayerMask::SetLayerName(8, "Props");
    EXPECT_EQ(LayerMask::GetMask("Water", "Props"), (1 << 4) | (1 << 8));

    box->gameObject()->SetLayer(LayerMask::NameToLayer("Water"));
    circle->gameObject()->SetLayer(8);
    const Vector2 onBox{0, 0}, onCircle{5, 0};
    EXPECT_EQ(Physics2D::OverlapPoint(onBox, LayerMask::GetMask("Default")), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(onBox, LayerMask::GetMask("Water")), box);
    EXPECT_EQ(Physics2D::OverlapPoint(onCircle, LayerMask::GetMask("Water")), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(onCircle, LayerMask(LayerMask::GetMask("Props"))), circle);
    EXPECT_EQ(NamesOf(Physics2D::RaycastAll({-5, 0.25f}, {1, 0}, Physics2D::kInfinity, LayerMask::GetMask("Default"))),
              std::vector<std::string>{"Poly"});

    // "Ignore Raycast" is left out unless asked for.
    box->gameObject()->SetLayer(2);
    EXPECT_EQ(Physics2D::OverlapPoint(onBox), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(onBox, Physics2D::AllLayers), box);

    Debug::ScopedCapture capture;
    EXPECT_EQ(LayerMask::GetMask("Water", "Lava"), 1 << 4);
    EXPECT_EQ(capture.CountContaining(LogType::Warning, "Lava"), 1u);
}

TEST_F(QueryTest, TriggersAreSkippedWhileQueriesHitTriggersIsOff) {
    box->SetIsTrigger(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {0.1f, 0.1f}, 0), nullptr);
    EXPECT_EQ(NameOf(Physics2D::Raycast({-5, 0}, {1, 0}).collider), "Circle");
    EXPECT_FALSE(Physics2D::GetRayIntersection(Vector3(0, 0, -10), Vector3(0, 0, 1)));
    // A solid collider is still hit.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), circle);
}

TEST_F(QueryTest, InactiveDisabledAndSwitchedOffCollidersAreNeverHit) {
    const Vector2 onBox{0, 0};
    auto hits = [&] {
        return Physics2D::OverlapPoint(onBox) != nullptr || Physics2D::Raycast({-5, 0}, {1, 0}).collider == box ||
               Physics2D::OverlapCircle(onBox, 0.1f) != nullptr ||
               Physics2D::GetRayIntersection(Vector3(0, 0, -10), Vector3(0, 0, 1)).collider == box;
    };
    ASSERT_TRUE(hits());
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(hits());
    EXPECT_FALSE(box->OverlapPoint(onBox));
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(hits());

    box->SetEnabled(false);
    EXPECT_FALSE(hits());
    box->SetEnabled(true);
    EXPECT_TRUE(hits());

    // A parent going inactive takes its children's colliders out too.
    GameObject* parent = GameObject::Create("Parent");
    box->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    EXPECT_FALSE(hits());
    parent->SetActive(true);

    auto* body = box->gameObject()->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_TRUE(hits());
    body->SetSimulated(false);
    EXPECT_FALSE(hits());
    body->SetSimulated(true);

    Object::Destroy(box->gameObject());
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint(onBox), nullptr);
}

TEST_F(QueryTest, OverlappingCollidersComeByDepthThenHierarchy) {
    // Three boxes over (30, 0): A at z 0, B in front at z -1, C (A's child) at z 0 after A.
    auto make = [&](const char* name, float z, Transform* parent) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetPosition({30, 0, z});
        return go->AddComponent<BoxCollider2D>();
    };
    auto* a = make("A", 0, nullptr);
    make("B", -1, nullptr);
    make("C", 0, a->transform());
    // A second collider on A comes after A's first.
    auto* a2 = a->gameObject()->AddComponent<CircleCollider2D>();
    a2->SetRadius(0.2f);

    auto* b = Physics2D::OverlapPoint({30, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "B");
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({30, 0})), (std::vector<std::string>{"B", "A", "A", "C"}));
    EXPECT_EQ(Physics2D::OverlapPointAll({30, 0})[1], a);
    EXPECT_EQ(Physics2D::OverlapPointAll({30, 0})[2], a2);
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({30, 0}, Physics2D::DefaultRaycastLayers, -0.5f, 0.5f)),
              (std::vector<std::string>{"A", "A", "C"}));

    // Through the screen: the nearest plane first, distances along the ray.
    auto hits = Physics2D::GetRayIntersectionAll(Vector3(30, 0, -10), Vector3(0, 0, 2));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(NameOf(hits[0].collider), "B");
    EXPECT_NEAR(hits[0].distance, 9, 1e-5f);
    EXPECT_NEAR(hits[1].distance, 10, 1e-5f);
    EXPECT_TRUE(Vector2::Approximately(hits[0].point, {30, 0}));
    EXPECT_EQ(Physics2D::GetRayIntersectionAll(Vector3(30, 0, -10), Vector3(0, 0, 1), 9.5f).size(), 1u);
    // Any ray type with origin and direction will do.
    struct Ray {
        Vector3 origin, direction;
    };
    EXPECT_EQ(NameOf(Physics2D::GetRayIntersection(Ray{{30.4f, 0.4f, -10}, {0, 0, 1}}).collider), "B");
    // A slanted ray meets each plane at its own point: B's at x 29.9, A's at x 30.4 (A's box and C, not
    // A's small circle).
    auto slanted = Physics2D::GetRayIntersectionAll(Vector3(29.4f, 0, -2), Vector3(1, 0, 2));
    EXPECT_EQ(NamesOf(slanted), (std::vector<std::string>{"B", "A", "C"}));
    ASSERT_FALSE(slanted.empty());
    EXPECT_TRUE(Vector2::Approximately(slanted[0].point, {29.9f, 0}, 1e-4f));

    // At equal depth the hierarchy decides: B moves back to z 0 and is a later root than A, until it
    // becomes the first root.
    b->transform()->SetPosition({30, 0, 0});
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({30, 0})), (std::vector<std::string>{"A", "A", "C", "B"}));
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({30, 0})), (std::vector<std::string>{"B", "A", "A", "C"}));
}

TEST_F(QueryTest, CollidersLoadFromSceneDocuments) {
    const nlohmann::json document = {
        {"scene", "Page"},
        {"objects",
         {{{"name", "Zone"},
           {"components",
            {{{"type", "Transform"}, {"localPosition", {40, 0, 0}}},
             {{"type", "PolygonCollider2D"}, {"isTrigger", true}, {"points", {{0, 0}, {1, 0}, {0, 1}}}},
             {{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}, {"gravityScale", 0}}}}}}}};
    auto loaded = SceneDocument::LoadIntoScene(document, box->gameObject()->scene());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    auto* zone = Physics2D::OverlapPoint({40.2f, 0.2f});
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->isTrigger());
    EXPECT_EQ(Physics2D::OverlapPoint({40.8f, 0.8f}), nullptr);
    ASSERT_NE(zone->attachedRigidbody(), nullptr);
    EXPECT_EQ(zone->attachedRigidbody()->bodyType(), RigidbodyType2D::Kinematic);
}

TEST_F(QueryTest, BadShapesWarnAndHitNothing) {
    Debug::ScopedCapture capture;
    poly->SetPoints({{0, 0}, {1, 1}});
    box->SetSize({-1, 2});
    circle->SetRadius(-3);
    EXPECT_EQ(capture.Count(LogType::Warning), 3u) << capture.Text();
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({20, 5}, {0, -1}));
    EXPECT_EQ(box->size(), Vector2(0, 2));
    EXPECT_EQ(circle->radius(), 0.0f);
}

}  // namespace
}  // namespace physicstest
