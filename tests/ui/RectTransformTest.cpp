// RectTransform layout: anchors, pivots and offsets against the parent rect, canvas scaling across screen
// sizes, re-layout when a parent changes, direct moves, reparenting, documents and screen conversions.
#include <nlohmann/json.hpp>

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/SceneDocument.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UIBehaviour.h"
#include "tests/ui/UiCoreFixture.h"

namespace uitest {
namespace {

using RectTransformTest = UiCoreFixture;

// Screen-pixel corners (bottom-left, top-right) of a rect.
struct ScreenBox {
    Vector2 min;
    Vector2 max;
};

// Corner 0 is the bottom-left and corner 2 the top-right. World positions equal screen pixels on
// an overlay canvas only, so this helper does not suit a camera canvas; the camera test below
// reads the corners itself.
ScreenBox BoxOf(const RectTransform* rect) {
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {Vector2(corners[0].x, corners[0].y), Vector2(corners[2].x, corners[2].y)};
}

// Reference resolution 1000 x 500. Screen A (2000 x 1000) scales by 2 whatever the match; screen B
// (1000 x 1000) scales by 1 matching width and by 2 matching height.
struct Geometry {
    // Names both the object that is created and the trace printed when a check fails.
    const char* name;
    // These are in canvas units, whereas the boxes on the next line are in screen pixels, so the
    // scale factor lies between the two.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // One expected box for each distinct canvas: 1000 x 500 units at scale 2, 1000 x 1000 at scale
    // 1, and 500 x 500 at scale 2.
    ScreenBox onA, onBMatchWidth, onBMatchHeight;
};

// To work out a row, lay it out in units and multiply by the scale. "bottom centre" on screen B
// matching height: the canvas is 500 units wide, so the anchor is at 250; with pivot x = 1 the
// 200-unit rect spans 50..250, which is 100..500 in pixels. A new row needs all three boxes worked
// out this way.
const Geometry kGeometries[] = {
    {"stretch with 10-unit margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -20},
     {{20, 20}, {1980, 980}},
     {{10, 10}, {990, 990}},
     {{20, 20}, {980, 980}}},
    {"top-right corner, pivot 1",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {100, 50},
     {{1780, 880}, {1980, 980}},
     {{890, 940}, {990, 990}},
     {{780, 880}, {980, 980}}},
    {"bottom-left corner, pivot 0",
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 100},
     {{20, 40}, {220, 240}},
     {{10, 20}, {110, 120}},
     {{20, 40}, {220, 240}}},
    {"centre, pivot 0.5",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 100},
     {{900, 400}, {1100, 600}},
     {{450, 450}, {550, 550}},
     {{400, 400}, {600, 600}}},
    {"bottom centre, pivot (1, 0)",
     {0.5f, 0},
     {0.5f, 0},
     {1, 0},
     {0, 0},
     {200, 40},
     {{600, 0}, {1000, 80}},
     {{300, 0}, {500, 40}},
     {{100, 0}, {500, 80}}},
    {"top bar stretched across",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 0},
     {0, 60},
     {{0, 880}, {2000, 1000}},
     {{0, 940}, {1000, 1000}},
     {{0, 880}, {1000, 1000}}},
};

TEST_F(RectTransformTest, AnchorsAndPivotsFollowTheScaledCanvasAcrossScreens) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1000, 500});
    std::vector<RectTransform*> rects;
    // Pushed in table order, since the loop below pairs rects[i] with kGeometries[i].
    for (const Geometry& g : kGeometries)
        rects.push_back(
            MakeRect(canvas->transform(), g.name, g.anchorMin, g.anchorMax, g.pivot, g.anchoredPosition, g.sizeDelta));

    struct Config {
        const char* name;
        int width, height;
        float match;
        // A pointer to member that picks which expected box of a Geometry this configuration is
        // checked against.
        ScreenBox Geometry::*expected;
    };
    const Config configs[] = {{"screen A", 2000, 1000, 0.0f, &Geometry::onA},
                              {"screen A matching height", 2000, 1000, 1.0f, &Geometry::onA},
                              {"screen B matching width", 1000, 1000, 0.0f, &Geometry::onBMatchWidth},
                              {"screen B matching height", 1000, 1000, 1.0f, &Geometry::onBMatchHeight}};
    // The same rects go through all configurations, so each pass also checks the re-layout from
    // the previous screen. No frame is stepped: changing the resolution or the match has to take
    // effect by the time the corners are read.
    for (const Config& config : configs) {
        Screen::SetResolution(config.width, config.height);
        scaler->SetMatchWidthOrHeight(config.match);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            // Adds the configuration and the row to a failure message, which would otherwise show
            // only this shared line.
            SCOPED_TRACE(std::string(config.name) + ": " + kGeometries[i].name);
            const ScreenBox box = BoxOf(rects[i]);
            const ScreenBox& expected = kGeometries[i].*(config.expected);
            EXPECT_TRUE(NearVec(box.min, expected.min, 0.05f));
            EXPECT_TRUE(NearVec(box.max, expected.max, 0.05f));
        }
    }
}

