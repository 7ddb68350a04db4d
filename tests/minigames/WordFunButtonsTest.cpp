// The smaller pieces of a word-fun book: the language window and its buttons, the delete-recordings
// button with its question, and the last page that hands the book to the end-of-content popups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account_ui/RegisterAccountUiComponents.h"
#include "backend/TitleDataManager.h"
#include "framework/PopupManager.h"
#include "framework/PopupsParent.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/TwoButtonPopup.h"
#include "minigames/ChooseLanguageWindow.h"
#include "minigames/DeleteRecordingsButton.h"
#include "minigames/LanguageSelectButton.h"
#include "minigames/PermissionsController.h"
#include "minigames/RecordingUI.h"
#include "minigames/RecordingsStore.h"
#include "minigames/WordFunData.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/ui/Text.h"
#include "tests/minigames/MinigamesFixture.h"
#include "tests/support/SourceTree.h"

namespace minigamestest {
namespace {

using QX::WordFun::ChooseLanguageWindow;
using QX::WordFun::DeleteRecordingsButton;
using QX::WordFun::LanguageSelectButton;
using QX::WordFun::PermissionsController;
using QX::WordFun::RecordingsStore;
using QX::WordFun::SelectedLanguage;

// Set-up makes one profile and the word data of a two-word book, and no UI. A test that needs the
// language window or the delete button builds it through the helpers below, after the permissions
// and recordings it depends on are in place.
class WordFunButtonsTest : public MinigamesFixture {
protected:
    void SetUp() override {
        MinigamesFixture::SetUp();
        Profiles({"Kid1"}, 0);
        engine::GameObject* book = engine::GameObject::Create("Book");
        data_ = book->AddComponent<QX::WordFun::WordFunData>();
        // The tests save recordings under these same strings, so the book's data and the
        // recordings store speak of the same two words.
        for (const char* word : {"cat", "dog"}) {
            QX::WordFun::WordFunItem item;
            item.englishWord = word;
            data_->data.push_back(item);
        }
    }

    // Looks on the component's own object, so it serves the language buttons and the delete button
    // alike.
    static engine::Button* ButtonOf(engine::Component* component) { return component->GetComponent<engine::Button>(); }

    // Wires one language button by hand, as a scene would. The label's text is left unset here, so
    // the captions that a test reads later were written by the code under test and not by this
    // helper.
    LanguageSelectButton* MakeLanguageButton(engine::Transform* parent, SelectedLanguage language) {
        engine::RectTransform* rect = engine::RectTransform::Create("Language", parent);
        rect->gameObject()->AddComponent<engine::Image>();
        rect->gameObject()->AddComponent<engine::Button>();
        auto* button = rect->gameObject()->AddComponent<LanguageSelectButton>();
        // The fields can be set only once the component exists, so nothing in it may need them
        // before the window's Init call and the first frame.
        button->selectedLanguage = language;
        button->buttonImage = engine::Ref<engine::Image>(rect->gameObject()->GetComponent<engine::Image>());
        engine::RectTransform* label = engine::RectTransform::Create("Label", rect);
        button->languageText = engine::Ref<engine::Text>(label->gameObject()->AddComponent<engine::Text>());
        return button;
    }

    // A delete button in a canvas, with the shipped question popup available.
    DeleteRecordingsButton* MakeDeleteButton() {
        // The question popup comes from the assets on disk. The component types are registered and
        // the asset path is set before the button exists, so that a click can build the popup at
        // once.
        engine::RegisterRenderComponents();
        RegisterFrameworkComponents();
        RegisterAccountUiComponents();
        engine::RegisterUiComponents();
        engine::RegisterUiControls();
        engine::Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1920.0f, 1080.0f});
        // The popup layer is in the canvas before the button is made, so a question asked by the
        // first click has a parent waiting.
        engine::GameObject* layer = engine::GameObject::Create("Popups");
        layer->transform()->SetParent(canvas->transform(), false);
        layer->AddComponent<PopupsParent>();
        engine::RectTransform* rect = engine::RectTransform::Create("Delete", canvas->transform());
        rect->gameObject()->AddComponent<engine::Image>();
        rect->gameObject()->AddComponent<engine::Button>();
        auto* button = rect->gameObject()->AddComponent<DeleteRecordingsButton>();
        // This frame lets the button start up and decide whether it shows. Permissions and
        // recordings must therefore be set before the helper is called; callers read activeSelf
        // straight after it.
        Frames(1);
        return button;
    }

