// The page-curl book: flips both ways, right-to-left books, one completion per flip with the paper already
// moved, saved-page loads, an idle book costing no frames, and the curl drawn over both page pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/book/BookAutoFlip.h"
#include "platform/book/PageCurlBook.h"
#include "platform/book/RegisterBookComponents.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/RegisterTasksComponents.h"
#include "platform/tasks/Tasks.h"
#include "tests/render/RenderFixture.h"

namespace engine {
namespace {

using rendertest::Near;

// Turns the pages of a book built in code and checks what it reports, where it ends up and what it
// draws. MakeBook creates the book, runs its first frame and subscribes to its events, which land
// in order in heard; the tests then compare that journal with the flips and loads they asked for.
// FinishFlip moves time on until a running flip must have ended. The last test starts a renderer
// and reads single pixels instead.
class PageCurlBookTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        RegisterTasksComponents();
        RegisterBookComponents();
        StartClock();
    }
    void TearDown() override {
        // The hook is static and would otherwise still run for the books of later tests.
        PageCurlBook::startHook = nullptr;
        RenderFixture::TearDown();
    }

    // A book of `count` papers opened at `paper`, journaling completions (with the paper at that moment)
    // and page loads.
    PageCurlBook* MakeBook(int count, int paper = 0) {
        auto* go = GameObject::Create("Book");
        auto* book = go->AddComponent<PageCurlBook>();
        book->papers.resize(static_cast<size_t>(count));
        // Set before the first frame, because Start derives the reading direction from it: 0 of 10
        // gives isleft false, 10 of 10 gives true.
        book->currentPaper = paper;
        book->flipSeconds = 0.5f;
        go->AddComponent<BookAutoFlip>();
        // Reads the paper when the event fires, not when it is subscribed. The first forward flip
        // must therefore journal "flip 1"; "flip 0" would mean the completion came before the
        // paper moved.
        book->OnCompleteFlip.Add([this, book] { heard.push_back("flip " + std::to_string(book->currentPaper)); });
        book->pageLoaded.Add([this](int p) { heard.push_back("loaded " + std::to_string(p)); });
        Frames(1);  // Start
        return book;
    }
    // Runs until the flip in progress is over (one second is two flips' time).
    static void FinishFlip() { Seconds(1.0); }

    std::vector<std::string> heard;
};

TEST_F(PageCurlBookTest, FlipsForwardToTheBackAndBackToTheFrontWithOneCompletionEach) {
    PageCurlBook* book = MakeBook(10);
    EXPECT_FALSE(book->isleft);
    auto* flip = book->GetComponent<BookAutoFlip>();
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(flip->FlipRightPage()) << i;
        FinishFlip();
    }
    // Ten papers give eleven positions, 0 to 10. Position 10 means that every paper has been
    // turned, so it is one past the last index in papers.
    EXPECT_EQ(book->currentPaper, 10);
    EXPECT_FALSE(flip->FlipRightPage()) << "no paper left to turn at the back";
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(flip->FlipLeftPage()) << i;
        FinishFlip();
    }
    EXPECT_EQ(book->currentPaper, 0);
    EXPECT_FALSE(flip->FlipLeftPage()) << "nothing before the front";
    std::vector<std::string> expected;
    for (int p = 1; p <= 10; ++p) expected.push_back("flip " + std::to_string(p));
    for (int p = 9; p >= 0; --p) expected.push_back("flip " + std::to_string(p));
    // Twenty entries in all: 1 to 10, then 9 down to 0. The two refused flips came before this
    // comparison, so it also shows that they raised nothing.
    EXPECT_EQ(heard, expected);
}

TEST_F(PageCurlBookTest, RightToLeftBookStartsAtItsLastPaperAndReadsDownToTheFirst) {
    PageCurlBook* book = MakeBook(10, 10);
    EXPECT_TRUE(book->isleft);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(book->FlipLeftPage());
        FinishFlip();
    }
    // An assertion rather than an expectation, since front and back must not be called on an empty
    // vector.
    ASSERT_EQ(heard.size(), 10u);
    EXPECT_EQ(heard.front(), "flip 9");
    EXPECT_EQ(heard.back(), "flip 0");
}

TEST_F(PageCurlBookTest, AFlipAskedForWhileOneRunsIsRefusedAndTheCompletionComesOnceAtTheEnd) {
    PageCurlBook* book = MakeBook(10);
    ASSERT_TRUE(book->FlipRightPage());
    Frames(3);
    EXPECT_TRUE(book->isFlipping());
    EXPECT_EQ(book->currentPaper, 0) << "the paper moves when the flip ends";
    EXPECT_FALSE(book->FlipRightPage());
    EXPECT_TRUE(heard.empty());
    FinishFlip();
    // One second is long enough for two flips of 0.5 seconds, so a request that had been queued
    // instead of refused would show up here as "flip 2".
    EXPECT_EQ(heard, std::vector<std::string>{"flip 1"});
}

