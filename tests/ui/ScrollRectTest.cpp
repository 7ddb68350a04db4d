// ScrollRect movement on the virtual clock (clamping, elastic edges, inertia, the wheel, normalized
// positions), nested scroll views handing drags on, and the paged view.
#include "platform/engine/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/ScrollDragLink.h"
#include "platform/ui/ScrollRect.h"
#include "tests/ui/ControlsFixture.h"

namespace uitest {
namespace {

// Fixture for scroll views driven by simulated drags. All tests read the content's anchored
// position: it is {0, 0} at the top-left start, y grows as the content moves up to show what is
// below, and x falls below zero as it moves left to show what is on the right.
class ScrollRectTest : public ControlsFixture {
protected:
    // A scroll view whose own rect (an Image, so it takes the drags) is the viewport, at `position` with
    // `viewSize`, holding a content of `contentSize` anchored to the view's top-left corner.
    template <class T = ScrollRect>
    T* MakeScroll(Transform* parent, std::string name, Vector2 position, Vector2 viewSize, Vector2 contentSize) {
        Image* view = MakeImage(parent, std::move(name), position, viewSize, Color::Gray());
        // Anchor and pivot both sit in the top-left corner, which makes the anchored position
        // equal to the distance scrolled.
        RectTransform* content = MakeRect(view->transform(), "Content", {0, 1}, {0, 1}, {0, 1}, {0, 0}, contentSize);
        // T may be a class derived from ScrollRect; the content is handed over only after the
        // component exists on the view.
        auto* scroll = view->gameObject()->AddComponent<T>();
        scroll->SetContent(content);
        return scroll;
    }
    static Vector2 ContentPosition(const ScrollRect* scroll) { return scroll->content()->anchoredPosition(); }
};

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEdges) {
    ScrollRect* scroll = MakeScroll(canvas_->transform(), "List", {100, 100}, {200, 200}, {200, 600});
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollMovementType::Clamped);
    Frame();

    // The pointer travels 480, while 600 of content in a 200-high view can move 400.
    Drag({200, 110}, {200, 590});  // far more than the 400 the content can move up
    EXPECT_NEAR(ContentPosition(scroll).y, 400.0f, 0.01f);
    Runtime::Get().StepFor(1.0);
    EXPECT_NEAR(ContentPosition(scroll).y, 400.0f, 0.01f) << "inertia does not carry it past the edge";
    // Vertical positions run from 1 at the top to 0 at the bottom.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);

    // Two drags of 180 fall 40 short of the 400 to go back, so the glide after them has to cover
    // the rest and then stop at the edge.
    Drag({200, 290}, {200, 110});
    Drag({200, 290}, {200, 110});
    Runtime::Get().StepFor(1.0);
    EXPECT_NEAR(ContentPosition(scroll).y, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(ContentPosition(scroll).x, 0.0f) << "not horizontal: x never moves";
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
    ScrollRect* scroll = MakeScroll(canvas_->transform(), "List", {100, 100}, {200, 200}, {200, 600});
    scroll->SetHorizontal(false);
    Frame();

    // Pull the top down by 120: the content follows with resistance.
    Drag({200, 290}, {200, 150}, 8, Input::kMousePointerId, false);
    // Read while the pointer is still down: the last argument of the drag above leaves out the
    // release, which Up() supplies later. The spring may not pull before that.
    const float stretched = ContentPosition(scroll).y;
    // Between the two limits the content has clearly moved past its edge but by less than the
    // pointer did.
    EXPECT_LT(stretched, -10.0f);
    EXPECT_GT(stretched, -120.0f);
    Up({200, 150});
    Frame(3);
    EXPECT_GT(ContentPosition(scroll).y, stretched) << "springing back";
    Runtime::Get().StepFor(1.0);
    EXPECT_NEAR(ContentPosition(scroll).y, 0.0f, 0.01f);
    EXPECT_FALSE(scroll->IsMoving());
    // Exactly zero, not merely small: a spring that only approaches its goal would keep the view
    // moving.
    EXPECT_EQ(scroll->velocity(), Vector2());
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndDecays) {
    // 3000 of content leaves 2800 to travel, so the glide can be seen to slow by itself rather
    // than to meet an edge.
    ScrollRect* scroll = MakeScroll(canvas_->transform(), "List", {100, 100}, {200, 200}, {200, 3000});
    scroll->SetHorizontal(false);
    Frame();

    // Few steps make a fast drag, which leaves a high speed at the release.
    Drag({200, 120}, {200, 280}, 4);
    const float released = ContentPosition(scroll).y;
    float speed = scroll->velocity().y;
    // Asserted, since the loop below says nothing about slowing down if there is no speed to begin
    // with.
    ASSERT_GT(speed, 100.0f);
    float previous = released;
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_GT(ContentPosition(scroll).y, previous) << "still gliding in the drag's direction";
        EXPECT_LT(scroll->velocity().y, speed) << "slowing down";
        previous = ContentPosition(scroll).y;
        speed = scroll->velocity().y;
    }
    Runtime::Get().StepFor(6.0);
    // Decay by a factor alone would not reach zero, so the equality needs the view to cut off a
    // very low speed.
    EXPECT_EQ(scroll->velocity(), Vector2());
    const float rest = ContentPosition(scroll).y;
    Frame(10);
    // Compared without tolerance: once at rest, the content may not creep.
    EXPECT_EQ(ContentPosition(scroll).y, rest);
    EXPECT_FALSE(scroll->IsMoving());

