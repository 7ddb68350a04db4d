#pragma once
// PagedScrollView: a ScrollRect that rests on whole pages. The pages are the content's active children,
// taken as evenly spaced (as a layout group of view-sized pages lays them out); pages are numbered from 1,
// left to right for a horizontal view (top to bottom for a vertical-only one).
//
// What a caller must know:
// - Releasing a drag snaps to the nearest page, or to the next/previous one when the drag moved more than
//   swipeThreshold of a page or flicked faster than flickVelocity (content units per second). The wheel
//   turns one page per notch.
// - GoToPage(n) clamps n to 1..pageCount (logging a warning when it had to); animated moves glide over
//   about snapDuration seconds of unscaled time. currentPage changes at once, and onPageChanged(current,
//   previous) is raised whenever it changes, whatever moved it.
// - startingPage is shown without animation once the content has been laid out (that is not a page change).
// - With no pages currentPage reads 1 and the page calls do nothing.
#include "platform/engine/Event.h"
#include "platform/ui/ScrollRect.h"

namespace engine {

class PagedScrollView : public ScrollRect {
public:
    PagedScrollView() = default;

    int pageCount() const;
    int currentPage() const { return currentPage_; }
    void GoToPage(int page, bool animate = true);
    // GoToPage(page) with the glide; what scene documents call as "GoToPage".
    void ShowPage(int page) { GoToPage(page, true); }
    // One page on or back; nothing at the last / first page.
    void NextPage();
    void PreviousPage();
    // The page the view is closest to right now (it differs from currentPage while a drag or glide is on).
    int NearestPage() const;

    int startingPage() const { return startingPage_; }
    void SetStartingPage(int page);
    float snapDuration() const { return snapDuration_; }
    void SetSnapDuration(float seconds) { snapDuration_ = seconds; }
    // A fraction of a page.
    float swipeThreshold() const { return swipeThreshold_; }
    void SetSwipeThreshold(float fraction) { swipeThreshold_ = fraction; }
    float flickVelocity() const { return flickVelocity_; }
    void SetFlickVelocity(float velocity) { flickVelocity_ = velocity; }
    bool isSnapping() const { return snapping_; }

    // (current, previous)
    Event<int, int> onPageChanged;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void Tick(float unscaledDeltaTime) override;
    bool IsMoving() const override { return ScrollRect::IsMoving() || snapping_ || pendingStart_; }

    void Fields(FieldVisitor& visitor) override;

private:
    int axis() const { return horizontal() || !vertical() ? 0 : 1; }
    // 0 at page 1, 1 at the last page.
    float PagePosition() const;
    void SetPagePosition(float position);
    float PagePositionOf(int page) const;
    void ChangePage(int page);

    int startingPage_ = 1;
    float snapDuration_ = 0.2f;
    float swipeThreshold_ = 0.15f;
    float flickVelocity_ = 800.0f;

    int currentPage_ = 1;
    bool snapping_ = false;
    bool pendingStart_ = true;
    bool ownDrag_ = false;
    float snapVelocity_ = 0.0f;
    float dragStartPosition_ = 0.0f;
    int dragStartPage_ = 1;
};

}  // namespace engine
