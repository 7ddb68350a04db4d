// GraphicRaycaster: what is under a point, top-most first, and what is left out.
#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "tests/ui/UiCoreFixture.h"

namespace uitest {
namespace {

// Fixture for point queries against one overlay canvas. Without a scaler, canvas units equal
// screen pixels counted from the bottom-left corner, so an image's position and size give its hit
// box directly: position {100, 100} with size {200, 100} covers x 100..300 and y 100..200.
class RaycastTest : public UiCoreFixture {
protected:
    void SetUp() override {
        UiCoreFixture::SetUp();
        Screen::SetResolution(400, 300);
        canvas_ = MakeCanvas();
        raycaster_ = canvas_->gameObject()->AddComponent<GraphicRaycaster>();
    }

    // Keeps the order of the results, so comparing the names checks both what was hit and what
    // lies on top. A result whose object handle is null becomes "<gone>" instead of being
    // dereferenced.
    static std::vector<std::string> Names(const std::vector<RaycastResult>& results) {
        std::vector<std::string> names;
        for (const RaycastResult& r : results) names.push_back(r.gameObject ? r.gameObject->name() : "<gone>");
        return names;
    }
    // Casts anew on each call, so a change made between two calls shows in the second one without
    // a frame being stepped.
    std::vector<std::string> HitsAt(Vector2 point) const { return Names(raycaster_->Raycast(point)); }

    Canvas* canvas_ = nullptr;
    GraphicRaycaster* raycaster_ = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(RaycastTest, TopMostFirstAndOnlyRaycastTargets) {
    Image* back = MakeImage(canvas_->transform(), "Back", {0, 0}, {200, 200}, Color::White());
    Image* front = MakeImage(canvas_->transform(), "Front", {100, 100}, {200, 100}, Color::White());
    Image* child = MakeImage(back->transform(), "Child", {50, 50}, {100, 100}, Color::White());
    // All three boxes hold this point: Back spans 0..200, Child 50..150 and Front starts at 100.
    // Front comes first as the later sibling of Back, and Child comes before the parent it is
    // drawn over.
    EXPECT_EQ(HitsAt({120, 120}), (Strings{"Front", "Child", "Back"}));
    EXPECT_EQ(HitsAt({10, 10}), (Strings{"Back"}));
    // Right of Front's edge at x = 300, and the canvas itself has no graphic, so the list is
    // empty.
    EXPECT_EQ(HitsAt({350, 50}), (Strings{}));

    const auto results = raycaster_->Raycast({120, 120});
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].graphic.Get(), front);
    // A larger depth means drawn later, hence nearer the top.
    EXPECT_GT(results[0].depth, results[1].depth);
    EXPECT_EQ(results[0].screenPosition, Vector2(120, 120));
    EXPECT_EQ(results[0].module.Get(), raycaster_);
    EXPECT_EQ(results[0].sortOrderPriority, 0);

    // The image stays enabled; only the target flag takes it out of the results.
    front->SetRaycastTarget(false);
    EXPECT_EQ(HitsAt({120, 120}), (Strings{"Child", "Back"}));
    // Two different ways out of the list: an inactive object and a disabled component on an active
    // object.
    child->gameObject()->SetActive(false);
    back->SetEnabled(false);
    EXPECT_EQ(HitsAt({120, 120}), (Strings{}));
    // Padding shrinks the hit area.
    back->SetEnabled(true);
    // The first padding component trims the left side, so Back now catches from x = 20 on: 10
    // misses and 30 hits. Child is still inactive and adds nothing.
    back->SetRaycastPadding({20, 0, 0, 0});
    EXPECT_EQ(HitsAt({10, 10}), (Strings{}));
    EXPECT_EQ(HitsAt({30, 10}), (Strings{"Back"}));
}

TEST_F(RaycastTest, CanvasGroupsThatDontBlockHideTheirSubtree) {
    Image* panel = MakeImage(canvas_->transform(), "Panel", {0, 0}, {200, 200}, Color::White());
    MakeImage(panel->transform(), "Button", {10, 10}, {50, 50}, Color::White());
    Image* underneath = MakeImage(canvas_->transform(), "Underneath", {0, 0}, {30, 30}, Color::White());
    // Created last, it would be drawn over Panel; as first sibling it goes to the end of the hit
    // list.
    underneath->transform()->SetAsFirstSibling();
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);  // invisible, but still in the way
    EXPECT_EQ(HitsAt({20, 20}), (Strings{"Button", "Panel", "Underneath"}));
    group->SetBlocksRaycasts(false);
    // The group on Panel removes both Panel itself and the Button below it, which lets the point
    // reach the sibling behind.
    EXPECT_EQ(HitsAt({20, 20}), (Strings{"Underneath"}));
    // Button has no group of its own at this point, so its answer comes from the group on its
    // parent.
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(panel->transform()->GetChild(0)->gameObject()));

    // A group that ignores its parents decides for its own subtree again.
    auto* own = panel->transform()->GetChild(0)->gameObject()->AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    // Button returns because its own group still has the default blocking flag, while Panel stays
    // out under the group that does not block.
    EXPECT_EQ(HitsAt({20, 20}), (Strings{"Button", "Underneath"}));
}

