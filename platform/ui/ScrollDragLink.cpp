/*
 * Stores which scroll view receives the drags its neighbour ScrollRect passes on. Both the setter
 * and Target walk the chain of links, so a loop through this object is never followed.
 */
#include "platform/ui/ScrollDragLink.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ScrollRect.h"

namespace engine {

bool ScrollDragLink::SetParentScrollView(ScrollRect* parent) {
    if (parent && LeadsBackHere(parent)) {
        Debug::LogWarning("ScrollDragLink: '" + gameObject()->name() + "' cannot hand its drags to '" +
                          parent->gameObject()->name() + "', whose drags come back to it");
        return false;
    }
    parentScrollView_ = Ref<ScrollRect>(parent);
    return true;
}

ScrollRect* ScrollDragLink::Target() const {
    ScrollRect* parent = parentScrollView_.Get();
    // Checked again here because another link may have changed since, and Fields stores a parent
    // without the setter's check.
    if (!parent || !isActiveAndEnabled() || LeadsBackHere(parent)) return nullptr;
    return parent;
}

bool ScrollDragLink::LeadsBackHere(const ScrollRect* start) const {
    // A chain is a handful of rows; the bound only guards against a loop that does not pass here.
    const ScrollRect* at = start;
    for (int step = 0; at && step < 1024; ++step) {
        if (at->gameObject() == gameObject()) return true;
        // Follows the raw reference; Target would call this walk again, and a disabled link still
        // counts.
        const auto* link = at->gameObject()->GetComponent<ScrollDragLink>();
        at = link ? link->parentScrollView_.Get() : nullptr;
    }
    return false;
}

void ScrollDragLink::Fields(FieldVisitor& visitor) {
    UIBehaviour::Fields(visitor);
    visitor.Field("parentScrollView", parentScrollView_);
}

}  // namespace engine