    // Without inertia the content stops where it is let go.
    scroll->SetInertia(false);
    Drag({200, 120}, {200, 280}, 4);
    // Read right after the release, so any movement left over would show in the frames that
    // follow.
    const float letGo = ContentPosition(scroll).y;
    Frame(5);
    EXPECT_EQ(ContentPosition(scroll).y, letGo);
}

TEST_F(ScrollRectTest, NormalizedPositionAndWheel) {
    ScrollRect* scroll = MakeScroll(canvas_->transform(), "List", {100, 100}, {200, 200}, {200, 600});
    scroll->SetHorizontal(false);
    std::vector<Vector2> values;
    scroll->onValueChanged.AddListener([&](Vector2 v) { values.push_back(v); });
    Frame();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "at the top";
    // With no hidden width there is no range to divide by; the position is then given as 0.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f) << "content as wide as the view";

    scroll->SetVerticalNormalizedPosition(0.0f);
    // The scrolled distance is (1 - position) times the hidden 400, so 0 gives 400 and 0.5 gives
    // 200.
    EXPECT_FLOAT_EQ(ContentPosition(scroll).y, 400.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentPosition(scroll).y, 200.0f);
    // Both moves above happened since the last frame. Dropping what was recorded so far leaves
    // just what that next frame raises.
    values.clear();
    Frame();
    ASSERT_EQ(values.size(), 1u) << "raised once, in the frame after the move";
    EXPECT_NEAR(values[0].y, 0.5f, 1e-4f);

    // Wheel down shows what is below: the content moves up.
    scroll->SetScrollSensitivity(30.0f);
    // The wheel acts on what lies under the pointer, so the pointer has to be over the view first.
    Input::FeedPointerMove(Input::kMousePointerId, {200, 200});
    Input::FeedScroll({0, -1});
    Frame();
    // One notch times the sensitivity of 30, on top of the 200 set before.
    EXPECT_FLOAT_EQ(ContentPosition(scroll).y, 230.0f);
}

TEST_F(ScrollRectTest, ButtonsInTheListClickOnTapsAndScrollOnDrags) {
    ScrollRect* scroll = MakeScroll(canvas_->transform(), "List", {100, 100}, {200, 200}, {200, 600});
    scroll->SetHorizontal(false);
    // The row's position counts from the bottom of the 600-high content, so 500 puts it at the
    // top; on screen it covers y 200..300, where the tap and the drag both start.
    Image* row = MakeImage(scroll->content(), "Row", {0, 500}, {200, 100}, Color::White());  // the top row
    auto* button = row->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frame();

    Click({200, 250});
    EXPECT_EQ(clicks, 1);
    Drag({200, 210}, {200, 290});
    EXPECT_EQ(clicks, 1) << "a drag is no click";
    // The pointer moved 80; the lower bound leaves room for the distance that passes before a
    // press becomes a drag.
    EXPECT_GT(ContentPosition(scroll).y, 50.0f);
    // The press has to be taken back when the drag begins, or the button would stay down under the
    // scrolling list.
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ScrollRectTest, RestingScrollViewNeedsNoFrames) {
    ScrollRect* scroll = MakeScroll(canvas_->transform(), "List", {100, 100}, {200, 200}, {200, 600});
    Frame(3);
    EXPECT_FALSE(scroll->IsMoving());
    EXPECT_FALSE(Runtime::Get().NeedsFrameNow());
    // Setting a speed from code involves no input event, so the view itself has to ask for frames
    // to play it out.
    scroll->SetVelocity({0, 500});
    EXPECT_TRUE(Runtime::Get().NeedsFrameNow());
}