TEST_F(RectTransformTest, ScaleFactorModes) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    Screen::SetResolution(1600, 900);
    scaler->SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({800, 900});  // width ratio 2, height ratio 1
    scaler->SetMatchWidthOrHeight(0.5f);
    // The ratios 2 and 1 blend as 2^0.5 * 1^0.5 = 1.414, where a plain average would give 1.5.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-4f);  // half-way in log space
    // Expand takes the smaller ratio, here the height's 1, so the canvas is at least as large as
    // the reference on both axes.
    scaler->SetScreenMatchMode(ScreenMatchMode::Expand);
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-5f);
    // Shrink takes the larger ratio, here the width's 2, so the canvas is at most as large as the
    // reference: 1600 / 2 = 800 and 900 / 2 = 450.
    scaler->SetScreenMatchMode(ScreenMatchMode::Shrink);
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-5f);
    EXPECT_TRUE(NearVec(canvas->rectTransform()->rect().Size(), {800, 450}));

    scaler->SetUiScaleMode(CanvasScaleMode::ConstantPhysicalSize);
    // A point is 1/72 inch, so at 144 dots per inch one unit covers 144 / 72 = 2 pixels.
    scaler->SetPhysicalUnit(PhysicalUnit::Points);
    Screen::SetDpi(144);
    // Brings the new DPI into the scale factor without stepping a frame.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-5f);

    scaler->SetUiScaleMode(CanvasScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(1.5f);
    EXPECT_NEAR(canvas->scaleFactor(), 1.5f, 1e-5f);
    // Disabling the scaler gives the canvas its factor of 1 back instead of leaving the last one
    // in place, so its rect is again the screen size in pixels.
    scaler->SetEnabled(false);
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-5f);
    EXPECT_TRUE(NearVec(canvas->rectTransform()->rect().Size(), {1600, 900}));
}

// Records the dimension hook.
class DimensionProbe : public UIBehaviour {
public:
    // Compared with exact counts, so a hook raised twice for one resize fails just as a missing
    // one does.
    int changes = 0;

protected:
    void OnRectTransformDimensionsChange() override { ++changes; }
};