    // Saves a 0.3 s clip under the word. A failed save ends this helper and marks the test failed,
    // but the calling test runs on.
    void Record(const std::string& word) {
        engine::AudioClip* clip = Clip(Sound({{0.3, 0.3f}}));
        ASSERT_TRUE(RecordingsStore::Save(word, *clip).ok());
    }

    // Kept so that a test can delete the recordings through the book itself, without the button.
    QX::WordFun::WordFunData* data_ = nullptr;
};

// Clicking Arabic must report that one choice, leave the Arabic button bright and clickable, and
// dim and block the other two. Hiding and showing the window clears the dimming.
TEST_F(WordFunButtonsTest, AChoiceDimsTheOtherLanguagesAndTellsThePager) {
    engine::RectTransform* windowRect = engine::RectTransform::Create("ChooseLanguage");
    windowRect->gameObject()->AddComponent<engine::AudioSource>();
    auto* window = windowRect->gameObject()->AddComponent<ChooseLanguageWindow>();
    std::vector<LanguageSelectButton*> buttons;
    for (SelectedLanguage language : {SelectedLanguage::All, SelectedLanguage::English, SelectedLanguage::Arabic}) {
        buttons.push_back(MakeLanguageButton(windowRect, language));
        window->languageSelectButtons.emplace_back(buttons.back());
    }
    // A list rather than a single value, so a callback that came twice for one click would fail
    // the comparison.
    std::vector<SelectedLanguage> chosen;
    // Init runs after the window's list holds all three buttons and before the first frame.
    window->Init([&](SelectedLanguage language) { chosen.push_back(language); });
    Frames(1);
    EXPECT_EQ(buttons[0]->languageText->text(), "English and Arabic");
    EXPECT_EQ(buttons[1]->languageText->text(), "English");
    EXPECT_EQ(buttons[2]->languageText->text(), "Arabic");

    ButtonOf(buttons[2])->onClick.Invoke();
    EXPECT_EQ(chosen, std::vector<SelectedLanguage>{SelectedLanguage::Arabic});
    struct Case {
        int button;
        bool dimmed;
    };
    // The indexes follow the order in which the buttons were made: 0 is All, 1 is English and 2 is
    // Arabic, the one that was clicked.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(buttons[c.button]->IsDimmed(), c.dimmed);
        EXPECT_EQ(ButtonOf(buttons[c.button])->interactable(), !c.dimmed);
        const engine::Color shade = buttons[c.button]->buttonImage->color();
        // Red is about 0.576 when dimmed and 0.102 when not. The tolerance of 0.0001 is far below
        // one colour step of 1/255, about 0.0039, so a shade that is off by one step fails.
        EXPECT_NEAR(shade.r, c.dimmed ? 147 / 255.0f : 26 / 255.0f, 1e-4);
    }

    // No new Init call is made, so the reset has to come from the window being shown again.
    windowRect->gameObject()->SetActive(false);
    windowRect->gameObject()->SetActive(true);
    for (LanguageSelectButton* button : buttons) EXPECT_FALSE(button->IsDimmed()) << "shown again, all undimmed";
}

TEST_F(WordFunButtonsTest, ThePromptPlaysASecondAndAHalfAfterShowingUnlessTitleDataSilencesIt) {
    // At 3 s the clip outlasts the 1.3 s the test waits, so when the window is hidden the prompt
    // cannot have ended by itself.
    engine::AudioClip* prompt = Clip(Sound({{3.0, 0.3f}}));
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        TitleDataManager::PlayWordFunSelectLanguageSound = enabled;
        engine::GameObject* object = engine::GameObject::Create("ChooseLanguage");
        // The object stays inactive until its source, window and clip are in place, so the delay
        // starts with everything ready, at the SetActive(true) below.
        object->SetActive(false);
        auto* source = object->AddComponent<engine::AudioSource>();
        auto* window = object->AddComponent<ChooseLanguageWindow>();
        window->enteringClip = engine::Ref<engine::AudioClip>(prompt);
        object->SetActive(true);
        // The prompt has to start between 1.1 s and 1.3 s after the window shows: still silent
        // here, and playing after another 0.2 s if the flag allows it.
        Seconds(1.1);
        EXPECT_FALSE(source->isPlaying());
        Seconds(0.2);
        EXPECT_EQ(source->isPlaying(), enabled);
        object->SetActive(false);
        EXPECT_FALSE(source->isPlaying()) << "hiding the window stops the prompt";
    }
    // The flag is static and outlives the test, so it is put back for the tests that run later in
    // the same process.
    TitleDataManager::PlayWordFunSelectLanguageSound = true;
}

