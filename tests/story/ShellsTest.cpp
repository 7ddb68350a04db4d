// The panel shell's end of content and the resume rules of both front ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/PlayerProfile.h"
#include "catalog/StoryManager.h"
#include "framework/ZorlaManager.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "story/HomeButton.h"
#include "story/OtherContentsManager.h"
#include "tests/story/StoryFixture.h"

namespace {

using Journal = std::vector<std::string>;

// The helpers prepare the two sources a story can resume from. OpenPanels() brings up a shell
// whose start task sets the first step, so a sequencer and any active story have to exist before
// it is called. SaveProgress() has to come before the first step or frame that reads the saved
// value.
class Shells : public storytest::StoryFixture {
protected:
    // A panel story: the shell at the root, masters 1..5, 6..9, 10..12 below it.
    StoryScene_Panels* OpenPanels(engine::StepSequencer* sequencer, Journal& journal) {
        auto* root = engine::GameObject::Create("StoryRoot");
        // Inactive until all three masters are attached, so the shell finds the complete set when
        // it wakes.
        root->SetActive(false);
        auto* shell = root->AddComponent<StoryScene_Panels>();
        AddMaster("A", 1, 5, journal, {}, root->transform());
        AddMaster("B", 6, 9, journal, {}, root->transform());
        AddMaster("C", 10, 12, journal, {}, root->transform());
        root->SetActive(true);
        (void)sequencer;
        Frames(2);  // the shell's first frame and its start task
        return shell;
    }