TEST_F(RectTransformTest, ResizingAParentRelaysOutDescendantsAtOnce) {
    Canvas* canvas = MakeCanvas();
    Screen::SetResolution(800, 600);
    RectTransform* panel = MakeRect(canvas->transform(), "Panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    // Stretched with a size delta of -10 around a centred pivot, which leaves a margin of 5 on
    // each side.
    RectTransform* fill = MakeRect(panel, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    RectTransform* badge = MakeRect(fill, "Badge", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});
    // Added once Fill already has its size, so the count covers the later changes only.
    auto* probe = fill->gameObject()->AddComponent<DimensionProbe>();

    // Panel ends at (300, 200), Fill 5 short of that, and Badge sits in Fill's top-right corner.
    EXPECT_TRUE(NearVec(BoxOf(badge).max, {295, 195}));
    panel->SetSizeDelta({400, 300});
    EXPECT_TRUE(NearVec(fill->rect().Size(), {390, 290}));
    // Badge is two levels below the panel and follows without a frame: 100 + 400 - 5 = 495 and 100
    // + 300 - 5 = 395.
    EXPECT_TRUE(NearVec(BoxOf(badge).max, {495, 395}));
    EXPECT_TRUE(NearVec(BoxOf(badge).min, {475, 375}));
    // Width and height changed in one call, and that counts as one notification.
    EXPECT_EQ(probe->changes, 1);

    // Moving the panel moves its children but does not resize them.
    panel->SetAnchoredPosition({0, 0});
    // The panel now starts at the origin, so its far corner is (400, 300) and the badge lies 5
    // inside it.
    EXPECT_TRUE(NearVec(BoxOf(badge).max, {395, 295}));
    EXPECT_EQ(probe->changes, 1);

    // The screen changing reaches the whole tree through the canvas.
    RectTransform* stretched = MakeRect(canvas->transform(), "Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Screen::SetResolution(1000, 400);
    EXPECT_TRUE(NearVec(stretched->rect().Size(), {1000, 400}));
}

TEST_F(RectTransformTest, OffsetsInsetsAndSizesWithCurrentAnchors) {
    Canvas* canvas = MakeCanvas();
    Screen::SetResolution(800, 600);
    RectTransform* rect = MakeRect(canvas->transform(), "R", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The minimum offset is measured from the lower-left anchor and the maximum from the
    // upper-right one, hence the negative values for a rect inside its parent: 800 - 30 = 770 and
    // 600 - 40 = 560.
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    EXPECT_TRUE(NearVec(BoxOf(rect).min, {10, 20}));
    EXPECT_TRUE(NearVec(BoxOf(rect).max, {770, 560}));
    EXPECT_TRUE(NearVec(rect->offsetMin(), {10, 20}));
    EXPECT_TRUE(NearVec(rect->offsetMax(), {-30, -40}));

    // Stretched anchors: the size is made exact by sizeDelta.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rect->rect().width, 100, 1e-4f);
    // With stretched anchors the size is the anchor span plus the size delta, so a width of 100 in
    // an 800-wide parent needs 100 - 800 = -700.
    EXPECT_NEAR(rect->sizeDelta().x, -700, 1e-4f);

    // Each call places one axis. Top gives y from 600 - 15 - 50 = 535 to 585, Right gives x from
    // 800 - 5 - 120 = 675 to 795.
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 120);
    EXPECT_TRUE(NearVec(BoxOf(rect).min, {675, 535}));
    EXPECT_TRUE(NearVec(BoxOf(rect).max, {795, 585}));
    // Both axes were stretched before. Insetting from an edge collapses the anchors onto that
    // edge, while the pivot is left alone.
    EXPECT_TRUE(NearVec(rect->anchorMin(), {1, 1}));
    EXPECT_TRUE(NearVec(rect->pivot(), {0.5f, 0.5f}));
}

TEST_F(RectTransformTest, DirectMovesAndReparentingKeepTheAnchoredPositionConsistent) {
    Canvas* canvas = MakeCanvas();
    Screen::SetResolution(800, 600);
    RectTransform* left = MakeRect(canvas->transform(), "Left", {0, 0}, {0, 1}, {0, 0}, {0, 0}, {400, 0});
    RectTransform* right = MakeRect(canvas->transform(), "Right", {1, 0}, {1, 1}, {1, 0}, {0, 0}, {200, 0});
    // Anchored to the centre of Left, which is at (200, 300) while Left is 400 wide and 600 high.
    RectTransform* item = MakeRect(left, "Item", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});

    // A tween-style move in world space becomes anchored position.
    item->SetPosition(Vector3(250, 320, 0));
    // The world position less the anchor point: (250, 320) - (200, 300).
    EXPECT_TRUE(NearVec(item->anchoredPosition(), {50, 20}));
    left->SetSizeDelta({600, 0});  // the anchor point moves with the parent: the offset stays
    // Left's centre has moved from x = 200 to x = 300, and the offset of 50 is added to that.
    EXPECT_TRUE(NearVec(Vector2(item->position()), {350, 320}));

    // SetParent(p, false) keeps the anchored position under the new parent.
    item->SetParent(right, false);
    EXPECT_TRUE(NearVec(item->anchoredPosition(), {50, 20}));
    // Right spans x 600..800, so its centre is at 700 and the same offset lands on 750.
    EXPECT_TRUE(NearVec(Vector2(item->position()), {750, 320}));

    // SetParent(p) keeps the world position instead.
    item->SetParent(left);
    EXPECT_TRUE(NearVec(Vector2(item->position()), {750, 320}));
    // Back under Left, whose centre is at (300, 300), the offset has to become 750 - 300 = 450 for
    // the item to stay in place.
    EXPECT_TRUE(NearVec(item->anchoredPosition(), {450, 20}));

    // Replacing a plain transform keeps where the object was.
    GameObject* plain = GameObject::Create("Plain");
    plain->transform()->SetParent(left, false);
    plain->transform()->SetLocalPosition({30, 40, 5});
    // The new component takes the place of the plain transform, so a pointer obtained from
    // plain->transform() before this call must not be used afterwards; the check below fetches it
    // again.
    auto* converted = plain->AddComponent<RectTransform>();
    EXPECT_EQ(plain->transform(), converted);
    EXPECT_TRUE(NearVec(Vector2(converted->localPosition()), {30, 40}));
    // Layout works on x and y only, so the depth has to be carried over separately.
    EXPECT_FLOAT_EQ(converted->localPosition().z, 5);
    left->SetSizeDelta({500, 0});
    // The replaced transform has centred anchors: narrowing Left from 600 to 500 moves its centre
    // 50 to the left, and the object goes with it. The height is the same, so y stays.
    EXPECT_TRUE(NearVec(Vector2(converted->localPosition()), {30 - 50, 40}));
}

TEST_F(RectTransformTest, DocumentsAndCopiesKeepTheLayout) {
    Screen::SetResolution(800, 600);
    const nlohmann::json document = nlohmann::json::parse(R"({
      "scene": "Main",
      "objects": [ { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
        "children": [ { "name": "Panel",
          "components": [ { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5],
                            "anchoredPosition": [-10, 0], "sizeDelta": [200, -20] } ],
          "children": [ { "name": "Placed",
            "components": [ { "type": "RectTransform", "localPosition": [15, 25, 0], "sizeDelta": [10, 10] } ] },
                        { "name": "OnAnchors",
            "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 0.5],
                              "sizeDelta": [-8, -8] } ] } ] } ] } ]
    })");
    auto roots = SceneDocument::LoadIntoScene(document, SceneManager::GetActiveScene());
    // Asserted because the lines below take the value, and the loader's error text is printed on
    // failure.
    ASSERT_TRUE(roots.ok()) << roots.error();
    // The cast gives null both when the path is not found and when the object carries a plain
    // transform, so the assertion after it covers the two cases.
    auto* panel = dynamic_cast<RectTransform*>(roots.value()[0]->transform()->Find("Panel"));
    ASSERT_NE(panel, nullptr);
    // The right edge is 10 inside 800 and the width is 200, giving 590..790. The height is 600 -
    // 20 = 580 around the middle, giving 10..590.
    EXPECT_TRUE(NearVec(BoxOf(panel).min, {590, 10}));
    EXPECT_TRUE(NearVec(BoxOf(panel).max, {790, 590}));
    auto* placed = dynamic_cast<RectTransform*>(panel->Find("Placed"));
    ASSERT_NE(placed, nullptr);
    // Placed by localPosition alone: the anchored position follows from it (the centre anchor lies
    // 100 units left of the panel's right-edge pivot).
    EXPECT_TRUE(NearVec(Vector2(placed->localPosition()), {15, 25}));
    EXPECT_TRUE(NearVec(placed->anchoredPosition(), {115, 25}));
    // Placed by neither: it sits on its anchors, inset by its size delta.
    auto* onAnchors = dynamic_cast<RectTransform*>(panel->Find("OnAnchors"));
    ASSERT_NE(onAnchors, nullptr);
    EXPECT_TRUE(NearVec(onAnchors->anchoredPosition(), {0, 0}));
    // The anchors span the lower-left half of the 200 x 580 panel, that is 100 x 290. Less 8 on
    // each axis leaves 92 x 282, centred in that span: 590 + 4 = 594 and 10 + 4 = 14.
    EXPECT_TRUE(NearVec(BoxOf(onAnchors).min, {594, 14}));
    EXPECT_TRUE(NearVec(BoxOf(onAnchors).max, {686, 296}));

    // The copy goes under the same parent and keeps its local layout rather than a world position,
    // so it must cover the same box as the panel.
    GameObject* copy = Instantiate(panel->gameObject(), roots.value()[0]->transform(), false);
    auto* copyRect = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(copyRect, nullptr);
    EXPECT_TRUE(NearVec(BoxOf(copyRect).min, {590, 10}));
    EXPECT_TRUE(NearVec(copyRect->pivot(), {1, 0.5f}));
}

