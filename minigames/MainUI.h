#pragma once
// QX::WordFun::MainUI: the pager of a word-fun book. Page 0 of `content` is the language window the scene
// places there; Show adds one page per word (copies of the word-page template, named after the word,
// pages 1..N), then the end page (N + 1) and the last page (N + 2). totalItems counts content's pages.
//
// - Book pages count from 0; the scroll-snap view counts from 1, so page i is the view's page i + 1.
// - OnLanguageChosen (the language window's answer): the language is set, any replay target dropped,
//   the listener enabled, the pages' words updated, and 2 s later the book moves to page 1.
// - Each word page is set up from its item (WordScreen::SetDefaultProperties, Init) and entered when it
//   becomes the current page (its WordScreen enabled), left when another page does.
// - On each page change the arrows show on every page but the first and the last, and the scroll-end
//   wait restarts: 1 s later, when the page is the controller's TargetPageIndex, the replay scroll ends
//   (IsScrollingOnReplay cleared, listener enabled, target dropped).
// - Subscribes to the view on its first frame and unsubscribes when destroyed, if the view still exists.
// Main thread only.
#include <memory>
#include <vector>

#include "minigames/SelectedLanguage.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Coroutine;
class GameObject;
class PagedScrollView;
class Transform;
}  // namespace engine

namespace QX::WordFun {

class ChooseLanguageWindow;
class WordFunData;

class MainUI : public engine::ScriptBehaviour {
public:
    static constexpr float kFirstWordDelaySeconds = 2.0f;
    static constexpr float kScrollEndSeconds = 1.0f;

    MainUI();

    engine::Ref<ChooseLanguageWindow> chooseLanguageWindow;
    std::vector<engine::Ref<engine::GameObject>> moveButtons;
    engine::Ref<engine::PagedScrollView> scrollSnap;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::GameObject> wordPageTemplate;
    engine::Ref<engine::GameObject> endPageTemplate;
    engine::Ref<engine::GameObject> lastPageTemplate;
    engine::Ref<WordFunData> dataObj;
    std::vector<engine::Ref<engine::GameObject>> wordScreens;
    int totalItems = 0;

    void Show();
    void SetupUI();
    void OnLanguageChosen(SelectedLanguage language);
    void UpdateLanguagesForWords();
    void GoToFirstWord();
    // Book page index; `animate` false jumps there.
    void ChangePage(int index, bool animate = true);
    int CurrentPage() const;
    // The current page's own component (the language window, a word page's WordScreen, the last page's
    // BuraqScreen) is enabled
    // and every other page's disabled: that is how a page knows it is entered or left.
    void EnableCurrentPage(int index);
    void OnSwitchedScreen(int index);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ScrollEnd(int index);

    std::shared_ptr<engine::Coroutine> scrollEndRoutine_;
    engine::Ref<engine::PagedScrollView> subscribed_;
    engine::Event<int, int>::Token pageToken_{};
    bool built_ = false;
};

}  // namespace QX::WordFun