TEST_F(WordFunButtonsTest, TheDeleteButtonShowsOnlyWithThePermissionAndRecordings) {
    Record("cat");
    struct Case {
        bool permission;
        bool recordings;
        bool shown;
    };
    // One row leaves out the permission, one leaves out the recordings, and the last has both.
    // Each row sets its own state, so none depends on what the row before it left behind.
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(::testing::Message() << c.permission << c.recordings);
        // The system permission and the stored consent change together here, so these rows do not
        // tell which of the two hides the button.
        PermissionsController::SetSystemPermission(c.permission);
        PermissionsController::PersistConsentGiven(c.permission);
        if (!c.recordings) data_->DeleteVoiceRecordings();
        // In the first row this saves over the recording made above, so saving a word a second
        // time has to succeed too.
        if (c.recordings) Record("cat");
        DeleteRecordingsButton* button = MakeDeleteButton();
        EXPECT_EQ(button->gameObject()->activeSelf(), c.shown);
        // Removed at once, so the next row's button does not share the scene with this one.
        engine::Object::DestroyImmediate(button->gameObject());
    }
}

TEST_F(WordFunButtonsTest, ANewRecordingShowsTheDeleteButtonAgain) {
    PermissionsController::SetSystemPermission(true);
    PermissionsController::PersistConsentGiven(true);
    DeleteRecordingsButton* button = MakeDeleteButton();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    Record("dog");  // the panel saves, then tells
    // The button is inactive at this point, so it must go on listening for the event while hidden,
    // or it could not come back.
    QX::WordFun::RecordingUI::OnRecordedClip.Invoke("dog");
    EXPECT_TRUE(button->gameObject()->activeSelf());
}

TEST_F(WordFunButtonsTest, DeletingAsksFirstAndNoDeletesNothing) {
    PermissionsController::SetSystemPermission(true);
    PermissionsController::PersistConsentGiven(true);
    Record("cat");
    Record("dog");
    DeleteRecordingsButton* button = MakeDeleteButton();
    ASSERT_TRUE(button->gameObject()->activeSelf());
    int deleted = 0;
    DeleteRecordingsButton::OnRecordingsDeleted.Add([&] { ++deleted; });

    ButtonOf(button)->onClick.Invoke();
    // Takes the newest popup if it is of the right type. With an empty list or another type on
    // top, the search of the scene below finds the question instead.
    auto* ask =
        dynamic_cast<TwoButtonPopup*>(PopupManager::popups.empty() ? nullptr : PopupManager::popups.back().Get());
    if (!ask) ask = engine::FindObjectOfType<TwoButtonPopup>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->mainText->text(), DeleteRecordingsButton::kQuestion);
    EXPECT_EQ(ask->noText->text(), "No");
    EXPECT_EQ(ask->yesText->text(), "Yes");
    ask->OnNoPressed();
    // Leaves a second for the answered popup to go away before the next click opens another and
    // the scene is searched for it.
    Seconds(1.0);
    EXPECT_TRUE(RecordingsStore::Exists("cat"));
    EXPECT_TRUE(RecordingsStore::Exists("dog"));
    EXPECT_EQ(deleted, 0);
    EXPECT_TRUE(button->gameObject()->activeSelf());

    ButtonOf(button)->onClick.Invoke();
    ask = engine::FindObjectOfType<TwoButtonPopup>();
    ASSERT_NE(ask, nullptr);
    ask->OnYesPressed();
    // No frame runs between the answer and these checks, so the Yes handler must delete the files,
    // raise the event and hide the button within the call.
    EXPECT_FALSE(RecordingsStore::Exists("cat"));
    EXPECT_FALSE(RecordingsStore::Exists("dog"));
    // Two recordings are deleted but the event comes once: it reports the whole deletion, not each
    // word.
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(button->gameObject()->activeSelf()) << "nothing left to delete";
}

}  // namespace
}  // namespace minigamestest