TEST_F(ScrollRectTest, NestedViewsHandCrossAxisDragsToTheParent) {
    // A horizontal strip of three 400-wide pages; the first page is a vertical list.
    ScrollRect* outer = MakeScroll(canvas_->transform(), "Pages", {100, 100}, {400, 200}, {1200, 200});
    outer->SetVertical(false);
    // Fills the first page exactly, so both drags below start on the inner list, which decides who
    // gets them.
    ScrollRect* inner = MakeScroll(outer->content(), "List", {0, 0}, {400, 200}, {400, 800});
    inner->SetHorizontal(false);
    Frame();

    Drag({400, 200}, {200, 210});  // mostly sideways
    // The inner view scrolls on y alone and gives the whole drag to the outer one, which moves by
    // nearly the 200 of the pointer.
    EXPECT_LT(ContentPosition(outer).x, -150.0f);
    EXPECT_FLOAT_EQ(ContentPosition(inner).y, 0.0f);
    // Back to the first page, so that the list is under the pointer again. StopMovement then drops
    // the speed left from the drag, which would otherwise carry the pages away again.
    outer->SetNormalizedPosition({0, 0});
    outer->StopMovement();
    Runtime::Get().StepFor(2.0);
    // Taken as measured after settling, so the next check is about the second drag alone.
    const float outerRest = ContentPosition(outer).x;

    Drag({300, 120}, {310, 280});  // mostly up
    EXPECT_GT(ContentPosition(inner).y, 100.0f);
    EXPECT_NEAR(ContentPosition(outer).x, outerRest, 0.01f);
}

TEST_F(ScrollRectTest, ACrossAxisDragWithNobodyAboveStaysWithTheViewOnItsOwnAxis) {
    // The home screen's row panel: horizontal only, tiles inside, no scroll view above it.
    ScrollRect* panel = MakeScroll(canvas_->transform(), "Rows", {100, 100}, {400, 200}, {1600, 200});
    panel->SetVertical(false);
    Image* tile = MakeImage(panel->content(), "Tile", {0, 0}, {200, 200}, Color::White());
    auto* button = tile->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frame();

    // 60 to the left and 160 up. A view that only compared the axes would give this drag away, but
    // no view above can take it.
    Drag({250, 120}, {190, 280});  // mostly up, a little to the left
    EXPECT_LT(ContentPosition(panel).x, -30.0f) << "the sideways part still scrolls the panel";
    EXPECT_FLOAT_EQ(ContentPosition(panel).y, 0.0f);
    EXPECT_EQ(clicks, 0) << "a drag that started on a tile is no tap on it";
}

