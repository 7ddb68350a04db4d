// Layout groups, layout elements and fitters: where children go, how sizes are shared, when rebuilds run.
#include <nlohmann/json.hpp>

#include "platform/render/Sprite.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/SceneDocument.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/ui/UiCoreFixture.h"

namespace uitest {
namespace {

// Builds small trees of rectangles under a 1000 by 1000 canvas, lets a layout run, and compares
// the resulting positions and sizes with values worked out by hand. A test usually makes a
// container, adds a group or fitter, fills it with children that state preferred sizes, and calls
// Frame, which carries out the pending rebuilds. Results are read from the canvas's top-left
// corner with y pointing down, so expected numbers follow reading order. Changing a setting and
// calling Frame again tests the next case on the same tree, so later expectations build on earlier
// settings.
class LayoutTest : public UiCoreFixture {
protected:
    void SetUp() override {
        UiCoreFixture::SetUp();
        // The height must match the 1000 in FromTopLeft, which uses it to turn upward y into
        // downward y.
        Screen::SetResolution(1000, 1000);
        canvas_ = MakeCanvas();
    }

    // A container whose top-left corner sits at canvas (0, 1000), so child positions read directly.
    RectTransform* Container(Vector2 size) {
        return MakeRect(canvas_->transform(), "Container", {0, 1}, {0, 1}, {0, 1}, {0, 0}, size);
    }

