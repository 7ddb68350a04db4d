/*
 * Builds a small WordFun book in code and plays it on the fixture's clock, from the language
 * window through the word pages to the last page. A test opens the book, acts through the UI or
 * the controller, and steps time until the page, flag or stored setting it expects appears.
 * Closing and reopening the book stands in for leaving the scene and coming back: objects are
 * rebuilt, while preferences and files carry over. The current profile in PlayerDataManager
 * decides whose recordings are seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/ScreenFader.h"
#include "minigames/MainUI.h"
#include "minigames/MicPermissionWindow.h"
#include "minigames/RecordingsStore.h"
#include "minigames/WordFunController.h"
#include "minigames/WordFunData.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"
#include "tests/minigames/MinigamesFixture.h"

namespace minigamestest {
namespace {

using QX::WordFun::MainUI;
using QX::WordFun::RecordingsStore;
using QX::WordFun::SelectedLanguage;
using QX::WordFun::WordFunController;
using QX::WordFun::WordFunData;

class WordFunBookTest : public MinigamesFixture {
protected:
    // Page counts and indexes in the tests rest on these four words: they fill pages 1 to 4, after
    // the language window on page 0.
    static constexpr const char* kWords[] = {"cat", "dog", "sun", "moon"};

    void SetUp() override {
        MinigamesFixture::SetUp();
        Profiles({"Kid1", "Kid2"}, 0);
    }

    // The book scene as the scene document lays it out: a pager whose content holds the language window,
    // sleeping page templates, the words, two arrows and the controller.
    void OpenBook(bool waitUntilReady = true) {
        engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();
        engine::RectTransform* view = engine::RectTransform::Create("Pager", canvas);
        view->SetSizeDelta({1920, 1080});
        engine::RectTransform* content = engine::RectTransform::Create("Content", view);
        pager_ = view->gameObject()->AddComponent<engine::PagedScrollView>();
        pager_->SetVertical(false);
        pager_->SetContent(content);
        // This is the one page placed in the content by hand, so it comes before the pages built
        // later and has index 0.
        engine::RectTransform::Create("ChooseLanguage", content)->SetSizeDelta({1920, 1080});

        engine::GameObject* book = engine::GameObject::Create("Book");
        data_ = book->AddComponent<WordFunData>();
        for (const char* word : kWords) {
            QX::WordFun::WordFunItem item;
            item.englishWord = word;
            data_->data.push_back(std::move(item));
        }

        ui_ = book->AddComponent<MainUI>();
        ui_->scrollSnap = engine::Ref<engine::PagedScrollView>(pager_);
        ui_->content = engine::Ref<engine::Transform>(content);
        ui_->dataObj = engine::Ref<WordFunData>(data_);
        const char* templates[] = {"WordPage", "EndPage", "LastPage"};
        // Runs parallel to `templates`: entry i receives the page created under name i, so the two
        // lists must keep the same order.
        engine::Ref<engine::GameObject>* slots[] = {&ui_->wordPageTemplate, &ui_->endPageTemplate,
                                                    &ui_->lastPageTemplate};
        for (int i = 0; i < 3; ++i) {
            // Templates hang under the canvas and not under the content, so the pager does not
            // count them as pages.
            engine::RectTransform* page = engine::RectTransform::Create(templates[i], canvas);
            page->SetSizeDelta({1920, 1080});
            page->gameObject()->SetActive(false);
            *slots[i] = engine::Ref<engine::GameObject>(page->gameObject());
        }
        for (const char* name : {"Previous", "Next"}) {
            engine::GameObject* arrow = engine::RectTransform::Create(name, canvas)->gameObject();
            ui_->moveButtons.emplace_back(arrow);
            arrows_.push_back(arrow);
        }

        // The controller comes last, when the words, pager, templates and arrows it reaches
        // through MainUI are already wired.
        controller_ = book->AddComponent<WordFunController>();
        controller_->mainUI = engine::Ref<MainUI>(ui_);
        // Hands the window over and empties the member, so that a second OpenBook in the same test
        // does not pick up a reference from the closed book.
        controller_->micPermissionWindow = std::exchange(windowRef_, {});
        if (waitUntilReady) {
            ASSERT_TRUE(StepUntil([this] { return controller_->IsReady(); }));
        }
    }

    // Ends the running scene as a restart would. The data path and the clock are set up again
    // after the reset, and `arrows_` is emptied because OpenBook appends to it. The other raw
    // pointers must not be used until OpenBook has assigned them anew.
    void CloseBook() {
        engine::ResetRegistry::RunAll();
        engine::Application::SetPersistentDataPath(DataFolder());
        arrows_.clear();
        StartClock();
    }

    // True only when all arrows are on; a single hidden one makes it false.
    bool ArrowsShown() const {
        for (engine::GameObject* arrow : arrows_) {
            if (!arrow->activeSelf()) return false;
        }
        return true;
    }

    engine::PagedScrollView* pager_ = nullptr;
    WordFunData* data_ = nullptr;
    MainUI* ui_ = nullptr;
    WordFunController* controller_ = nullptr;
    std::vector<engine::GameObject*> arrows_;
    // Set before OpenBook by a test that wants the permission window; left null, the book opens
    // without one.
    engine::Ref<QX::WordFun::MicPermissionWindow> windowRef_;
};

TEST_F(WordFunBookTest, ABookOfNWordsHasNPlusThreePagesWithArrowsOffAtBothEnds) {
    OpenBook();
    // Four words plus the language window, the end page and the last page: 4 + 3 = 7, with indexes
    // 0 to 6.
    EXPECT_EQ(ui_->totalItems, 4 + 3);
    EXPECT_EQ(pager_->pageCount(), 4 + 3);
    ASSERT_EQ(ui_->wordScreens.size(), 4u);
    EXPECT_EQ(ui_->wordScreens[2]->name(), "sun");
    EXPECT_EQ(ui_->CurrentPage(), 0) << "a normal opening waits on the language window";
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder() / "WordFun" / "Kid1"));

    struct Case {
        int page;
        bool arrows;
    };
    // The order matters: page 5 follows the last page and must bring the arrows back, which a run
    // of rising page numbers would not show.
    for (const Case c : {Case{1, true}, Case{6, false}, Case{5, true}, Case{0, false}}) {
        ui_->ChangePage(c.page);
        EXPECT_EQ(ArrowsShown(), c.arrows) << "page " << c.page;
    }
}

TEST_F(WordFunBookTest, TheBookStartsOnlyOnceTheFirstPermissionQuestionIsAnswered) {
    engine::GameObject* windowObject = engine::GameObject::Create("MicPermissionWindow");
    auto* window = windowObject->AddComponent<QX::WordFun::MicPermissionWindow>();
    windowObject->SetActive(false);
    windowRef_ = engine::Ref<QX::WordFun::MicPermissionWindow>(window);
    // Must not wait for readiness, which cannot come before the question is answered.
    OpenBook(false);
    // A full second shows that the controller is really waiting and not just a few frames late; no
    // pages have been built by then.
    Seconds(1.0);
    EXPECT_TRUE(windowObject->activeSelf()) << "the first opening ever shows the window";
    EXPECT_FALSE(controller_->IsReady());
    EXPECT_EQ(ui_->totalItems, 0);

    window->OnNextPressed();
    ASSERT_TRUE(StepUntil([this] { return controller_->IsReady(); }));
    EXPECT_TRUE(controller_->MicPermissionGranted());
    EXPECT_EQ(ui_->totalItems, 7);

    // The second opening gets a new window object, since the first went with its scene. What keeps
    // it hidden is the answer remembered from the first opening.
    CloseBook();
    windowObject = engine::GameObject::Create("MicPermissionWindow");
    windowObject->AddComponent<QX::WordFun::MicPermissionWindow>();
    windowObject->SetActive(false);
    windowRef_ =
        engine::Ref<QX::WordFun::MicPermissionWindow>(windowObject->GetComponent<QX::WordFun::MicPermissionWindow>());
    OpenBook();
    EXPECT_FALSE(windowObject->activeSelf()) << "never shown again";
    EXPECT_TRUE(controller_->MicPermissionGranted());
}

TEST_F(WordFunBookTest, ChoosingALanguageMovesToTheFirstWordTwoSecondsLater) {
    OpenBook();
    ui_->OnLanguageChosen(SelectedLanguage::English);
    EXPECT_EQ(controller_->LanguageSelected, SelectedLanguage::English);
    const double chosen = engine::Time::time();
    ASSERT_TRUE(StepUntil([this] { return ui_->CurrentPage() == 1; }));
    // The page changes on a frame, not at an exact time, so a frame and a half at 60 frames a
    // second (0.025 s) is allowed either way.
    EXPECT_NEAR(engine::Time::time() - chosen, 2.0, 1.5 / 60.0);
}

TEST_F(WordFunBookTest, ReplayingTheWholeBookReopensOnTheFirstWordInTheChosenLanguageOnce) {
    OpenBook();
    ui_->OnLanguageChosen(SelectedLanguage::Arabic);
    // Lets the two-second move to the first word finish before the replay is asked for.
    Seconds(2.5);
    controller_->ReplayEntireScene();
    // The default of -1 separates a missing key from a stored language; Arabic is stored as 2.
    EXPECT_EQ(engine::Preferences::GetInt(WordFunController::LAST_SAVED_LANGUAGE, -1), 2);

    CloseBook();
    OpenBook();
    EXPECT_EQ(controller_->LanguageSelected, SelectedLanguage::Arabic);
    EXPECT_EQ(ui_->CurrentPage(), 1) << "straight to the first word";
    // The stored language is used up by the opening that reads it. Without that, the third opening
    // below would skip the language window as well.
    EXPECT_FALSE(engine::Preferences::HasKey(WordFunController::LAST_SAVED_LANGUAGE));

    CloseBook();
    OpenBook();
    EXPECT_EQ(controller_->LanguageSelected, SelectedLanguage::All);
    EXPECT_EQ(ui_->CurrentPage(), 0) << "a further opening waits for a choice again";
}

TEST_F(WordFunBookTest, AStoredValueThatIsNoLanguageIsDroppedAndIgnored) {
    engine::Preferences::SetInt(WordFunController::LAST_SAVED_LANGUAGE, 7);
    OpenBook();
    EXPECT_EQ(controller_->LanguageSelected, SelectedLanguage::All);
    EXPECT_EQ(ui_->CurrentPage(), 0);
    // The unusable value is removed too, so it is not met again at the next opening.
    EXPECT_FALSE(engine::Preferences::HasKey(WordFunController::LAST_SAVED_LANGUAGE));
}

TEST_F(WordFunBookTest, ReplayScrollsSilentlyAndEndsASecondAfterReachingItsPage) {
    OpenBook();
    ui_->ChangePage(6, false);
    // Lets the jump to the last page settle, so the replay starts from rest.
    Seconds(1.5);
    controller_->Replay(1);
    EXPECT_TRUE(controller_->IsScrollingOnReplay);
    EXPECT_FALSE(controller_->audioListener->enabled());
    // The target page is current at once, while the replay flag and the silence last longer.
    EXPECT_EQ(ui_->CurrentPage(), 1);
    // The two waits bracket the one-second mark: still replaying after 0.9 s, finished after 1.1
    // s.
    Seconds(0.9);
    EXPECT_TRUE(controller_->IsScrollingOnReplay);
    Seconds(0.2);
    EXPECT_FALSE(controller_->IsScrollingOnReplay);
    EXPECT_TRUE(controller_->audioListener->enabled());
    // -1 means that no replay target is set.
    EXPECT_EQ(controller_->TargetPageIndex, -1);
}

TEST_F(WordFunBookTest, RecordingsBelongToTheProfileAndDeletingKeepsTheFolders) {
    OpenBook();
    EXPECT_FALSE(data_->HasVoiceRecordings());
    engine::AudioClip* clip = Clip(Sound({{0.2, 0.5f}}));
    ASSERT_NE(clip, nullptr);
    // The store looks the profile up on each call, so changing the index is enough and the open
    // book need not be rebuilt.
    PlayerDataManager::CurrentPlayerProfileIndex = 1;
    ASSERT_TRUE(RecordingsStore::Save("dog", *clip).ok());
    PlayerDataManager::CurrentPlayerProfileIndex = 0;
    EXPECT_FALSE(data_->HasVoiceRecordings()) << "recordings only under another profile";
    // The book part is taken from the loaded scene and encoded as the store does it, so the check
    // does not depend on the scene's name.
    EXPECT_EQ(WordFunController::GetRecordingSavePath("dog"),
              "WordFun/Kid1/" + RecordingsStore::SafeName(RecordingsStore::BookSceneName()) + "_dog");

    ASSERT_TRUE(RecordingsStore::Save("dog", *clip).ok());
    EXPECT_TRUE(data_->HasVoiceRecordings());
    data_->DeleteVoiceRecordings();
    EXPECT_FALSE(data_->HasVoiceRecordings());
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder() / "WordFun" / "Kid1"));
    // The other profile's "dog" was saved before the deletion and must still be there.
    PlayerDataManager::CurrentPlayerProfileIndex = 1;
    EXPECT_TRUE(data_->HasVoiceRecordings());
}

}  // namespace
}  // namespace minigamestest

namespace minigamestest {
namespace {

TEST_F(WordFunBookTest, TheBookOpensUnderBlackForHalfASecondAndThenFadesIn) {
    // Does not wait for readiness, so that the fader is inspected while the screen is still black.
    OpenBook(false);
    ScreenFader* fader = engine::FindObjectOfType<ScreenFader>();
    ASSERT_NE(fader, nullptr) << "the controller's wake-up starts the fade";
    EXPECT_TRUE(fader->fadeOverlay);
    EXPECT_FLOAT_EQ(fader->fadeDelay, 0.5f);
    EXPECT_EQ(fader->screenColor, engine::Color(0, 0, 0, 1));
    // The fader is destroyed when it finishes, after which the raw pointer may not be touched. The
    // Ref can still be asked, and its Get() turns null once the object is gone.
    const engine::Ref<ScreenFader> alive(fader);
    ASSERT_TRUE(StepUntil([&] { return !alive.Get(); })) << "the fader goes once the scene shows";
}

}  // namespace
}  // namespace minigamestest
