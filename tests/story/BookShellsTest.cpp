// The page-curl shell and its companions: the saved page and the one-time end report of the single-scene
// menu, the end-of-book notification in both reading directions, the voice-over per paper, and the
// per-subscene controllers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/StoryManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/book/PageCurlBook.h"
#include "platform/engine/Preferences.h"
#include "platform/input/AnyTouchRecognizer.h"
#include "platform/input/GestureKit.h"
#include "story/BookHint.h"
#include "story/OtherContentsManager.h"
#include "story/SceneAutoNavigate.h"
#include "story/StoryCaptionSmarts.h"
#include "story/StoryScene_BookCurl.h"
#include "story/SubsceneController.h"
#include "story/VoiceOver.h"
#include "tests/story/StoryFixture.h"

namespace {

using Journal = std::vector<std::string>;

// Shared ground for the book tests: a temporary folder for persistent data and helpers that build
// a fast-flipping book and turn it. Time moves only through Frames and Seconds, so a test must
// advance it before checking anything that depends on a finished flip.
class BookShells : public storytest::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        // Set after the base setup, so that this folder is the data path in force when the test
        // body starts.
        engine::Application::SetPersistentDataPath(folder_.path());
    }

    engine::PageCurlBook* AddBook(engine::GameObject* object, int papers, int authored = 0) {
        auto* book = object->AddComponent<engine::PageCurlBook>();
        book->papers.resize(static_cast<std::size_t>(papers));
        // The starting paper is part of the book's initial state. Tests that care about start-up
        // call this on an inactive object and activate it once everything is attached.
        book->currentPaper = authored;
        book->flipSeconds = 0.1f;
        return book;
    }

    // Turns the book forward n times, each flip to its end.
    void FlipForward(engine::PageCurlBook* book, int n) {
        for (int i = 0; i < n; ++i) {
            book->FlipRightPage();
            // Twice the flipSeconds of 0.1 set in AddBook, so one flip has ended before the next
            // is requested. Raise both together.
            Seconds(0.2);
        }
    }

    testsupport::TempFolder folder_{"book-shells"};
};

TEST_F(BookShells, TheBackOfTheBookReportsItsEndOnceSavesPageOneAndOpensThePanel) {
    engine::Preferences::SetString("CurrentStoryName", "Night Sky");
    auto* manager = engine::GameObject::Create("StoryManager")->AddComponent<StoryManager>();
    engine::CatalogItem item;
    item.itemId = "story-2";
    item.displayName = "Night Sky";
    auto story = std::make_shared<Story>(item, StoryData{});
    story->storyType = Story::StoryType::Picture;
    manager->SetActiveStory(story);
    auto* panel = engine::GameObject::Create("EndPanel")->AddComponent<OtherContentsManager>();
    (void)panel;
    int completed = 0;
    manager->OnStoryCompleted.Add([&completed](std::shared_ptr<Story>) { ++completed; });

    auto* root = engine::GameObject::Create("BookRoot");
    root->SetActive(false);
    engine::PageCurlBook* book = AddBook(root, 10);
    auto* shell = root->AddComponent<StoryScene_BookCurl>();
    // Activation waits until the book has its papers and the shell is attached, so the shell
    // starts with a complete book.
    root->SetActive(true);
    int finished = 0;
    shell->OnContentFinish.Add([&finished] { ++finished; });
    Frames(1);

    FlipForward(book, 3);
    EXPECT_EQ(story->lastLookedAtPage, 3);
    FlipForward(book, 7);
    // Three flips and then seven reach 10, the number of papers and one past the last index, which
    // is how the book represents its back cover.
    EXPECT_EQ(book->currentPaper, 10);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(story->lastLookedAtPage, 1) << "a finished book starts again at page 1";
    // The fallback is 1, so a missing key would fail the check; the 0 must really have been
    // written when the end was reached.
    EXPECT_EQ(engine::Preferences::GetInt("Started_Night Sky", 1), 0) << "book_end was reported";
    Seconds(2.1);
    EXPECT_EQ(completed, 1) << "the end panel opened 2 s later and reported the story complete";
}

TEST_F(BookShells, TheEndOfTheBookIsNotifiedOnceAndCancelledOnceInBothDirections) {
    for (bool rightToLeft : {false, true}) {
        ResetAll();
        StartClock();
        auto* object = engine::GameObject::Create("Book");
        object->SetActive(false);
        // A right-to-left book begins at paper 4 and is read down to 0, a left-to-right one begins
        // at 0 and is read up to 4. Four flips finish either, just at opposite ends.
        engine::PageCurlBook* book = AddBook(object, 4, rightToLeft ? 4 : 0);
        auto* hintObject = engine::GameObject::Create("Hint");
        hintObject->transform()->SetParent(object->transform(), false);
        auto* hint = hintObject->AddComponent<BookHint>();
        object->SetActive(true);
        Frames(1);
        int complete = 0;
        int cancelled = 0;
        Journal pages;
        // These two events belong to the class and not to this hint, and the handlers hold
        // references to counters local to this pass. They must not be raised once the pass is
        // over, which is why each pass begins with ResetAll.
        BookHint::BookComplete.Add([&complete] { ++complete; });
        BookHint::CancelInvoke.Add([&cancelled] { ++cancelled; });
        hint->OnFrontPage.AddListener([&pages] { pages.push_back("front"); });
        hint->OnOtherPage.AddListener([&pages] { pages.push_back("other"); });
        for (int i = 0; i < 4; ++i) {
            rightToLeft ? book->FlipLeftPage() : book->FlipRightPage();
            Seconds(0.2);
        }
        EXPECT_EQ(complete, 1) << (rightToLeft ? "right-to-left" : "left-to-right");
        EXPECT_TRUE(hint->invoked);
        rightToLeft ? book->FlipRightPage() : book->FlipLeftPage();
        Seconds(0.2);
        EXPECT_EQ(cancelled, 1);
        EXPECT_FALSE(hint->invoked);
        // Four flips to the end and one back make five page events. The listeners are added after
        // the first frame, so the starting page is not among them.
        EXPECT_EQ(pages.size(), 5u);
        // Right-to-left visits papers 3, 2, 1, 0, so index 3 is the front page. Left-to-right
        // lands on paper 1 first, so index 0 must not be "front"; comparing with rightToLeft
        // covers both cases.
        EXPECT_EQ(pages[rightToLeft ? 3 : 0] == "front", rightToLeft) << "paper 0 is the front page";
    }
}

