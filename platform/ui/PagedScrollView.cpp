/*
 * Turns a scroll view into one that rests on whole pages, numbered from 1. Drags, wheel steps and
 * the page methods end in GoToPage, which records the page and either jumps or starts a snap that
 * Tick carries out over the following frames. Page positions run from 0 (first) to 1 (last) on
 * both axes, and the helpers convert them to and from normalized scroll positions. pendingStart_
 * holds back the starting page until there are pages to place.
 */
#include "platform/ui/PagedScrollView.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace engine {

int PagedScrollView::pageCount() const {
    const RectTransform* c = content();
    if (!c) return 0;
    int count = 0;
    for (const Transform* child : c->Children())
        if (child->gameObject()->activeSelf()) ++count;
    return count;
}

float PagedScrollView::PagePosition() const {
    const float n = axis() == 0 ? horizontalNormalizedPosition() : verticalNormalizedPosition();
    // Vertical normalized position is 1 at the top, where the first page is, so it is flipped;
    // SetPagePosition flips it back.
    return axis() == 0 ? n : 1.0f - n;
}

void PagedScrollView::SetPagePosition(float position) {
    if (axis() == 0)
        SetHorizontalNormalizedPosition(position);
    else
        SetVerticalNormalizedPosition(1.0f - position);
}

float PagedScrollView::PagePositionOf(int page) const {
    const int count = pageCount();
    // Page 3 of 5 gives 2 / 4 = 0.5. One page or none gives 0, which avoids dividing by zero.
    return count <= 1 ? 0.0f : static_cast<float>(page - 1) / static_cast<float>(count - 1);
}

int PagedScrollView::NearestPage() const {
    const int count = pageCount();
    if (count <= 1) return 1;
    const int nearest =
        static_cast<int>(std::lround(Mathf::Clamp01(PagePosition()) * static_cast<float>(count - 1))) + 1;
    return Mathf::Clamp(nearest, 1, count);
}

void PagedScrollView::ChangePage(int page) {
    // Going to the current page raises no event, though GoToPage still snaps back to it after a
    // short drag.
    if (page == currentPage_) return;
    const int previous = currentPage_;
    currentPage_ = page;
    onPageChanged.Invoke(page, previous);
}

void PagedScrollView::GoToPage(int page, bool animate) {
    const int count = pageCount();
    if (count == 0) return;
    if (page < 1 || page > count) {
        Debug::LogWarning(
            fmt::format("PagedScrollView: page {} of '{}' is outside 1..{}; clamped", page, name(), count));
        page = Mathf::Clamp(page, 1, count);
    }
    // An explicit page overrides a starting page that has not been applied yet. With no pages the
    // method has already returned, so the starting page stays pending.
    pendingStart_ = false;
    StopMovement();
    if (animate && IsActive()) {
        snapping_ = true;
        snapVelocity_ = 0.0f;
        Wake();
    } else {
        snapping_ = false;
        SetPagePosition(PagePositionOf(page));
    }
    // Set before raising, so a handler reading currentPage (or going on to another page) sees the new one.
    ChangePage(page);
}

void PagedScrollView::NextPage() {
    if (currentPage_ < pageCount()) GoToPage(currentPage_ + 1);
}

void PagedScrollView::PreviousPage() {
    if (currentPage_ > 1) GoToPage(currentPage_ - 1);
}

void PagedScrollView::OnBeginDrag(PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    // The base class may not have started a drag; ownDrag_ records whether it did, so OnEndDrag
    // ignores releases that do not belong to one.
    ownDrag_ = isDragging();
    if (!ownDrag_) return;
    snapping_ = false;
    pendingStart_ = false;
    dragStartPosition_ = PagePosition();
    dragStartPage_ = currentPage_;
}

