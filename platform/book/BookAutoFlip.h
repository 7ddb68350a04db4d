#pragma once
// BookAutoFlip: turns the pages of the PageCurlBook on its object on request, each flip taking
// pageFlipTime seconds (the book's own flipSeconds when 0 or less). Step buttons hold one of these.
// A request while a flip runs, or past either end of the book, does nothing (false). Without a book on
// its object the calls log once and do nothing.
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {

class PageCurlBook;

class BookAutoFlip : public ScriptBehaviour {
public:
    BookAutoFlip() { OptOutOfFrameCalls(); }

    float pageFlipTime = 0.0f;

    bool FlipRightPage();
    bool FlipLeftPage();
    PageCurlBook* book();

    void Fields(FieldVisitor& visitor) override;

private:
    bool warnedNoBook_ = false;
};

}  // namespace engine
