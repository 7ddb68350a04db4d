#pragma once
// ScrollDragLink: sits beside a ScrollRect and names the scroll view that receives the drags this one does
// not take, in place of the nearest drag handler above it. Rows of a page that each scroll sideways are
// linked one to the next, so a drag that starts mostly sideways scrolls the row it started on and a drag
// that starts mostly up or down goes along the links to the scroll view that moves that way (the page).
//
// What a caller must know:
// - Only the start of a drag decides (the ScrollRect's own rule: the larger of the two movements picks the
//   axis); the whole drag then stays with the view that took it.
// - Without a parentScrollView, or while this component is disabled or its parent gone, the ScrollRect
//   hands drags to the nearest drag handler above it as usual.
// - A link that leads back to its own scroll view (directly or through other links) is refused with one
//   log line and leaves the previous link in place.
// - A linked parent also stops gliding when a drag may start on this view, as an enclosing one does.
// - Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class ScrollRect;

class ScrollDragLink : public UIBehaviour {
public:
    ScrollDragLink() = default;

    ScrollRect* parentScrollView() const { return parentScrollView_.Get(); }
    // False (logged) when the link would lead back to this object's own scroll view.
    bool SetParentScrollView(ScrollRect* parent);

    // The scroll view a drag this object's ScrollRect does not take goes to: the linked parent while this
    // component is enabled and the parent alive and not leading back here, else nullptr.
    ScrollRect* Target() const;

    void Fields(FieldVisitor& visitor) override;

private:
    // True when following the links from `start` reaches this object.
    bool LeadsBackHere(const ScrollRect* start) const;

    Ref<ScrollRect> parentScrollView_;
};

}  // namespace engine
