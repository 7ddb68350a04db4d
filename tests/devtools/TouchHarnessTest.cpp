// The touch test harness: a finger leaving the harness's start-up zones makes the watched part exit its
// target unless it snaps; the debug panel's button recognisers add pans that move the cube; remove-all
// takes the start-up zones too; and the stand-alone trigger zone's button size on narrow and wide screens,
// its screen rectangle and the part it tells when a touch leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devtools/TriggerZone.h"
#include "devtools/ZorlaDragTest.h"
#include "page/Draggable.h"
#include "page/DraggableObject.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Debug.h"
#include "platform/input/GestureKit.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "tests/page/DragFixture.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector2;

class TouchHarnessTest : public pagetest::DragFixture {
protected:
    void TearDown() override {
        engine::GestureKit::RemoveAllRecognizers();
        engine::Screen::SetResolution(1280, 720);
        DragFixture::TearDown();
    }
    void Drag(std::vector<Vector2> path) {
        Input::FeedPointerDown(0, path.front());
        Frames(1);
        for (std::size_t i = 1; i < path.size(); ++i) {
            Input::FeedPointerMove(0, path[i]);
            Frames(1);
        }
        Input::FeedPointerUp(0, path.back());
        Frames(2);
    }
    ZorlaDragTest* Harness(GameObject* target) {
        auto* object = GameObject::Create("Harness");
        object->SetActive(false);
        auto* harness = object->AddComponent<ZorlaDragTest>();
        harness->Target = engine::Ref<GameObject>(target);
        object->SetActive(true);
        return harness;
    }
};

TEST_F(TouchHarnessTest, LeavingAStartUpZoneMakesTheLastDraggedPartExitUnlessItSnaps) {
    struct Case {
        const char* name;
        bool lastDragged;
        bool snapping;
        int exits;  // two zones: a drag through both leaves each once
    };
    const Case cases[] = {
        {"the last dragged part, not snapping", true, false, 2},
        {"while it snaps", true, true, 0},
        {"another part was dragged last", false, false, 0},
    };
    for (const Case& c : cases) {
        engine::GestureKit::RemoveAllRecognizers();
        auto* part = AddPart<DraggableObject>(std::string("Part ") + c.name, {3, 3, 0});
        int exits = 0;
        part->ExitTarget.AddListener([&] { ++exits; });
        part->isSnapping = c.snapping;
        Draggable::lastDraggable =
            c.lastDragged ? engine::Ref<GameObject>(part->gameObject()) : engine::Ref<GameObject>();
        Harness(part->gameObject());
        ASSERT_EQ(engine::GestureKit::RecognizerCount(), 2u);
        Drag({{120, 120}, {125, 125}, {400, 400}});
        EXPECT_EQ(exits, c.exits) << c.name;
    }
}

TEST_F(TouchHarnessTest, TheButtonRecognisersAddPansThatMoveTheCubeAndRemoveAllTakesEverything) {
    auto* cube = GameObject::Create("Cube");
    ZorlaDragTest* harness = Harness(nullptr);
    harness->cube = engine::Ref<engine::Transform>(cube->transform());
    harness->TapFunction();
    EXPECT_EQ(engine::GestureKit::RecognizerCount(), 4u);

    engine::Debug::ScopedCapture capture;
    // Pressed on the buttons (5, 145, 80, 30): each selection adds a pan; the drag then moves the cube by the
    // pans' deltas / 100 each; the lift inside the expanded button removes both buttons.
    Drag({{20, 150}, {20, 150}, {60, 150}, {90, 160}});
    EXPECT_EQ(capture.CountContaining("button recognizer selected: ButtonRecognizer"), 2u) << capture.Text();
    EXPECT_EQ(capture.CountContaining("button recognizer touch up inside: "), 2u) << capture.Text();
    EXPECT_GE(capture.CountContaining("pan recognizer fired: PanRecognizer"), 2u) << capture.Text();
    EXPECT_EQ(capture.CountContaining("pan gesture complete"), 2u) << capture.Text();
    EXPECT_NEAR(cube->transform()->position().x, 2 * 70 / 100.0f, 1e-4f) << "two pans, 70 px each";
    EXPECT_NEAR(cube->transform()->position().y, 2 * 10 / 100.0f, 1e-4f);
    EXPECT_EQ(engine::GestureKit::RecognizerCount(), 4u) << "the two zones and the two pans stay";

    harness->RemoveAllRecognizers();
    EXPECT_EQ(engine::GestureKit::RecognizerCount(), 0u) << "the start-up zones go too";
}

TEST_F(TouchHarnessTest, TheTriggerZoneButtonShrinksOnNarrowScreensOnly) {
    struct Case {
        int width, height;
        float scale;
    };
    const Case cases[] = {{1024, 768, (1024.0f / 768.0f) / 1.7f}, {1280, 720, 1.0f}, {1700, 1000, 1.0f}};
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        auto* object = GameObject::Create("Zone");
        object->SetActive(false);
        auto* zone = object->AddComponent<TriggerZone>();
        zone->buttonWidth = 100;
        zone->buttonHeight = 40;
        object->SetActive(true);
        Frames(1);
        EXPECT_NEAR(zone->buttonWidth, 100 * c.scale, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(zone->buttonHeight, 40 * c.scale, 1e-3f) << c.width << "x" << c.height;
    }
}

TEST_F(TouchHarnessTest, TheTriggerZoneCoversItsSpriteAndTellsTheLastDraggedPartWhenATouchLeaves) {
    auto* part = AddPart("P", {-4, 0, 0});
    auto* object = GameObject::Create("Zone");
    object->SetActive(false);
    auto* zone = object->AddComponent<TriggerZone>();
    zone->Target = engine::Ref<GameObject>(part->gameObject());
    object->SetActive(true);
    ASSERT_EQ(engine::GestureKit::camera.Get(), camera);

    // A 2 x 2 box at the origin: 144 pixels square around the screen's centre.
    const engine::Rect rect = zone->ToScreenSpace(engine::Bounds({0, 0, 0}, {2, 2, 0}));
    EXPECT_NEAR(rect.x, 640 - 72, 0.01f);
    EXPECT_NEAR(rect.y, 360 - 72, 0.01f);
    EXPECT_NEAR(rect.width, 144, 0.01f);
    EXPECT_NEAR(rect.height, 144, 0.01f);
    zone->AddRecognizer(rect.x, rect.y, rect.width, rect.height);
    EXPECT_NEAR(zone->mainRect.width, 144, 0.01f) << "the zone is not scaled";

    Draggable::lastDraggable = engine::Ref<GameObject>(part->gameObject());
    Drag({{640, 360}, {645, 360}, {900, 360}});
    EXPECT_EQ(journal, (std::vector<std::string>{"P exiting"}));

    journal.clear();
    part->isSnapping = true;
    Drag({{640, 360}, {645, 360}, {900, 360}});
    EXPECT_TRUE(journal.empty()) << "a snapping part stays";
}

}  // namespace
