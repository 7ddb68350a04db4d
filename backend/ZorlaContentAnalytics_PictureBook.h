#pragma once
// ZorlaContentAnalytics_PictureBook: the content analytics of a page-curl picture book. It sits on the same
// object as the book (StoryScene_BookCurl).
// - When it wakes it subscribes to the book's finish and replay; without a book on its object it logs one
//   warning and tracks only the start.
// - First frame: the base step, then, for a selected bundle that is neither audio nor video,
//   "ContentStarted" ("content_start_type" = "Downloaded", "MediaType" = "PictureBook", then the basic
//   parameters) with currentSubContentName cleared first.
// - Replay: play time back to 0, counting on, "ContentStarted" again.
// - Finish: counting off, "content_finish" with "Content Duration" = the play time of this reading.
// - Destroyed: logs "Fired from ZorlaPictureBookAnalytics" and unsubscribes from the book.
// - Main thread only.
#include "backend/ZorlaContentAnalytics.h"
#include "platform/engine/Ref.h"
#include "story/StoryScene_BookCurl.h"

class ZorlaContentAnalytics_PictureBook : public ZorlaContentAnalytics {
public:
    // The book on this object, looked up on first use.
    engine::Ref<StoryScene_BookCurl> book;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    AnalyticsEvent& AddContentStartedEventParamters(AnalyticsEvent& e) override;

private:
    StoryScene_BookCurl* Book();
    void OnContentReplay();
    void OnContentFinish();
};