    // Each child starts as a 10 by 10 rectangle in the middle of its parent, so a result that
    // matches the expected place comes from the layout and not from the starting values. A size of
    // -1 leaves that property unset, so the element has no say in it.
    static RectTransform* Child(RectTransform* parent, std::string name, float preferredWidth, float preferredHeight,
                                float flexibleWidth = -1) {
        RectTransform* rect =
            MakeRect(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        auto* element = rect->gameObject()->AddComponent<LayoutElement>();
        element->SetPreferredWidth(preferredWidth);
        element->SetPreferredHeight(preferredHeight);
        element->SetFlexibleWidth(flexibleWidth);
        return rect;
    }

    // The child's rect relative to the container's top-left corner, y measured downwards.
    static Rect FromTopLeft(const RectTransform* child) {
        // Corner 0 is bottom-left, 1 top-left and 2 top-right. A top edge at world y 990 gives
        // 1000 - 990 = 10.
        Vector3 corners[4];
        child->GetWorldCorners(corners);
        return Rect(corners[1].x, 1000 - corners[1].y, corners[2].x - corners[1].x, corners[1].y - corners[0].y);
    }

    // Names the child in a failure message, since many calls share these four checks. The
    // tolerance absorbs float rounding from the shares and the corner conversion.
    static void ExpectRect(const RectTransform* child, Rect expected) {
        SCOPED_TRACE(child->name());
        const Rect r = FromTopLeft(child);
        EXPECT_NEAR(r.x, expected.x, 0.01f);
        EXPECT_NEAR(r.y, expected.y, 0.01f);
        EXPECT_NEAR(r.width, expected.width, 0.01f);
        EXPECT_NEAR(r.height, expected.height, 0.01f);
    }

    Canvas* canvas_ = nullptr;
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenWithPaddingSpacingAlignmentAndExpansion) {
    RectTransform* row = Container({400, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding(RectOffset(10, 10, 5, 5));
    group->SetSpacing(10);
    group->SetChildForceExpandWidth(false);
    RectTransform* a = Child(row, "A", 50, 20);
    RectTransform* b = Child(row, "B", 60, 30);
    RectTransform* c = Child(row, "C", 70, 200);
    Frame();
    // Heights: controlled and force-expanded, so every child fills the padded height.
    ExpectRect(a, {10, 5, 50, 90});
    // Each x is the previous x plus that child's width plus spacing: 10 + 50 + 10 = 70, then 70 +
    // 60 + 10 = 140. The height is 100 - 5 - 5 = 90.
    ExpectRect(b, {70, 5, 60, 90});
    ExpectRect(c, {140, 5, 70, 90});

    // The run (200 wide) is centred in the 380 of padded space; heights now their preferred, centred.
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    group->SetChildForceExpandHeight(false);
    Frame();
    // The run is 50 + 60 + 70 plus two gaps of 10, so it starts at 10 + (380 - 200) / 2 = 100.
    // Vertically A starts at 5 + (90 - 20) / 2 = 40.
    ExpectRect(a, {100, 40, 50, 20});
    ExpectRect(b, {160, 35, 60, 30});
    ExpectRect(c, {230, 5, 70, 90});  // preferred 200 is clamped to the space there is

    // Force expand: the 180 left over is shared equally.
    group->SetChildForceExpandWidth(true);
    Frame();
    // Each child gains 180 / 3 = 60 on top of its preferred width: 110, 120 and 130. With two gaps
    // that fills the 380 exactly, so the centred alignment no longer shifts the row.
    ExpectRect(a, {10, 40, 110, 20});
    ExpectRect(b, {130, 35, 120, 30});
    ExpectRect(c, {260, 5, 130, 90});

    // A flexible child takes its share by weight over the others.
    c->GetComponent<LayoutElement>()->SetFlexibleWidth(3);
    Frame();
    // Force expand gives A and B a weight of 1 each against 3 for C, so one share is 180 / 5 = 36.
    // A becomes 86 and C 178.
    EXPECT_NEAR(FromTopLeft(a).width, 50 + 180.0f / 5, 0.01f);
    EXPECT_NEAR(FromTopLeft(c).width, 70 + 3 * 180.0f / 5, 0.01f);

    // Reversed: last child first.
    group->SetReverseArrangement(true);
    Frame();
    EXPECT_NEAR(FromTopLeft(c).x, 10, 0.01f);
    // The row now reads C, B, A, so A has the largest x although it is still the first child.
    EXPECT_GT(FromTopLeft(a).x, FromTopLeft(b).x);
}

TEST_F(LayoutTest, HorizontalGroupShrinksBetweenMinAndPreferredAndLeavesUncontrolledSizes) {
    RectTransform* row = Container({130, 50});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    RectTransform* a = Child(row, "A", 100, 10);
    RectTransform* b = Child(row, "B", 100, 10);
    // Minimums differ on purpose: the two children then get different widths, which an equal split
    // of the space would not give.
    a->GetComponent<LayoutElement>()->SetMinWidth(40);
    b->GetComponent<LayoutElement>()->SetMinWidth(60);
    Frame();
    // 130 lies 30% of the way from the total min (100) to the total preferred (200).
    ExpectRect(a, {0, 0, 40 + 0.3f * 60, 50});
    // A gets 40 + 18 = 58 and B gets 60 + 12 = 72, which together fill the 130. B therefore starts
    // at 58.
    ExpectRect(b, {58, 0, 60 + 0.3f * 40, 50});

    // Without control the group only positions children. Control goes off before the sizes are
    // set, because a rebuild with it on would overwrite them.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    a->SetSizeDelta({25, 15});
    b->SetSizeDelta({35, 20});
    Frame();
    ExpectRect(a, {0, 0, 25, 15});
    // B starts at 25, the width A was given by hand, and not at its preferred 100.
    ExpectRect(b, {25, 0, 35, 20});
}

TEST_F(LayoutTest, VerticalGroupSkipsInactiveAndIgnoredChildren) {
    RectTransform* column = Container({200, 300});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding(RectOffset(5, 5, 10, 10));
    group->SetSpacing(4);
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(TextAnchor::UpperRight);
    group->SetChildForceExpandWidth(false);
    RectTransform* a = Child(column, "A", 50, 40);
    RectTransform* hidden = Child(column, "Hidden", 50, 40);
    RectTransform* floating = Child(column, "Floating", 50, 40);
    RectTransform* b = Child(column, "B", 80, 30);
    // Hidden and Floating sit between A and B in child order, so any space wrongly kept for either
    // would push B down.
    hidden->gameObject()->SetActive(false);
    floating->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    floating->SetAnchoredPosition({7, 7});
    Frame();
    // Right-aligned inside the padding, so x is 200 - 5 - 50 = 145 for A and 200 - 5 - 80 = 115
    // for B. B's y is 10 + 40 + 4 = 54, directly after A.
    ExpectRect(a, {145, 10, 50, 40});
    ExpectRect(b, {115, 54, 80, 30});
    EXPECT_TRUE(NearVec(floating->anchoredPosition(), {7, 7}));

    // Reactivating a child is noticed without any call: the frame system sees the children change.
    hidden->gameObject()->SetActive(true);
    Frame();
    ExpectRect(hidden, {145, 54, 50, 40});
    // Hidden takes the slot at 54, and B moves down by its height plus spacing, 40 + 4, to 98.
    // Floating still takes no space.
    ExpectRect(b, {115, 98, 80, 30});
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCornerWithAlignment) {
    RectTransform* grid = Container({350, 400});
    auto* group = grid->gameObject()->AddComponent<GridLayoutGroup>();
    group->SetCellSize({100, 50});
    group->SetSpacing({10, 10});
    std::vector<RectTransform*> cells;
    // The children state no preferred size, as the grid gives each of them its own cell size.
    for (int i = 0; i < 5; ++i) cells.push_back(Child(grid, "Cell" + std::to_string(i), -1, -1));
    Frame();
    // 350 wide fits three 100-unit columns with 10 between.
    const Vector2 flexible[5] = {{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}};
    // Three columns need 3 * 100 + 2 * 10 = 320, and a fourth would need 430. Cell 3 therefore
    // wraps to the second row at y 50 + 10 = 60.
    for (int i = 0; i < 5; ++i) ExpectRect(cells[i], {flexible[i].x, flexible[i].y, 100, 50});

    group->SetChildAlignment(TextAnchor::UpperCenter);  // the 320-wide block is centred: 15 from the left
    Frame();
    ExpectRect(cells[0], {15, 0, 100, 50});

    group->SetChildAlignment(TextAnchor::UpperLeft);
    group->SetConstraint(GridConstraint::FixedColumnCount);
    group->SetConstraintCount(2);
    group->SetStartCorner(GridCorner::LowerRight);
    Frame();
    // Three rows of two; counting from the bottom-right cell of that block.
    const Vector2 fixed[5] = {{110, 120}, {0, 120}, {110, 60}, {0, 60}, {110, 0}};
    for (int i = 0; i < 5; ++i) ExpectRect(cells[i], {fixed[i].x, fixed[i].y, 100, 50});

    group->SetStartCorner(GridCorner::UpperLeft);
    // Cells now run down a column before starting the next. Two columns for five cells make three
    // rows, so cell 1 is below cell 0 and cell 3 heads the second column.
    group->SetStartAxis(GridAxis::Vertical);
    Frame();
    ExpectRect(cells[1], {0, 60, 100, 50});
    ExpectRect(cells[3], {110, 0, 100, 50});

    // As a layout element: two columns wide, three rows high (plus spacing).
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(grid), 210, 0.01f);
    EXPECT_NEAR(LayoutUtility::GetPreferredHeight(grid), 170, 0.01f);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAListAsChildrenArrive) {
    RectTransform* list = Container({300, 10});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding(RectOffset(0, 0, 10, 10));
    group->SetSpacing(5);
    group->SetChildForceExpandHeight(false);
    auto* fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
    // Only the height is fitted. The width stays at the container's 300, which the rows then fill.
    fitter->SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) Child(list, "Row" + std::to_string(i), -1, 40);
    Frame();
    EXPECT_NEAR(list->rect().height, 10 + 3 * 40 + 2 * 5 + 10, 0.01f);
    // Pivot at the top: the list grows downwards, its top edge stays put.
    EXPECT_NEAR(FromTopLeft(list).y, 0, 0.01f);

    RectTransform* added = Child(list, "Row3", -1, 40);
    Frame();
    // The new row adds 40 and one more gap of 5 to the earlier 150.
    EXPECT_NEAR(list->rect().height, 195, 0.01f);
    // Three rows with their gaps come before it: 10 + 3 * (40 + 5) = 145.
    ExpectRect(added, {0, 145, 300, 40});

    // Nothing left to do: the settled layout does not keep the app busy.
    Frame();
    // Resizing the list is itself a layout change, so a fitter that kept asking for another
    // rebuild after reaching its size would show up here.
    EXPECT_FALSE(LayoutRebuilder::HasPending());
}

TEST_F(LayoutTest, NestedGroupsSeeTheirChildrensSizesInOnePass) {
    RectTransform* column = Container({500, 10});
    auto* outer = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    outer->SetChildForceExpandHeight(false);
    outer->SetChildForceExpandWidth(false);
    auto* fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(FitMode::PreferredSize);
    fitter->SetHorizontalFit(FitMode::PreferredSize);
    std::vector<RectTransform*> rows;
    for (int r = 0; r < 2; ++r) {
        // Rows start at 1 by 1 and have no LayoutElement, so the sizes the column sees must come
        // from the inner groups.
        RectTransform* row =
            MakeRect(column, "Row" + std::to_string(r), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1, 1});
        auto* inner = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        inner->SetSpacing(10);
        inner->SetChildForceExpandWidth(false);
        for (int i = 0; i < 3; ++i) Child(row, "Item", 30 + 10 * r, 20 + 10 * r);
        rows.push_back(row);
    }
    // One Frame has to settle both levels, which needs the rows' preferred sizes worked out before
    // the column uses them.
    Frame();
    // Row 0 holds items 30 wide: 3 * 30 + 2 * 10 = 110. Row 1 holds items 40 wide and comes to
    // 140.
    EXPECT_NEAR(rows[0]->rect().width, 110, 0.01f);
    EXPECT_NEAR(rows[1]->rect().height, 30, 0.01f);
    // Across the column the widest row counts, 140, while along it the heights add up, 20 + 30 =
    // 50.
    EXPECT_NEAR(column->rect().width, 140, 0.01f);
    EXPECT_NEAR(column->rect().height, 50, 0.01f);
    ExpectRect(rows[1], {0, 20, 140, 30});
}

TEST_F(LayoutTest, ForceRebuildLayoutImmediateAppliesWithoutAFrame) {
    RectTransform* row = Container({300, 40});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    RectTransform* a = Child(row, "A", 100, 40);
    RectTransform* b = Child(row, "B", 100, 40);
    // Marked, not yet done: both children still sit where they were made.
    EXPECT_TRUE(LayoutRebuilder::HasPending());
    EXPECT_NEAR(FromTopLeft(b).x, FromTopLeft(a).x, 0.01f);
    // Takes effect before the call returns. No Frame runs in this test, so the positions below can
    // only come from here.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    ExpectRect(a, {0, 0, 100, 40});
    ExpectRect(b, {100, 0, 100, 40});
}

TEST_F(LayoutTest, ImageReportsItsSpriteSizeToTheLayout) {
    Texture* texture = Solid(64, 32, Color32(255, 255, 255, 255));
    // The borders are 8 at left and right and 4 at bottom and top. They matter only once the image
    // is sliced: 8 + 8 = 16 wide and 4 + 4 = 8 high.
    Sprite* sprite = Sprite::Create(texture, Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100.0f, Vector4(8, 4, 8, 4));
    RectTransform* row = Container({400, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    Image* image = MakeImage(row, "Icon", {}, {1, 1}, Color::White());
    image->SetSprite(sprite);
    Frame();
    ExpectRect(image->rectTransform(), {0, 0, 64, 32});

    // Sliced: the borders are the preferred size; a LayoutElement outranks the image.
    image->SetType(ImageType::Sliced);
    Frame();
    ExpectRect(image->rectTransform(), {0, 0, 16, 8});
    auto* element = image->gameObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(90);
    Frame();
    EXPECT_NEAR(image->rectTransform()->rect().width, 90, 0.01f);

    // With 200 reference pixels per unit a 100-ppu sprite shows each of its pixels as two canvas units.
    image->SetType(ImageType::Simple);
    // Takes back the 90 set above, so the element no longer overrides the image's width.
    element->SetPreferredWidth(-1);
    auto* scaler = canvas_->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetReferencePixelsPerUnit(200);
    image->SetNativeSize();
    // 64 pixels / 100 per unit * 200 = 128, and 32 gives 64. This is read before any Frame, as the
    // row controls its children's sizes and a rebuild would set them itself.
    EXPECT_TRUE(NearVec(image->rectTransform()->sizeDelta(), {128, 64}));
}

TEST_F(LayoutTest, AspectRatioFitterFitsOrCoversItsParent) {
    RectTransform* frame = Container({400, 200});
    RectTransform* picture = MakeRect(frame, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    auto* fitter = picture->gameObject()->AddComponent<AspectRatioFitter>();
    fitter->SetAspectRatio(1.0f);
    fitter->SetAspectMode(AspectMode::FitInParent);
    Frame();
    // The largest square inside 400 by 200 has side 200, centred at x (400 - 200) / 2 = 100.
    ExpectRect(picture, {100, 0, 200, 200});
    fitter->SetAspectMode(AspectMode::EnvelopeParent);
    Frame();
    // Covering takes the longer side, 400, so the square sticks out by 100 above and below, and y
    // is (200 - 400) / 2 = -100.
    ExpectRect(picture, {0, -100, 400, 400});
    // It follows the parent.
    frame->SetSizeDelta({100, 300});
    Frame();
    // The parent is now taller than wide, so its height decides: side 300, with x at (100 - 300) /
    // 2 = -100. The fitter itself was not touched.
    ExpectRect(picture, {-100, 0, 300, 300});

    fitter->SetAspectMode(AspectMode::WidthControlsHeight);
    fitter->SetAspectRatio(2.0f);
    Frame();
    // Checked as a proportion, because in this mode the width is an input to the fitter and only
    // the height is its result.
    EXPECT_NEAR(picture->rect().height, picture->rect().width / 2, 0.01f);
}

TEST_F(LayoutTest, LayoutComponentsLoadFromDocumentsAndCopy) {
    const nlohmann::json document = nlohmann::json::parse(R"({
      "scene": "Main",
      "objects": [ { "name": "List", "components": [
          { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 10] },
          { "type": "VerticalLayoutGroup", "padding": { "left": 5, "right": 5, "top": 7, "bottom": 3 }, "spacing": 2,
            "childAlignment": "UpperCenter", "childForceExpandWidth": false, "childForceExpandHeight": false },
          { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" } ],
        "children": [
          { "name": "A", "components": [ { "type": "RectTransform" },
              { "type": "LayoutElement", "preferredWidth": 100, "preferredHeight": 20 } ] },
          { "name": "B", "components": [ { "type": "RectTransform" },
              { "type": "LayoutElement", "preferredWidth": 50, "preferredHeight": 30, "ignoreLayout": false } ] } ] } ]
    })");
    auto roots = SceneDocument::LoadIntoScene(document, SceneManager::GetActiveScene());
    // Stops here on a failed load, as the next line reads the first root out of the result.
    ASSERT_TRUE(roots.ok()) << roots.error();
    auto* list = dynamic_cast<RectTransform*>(roots.value()[0]->transform());
    // Passing false keeps the loaded local values, so the top-left anchors and pivot now apply to
    // the canvas and FromTopLeft can be used on the list's children.
    list->SetParent(canvas_->transform(), false);
    Frame();
    EXPECT_NEAR(list->rect().height, 7 + 20 + 2 + 30 + 3, 0.01f);
    // Centred in the padded width of 290: 5 + (290 - 50) / 2 = 125. The y is 7 + 20 + 2 = 29,
    // below A and the gap.
    ExpectRect(dynamic_cast<RectTransform*>(list->Find("B")), {125, 29, 50, 30});

    GameObject* copy = Instantiate(list->gameObject(), canvas_->transform(), false);
    auto* group = copy->GetComponent<VerticalLayoutGroup>();
    ASSERT_NE(group, nullptr);
    // The order is left, right, top, bottom. Top and bottom differ in the document, so swapping
    // them while loading or copying would be noticed.
    EXPECT_EQ(group->padding(), RectOffset(5, 5, 7, 3));
    EXPECT_EQ(group->childAlignment(), TextAnchor::UpperCenter);
    EXPECT_FALSE(group->childForceExpandWidth());
    EXPECT_EQ(copy->GetComponent<ContentSizeFitter>()->verticalFit(), FitMode::PreferredSize);
    Frame();
    // The same 7 + 20 + 2 + 30 + 3 as the source list, now for the copied children.
    EXPECT_NEAR(dynamic_cast<RectTransform*>(copy->transform())->rect().height, 62, 0.01f);
}

}  // namespace
}  // namespace uitest