void PagedScrollView::OnEndDrag(PointerEventData& eventData) {
    ScrollRect::OnEndDrag(eventData);
    if (!ownDrag_ || eventData.button != PointerEventData::InputButton::Left) return;
    ownDrag_ = false;
    const int count = pageCount();
    if (count == 0) return;
    int target = NearestPage();
    // A drag that ends nearest to another page goes there; the swipe and flick tests matter only
    // when it would fall back to the starting page.
    if (target == dragStartPage_ && count > 1) {
        // Converted to pages: with 5 pages, moving from 0.5 to 0.56 is 0.24 of a page. A
        // swipeThreshold_ of 0.2 then turns page 3 to 4, although 3 is still the nearest.
        const float pagesMoved = (PagePosition() - dragStartPosition_) * static_cast<float>(count - 1);
        // Content moving left (or up, for a vertical view) is the way to the next page.
        const float speed = axis() == 0 ? -velocity().x : velocity().y;
        if (pagesMoved > swipeThreshold_ || speed > flickVelocity_)
            target = dragStartPage_ + 1;
        else if (pagesMoved < -swipeThreshold_ || speed < -flickVelocity_)
            target = dragStartPage_ - 1;
        target = Mathf::Clamp(target, 1, count);
    }
    // GoToPage stops the movement, so the velocity has to be read before this call.
    GoToPage(target);
}

void PagedScrollView::OnScroll(PointerEventData& eventData) {
    if (!IsActive()) return;
    const Vector2 d = eventData.scrollDelta;
    // The larger axis decides and y wins a tie. A delta of (0, -3) gives 3 and moves one page
    // forward, since the size of the step is not used.
    const float amount = std::fabs(d.y) >= std::fabs(d.x) ? -d.y : d.x;
    if (amount > 0)
        NextPage();
    else if (amount < 0)
        PreviousPage();
}

void PagedScrollView::Tick(float deltaTime) {
    const int count = pageCount();
    if (pendingStart_ && count > 0) {
        // Normalized positions depend on the content's size, so the layout must be up to date
        // before the starting page is placed.
        EnsureLayoutHasRebuilt();
        pendingStart_ = false;
        const int page = Mathf::Clamp(startingPage_, 1, count);
        SetPagePosition(PagePositionOf(page));
        currentPage_ = page;  // where the view starts is not a change of page
    } else if (count > 0 && currentPage_ > count) {
        // Pages were removed or hidden below the current one; going through GoToPage reports the
        // change.
        GoToPage(count);
    }
    if (snapping_ && !isDragging()) {
        // Stopped on each snapping tick, so the base class's own movement does not pull against
        // the snap.
        StopMovement();
        // Worked out anew each tick, so the snap still lands correctly if pages are added or
        // removed on the way.
        const float target = PagePositionOf(currentPage_);
        const float from = PagePosition();
        // Smooth time is about a third of the time to arrive.
        float next = Mathf::SmoothDamp(from, target, snapVelocity_, snapDuration_ / 3.0f, Mathf::Infinity, deltaTime);
        const RectTransform* c = content();
        const RectTransform* view = viewRect();
        // The scrollable length turns the remaining normalized distance into content units: 0.0002
        // of 1600 is 0.32, close enough to finish. Zero or less means there is nothing to scroll,
        // so the snap ends at once.
        const float hidden = c && view ? (axis() == 0 ? ContentBounds().width - ViewBounds().width
                                                      : ContentBounds().height - ViewBounds().height)
                                       : 0.0f;
        // Within half a unit of content: arrived.
        if (hidden <= 0.0f || std::fabs(next - target) * hidden < 0.5f) {
            next = target;
            snapping_ = false;
            snapVelocity_ = 0.0f;
        }
        SetPagePosition(next);
    }
    ScrollRect::Tick(deltaTime);
}

void PagedScrollView::SetStartingPage(int page) {
    startingPage_ = page;
    // Until the start is applied, currentPage already reports the requested page. The upper limit
    // is left to Tick, which knows the page count; after that, a new value here does not move the
    // view.
    if (pendingStart_) currentPage_ = page < 1 ? 1 : page;
}

void PagedScrollView::Fields(FieldVisitor& visitor) {
    ScrollRect::Fields(visitor);
    visitor.Field("startingPage", startingPage_);
    visitor.Field("snapDuration", snapDuration_);
    visitor.Field("swipeThreshold", swipeThreshold_);
    visitor.Field("flickVelocity", flickVelocity_);
    // Reading writes startingPage_ directly, so currentPage_ is brought in line here as
    // SetStartingPage would do.
    if (visitor.IsReading() && pendingStart_) currentPage_ = startingPage_ < 1 ? 1 : startingPage_;
}

}  // namespace engine
