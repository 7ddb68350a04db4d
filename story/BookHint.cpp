/*
 * Turns completed flips of a page-curl book into app-wide end-of-book events and scene-wired page
 * events. HandleFlip reads the book's position and informs FlipCompleted before it raises the page
 * event.
 */
#include "story/BookHint.h"

namespace {
constexpr std::uintptr_t kFlipTag = 1;
}

void BookHint::Awake() {
    OnFrontPage.SetOwner(this);
    OnOtherPage.SetOwner(this);
    if (!book) book = engine::Ref<engine::PageCurlBook>(GetComponentInParent<engine::PageCurlBook>(true));
    const engine::Ref<BookHint> self(this);
    if (engine::PageCurlBook* viewer = book.Get())
        viewer->OnCompleteFlip.AddBound(this, kFlipTag, [self] {
            if (BookHint* hint = self.Get()) hint->HandleFlip();
        });
}

void BookHint::OnDestroy() {
    if (engine::PageCurlBook* viewer = book.Get()) viewer->OnCompleteFlip.RemoveBound(this, kFlipTag);
}

void BookHint::HandleFlip() {
    engine::PageCurlBook* viewer = book.Get();
    if (!viewer) return;
    const int paper = viewer->currentPaper;
    // With 10 papers, left-to-right ends at paper 10 and right-to-left at paper 0, where
    // OnFrontPage is raised as well as BookComplete.
    FlipCompleted(viewer->isleft ? paper <= 0 : paper >= viewer->paperCount());
    paper == 0 ? OnFrontPage.Invoke() : OnOtherPage.Invoke();
}

void BookHint::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("book", book);
    visitor.Field("OnFrontPage", OnFrontPage);
    visitor.Field("OnOtherPage", OnOtherPage);
}