TEST_F(PageCurlBookTest, LoadSavedPageClampsToTheBookAndDoesNothingWhereTheBookAlreadyIs) {
    PageCurlBook* book = MakeBook(10);
    struct Case {
        int page;
        int paperAfter;
        const char* heard;  // nullptr: nothing raised
    };
    // The cases run in order on one book, each starting where the one before ended. 25 is clamped
    // to 10 and raises an event; 11 is then clamped to 10 as well, where the book already is, so
    // it stays silent. The same goes for -3 followed by 0.
    const Case cases[] = {
        {4, 4, "loaded 4"}, {4, 4, nullptr},     {25, 10, "loaded 10"},
        {11, 10, nullptr},  {-3, 0, "loaded 0"}, {0, 0, nullptr},
    };
    for (const Case& c : cases) {
        heard.clear();
        book->LoadSavedPage(c.page);
        EXPECT_EQ(book->currentPaper, c.paperAfter) << c.page;
        if (c.heard)
            EXPECT_EQ(heard, std::vector<std::string>{c.heard}) << c.page;
        else
            EXPECT_TRUE(heard.empty()) << c.page;
    }
}

TEST_F(PageCurlBookTest, LoadSavedPageDuringAFlipDropsTheFlipWithoutACompletion) {
    PageCurlBook* book = MakeBook(10);
    ASSERT_TRUE(book->FlipRightPage());
    Frames(2);
    book->LoadSavedPage(6);
    // Gives the dropped flip the time it would have needed, so a late completion would change the
    // paper or add an entry.
    FinishFlip();
    EXPECT_FALSE(book->isFlipping());
    EXPECT_EQ(book->currentPaper, 6);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded 6"});
}

TEST_F(PageCurlBookTest, AStartHookMayMoveTheBookAfterTheDirectionIsKnown) {
    // Must be set before MakeBook, which runs Start. The book opens at 0, so isleft is already
    // false when the hook moves it to 7.
    PageCurlBook::startHook = [](PageCurlBook& book) { book.currentPaper = 7; };
    PageCurlBook* book = MakeBook(10);
    EXPECT_FALSE(book->isleft);
    EXPECT_EQ(book->currentPaper, 7);
    EXPECT_EQ(PageCurlBook::Current(), book);
}

TEST_F(PageCurlBookTest, ARestingBookAsksForNoFramesAndAFlippingOneDoes) {
    PageCurlBook* book = MakeBook(3);
    Frames(2);
    EXPECT_TRUE(Idle());
    book->FlipRightPage();
    // No frame has run since the request, so asking for the flip is enough to end the idle state.
    EXPECT_FALSE(Idle());
    FinishFlip();
    EXPECT_TRUE(Idle());
}

TEST_F(PageCurlBookTest, TheCurlShowsTheTurningPaperOverBothPagesAndCastsAShadow) {
    ASSERT_TRUE(RenderSystem::Initialize(RenderMode::Headless, 400, 200).ok());
    MakeCamera(1.0f);  // 100 pixels per unit
    const Color32 sky{40, 60, 200, 255}, sun{240, 200, 40, 255}, leaf{40, 180, 80, 255}, rose{220, 80, 120, 255};
    PageCurlBook* book = MakeBook(3, 1);
    // The right page covers x from 200 to 350 and the left one from 50 to 200. The probe at 340 is
    // thus 10 pixels inside the outer edge, and the one at 215 is 15 pixels from the spine.
    book->pageSize = {1.5f, 1.6f};  // pages 150 x 160 pixels, spine at x = 200
    auto sprite = [](Color32 c) { return Ref<Sprite>(Sprite::Create(Solid(8, 8, c), Rect(0, 0, 8, 8))); };
    // Each paper is front, then back. With the book at paper n, the left side shows the back of
    // paper n - 1 and the right side the front of paper n.
    book->papers[0] = {sprite(sky), sprite(sun)};
    book->papers[1] = {sprite(leaf), sprite(rose)};
    book->papers[2] = {sprite(sky), sprite(sky)};
    RenderSystem::DrawNow();
    auto at = [](int x, int y) { return RenderSystem::renderer()->ReadPixel(x, y); };
    EXPECT_TRUE(Near(at(100, 100), sun)) << "the back of paper 0 on the left";
    EXPECT_TRUE(Near(at(300, 100), leaf)) << "the front of paper 1 on the right";

    ASSERT_TRUE(book->FlipRightPage());
    // Fixes the curl at a quarter of the way. No frame runs before the draw, so the picture does
    // not depend on timing.
    book->SetFlipProgressForTests(0.25f);
    RenderSystem::DrawNow();
    // The wider tolerance of 40 leaves room for the shadow on the uncovered paper.
    EXPECT_TRUE(Near(at(340, 100), sky, 40)) << "the next paper shows where the page has lifted";
    EXPECT_FALSE(Near(at(215, 100), sky, 40)) << "near the spine the turning page still covers";
    book->SetFlipProgressForTests(0.75f);
    RenderSystem::DrawNow();
    EXPECT_TRUE(Near(at(300, 100), sky, 40)) << "the right page is uncovered";
    const Color32 left = at(150, 100);
    EXPECT_GT(left.r, 120) << "the back of the turning paper (rose, shaded) lands on the left";
    FinishFlip();
    RenderSystem::DrawNow();
    // The book is now at paper 2: the back of paper 1 lies on the left and the front of paper 2 on
    // the right, both matched without the wider tolerance.
    EXPECT_TRUE(Near(at(100, 100), rose));
    EXPECT_TRUE(Near(at(300, 100), sky));
}

}  // namespace
}  // namespace engine