    // The current child with one saved value in a progress map.
    static void SaveProgress(const std::string& map, const std::string& scene, int value) {
        auto profile = std::make_shared<PlayerProfile>(std::string("Amina"), 5, 0);
        auto& state = *profile->UserState;
        // Any name other than "Interactive" or "Games" ends up in Books, so a misspelt one would
        // not be noticed here.
        auto& values = map == "Interactive" ? state.Interactive : map == "Games" ? state.Games : state.Books;
        // The maps are optional and may be empty; one that already exists keeps its entries.
        if (!values) values.emplace();
        (*values)[scene] = value;
        // Replaces the whole list, which makes index 0 the only valid one.
        PlayerDataManager::PlayerProfileList = PlayerProfiles{profile};
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
    }
};

TEST_F(Shells, TheLastStepFinishesOnceOpensThePanelLaterAndAStepBackCancelsOnce) {
    // The 13 steps include step 0, so the last one is 12, where the third master's range ends.
    engine::StepSequencer* sequencer = AddSequencer(13);
    auto* panelObject = engine::GameObject::Create("EndPanel");
    auto* manager = panelObject->AddComponent<OtherContentsManager>();
    auto* screenObject = engine::GameObject::Create("Screen");
    // Starts hidden, so activeSelf() below tells whether the manager has opened it.
    screenObject->SetActive(false);
    manager->OtherContentsScreen = engine::Ref<OtherContentsScreen>(screenObject->AddComponent<OtherContentsScreen>());
    Journal journal;
    StoryScene_Panels* shell = OpenPanels(sequencer, journal);
    EXPECT_EQ(sequencer->targetStep(), 1) << "the initial task";
    EXPECT_EQ(shell->MaxStepCount, 12);
    EXPECT_EQ(DataControllerSynopsisScene::lastStep, 12);
    int finished = 0;
    int cancelled = 0;
    shell->OnContentFinish.Add([&finished] { ++finished; });
    LastSceneRecommendationActionCancel.Add([&cancelled] { ++cancelled; });
    // One short of the end: only the move from 11 to 12 counts as finishing.
    sequencer->SetTargetStep(11);
    EXPECT_EQ(finished, 0);
    sequencer->IncrementTargetStep();
    EXPECT_EQ(finished, 1);
    StoryStepMaster::invoke = true;  // the last scene's puzzle fired the recommendation
    // 1.9 s and then 0.2 s enclose the 2 s wait from both sides.
    Seconds(1.9);
    EXPECT_FALSE(screenObject->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(screenObject->activeSelf()) << "the end panel, 2 s after the end";
    // Two moves back, to 11 and then 10, yet only the first cancels. Neither counts as another
    // finish.
    sequencer->DecrementTargetStep();
    sequencer->SetTargetStep(10);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(finished, 1);
}

// Inside a story of the single-scene menu the overlay's home button and the device back key both leave
// the story through the story manager: home for the stories page, the back key for the synopsis page. A
// second press while the story unloads starts no second unload. (No menu screens here: the way back logs
// which page it would show.)
TEST_F(Shells, HomeAndTheBackKeyLeaveAMenuStoryOnceForTheirPages) {
    struct Case {
        const char* name;
        bool backKey;
        const char* page;  // the return the app manager was asked for
    };
    const std::vector<Case> cases = {{"home button", false, "cannot return to the stories"},
                                     {"back key", true, "cannot return to the synopsis"}};
    for (const Case& c : cases) {
        ResetAll();
        StartClock();
        // Made anew for each case, so the count of page messages starts at zero.
        engine::Debug::ScopedCapture log;
        StoryManager* manager = engine::GameObject::Create("StoryManager")->AddComponent<StoryManager>();
        engine::GameObject::Create("ZorlaManager")->AddComponent<ZorlaManager>();
        engine::CatalogItem item;
        item.itemId = "story-1";
        item.displayName = "Kind Fox";
        // With this active story the shell belongs to the menu. The next test has none, and there
        // the same key leaves the story open.
        manager->SetActiveStory(std::make_shared<Story>(item, StoryData{}));
        int unloads = 0;
        manager->OnStoryStartUnload.Add([&unloads](std::shared_ptr<Story>) { ++unloads; });
        engine::StepSequencer* sequencer = AddSequencer(13);
        Journal journal;
        OpenPanels(sequencer, journal);
        auto* home = engine::GameObject::Create("Home")->AddComponent<HomeButton>();
        for (int press = 0; press < 2; ++press) {
            if (c.backKey) {
                engine::Input::FeedKeyDown(engine::KeyCode::Escape);
                // The key is only noticed when a frame runs, whereas the home button is called
                // directly.
                Frames(1);
            } else {
                home->ReturnToMenu();
            }
        }
        // The unload is still under way after both presses, so the second one did meet a story
        // that was unloading.
        EXPECT_TRUE(manager->IsAnySceneUnloading) << c.name;
        EXPECT_EQ(unloads, 1) << c.name << ": the second press is ignored while unloading";
        Seconds(1.0);
        EXPECT_FALSE(manager->IsAnySceneUnloading) << c.name;
        EXPECT_EQ(log.CountContaining(c.page), 1u) << c.name << "\n" << log.Text();
        // That message is the home button's way out when there is nothing to go home with; its
        // absence shows the story manager took the request.
        EXPECT_FALSE(log.Contains("no navigator")) << c.name;
    }
}

TEST_F(Shells, WithoutTheStoryMenuTheBackKeyLeavesNothingAndHomeHasNoWay) {
    engine::Debug::ScopedCapture log;
    engine::StepSequencer* sequencer = AddSequencer(13);
    Journal journal;
    StoryScene_Panels* shell = OpenPanels(sequencer, journal);
    engine::Input::FeedKeyDown(engine::KeyCode::Escape);
    Frames(1);
    // Still reading means that the shell did not act on the key.
    EXPECT_TRUE(shell->isReadingStory) << "the catalog front end's navigator owns the back key";
    engine::GameObject::Create("Home")->AddComponent<HomeButton>()->ReturnToMenu();
    EXPECT_TRUE(log.Contains("HomeButton: no navigator to go home with"));
}

// A saved page and a permission go in; the step the story should open at comes out.
struct MenuResume {
    int lastLookedAtPage;
    bool allowToContinue;
    int startStep;
};

TEST_F(Shells, TheMenusResumePageIsUsedOnlyWhenTheStoryAllowsContinuing) {
    // The last two cases differ only in the permission, so it alone decides between 1 and 7. In
    // the first, the saved page is the start anyway.
    const std::vector<MenuResume> cases = {{1, true, 1}, {7, false, 1}, {7, true, 7}};
    for (const MenuResume& c : cases) {
        ResetAll();
        StartClock();
        StoryManager* manager = engine::GameObject::Create("StoryManager")->AddComponent<StoryManager>();
        engine::CatalogItem item;
        item.itemId = "story-1";
        item.displayName = "Kind Fox";
        auto story = std::make_shared<Story>(item, StoryData{});
        story->lastLookedAtPage = c.lastLookedAtPage;
        story->allowToContinue = c.allowToContinue;
        // Has to come before OpenPanels(), during which the first step is chosen.
        manager->SetActiveStory(story);
        engine::StepSequencer* sequencer = AddSequencer(13);
        Journal journal;
        OpenPanels(sequencer, journal);
        EXPECT_EQ(sequencer->targetStep(), c.startStep) << c.lastLookedAtPage << " " << c.allowToContinue;
        // The displayed step is already there too, so the story opens on the page and does not
        // travel through the ones before it.
        EXPECT_FLOAT_EQ(sequencer->displayedStep(), static_cast<float>(c.startStep));
    }
}

TEST_F(Shells, TheCatalogsContinueRulesResumeFromTheChildsProgress) {
    struct Case {
        std::string className;
        bool allowToContinue;
        bool continueInteractive;
        bool continueGames;
        bool replay;
        int saved;
        // Written as "old -> new". The old step is not 0 in every row: the Games resume is heard
        // as 4 -> 6.
        std::string firstHeard;  // the masters' first notification
    };
    const std::vector<Case> cases = {
        {"Interactive", false, true, false, false, 14, "0 -> 14"},
        {"Interactive", false, false, false, false, 14, "0 -> 1"},
        {"Interactive", false, true, false, true, 14, "0 -> 1"},  // a replay from the end panel
        {"Games", true, false, true, false, 6, "4 -> 6"},
        {"Games", false, false, true, false, 6, "0 -> 1"},          // the game does not allow continuing
        {"Interactive", false, true, false, false, 40, "0 -> 19"},  // mend: clamped to the step count
    };
    for (const Case& c : cases) {
        ResetAll();
        StartClock();
        // The bundle name is also the key the progress is saved under, so the two have to match.
        auto bundle = SelectBundle(c.className, "KindFox");
        bundle->customData.allowToContinue = c.allowToContinue;
        DataManager::continue_Interactive = c.continueInteractive;
        DataManager::continue_Games = c.continueGames;
        SceneLoader::allowedReplay = c.replay;
        // The class name doubles as the name of the progress map here.
        SaveProgress(c.className, "KindFox", c.saved);
        engine::StepSequencer* sequencer = AddSequencer(20);
        Journal heard;
        // stepChanged is static, not tied to this sequencer. The listener refers to this row's
        // `heard` and must not be called once the row is over.
        engine::StepSequencer::stepChanged.Add(
            [&heard](int o, int n) { heard.push_back(std::to_string(o) + " -> " + std::to_string(n)); });
        // The request is for step 1 in every row; where resuming applies, the saved step takes its
        // place.
        sequencer->SetTargetStep(1);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), c.firstHeard) << c.className << " saved " << c.saved;
    }
}