TEST_F(ScrollRectTest, LinkedRowsTakeSidewaysDragsAndPassUpAndDownOnesAlongTheLinksToThePage) {
    // A page that scrolls up and down holding two rows that scroll sideways; the lower row is linked to the
    // upper one, which has no link and so hands on to the page around it.
    ScrollRect* page = MakeScroll(canvas_->transform(), "Page", {100, 100}, {400, 300}, {400, 900});
    page->SetHorizontal(false);
    ScrollRect* upper = MakeScroll(page->content(), "Upper", {0, 750}, {400, 150}, {1200, 150});
    upper->SetVertical(false);
    // The page shows the top 300 of its content, so Upper covers y 250..400 on screen and Lower y
    // 100..250. Both drags start below 250, on the lower row.
    ScrollRect* lower = MakeScroll(page->content(), "Lower", {0, 600}, {400, 150}, {1200, 150});
    lower->SetVertical(false);
    // Asserted because the link can be refused, and without it the drags would go straight to the
    // page.
    ASSERT_TRUE(lower->gameObject()->AddComponent<ScrollDragLink>()->SetParentScrollView(upper));
    Frame();

    Drag({400, 170}, {200, 180});  // on the lower row, mostly sideways
    EXPECT_LT(ContentPosition(lower).x, -150.0f);
    EXPECT_FLOAT_EQ(ContentPosition(upper).x, 0.0f);
    EXPECT_FLOAT_EQ(ContentPosition(page).y, 0.0f);
    Runtime::Get().StepFor(2.0);
    const float lowerRest = ContentPosition(lower).x;

    Drag({300, 110}, {310, 240});  // on the lower row, mostly up
    // The drag goes from Lower over the link to Upper, which does not scroll vertically either,
    // and from there to the page around it.
    EXPECT_GT(ContentPosition(page).y, 80.0f) << "the page scrolls";
    EXPECT_NEAR(ContentPosition(lower).x, lowerRest, 0.01f);
    EXPECT_FLOAT_EQ(ContentPosition(upper).x, 0.0f);
}

TEST_F(ScrollRectTest, ALinkTakesThePlaceOfTheViewAroundAndALinkBackIsRefused) {
    ScrollRect* page = MakeScroll(canvas_->transform(), "Page", {100, 100}, {400, 300}, {400, 900});
    page->SetHorizontal(false);
    ScrollRect* row = MakeScroll(page->content(), "Row", {0, 600}, {400, 300}, {1200, 300});
    row->SetVertical(false);
    // Stands at x 600..800, away from the pointer at x = 300, so only the link can bring the drag
    // here.
    ScrollRect* side = MakeScroll(canvas_->transform(), "Side", {600, 100}, {200, 300}, {200, 900});
    side->SetHorizontal(false);
    auto* link = row->gameObject()->AddComponent<ScrollDragLink>();
    ASSERT_TRUE(link->SetParentScrollView(side));
    Frame();

    Drag({300, 120}, {310, 260});  // mostly up, on the row
    EXPECT_GT(ContentPosition(side).y, 80.0f) << "the linked view, not the page around the row";
    EXPECT_FLOAT_EQ(ContentPosition(page).y, 0.0f);
    side->StopMovement();
    Runtime::Get().StepFor(1.0);
    const float sideRest = ContentPosition(side).y;

    // The link keeps its target while disabled, so enabling it below restores the path without
    // setting it again.
    link->SetEnabled(false);
    Drag({300, 120}, {310, 260});
    EXPECT_GT(ContentPosition(page).y, 80.0f) << "a disabled link leaves the drag to the view around";
    EXPECT_NEAR(ContentPosition(side).y, sideRest, 0.01f);

    // The side view handing its drags back to the row would send a drag round in a circle.
    link->SetEnabled(true);
    // Installed before the refused call so that its warning is recorded and can be counted.
    Debug::ScopedCapture log;
    auto* back = side->gameObject()->AddComponent<ScrollDragLink>();
    EXPECT_FALSE(back->SetParentScrollView(row));
    // A refused link stays empty instead of keeping half of the circle.
    EXPECT_EQ(back->parentScrollView(), nullptr);
    EXPECT_EQ(log.CountContaining(LogType::Warning, "ScrollDragLink"), 1u) << log.Text();
}

// Fixture for paging: three pages as wide as the view, so page n rests at x = -400 * (n - 1). Page
// changes are recorded in the order they are raised, for comparison as one list.
class PagedScrollViewTest : public ScrollRectTest {
protected:
    void SetUp() override {
        ScrollRectTest::SetUp();
        pager_ = MakeScroll<PagedScrollView>(canvas_->transform(), "Pager", {100, 100}, {400, 200}, {1200, 200});
        pager_->SetVertical(false);
        for (int i = 0; i < 3; ++i)
            MakeImage(pager_->content(), "Page" + std::to_string(i + 1), {400.0f * i, 0}, {400, 200}, Color::White());
        pager_->onPageChanged.Add([this](int current, int previous) { changes_.emplace_back(current, previous); });
    }
    // Enough time for the glide to a page to end, so positions read afterwards are at rest.
    void Settle() { Runtime::Get().StepFor(1.0); }

