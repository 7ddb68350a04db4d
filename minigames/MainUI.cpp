/*
 * Builds the pages of a word book inside a paged view and keeps the page components in step with
 * the page on show. Show builds the pages once, then opens the language window; its answer comes
 * back to OnLanguageChosen, which schedules the move to the first word. The view's page changes
 * arrive in OnSwitchedScreen, which updates the arrows, the enabled page and the scroll-end wait.
 * Start and OnDestroy manage the subscription, and the replay state lives in WordFunController,
 * reached through its instance.
 */
#include "minigames/MainUI.h"

#include "minigames/BuraqScreen.h"
#include "minigames/ChooseLanguageWindow.h"
#include "minigames/WordFunController.h"
#include "minigames/WordFunData.h"
#include "minigames/WordScreen.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/PagedScrollView.h"

namespace QX::WordFun {

namespace {

engine::GameObject* AddPage(engine::GameObject* original, engine::Transform* parent, const std::string& name) {
    if (!original || !parent) return nullptr;
    engine::GameObject* page = engine::Instantiate(original, parent, false);
    if (!page) return nullptr;
    // An empty name leaves the copy with the name it was given when made.
    if (!name.empty()) page->SetName(name);
    page->SetActive(true);
    return page;
}

}  // namespace

MainUI::MainUI() {
    OptOutOfFrameCalls();
    // Invoke and CancelInvoke find GoToFirstWord by this string, so it has to match theirs. The
    // static local makes the registration happen once, however many pagers are built.
    static const bool registered = engine::MethodRegistry::Register<MainUI>("GoToFirstWord", &MainUI::GoToFirstWord);
    (void)registered;
}

void MainUI::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("chooseLanguageWindow", chooseLanguageWindow);
    visitor.Field("moveButtons", moveButtons);
    visitor.Field("scrollSnap", scrollSnap);
    visitor.Field("content", content);
    visitor.Field("wordPageTemplate", wordPageTemplate);
    visitor.Field("endPageTemplate", endPageTemplate);
    visitor.Field("lastPageTemplate", lastPageTemplate);
    visitor.Field("dataObj", dataObj);
}

void MainUI::Start() {
    if (engine::PagedScrollView* view = scrollSnap.Get()) {
        // OnDestroy unsubscribes through this copy, so a later change of scrollSnap does not leave
        // the handler on the old view.
        subscribed_ = scrollSnap;
        pageToken_ = view->onPageChanged.Add([self = engine::Ref<MainUI>(this)](int current, int /*previous*/) {
            if (MainUI* alive = self.Get()) alive->OnSwitchedScreen(current - 1);
        });
    }
}

void MainUI::OnDestroy() {
    if (engine::PagedScrollView* view = subscribed_.Get()) view->onPageChanged.Remove(pageToken_);
    subscribed_ = {};
}

void MainUI::Show() {
    SetupUI();
    gameObject()->SetActive(true);
    if (ChooseLanguageWindow* window = chooseLanguageWindow.Get()) {
        window->Init([self = engine::Ref<MainUI>(this)](SelectedLanguage language) {
            if (MainUI* alive = self.Get()) alive->OnLanguageChosen(language);
        });
    }
}

