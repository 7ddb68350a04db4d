/*
 * Forwards flip requests to the page-curl book on the same object, choosing between this
 * component's flip time and the book's own.
 */
#include "platform/book/BookAutoFlip.h"

#include "platform/book/PageCurlBook.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace engine {

// The book is looked up on each call, so one added later is still found; warnedNoBook_ keeps the
// warning to one per component.
PageCurlBook* BookAutoFlip::book() {
    PageCurlBook* found = GetComponent<PageCurlBook>();
    if (!found && !warnedNoBook_) {
        warnedNoBook_ = true;
        Debug::LogWarning("BookAutoFlip: no page-curl book on '" + gameObject()->name() + "'");
    }
    return found;
}

bool BookAutoFlip::FlipRightPage() {
    PageCurlBook* b = book();
    return b && b->StartFlip(FlipDirection::Right, pageFlipTime > 0.0f ? pageFlipTime : b->flipSeconds);
}

bool BookAutoFlip::FlipLeftPage() {
    PageCurlBook* b = book();
    return b && b->StartFlip(FlipDirection::Left, pageFlipTime > 0.0f ? pageFlipTime : b->flipSeconds);
}

void BookAutoFlip::Fields(FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("pageFlipTime", pageFlipTime);
}

}  // namespace engine
