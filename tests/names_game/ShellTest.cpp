// The names-of-God game shell: intro, first entry, story, the rest of the sequence, the difficulty screen
// and the outro, on the virtual clock.
#include <gtest/gtest.h>

#include "names_game/DifficultySelectionSoundsManager.h"
#include "names_game/GameDifficulty.h"
#include "platform/engine/Debug.h"
#include "tests/names_game/NamesGameFixture.h"

namespace namesgametest {

using ShellTest = NamesGameFixture;

// Half a second in, the intro is still running, so the key has to cut it short: the panel goes
// away and entry 0 appears in the same press.
TEST_F(ShellTest, NextDuringTheIntroEndsItAtOnceWithoutAClickAndTheIntrosOwnPressDoesNotFollow) {
    BuildShell();
    shell->alHaadiyMiniGames = {Entry("Scratch"), Entry("Snap")};
    Wake();
    Seconds(0.5);
    PressKey(engine::KeyCode::N);
    EXPECT_TRUE(shell->isIntroAnimationCompleted);
    EXPECT_FALSE(introPanel->activeSelf());
    EXPECT_TRUE(games->activeSelf());
    EXPECT_NE(OnScreen("Scratch"), nullptr) << "entry 0 is placed by the press that ends the intro";
    EXPECT_FALSE(shell->nextButtonAudio->isPlaying()) << "the press that ends the intro plays no click";

    // Time runs on well past the point where the clip would have ended. Had the intro's own press
    // still been waiting, it would have begun the story over entry 0 and set isStoryModeCompleted.
    Seconds(kIntroSeconds + 1.0);  // past the end of the intro clip
    EXPECT_FALSE(shell->isStoryModeCompleted) << "the end of the intro clip pressed Next a second time";
    EXPECT_NE(OnScreen("Scratch"), nullptr);
}

TEST_F(ShellTest, TheFirstEntryStaysBehindTheStoryAndThePressThatEndsTheStoryDestroysItWithoutASecondCount) {
    BuildShell();
    // Three entries are needed to tell the cases apart: if the press that ends the story moved on
    // twice, Quiz would be on screen instead of Snap.
    shell->alHaadiyMiniGames = {Entry("Scratch"), Entry("Snap"), Entry("Quiz")};
    Wake();
    EndIntro();
    ASSERT_NE(OnScreen("Scratch"), nullptr);
    EXPECT_FALSE(NextShown()) << "hidden until the entry enables it";

    shell->EnableNextButton(true);
    shell->OnClickNextButton();  // the story begins over the entry on screen
    // The flag is already true when the story begins, not when it ends, so it cannot be used to
    // tell whether the story is still showing.
    EXPECT_TRUE(shell->isStoryModeCompleted);
    EXPECT_TRUE(introPanel->activeSelf());
    EXPECT_TRUE(NextShown()) << "the story shows Next at once";
    EXPECT_NE(OnScreen("Scratch"), nullptr);
    // The entry is counted by the press that begins the story. The press that ends it must leave
    // the count at 1, which is checked again below.
    EXPECT_EQ(shell->numberOfCompletedGames, 1);

    shell->OnClickNextButton();  // ends the story
    // Gives the destruction of entry 0 a frame to take effect before the screen is searched.
    Frames(1);
    EXPECT_EQ(OnScreen("Scratch"), nullptr);
    EXPECT_NE(OnScreen("Snap"), nullptr) << "entry 1 follows the story, not entry 2";
    EXPECT_EQ(shell->numberOfCompletedGames, 1);
    EXPECT_FALSE(introPanel->activeSelf());
    EXPECT_FALSE(NextShown());
}

// The first press begins the story and the second ends it and places entry 1. The third shows that
// the key works while the Next button is hidden, so it does not depend on EnableNextButton.
TEST_F(ShellTest, KeyNMovesOnFromAnEntryThatNeverEnabledNext) {
    BuildShell();
    shell->alHaadiyMiniGames = {Entry("Scratch"), Entry("Snap"), Entry("Quiz")};
    Wake();
    EndIntro();
    PressKey(engine::KeyCode::N);  // the story
    PressKey(engine::KeyCode::N);  // entry 1
    ASSERT_NE(OnScreen("Snap"), nullptr);
    EXPECT_FALSE(NextShown());
    PressKey(engine::KeyCode::N);
    EXPECT_EQ(OnScreen("Snap"), nullptr);
    EXPECT_NE(OnScreen("Quiz"), nullptr);
}

TEST_F(ShellTest, AnEmptySequenceGoesFromTheIntroToTheOutroAndTheClosingScreenComesAtClipPlusOneSecond) {
    BuildShell();
    Wake();
    EndIntro();
    EXPECT_TRUE(introPanel->activeSelf()) << "the outro shows the intro panel again";
    EXPECT_FALSE(NextShown());
    EXPECT_FALSE(buraq->activeInHierarchy());

    // Stops 0.1 s before the closing screen is due. The 0.3 s allowed next runs to 0.2 s after
    // that moment, so both an early and a late screen fail.
    Seconds(kOutroSeconds + 1.0 - 0.1);
    EXPECT_FALSE(buraq->activeInHierarchy()) << "the closing screen came before the outro clip + 1 s";
    ASSERT_TRUE(RunUntil([&] { return buraq->activeInHierarchy(); }, 0.3));
    EXPECT_FALSE(home->activeSelf()) << "the home button hides with the closing screen";
    EXPECT_FALSE(narrator->gameObject()->activeSelf());
}

TEST_F(ShellTest, TheDifficultyScreenMovesOnTwoSecondsAfterTheChoiceAndIgnoresASecondChoice) {
    BuildShell();
    // The screen and its two buttons are put together on the template before the shell wakes, so
    // the copy placed on screen already has them.
    N::AlHaadiyMiniGames choice = Entry("Difficulty");
    auto* screen = choice.miniGame->AddComponent<N::GameDifficulty>();
    for (const char* name : {"Easy", "Hard"}) {
        auto* button = engine::GameObject::CreateTemplate(name);
        button->transform()->SetParent(choice.miniGame->transform(), false);
        button->AddComponent<engine::Button>();
        screen->difficultydelectionButtons.emplace_back(button);
    }
    shell->alHaadiyMiniGames = {Entry("Scratch"), choice, Entry("Snap")};
    Wake();
    EndIntro();
    PressKey(engine::KeyCode::N);  // the story
    PressKey(engine::KeyCode::N);  // the difficulty screen
    // From here on the test drives the component on the placed object, not the one on the template
    // built above.
    engine::GameObject* live = OnScreen("Difficulty");
    ASSERT_NE(live, nullptr);
    auto* difficulty = live->GetComponent<N::GameDifficulty>();
    EXPECT_EQ(shell->AlhaadiyGameDifficulty, N::AlHaadiyGameDifficulty::Easy);

    difficulty->OnClickHardButton();
    for (auto& button : difficulty->difficultydelectionButtons)
        EXPECT_FALSE(button->GetComponent<engine::Button>()->enabled()) << "a second choice stays possible";
    // The second choice comes at 1.0 s and the check at 1.9 s, just short of the two seconds. The
    // wait that follows ends at 2.2 s, so a second choice that restarted the delay would move on
    // at 3.0 s and fail. The difficulty must still be Hard afterwards.
    Seconds(1.0);
    difficulty->OnClickEasyButton();  // ignored
    Seconds(0.9);
    EXPECT_NE(OnScreen("Difficulty"), nullptr) << "moved on before 2 s";
    ASSERT_TRUE(RunUntil([] { return OnScreen("Snap") != nullptr; }, 0.3));
    EXPECT_EQ(shell->AlhaadiyGameDifficulty, N::AlHaadiyGameDifficulty::Hard);
    Frames(1);
    EXPECT_EQ(OnScreen("Difficulty"), nullptr);
}

TEST_F(ShellTest, WithoutAChoiceTheDifficultyStaysEasyAndTheScreenWaits) {
    BuildShell();
    N::AlHaadiyMiniGames choice = Entry("Difficulty");
    choice.miniGame->AddComponent<N::GameDifficulty>();
    shell->alHaadiyMiniGames = {choice, Entry("Snap")};
    Wake();
    EndIntro();
    // Well beyond the two seconds that follow a choice, so a delay started without one would have
    // moved on by now.
    Seconds(5.0);
    EXPECT_NE(OnScreen("Difficulty"), nullptr);
    EXPECT_EQ(shell->AlhaadiyGameDifficulty, N::AlHaadiyGameDifficulty::Easy);
}

// A sequence a run could never finish is mended when the scene loads: each bad entry is skipped with one
// line, and the run reaches the outro.
TEST_F(ShellTest, EntriesARunCouldNeverFinishAreSkippedWithOneLineEach) {
    // Each case gives the sequence to build, how many entries must remain and a piece of the line
    // to be logged. For G, -, G the middle entry goes and 2 are kept.
    struct Case {
        const char* name;
        std::vector<std::string> shape;  // "G" ordinary, "-" ordinary without a template, "L" lock, "N" notebook
        std::size_t kept;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"an entry without a template", {"G", "-", "G"}, 2, "without a template"},
        {"a notebook before any sticker", {"N", "G"}, 1, "notebook before any sticker"},
        {"a lock-and-key entry without its screen", {"G", "L"}, 1, "without a lock-and-key screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildShell();
        // The shell is given a notebook object, so a notebook entry is refused for standing before
        // any sticker and not for lacking the notebook itself.
        shell->noteBook = engine::Ref<engine::GameObject>(Child(shellRoot, "Notebook", false));
        for (const std::string& kind : c.shape) {
            if (kind == "G") shell->alHaadiyMiniGames.push_back(Entry("Game"));
            if (kind == "-") shell->alHaadiyMiniGames.push_back(N::AlHaadiyMiniGames{});
            if (kind == "L") shell->alHaadiyMiniGames.push_back(LockEntry());
            if (kind == "N") shell->alHaadiyMiniGames.push_back(NotebookEntry());
        }
        // Has to exist before the shell wakes, because the lines are logged on the first frame. It
        // is made anew in each round, so one case's lines are not counted in the next.
        engine::Debug::ScopedCapture capture;
        Wake();
        Frames(1);  // the shell checks its sequence on its first frame
        EXPECT_EQ(shell->alHaadiyMiniGames.size(), c.kept);
        EXPECT_EQ(capture.CountContaining(engine::LogType::Error, c.line), 1u);
        // Removed at once instead of at the end of a frame, so the next round builds its shell
        // with the old one already gone.
        engine::Object::DestroyImmediate(shellRoot);
    }
}

}  // namespace namesgametest