TEST_F(BookShells, TheVoiceOverPlaysThePapersClipOrStopsWhenItHasNone) {
    auto* object = engine::GameObject::Create("Book");
    object->SetActive(false);
    engine::PageCurlBook* book = AddBook(object, 4);
    auto* source = object->AddComponent<engine::AudioSource>();
    auto* voice = object->AddComponent<VoiceOver>();
    auto* clip0 = engine::AudioClip::Create("page0", 22050, 1, 22050);
    auto* clip1 = engine::AudioClip::Create("page1", 22050, 1, 22050);
    // Two clips for four papers: papers 0 and 1 have a voice, 2 and 3 lie beyond the end of the
    // list and must silence the source.
    voice->bookClips = {engine::Ref<engine::AudioClip>(clip0), engine::Ref<engine::AudioClip>(clip1)};
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(source->clip(), clip0) << "the first page on the first frame";
    FlipForward(book, 1);
    EXPECT_EQ(source->clip(), clip1);
    FlipForward(book, 2);  // paper 3 has no clip
    EXPECT_FALSE(source->isPlaying());
    book->LoadSavedPage(0);
    // No time passes after the jump, so the clip has to change within LoadSavedPage itself and not
    // on a later frame.
    EXPECT_EQ(source->clip(), clip0) << "a jump to a saved page plays that page";
}

TEST_F(BookShells, ASubsceneControllerClearsGesturesAndRaisesItsEntryAndExitEvents) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    Journal journal;
    StoryStepMaster* master = AddMaster("A", 1, 3, journal);
    auto* object = engine::GameObject::Create("Controller");
    object->transform()->SetParent(master->transform(), false);
    object->SetActive(false);
    auto* controller = object->AddComponent<SubsceneController>();
    // Two entries against the three steps walked below, so the last step runs past the end of both
    // lists.
    controller->sceneEventsEnter.resize(2);
    controller->sceneEventsExit.resize(2);
    Journal heard;
    controller->Initialize.AddListener([&heard] { heard.push_back("init"); });
    // n is captured by value because the listeners run after the loop has ended; heard is captured
    // by reference so that they all write to one journal.
    for (int n = 0; n < 2; ++n) {
        controller->sceneEventsEnter[n].AddListener([&heard, n] { heard.push_back("enter " + std::to_string(n + 1)); });
        controller->sceneEventsExit[n].AddListener([&heard, n] { heard.push_back("exit " + std::to_string(n + 1)); });
    }
    object->SetActive(true);
    // Registered just so there is something to clear: the count of 0 after the first step would
    // otherwise prove nothing.
    engine::GestureKit::AddRecognizer(std::make_shared<engine::AnyTouchRecognizer>(engine::Rect(0, 0, 10, 10)));
    sequencer->SetTargetStep(1);
    EXPECT_EQ(engine::GestureKit::RecognizerCount(), 0u);
    sequencer->IncrementTargetStep();
    sequencer->IncrementTargetStep();  // subscene 3 has no entry: logged, the step goes on
    // Step 1 enters 1, step 2 exits 1 and enters 2, and step 3 exits 2 with nothing to enter. Exit
    // comes before the next entry, and "init" comes once, ahead of them all.
    EXPECT_EQ(heard, (Journal{"init", "enter 1", "exit 1", "enter 2", "exit 2"}));
    EXPECT_EQ(sequencer->targetStep(), 3);
    // The recognizer list is shared by the whole program, so it is emptied here to keep it from
    // reaching the next test.
    engine::GestureKit::RemoveAllRecognizers();
}

TEST_F(BookShells, AutomaticNavigationStepsWhenTheLastCaptionIsNarrated) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    AddButton(StepNavButton::Direction::Forward, "Forward");
    sequencer->SetTargetStep(1);
    auto* object = engine::GameObject::Create("Narration");
    object->SetActive(false);
    auto* caption = object->AddComponent<StoryCaptionSmarts>();
    object->AddComponent<SceneAutoNavigate>();
    object->SetActive(true);
    // Raising the event by hand replaces playing a narration. The navigator was never given the
    // caption, so it has to find it on its own object, and the step must go from 1 to 2 without a
    // frame passing.
    caption->OnCaptionComplete.Invoke();
    EXPECT_EQ(sequencer->targetStep(), 2);
}

}  // namespace