void MainUI::SetupUI() {
    if (built_) return;
    // Set before the checks below, so a failed build is not tried again by a later Show.
    built_ = true;
    engine::Transform* parent = content.Get();
    if (!parent) {
        engine::Debug::LogWarning("WordFun MainUI: no content to build the pages in");
        return;
    }
    if (const WordFunData* book = dataObj.Get()) {
        int index = 1;
        for (const WordFunItem& item : book->GetData()) {
            engine::GameObject* page = AddPage(wordPageTemplate.Get(), parent, item.englishWord);
            if (!page) continue;
            wordScreens.emplace_back(page);
            if (WordScreen* screen = page->GetComponent<WordScreen>()) {
                // Each page sets itself up when it becomes the current one.
                screen->SetEnabled(false);
                screen->SetDefaultProperties(book->GetDefaultSpinePos(), book->GetDefaultSpineScale(),
                                             book->GetEnglishWordDefaultScale(), book->GetArabicWordDefaultScale(),
                                             book->GetEnglishVolume(), book->GetArabicVolume(),
                                             book->GetInteractiveVolume());
                screen->Init(item.englishWord, item.arabicSprite.Get(), item.spineObj.Get(), item.englishClip.Get(),
                             item.arabicClip.Get(), item.feedbackClip.Get(), item.idleAnim, item.spineButtonPos,
                             item.spineButtonSize, item.yPosInc, item.tapAnims, index);
            }
            // Counted only for copies that were made, so a failed one leaves no gap in the numbers
            // given to Init.
            ++index;
        }
    }
    // A braced list is evaluated left to right, which puts the end page before the last page in
    // content.
    for (engine::GameObject* page :
         {AddPage(endPageTemplate.Get(), parent, ""), AddPage(lastPageTemplate.Get(), parent, "")}) {
        if (!page) continue;
        if (BuraqScreen* last = page->GetComponent<BuraqScreen>()) last->SetEnabled(false);
    }
    // Taken after the last copy, since OnSwitchedScreen derives the final page from it.
    totalItems = parent->childCount();
    EnableCurrentPage(CurrentPage());
}

void MainUI::EnableCurrentPage(int index) {
    engine::Transform* parent = content.Get();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* page = parent->GetChild(i)->gameObject();
        // An index outside the children matches no page and so disables these components
        // everywhere; a page with none of the three is left alone.
        if (WordScreen* screen = page->GetComponent<WordScreen>()) screen->SetEnabled(i == index);
        if (BuraqScreen* last = page->GetComponent<BuraqScreen>()) last->SetEnabled(i == index);
        if (ChooseLanguageWindow* window = page->GetComponent<ChooseLanguageWindow>()) window->SetEnabled(i == index);
    }
}

void MainUI::OnLanguageChosen(SelectedLanguage language) {
    if (WordFunController* controller = WordFunController::Instance()) {
        controller->LanguageSelected = language;
        controller->TargetPageIndex = -1;
        controller->EnableListener();
    }
    UpdateLanguagesForWords();
    // Choosing again within the delay restarts it, so only one move is pending.
    CancelInvoke("GoToFirstWord");
    Invoke("GoToFirstWord", kFirstWordDelaySeconds);
}

void MainUI::UpdateLanguagesForWords() {
    for (const auto& page : wordScreens) {
        engine::GameObject* object = page.Get();
        if (WordScreen* screen = object ? object->GetComponent<WordScreen>() : nullptr)
            screen->UpdateSelectedLanguage();
    }
}

void MainUI::GoToFirstWord() {
    if (WordFunController* controller = WordFunController::Instance()) controller->IsScrollingOnReplay = false;
    ChangePage(1);
}

void MainUI::ChangePage(int index, bool animate) {
    // Book page 1, the first word, is page 2 of the view.
    if (engine::PagedScrollView* view = scrollSnap.Get()) view->GoToPage(index + 1, animate);
}

int MainUI::CurrentPage() const {
    const engine::PagedScrollView* view = scrollSnap.Get();
    return view ? view->currentPage() - 1 : 0;
}

void MainUI::OnSwitchedScreen(int index) {
    // With 5 pages the arrows show on 1, 2 and 3; before the pages are built totalItems is 0 and
    // they stay hidden.
    const bool arrows = index != 0 && index < totalItems - 1;
    for (const auto& button : moveButtons) {
        if (engine::GameObject* object = button.Get()) object->SetActive(arrows);
    }
    if (built_) EnableCurrentPage(index);
    // Pages passed on the way cancel each other's wait, so only one that stays current for the
    // full second is compared with the target.
    if (scrollEndRoutine_) StopCoroutine(scrollEndRoutine_);
    scrollEndRoutine_ = StartCoroutine(ScrollEnd(index));
}

engine::Routine MainUI::ScrollEnd(int index) {
    co_await engine::WaitForSeconds(kScrollEndSeconds);
    WordFunController* controller = WordFunController::Instance();
    if (controller && index == controller->TargetPageIndex) {
        controller->IsScrollingOnReplay = false;
        controller->EnableListener();
        // -1 stands for no target; clearing it keeps a later visit to the same page from ending a
        // replay scroll again.
        controller->TargetPageIndex = -1;
    }
}

}  // namespace QX::WordFun
