/*
 * Connects a page-curl book to the saved progress of the active story. A completed flip runs
 * SavePage, which stores the current paper or, at the back of the book, raises the finish event,
 * requests the end panel and stores page 1. Both paths end in SendPageFlip. Start reads the stored
 * page back when the scene opens again.
 */
#include "story/StoryScene_BookCurl.h"

#include <exception>

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/ZorlaContentAnalytics_PictureBook.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/StoryManager.h"
#include "framework/ScreenFader.h"
#include "story/OtherContentsManager.h"

namespace {
constexpr std::uintptr_t kFlipTag = 3;
constexpr float kEndPanelDelay = 2.0f;
}  // namespace

// The child search runs only while `book` is empty, and its result is kept there. It can still
// return null, so callers test it.
engine::PageCurlBook* StoryScene_BookCurl::Book() {
    if (!book) book = engine::Ref<engine::PageCurlBook>(GetComponentInChildren<engine::PageCurlBook>(true));
    return book.Get();
}

void StoryScene_BookCurl::Awake() {
    StoryScene::Awake();
    ScreenFader::Instance()->FadeIn(nullptr, 0.5f, std::nullopt, std::nullopt, 10, {}, {});
    // The fade above runs either way; without a story manager there is no progress to save, so no
    // flip is followed.
    if (!StoryManager::Instance()) return;
    if (engine::PageCurlBook* viewer = Book()) {
        const engine::Ref<StoryScene_BookCurl> self(this);
        viewer->OnCompleteFlip.AddBound(this, kFlipTag, [self] {
            if (StoryScene_BookCurl* shell = self.Get()) shell->SavePage();
        });
    }
}

void StoryScene_BookCurl::OnDestroy() {
    // Reads the field, not Book(), so teardown starts no new child search; Awake subscribed
    // through the same field.
    if (engine::PageCurlBook* viewer = book.Get()) viewer->OnCompleteFlip.RemoveBound(this, kFlipTag);
    StoryScene::OnDestroy();
}

void StoryScene_BookCurl::Start() {
    StoryScene::Start();
    StoryManager* manager = StoryManager::Instance();
    // Null without a manager as well as without an active story, so one test below covers both.
    const auto& active = manager ? manager->activeStory() : nullptr;
    if (active && active->lastLookedAtPage > 1)
        if (engine::PageCurlBook* viewer = Book()) viewer->LoadSavedPage(active->lastLookedAtPage);
    // One per scene: a scene that already carries one keeps it (two would report every play twice).
    if (!GetComponent<ZorlaContentAnalytics_PictureBook>())
        gameObject()->AddComponent<ZorlaContentAnalytics_PictureBook>();
}

void StoryScene_BookCurl::SavePage() {
    engine::PageCurlBook* viewer = Book();
    StoryManager* manager = StoryManager::Instance();
    if (!viewer || !manager) return;
    int page = viewer->currentPaper;
    // With 12 papers, paper 11 is saved as 11, while 12 counts as the end and is saved as 1.
    if (page >= viewer->paperCount()) {
        ReportBookEndOnce();
        OnContentFinish.Invoke();
        if (OtherContentsManager* panel = OtherContentsManager::Instance()) {
            // The panel's buttons are pressed later, when this shell may be gone, so each callback
            // holds a Ref and tests it.
            const engine::Ref<StoryScene_BookCurl> self(this);
            panel->ShowDelayed(
                kEndPanelDelay,
                [self] {
                    StoryScene_BookCurl* shell = self.Get();
                    if (!shell) return;
                    // The book turns back before the event, so replay listeners find it already
                    // told to load page 1.
                    if (engine::PageCurlBook* b = shell->Book()) b->LoadSavedPage(1);
                    shell->OnContentReplay.Invoke();
                },
                [self] {
                    if (StoryScene_BookCurl* shell = self.Get()) shell->OnLeaveScene();
                },
                [self] {
                    StoryScene_BookCurl* shell = self.Get();
                    if (StoryManager* m = StoryManager::Instance(); shell && m) m->OnStoryComplete(shell->story);
                });
        }
        // Outside the panel test, so a finished book is reset even when no panel exists. Start
        // jumps only to pages above 1, so the next opening begins at the front.
        page = 1;
    }
    if (manager->activeStory()) manager->activeStory()->UpdateLastReachedOfStory(page);
    SendPageFlip();
}

void StoryScene_BookCurl::SendPageFlip() {
    try {
        // With no title selected the event still goes out, with empty name, type and category.
        const auto& bundle = DataControllerSynopsisScene::catalogBundle;
        const std::string name = bundle ? bundle->displayName : std::string();
        // The enum value is used as an index, so BundleType's values must run from 0 in the order
        // of its names array.
        const std::string type =
            bundle ? std::string(engine::EnumNames<BundleType>::names[static_cast<int>(bundle->ClassType())]) : "";
        const std::string category = bundle ? bundle->customData.categoryName : std::string();
        AnalyticsMaster* analytics = AnalyticsMaster::Instance();
        if (!analytics) return;
        analytics->TrackEvent(AnalyticsEvent("PageFlip")
                                  .Add({"book_name", name})
                                  .Add({"book_type", type})
                                  .Add({"ContentName", name})
                                  .Add({"ContentType", type})
                                  .Add({"category_name", category}),
                              true);
    } catch (...) {
        // Analytics never stops a page turn.
    }
}

void StoryScene_BookCurl::Fields(engine::FieldVisitor& visitor) {
    StoryScene::Fields(visitor);
    visitor.Field("book", book);
}