TEST_F(RaycastTest, APanelScaledToNothingCatchesNoPoint) {
    Image* button = MakeImage(canvas_->transform(), "Button", {100, 100}, {100, 100}, Color::White());
    (void)button;
    // A panel closed by scaling it to zero, lying over the button.
    Image* panel = MakeImage(canvas_->transform(), "Panel", {0, 0}, {400, 300}, Color::White());
    // A scale of zero has no inverse, so a screen point cannot be mapped back into the panel's
    // local space; such a rect has to count as missed rather than as hit everywhere.
    panel->transform()->SetLocalScale({0, 0, 0});
    EXPECT_EQ(HitsAt({150, 150}), (Strings{"Button"}));
    EXPECT_EQ(HitsAt({0, 0}), (Strings{})) << "not even at its pivot";
    panel->transform()->SetLocalScale({1, 1, 1});
    // Only the scale was changed back, which shows that nothing else had kept the panel out.
    EXPECT_EQ(HitsAt({150, 150}), (Strings{"Panel", "Button"}));
}

TEST_F(RaycastTest, MasksClipHits) {
    // A bare rect without a graphic: it clips its children to 0..100 but adds no hit of its own.
    RectTransform* viewport = MakeRect(canvas_->transform(), "Viewport", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    MakeImage(viewport, "Item", {50, 50}, {100, 100}, Color::White());
    EXPECT_EQ(HitsAt({75, 75}), (Strings{"Item"}));
    // Item spans 50..150, so this point is inside Item and is refused by the viewport's edge at
    // 100 alone.
    EXPECT_EQ(HitsAt({125, 125}), (Strings{}));

    Image* frame = MakeImage(canvas_->transform(), "Frame", {200, 0}, {50, 50}, Color::White());
    frame->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // Inner spans x 225..325 and y 25..125, reaching out of Frame, which ends at x = 250 and y =
    // 50. The point (230, 30) lies in both, (270, 70) in Inner only.
    MakeImage(frame->transform(), "Inner", {25, 25}, {100, 100}, Color::White());
    EXPECT_EQ(HitsAt({230, 30}), (Strings{"Inner", "Frame"}));  // a hidden mask graphic still catches
    EXPECT_EQ(HitsAt({270, 70}), (Strings{}));
}

TEST_F(RaycastTest, AlphaThresholdLetsClearPixelsThrough) {
    Texture* texture = Texture::Create(2, 1);
    texture->SetPixel(0, 0, Color32(255, 255, 255, 255));
    texture->SetPixel(1, 0, Color32(255, 255, 255, 0));
    texture->Apply();
    Image* image = MakeImage(canvas_->transform(), "Half", {0, 0}, {100, 50}, Color::White());
    // The two texels are stretched over 100 pixels: x 0..50 shows the opaque one, x 50..100 the
    // clear one. With a threshold of 0.5, x = 25 reads alpha 1 and hits, x = 75 reads alpha 0 and
    // falls through.
    image->SetSprite(Sprite::Create(texture, Rect(0, 0, 2, 1)));
    image->SetAlphaHitTestMinimumThreshold(0.5f);
    EXPECT_EQ(HitsAt({25, 25}), (Strings{"Half"}));
    EXPECT_EQ(HitsAt({75, 25}), (Strings{}));
}

TEST_F(RaycastTest, CanvasesOrderAcrossRaycastersAndNestedCanvasesOwnTheirGraphics) {
    MakeImage(canvas_->transform(), "Low", {0, 0}, {100, 100}, Color::White());
    Canvas* high = MakeCanvas("High");
    high->SetSortingOrder(3);
    auto* highRaycaster = high->gameObject()->AddComponent<GraphicRaycaster>();
    MakeImage(high->transform(), "HighImage", {0, 0}, {100, 100}, Color::White());

    std::vector<RaycastResult> all;
    // This overload appends to the list, so the hits of both raycasters gather in one vector
    // whatever order the raycasters come in.
    for (GraphicRaycaster* r : GraphicRaycaster::ActiveRaycasters()) r->Raycast({50, 50}, all);
    // A stable sort keeps the order a raycaster already gave to results that compare equal.
    std::stable_sort(all.begin(), all.end(), RaycastResult::TopMostFirst);
    EXPECT_EQ(Names(all), (Strings{"HighImage", "Low"}));
    EXPECT_EQ(all[0].module.Get(), highRaycaster);

    // Graphics under a nested canvas belong to it: its own raycaster reports them, the parent's doesn't.
    RectTransform* nestedRect = MakeRect(canvas_->transform(), "Nested", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    nestedRect->gameObject()->AddComponent<Canvas>();
    MakeImage(nestedRect, "NestedImage", {0, 0}, {100, 100}, Color::White());
    // The nested canvas has no raycaster yet, so NestedImage is reported by nobody, although it
    // lies inside the parent canvas.
    EXPECT_EQ(HitsAt({50, 50}), (Strings{"Low"}));
    auto* nestedRaycaster = nestedRect->gameObject()->AddComponent<GraphicRaycaster>();
    const auto nestedHits = nestedRaycaster->Raycast({50, 50});
    ASSERT_EQ(Names(nestedHits), (Strings{"NestedImage"}));
    // Drawn after "Low" on the same canvas, so above it.
    all = raycaster_->Raycast({50, 50});
    // Appended behind "Low", so the sort has to move it forward for the check below to hold.
    all.insert(all.end(), nestedHits.begin(), nestedHits.end());
    std::stable_sort(all.begin(), all.end(), RaycastResult::TopMostFirst);
    EXPECT_EQ(Names(all), (Strings{"NestedImage", "Low"}));
}

TEST_F(RaycastTest, CameraCanvasHitsThroughTheCamera) {
    auto* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    canvas_->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas_->SetWorldCamera(camera);
    canvas_->SetPlaneDistance(5);
    EXPECT_EQ(raycaster_->eventCamera(), camera);
    MakeImage(canvas_->transform(), "Box", {100, 0}, {100, 100}, Color::White());
    const auto results = raycaster_->Raycast({150, 50});
    ASSERT_EQ(Names(results), (Strings{"Box"}));
    // Measured from the camera to the canvas plane, which is the plane distance of 5 set above.
    EXPECT_NEAR(results[0].distance, 5.0f, 1e-3f);
    // The overlay canvas in the first test reports 0 here; a camera canvas gives the lowest value
    // instead.
    EXPECT_EQ(results[0].sortOrderPriority, INT_MIN);
    EXPECT_EQ(HitsAt({250, 50}), (Strings{}));

    // Turned away from the camera about its pivot (its left edge), it now spans x 0..100 mirrored, and is
    // skipped unless reversed graphics are asked for.
    canvas_->transform()->GetChild(0)->SetLocalEulerAngles({0, 180, 0});
    // This miss is a matter of position: the box has left x 100..200. The next one lies inside the
    // turned box and is dropped only because the box shows its back.
    EXPECT_EQ(HitsAt({150, 50}), (Strings{}));
    EXPECT_EQ(HitsAt({50, 50}), (Strings{}));
    raycaster_->SetIgnoreReversedGraphics(false);
    EXPECT_EQ(HitsAt({50, 50}), (Strings{"Box"}));
}

}  // namespace
}  // namespace uitest