    PagedScrollView* pager_ = nullptr;
    // Pairs of current and previous page, in that order: {2, 1} means from page 1 to page 2.
    std::vector<std::pair<int, int>> changes_;
};

using Changes = std::vector<std::pair<int, int>>;

TEST_F(PagedScrollViewTest, PagesCountFromOneAndReportCurrentAndPrevious) {
    Frame();
    EXPECT_EQ(pager_->pageCount(), 3);
    EXPECT_EQ(pager_->currentPage(), 1);

    pager_->GoToPage(2);
    EXPECT_EQ(pager_->currentPage(), 2) << "changes at once, before the glide";
    EXPECT_EQ(changes_, (Changes{{2, 1}}));
    Settle();
    // The three pages leave 800 to scroll, and page 2 starts at 400 of it.
    EXPECT_NEAR(pager_->horizontalNormalizedPosition(), 0.5f, 1e-3f);
    EXPECT_NEAR(ContentPosition(pager_).x, -400.0f, 0.5f);
    EXPECT_FALSE(pager_->IsMoving());

    pager_->NextPage();
    // Stays on page 3 and raises no change, so the list below holds a single entry for the two
    // calls.
    pager_->NextPage();  // already at the last page
    Settle();
    EXPECT_EQ(changes_, (Changes{{2, 1}, {3, 2}}));
    EXPECT_NEAR(ContentPosition(pager_).x, -800.0f, 0.5f);

    Debug::ScopedCapture capture;
    // Pages count from 1, so 0 is out of range: it is reported and the nearest page is taken.
    pager_->GoToPage(0);
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
    EXPECT_EQ(pager_->currentPage(), 1);
    // Called while the glide back to page 1 has had no frame yet; the jump has to replace that
    // glide.
    pager_->GoToPage(3, false);
    EXPECT_NEAR(ContentPosition(pager_).x, -800.0f, 0.5f) << "without animation it is there at once";
    // Going from 1 to 3 is one change; the page passed over is not reported.
    EXPECT_EQ(changes_, (Changes{{2, 1}, {3, 2}, {1, 3}, {3, 1}}));
}

TEST_F(PagedScrollViewTest, DragsSnapToTheNextPageOrBack) {
    Frame();
    // A third of a page to the left, slowly: next page.
    Drag({400, 200}, {260, 200}, 20);
    // 140 of 400 is about a third of a page, spread over 20 steps so that distance rather than
    // speed decides.
    Settle();
    EXPECT_EQ(pager_->currentPage(), 2);
    EXPECT_NEAR(ContentPosition(pager_).x, -400.0f, 0.5f);

    // A small, slow nudge springs back.
    Drag({400, 200}, {370, 200}, 20);
    Settle();
    // 30 of 400 is too little to turn the page, and the view returns to the page it came from.
    EXPECT_EQ(pager_->currentPage(), 2);
    EXPECT_NEAR(ContentPosition(pager_).x, -400.0f, 0.5f);

    // Back to the right.
    Drag({200, 200}, {350, 200}, 20);
    Settle();
    EXPECT_EQ(pager_->currentPage(), 1);
    // The nudge left no entry, as a page that springs back has not changed.
    EXPECT_EQ(changes_, (Changes{{2, 1}, {1, 2}}));

    // The wheel turns one page per notch.
    Input::FeedPointerMove(Input::kMousePointerId, {300, 200});
    Input::FeedScroll({0, -1});
    Frame();
    // Checked after one frame without settling, since the page number changes before the glide
    // ends.
    EXPECT_EQ(pager_->currentPage(), 2);
}

TEST_F(PagedScrollViewTest, StartingPageIsShownWithoutAChange) {
    // Set before the first frame, so the pager starts there instead of moving there.
    pager_->SetStartingPage(3);
    Frame(2);
    EXPECT_EQ(pager_->currentPage(), 3);
    EXPECT_NEAR(ContentPosition(pager_).x, -800.0f, 0.5f);
    // The listener was added before the starting page was set, so a change raised for it would
    // have been recorded.
    EXPECT_TRUE(changes_.empty());
}

}  // namespace
}  // namespace uitest