TEST_F(RectTransformTest, ScreenPointConversionsOverlayAndCamera) {
    Screen::SetResolution(1280, 720);
    Canvas* overlay = MakeCanvas("Overlay");
    RectTransform* box = MakeRect(overlay->transform(), "Box", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    Vector2 local;
    // A null camera stands for an overlay canvas. The result is relative to the pivot, which is
    // the corner at (100, 100) here.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {150, 120}, nullptr, local));
    EXPECT_TRUE(NearVec(local, {50, 20}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {299, 199}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {301, 150}, nullptr));
    // Padding of 10 on the left moves the edge from 100 to 110, so 105 is out although it lies in
    // the rect.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {105, 150}, nullptr, {10, 0, 0, 0}));

    // A camera canvas: 10 units in front of an orthographic camera showing 10 units of height.
    auto* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({3, 2, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    Canvas* world = MakeCanvas("CameraCanvas");
    world->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    world->SetWorldCamera(camera);
    world->SetPlaneDistance(10);
    RectTransform* centre =
        MakeRect(world->transform(), "Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {144, 72});
    // The canvas still measures itself in pixels; only its world scale changes. 720 pixels over 10
    // units of height make 72 pixels per unit.
    EXPECT_TRUE(NearVec(world->rectTransform()->rect().Size(), {1280, 720}));
    Vector3 corners[4];
    centre->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 2.0f, 1e-3f);  // 144 px at 72 px per unit: 2 units wide around x = 3
    // Half of the 72-pixel height is 0.5 units, added to the camera's y of 2.
    EXPECT_NEAR(corners[2].y, 2.5f, 1e-3f);
    // The camera stands at z = -10 and the canvas plane 10 in front of it.
    EXPECT_NEAR(corners[0].z, 0.0f, 1e-3f);
    // The camera looks at the screen's centre (640, 360); half the rect's size, (72, 36), is added
    // to it.
    EXPECT_TRUE(NearVec(RectTransformUtility::WorldToScreenPoint(camera, corners[2]), {712, 396}, 0.05f));
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(centre, {640 + 36, 360}, camera, local));
    EXPECT_TRUE(NearVec(local, {36, 0}, 0.01f));
    // On screen the rect spans x 568..712 and y 324..396, so 700 is in and 720 is out.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(centre, {700, 390}, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(centre, {720, 360}, camera));
}

TEST_F(RectTransformTest, SafeAreaFitsTheSafePartOfTheScreen) {
    Screen::SetResolution(1000, 500);
    Canvas* canvas = MakeCanvas();
    canvas->gameObject()->AddComponent<CanvasScaler>()->SetScaleFactor(2);  // fractions don't care
    RectTransform* safe = MakeRect(canvas->transform(), "Safe", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Set before the component is added, which has to fit the rect at once, as no frame runs
    // before the first check.
    Screen::SetSafeArea(Rect(50, 0, 900, 480));
    auto* area = safe->gameObject()->AddComponent<SafeArea>();
    // The area becomes anchor fractions: 50 / 1000 = 0.05 to 0.95 across, and 0 to 480 / 500 =
    // 0.96 up.
    EXPECT_TRUE(NearVec(BoxOf(safe).min, {50, 0}));
    EXPECT_TRUE(NearVec(BoxOf(safe).max, {950, 480}));

    // A notch moving (rotation) is picked up by the next frame.
    Screen::SetSafeArea(Rect(0, 20, 1000, 480));
    // Unlike the setters above, a new safe area reaches the rect through the component's update,
    // so a frame is needed here.
    Runtime::Get().StepFrames(1);
    EXPECT_TRUE(NearVec(BoxOf(safe).min, {0, 20}));
    // Releases the vertical axis to the full height at once. The horizontal one still conforms,
    // but this area is as wide as the screen.
    area->SetConformY(false);
    EXPECT_TRUE(NearVec(BoxOf(safe).min, {0, 0}));
    EXPECT_TRUE(NearVec(BoxOf(safe).max, {1000, 500}));
}

TEST_F(RectTransformTest, AStaticUiLetsTheAppSleep) {
    Screen::SetResolution(800, 600);
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    // A scaler tied to the screen size and a canvas tied to a camera both depend on outside state.
    // Following it must not mark the layout as changed when the values are the same.
    scaler->SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    Canvas* cameraCanvas = MakeCanvas("CameraCanvas");
    cameraCanvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    cameraCanvas->SetWorldCamera(camera);
    MakeRect(canvas->transform(), "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    MakeRect(cameraCanvas->transform(), "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    // Lets the work caused by the setup finish, so that only a request renewed on every frame
    // could still be pending.
    Runtime::Get().StepFrames(3);
    EXPECT_FALSE(Runtime::Get().NeedsFrameNow());
}

}  // namespace
}  // namespace uitest