TEST_F(Shells, TheBookResumesAtTheSavedPaperAndShowsTheHintOnlyAtItsFirstPage) {
    struct Case {
        // It is also that book's first page: with ten papers, a right-to-left book opens at 10 and
        // a left-to-right one at 0.
        int authoredPaper;  // above 0: a right-to-left book
        bool continueBook;
        int saved;
        int startPaper;
        bool hintShown;
    };
    // The third row shows the hint at paper 10 because that is where the book begins. The last row
    // hides it at the same paper, reached by limiting the saved 25 to the ten papers.
    const std::vector<Case> cases = {
        {0, false, 4, 0, true},
        {0, true, 4, 4, false},
        {10, false, 4, 10, true},
        {0, true, 25, 10, false},
    };
    for (const Case& c : cases) {
        ResetAll();
        StartClock();
        SelectBundle("Picture", "NightSky");
        DataManager::continue_Book = c.continueBook;
        SaveProgress("Books", "NightSky", c.saved);
        auto* hintTemplate = engine::GameObject::Create("Hint");
        // The template stays inactive; what is examined below is the hint found as the book's
        // child.
        hintTemplate->SetActive(false);
        auto* object = engine::GameObject::Create("Book");
        auto* book = object->AddComponent<engine::PageCurlBook>();
        book->papers.resize(10);
        book->currentPaper = c.authoredPaper;
        book->pageFlipHint = engine::Ref<engine::GameObject>(hintTemplate);
        Frames(1);
        EXPECT_EQ(book->currentPaper, c.startPaper);
        // The child is there whether or not the hint is shown, and GetChild(0) below needs it.
        ASSERT_EQ(object->transform()->childCount(), 1);
        engine::Transform* hint = object->transform()->GetChild(0);
        // A hint that isn't shown has a zero scale, so the scale is what to check, not whether the
        // object exists.
        const bool shown = hint->localScale().x != 0.0f;
        EXPECT_EQ(shown, c.hintShown) << "authored " << c.authoredPaper << " saved " << c.saved;
        if (c.authoredPaper > 0) {
            EXPECT_FLOAT_EQ(hint->localPosition().x, -717.0f);
        }
    }
}

}  // namespace
