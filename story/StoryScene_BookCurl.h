#pragma once
// StoryScene_BookCurl: the root shell of a page-curl picture book.
//
// - Wakes: the StoryScene base, the scene fades in (ScreenFader, 0.5 s, sorting order 10), and with the
//   single-scene menu's story manager SavePage follows every completed flip of the book.
// - First frame: the base; with a story manager and an active story whose lastLookedAtPage is above 1 the
//   book jumps there (LoadSavedPage); then the picture-book analytics are added.
// - SavePage (single-scene menu only), after each flip: at the back of the book "book_end" once per
//   "Started_" flag, OnContentFinish, the end panel 2 s later (Replay: page 1 then OnContentReplay; Close:
//   OnLeaveScene; Other: StoryManager::OnStoryComplete), and the page saved is 1; then the page is saved to
//   the story and "PageFlip" is sent (a failure there is ignored).
// - Instance events: a listener subscribes on this component and unsubscribes before it goes away while
//   the book lives on. Main thread only.
#include "platform/book/PageCurlBook.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "story/StoryScene.h"

class StoryScene_BookCurl : public StoryScene {
public:
    engine::Ref<engine::PageCurlBook> book;

    engine::Event<> OnContentFinish;
    engine::Event<> OnContentReplay;

    void SavePage();
    // "PageFlip" for the selected title.
    static void SendPageFlip();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::PageCurlBook* Book();
};
