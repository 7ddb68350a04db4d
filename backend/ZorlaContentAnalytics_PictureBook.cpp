/*
 * Turns the finish and replay of a picture book into analytics events. Awake binds both handlers
 * to the book, Start sends the opening event, and OnDestroy unbinds. The handlers work on
 * SessionTime and stopCountSesssion from the base class, so a replay rewinds and restarts the
 * count that a finish has stopped.
 */
#include "backend/ZorlaContentAnalytics_PictureBook.h"

#include "platform/engine/Debug.h"

void ZorlaContentAnalytics_PictureBook::Awake() {
    StoryScene_BookCurl* target = Book();
    if (!target) {
        engine::Debug::LogWarningFormat(
            "ZorlaContentAnalytics_PictureBook on \"{}\": no StoryScene_BookCurl on the same object; the book's "
            "finish and replay are not tracked",
            name());
        return;
    }
    target->OnContentReplay.AddBound(this, 0, [this] { OnContentReplay(); });
    target->OnContentFinish.AddBound(this, 0, [this] { OnContentFinish(); });
}

void ZorlaContentAnalytics_PictureBook::Start() {
    ZorlaContentAnalytics::Start();
    if (!SelectedIsSceneContent()) return;
    currentSubContentName.clear();
    SendContentStarted();
}

void ZorlaContentAnalytics_PictureBook::OnDestroy() {
    engine::Debug::Log("Fired from ZorlaPictureBookAnalytics");
    // Reads the stored reference instead of calling Book(), so no component lookup runs during
    // teardown.
    if (StoryScene_BookCurl* target = book.Get()) {
        target->OnContentReplay.RemoveAllBound(this);
        target->OnContentFinish.RemoveAllBound(this);
    }
}

AnalyticsEvent& ZorlaContentAnalytics_PictureBook::AddContentStartedEventParamters(AnalyticsEvent& e) {
    return e.Add({"content_start_type", "Downloaded"}).Add({"MediaType", "PictureBook"});
}

StoryScene_BookCurl* ZorlaContentAnalytics_PictureBook::Book() {
    // A failed lookup leaves the reference empty, so the next call searches again.
    if (!book) book = engine::Ref<StoryScene_BookCurl>(GetComponent<StoryScene_BookCurl>());
    return book.Get();
}

void ZorlaContentAnalytics_PictureBook::OnContentReplay() {
    SessionTime = 0.0f;
    stopCountSesssion = false;
    SendContentStarted();
}

void ZorlaContentAnalytics_PictureBook::OnContentFinish() {
    // SessionTime is left as it is; the replay handler sets it back.
    stopCountSesssion = true;
    SendContentFinish();
}
