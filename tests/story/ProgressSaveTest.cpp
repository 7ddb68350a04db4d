// Progress saving into the child profile: what each kind of title leaves in the current child's maps when
// its per-scene singletons save, and the one "Content Finish" of a first completion.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account_ui/RecommendationPanelScript.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerProfile.h"
#include "platform/book/PageCurlBook.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAnalytics.h"
#include "story/InGameScreen.h"
#include "tests/story/StoryFixture.h"

namespace {

using json = nlohmann::json;
using Journal = std::vector<std::string>;

// Collects the properties of the "Content Finish" records in log order. A missing log file gives
// an empty list, which is what the tests of unfinished titles rely on.
std::vector<json> ContentFinishes() {
    std::vector<json> found;
    std::ifstream in(engine::LocalAnalytics::FilePath());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) {
            json record = json::parse(line);
            if (record["event"] == "Content Finish") found.push_back(record["properties"]);
        }
    return found;
}

class ProgressSave : public storytest::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        engine::Application::SetPersistentDataPath(folder_.path());
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        NewProfile();
        // Counts every write of the current profile. Tests that compare exact numbers either start
        // from 0 or set the counter back before the trigger.
        PlayerDataManager::CurrentProfileWritten.Add([this] { ++writes_; });
    }

    void ResetAll() override {
        StoryFixture::ResetAll();
        engine::AnalyticsClient::ResetForTests();
    }

    // Makes one child the whole profile list and selects it. The list and profile_ share the same
    // object, so what a singleton saves into the current profile can be read here directly,
    // without loading anything.
    void NewProfile() {
        profile_ = std::make_shared<PlayerProfile>(std::string("Amina"), 5, 0);
        PlayerDataManager::PlayerProfileList = PlayerProfiles{profile_};
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
    }

    UserState& State() { return *profile_->UserState; }
    // A flag counts as set when the key exists, whatever its bool says, and a map that was never
    // created reads as not set. Clearing a flag therefore means erasing the key. These maps use
    // the key "bundle-Pip", while the step maps use plain "Pip".
    bool Marked(const std::optional<std::map<std::string, bool>>& flags) const {
        return flags && flags->count("bundle-Pip") > 0;
    }
    // The bookmark also keeps its titles in a map called IsCompleted. It is separate from the
    // IsCompleted map in UserState: an unfinished title is in this one and a finished title in the
    // other.
    bool Bookmarked() const { return Marked(profile_->BookMark->IsCompleted); }

    // The four singletons of a panel scene, each saving once, in turn.
    void SaveAsEverySingleton() {
        // The braces are evaluated in full before the loop starts, so all four singletons exist
        // before the first one saves. StoryMain goes first and is the one that meets the state
        // left by the previous scene.
        for (PLVRFramework::SingletonSceneBase* singleton : std::initializer_list<PLVRFramework::SingletonSceneBase*>{
                 StoryMain::Instance(), StoryBase::Instance(), SceneNavButtonMaster::Instance(),
                 CaptionManager::Instance()})
            singleton->Save();
    }

    // The four per-scene singletons of a panel scene, made the way the scene makes them (under StoryBase).
    std::vector<PLVRFramework::SingletonSceneBase*> AddSingletons() {
        // StoryBase is asked for first because the other three are made under it; destroying its
        // object later takes them along.
        return {StoryBase::Instance(), StoryMain::Instance(), SceneNavButtonMaster::Instance(),
                CaptionManager::Instance()};
    }

    testsupport::TempFolder folder_{"progress-save"};
    std::shared_ptr<PlayerProfile> profile_;
    int writes_ = 0;
};

TEST_F(ProgressSave, InteractiveStoriesKeepTheirStepUntilTheyAreFinishedOnce) {
    SelectBundle("Interactive", "Pip");
    DataControllerSynopsisScene::lastStep = 6;
    engine::StepSequencer* sequencer = AddSequencer(7);
    struct Row {
        const char* name;
        int step;
        bool freshScene;  // a new content scene: new singletons, flags clear
        bool entry;
        bool halfway;
        bool completed;
        std::size_t finishes;
    };
    // The completion step is 6. Steps 1 and 3 leave an entry, a bookmark and the halfway flag.
    // Reaching 6 removes all three and sets the completed flag, and finishing again changes
    // nothing and sends no second event.
    const std::vector<Row> rows = {
        {"first open, left at step 1", 1, true, true, true, false, 0},
        {"reopened, left at step 3", 3, true, true, true, false, 0},
        {"reopened with continue, finished", 6, true, false, false, true, 1},
        {"finished a second time", 6, true, false, false, true, 1},
    };
    for (const Row& row : rows) {
        // Forgetting the stored instances and destroying the old objects makes the next Instance()
        // calls build singletons with clear flags. This happens before the sequencer moves,
        // because singletons also save when their scene ends, and that save must still see the
        // step of the row before.
        if (row.freshScene) {
            StoryMain::ForgetStoredInstanceForTests();
            StoryBase::ForgetStoredInstanceForTests();
            SceneNavButtonMaster::ForgetStoredInstanceForTests();
            CaptionManager::ForgetStoredInstanceForTests();
            for (auto* base : engine::Runtime::Get().FindObjectsOfType<StoryBase>())
                engine::Object::DestroyImmediate(base->gameObject());
        }
        sequencer->SetTargetStep(row.step);
        SaveAsEverySingleton();
        SCOPED_TRACE(row.name);
        EXPECT_EQ(State().Interactive && State().Interactive->count("Pip") > 0, row.entry);
        // at() throws when the key is missing, so the step is looked up only in rows that expect
        // an entry.
        if (row.entry) {
            EXPECT_EQ(State().Interactive->at("Pip"), row.step);
        }
        EXPECT_EQ(Bookmarked(), row.entry);
        EXPECT_EQ(Marked(State().Halfway), row.halfway);
        EXPECT_EQ(Marked(State().IsCompleted), row.completed);
        // The log is not cleared between rows, so this is a running total: 1 in the last row means
        // that the second completion added nothing, although four singletons saved.
        EXPECT_EQ(ContentFinishes().size(), row.finishes);
    }
}

TEST_F(ProgressSave, ContentFinishCarriesItsParametersInOrder) {
    auto bundle = SelectBundle("Interactive", "Pip", "Animals");
    bundle->displayName = "Pip Plants a Seed";
    DataControllerSynopsisScene::lastStep = 2;
    AddSequencer(3)->SetTargetStep(2);
    auto* overlay = engine::GameObject::Create("Overlay")->AddComponent<InGameScreen>();
    // Set by hand, and no frame runs before the save, so the overlay cannot add to it and the
    // event must report exactly 42.
    overlay->currentStoryDuration = 42.0f;
    StoryMain::Instance()->Save();
    const auto finishes = ContentFinishes();
    ASSERT_EQ(finishes.size(), 1u);
    std::vector<std::string> keys;
    // The logged record cannot show the order, since parsing it into a JSON object sorts the keys.
    // The event is built once more and its parameter list is read directly.
    for (const auto& parameter : PLVRFramework::SingletonSceneBase::ContentFinishEvent().Paramters)
        keys.push_back(parameter.Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Category Name", "Content Type", "Content Name", "Content Source",
                                              "Content Length", "Recommendation"}));
    EXPECT_EQ(finishes[0]["Category Name"], "Animals");
    EXPECT_EQ(finishes[0]["Content Type"], "Interactive");
    EXPECT_EQ(finishes[0]["Content Name"], "Pip Plants a Seed");
    EXPECT_EQ(finishes[0]["Content Source"], "Synopsis Scene");
    EXPECT_EQ(finishes[0]["Content Length"], 42.0);
    EXPECT_EQ(finishes[0]["Recommendation"], false);
}

// Mend: the overlay is held as a handle; a title finished after the overlay has gone reports length 0.
TEST_F(ProgressSave, AFinishAfterTheOverlayIsGoneReportsLengthZero) {
    SelectBundle("Interactive", "Pip");
    DataControllerSynopsisScene::lastStep = 2;
    AddSequencer(3)->SetTargetStep(2);
    auto* overlay = engine::GameObject::Create("Overlay")->AddComponent<InGameScreen>();
    // A length that could not be mistaken for the expected 0: if the save still reached the old
    // overlay's value, 42 would appear in the event.
    overlay->currentStoryDuration = 42.0f;
    engine::Object::DestroyImmediate(overlay->gameObject());
    StoryMain::Instance()->Save();
    const auto finishes = ContentFinishes();
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]["Content Length"], 0.0);
}

// Mend: without a published completion step (0: no panel shell ran for this title) every step would count
// as "at or past the end"; the story is then never taken as finished.
TEST_F(ProgressSave, WithoutAPublishedCompletionStepAStoryIsNotFinished) {
    SelectBundle("Interactive", "Pip");
    DataControllerSynopsisScene::lastStep = 0;
    AddSequencer(7)->SetTargetStep(3);
    StoryMain::Instance()->Save();
    // Progress is still kept without a completion step; it is only the finish that is held back.
    EXPECT_EQ(State().Interactive->at("Pip"), 3);
    EXPECT_FALSE(Marked(State().IsCompleted));
    EXPECT_TRUE(ContentFinishes().empty());
}

TEST_F(ProgressSave, BooksFollowTheirReadingDirectionsRules) {
    struct Row {
        const char* name;
        int authored;  // above 0: right-to-left
        int paper;
        bool halfway;
        bool completed;
    };
    // All books have 10 papers. Left-to-right runs from 0 up to 10 and right-to-left from 10 down
    // to 0, so paper 10 ends the first kind and paper 0 the second. Right-to-left at paper 6 has 4
    // papers turned, the same as left-to-right at paper 4, and both are halfway.
    const std::vector<Row> rows = {
        {"left-to-right at paper 1", 0, 1, false, false},  {"left-to-right at paper 4", 0, 4, true, false},
        {"left-to-right at the back", 0, 10, false, true}, {"right-to-left at paper 0", 10, 0, false, true},
        {"right-to-left at paper 6", 10, 6, true, false},
    };
    for (const Row& row : rows) {
        // Each row begins with a new profile, so the flags of one book cannot show up in the next.
        // The data path, profile and selection are set again after the reset.
        ResetAll();
        StartClock();
        engine::Application::SetPersistentDataPath(folder_.path());
        NewProfile();
        SelectBundle("Picture", "Pip");
        auto* book = engine::GameObject::Create("Book")->AddComponent<engine::PageCurlBook>();
        book->papers.resize(10);
        // The authored paper tells the reading direction and must be in place before the frame
        // below. The paper under test is set after that frame; set earlier, left-to-right at paper
        // 4 would be taken for a right-to-left book.
        book->currentPaper = row.authored;
        Frames(1);
        book->currentPaper = row.paper;
        StoryBase::Instance()->Save();
        SCOPED_TRACE(row.name);
        // Entry and bookmark go together and depend only on the book being unfinished. At paper 1
        // both exist although the book is not yet halfway.
        EXPECT_EQ(State().Books && State().Books->count("Pip") > 0, !row.completed);
        EXPECT_EQ(Bookmarked(), !row.completed);
        EXPECT_EQ(Marked(State().Halfway), row.halfway);
        EXPECT_EQ(Marked(State().IsCompleted), row.completed);
    }
}

TEST_F(ProgressSave, AGameAtStepOneOfItsFirstSceneIsHalfWay) {
    SelectBundle("Games", "Pip");
    engine::StepSequencer* sequencer = AddSequencer(6);
    Journal journal;
    AddMaster("A", 1, 2, journal);
    StoryStepMaster* last = AddMaster("B", 3, 5, journal);
    // Names B, with steps 3 to 5, as the scene that ends the game. Step 1 lies in A and leaves the
    // game open, while step 5 is the end of B and finishes it.
    DataControllerSynopsisScene::lastGameScene = engine::Ref<StoryStepMaster>(last);
    sequencer->SetTargetStep(1);
    StoryMain::Instance()->Save();
    EXPECT_EQ(State().Games->at("Pip"), 1);
    EXPECT_TRUE(Marked(State().Halfway));
    EXPECT_TRUE(Bookmarked());
    sequencer->SetTargetStep(5);
    // Another singleton makes the second save. As the replay test below shows for interactive
    // titles, one that has already made the entry only updates the step and would not see the
    // finish.
    StoryBase::Instance()->Save();
    EXPECT_TRUE(Marked(State().IsCompleted));
    EXPECT_FALSE(State().Games->count("Pip"));
    EXPECT_EQ(ContentFinishes().size(), 1u);
}

TEST_F(ProgressSave, WithoutASelectedBundleNothingIsSaved) {
    AddSequencer(6)->SetTargetStep(3);
    StoryMain::Instance()->Save();
    EXPECT_EQ(writes_, 0);
    // The map may be absent or present but empty; both mean that no step was saved.
    EXPECT_FALSE(State().Interactive && !State().Interactive->empty());
    // Checks the disk as well as the memory: neither profile file may appear when there is no
    // title to save for.
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "PlayerProfileList.json"));
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "qx_local_profiles.json"));
}

TEST_F(ProgressSave, AReplayClearsTheFlagsSoTheEntryIsMadeAgainWithoutASecondFinish) {
    SelectBundle("Interactive", "Pip");
    DataControllerSynopsisScene::lastStep = 4;
    engine::StepSequencer* sequencer = AddSequencer(5);
    CaptionManager* captions = CaptionManager::Instance();
    Frames(1);  // its first frame registers for the replay
    sequencer->SetTargetStep(2);
    captions->Save();
    EXPECT_TRUE(captions->playedInteractive);
    sequencer->SetTargetStep(4);
    captions->Save();
    EXPECT_FALSE(Marked(State().IsCompleted)) << "this singleton made the entry: it only updates the step";
    RecommendationPanelScript::ReplayPressed.Invoke();
    EXPECT_FALSE(captions->playedInteractive);
    // Same step as the save before, but the replay has cleared the singleton's flag, so this time
    // it checks for the end: step 4 has reached the completion step 4.
    captions->Save();
    EXPECT_TRUE(Marked(State().IsCompleted));
    sequencer->SetTargetStep(1);
    RecommendationPanelScript::ReplayPressed.Invoke();
    captions->Save();  // the entry is made again at step 1
    sequencer->SetTargetStep(4);
    // The save at step 1 set the flag again. Without this third replay the next save would only
    // update the step and the test would never reach a second completion.
    RecommendationPanelScript::ReplayPressed.Invoke();
    captions->Save();
    // The title was completed twice, but it was already marked completed the second time, so one
    // event remains.
    EXPECT_EQ(ContentFinishes().size(), 1u);
}

// Every singleton writes the profile once per trigger it saves on; StoryMain does not save on quit.
TEST_F(ProgressSave, EverySavingSingletonWritesTheProfileOncePerTrigger) {
    struct Row {
        const char* name;
        std::function<void()> trigger;
        int writes;
    };
    // Four singletons give four writes on a pause, a lost focus and a scene end. Coming back
    // writes nothing, and quitting gives three because StoryMain stays out of it. The rows share
    // one set of singletons and run in order, so the scene end, which destroys them, has to be
    // last.
    const std::vector<Row> rows = {
        {"pause", [] { engine::Runtime::Get().SendApplicationPause(true); }, 4},
        {"resume", [] { engine::Runtime::Get().SendApplicationPause(false); }, 0},
        {"focus lost", [] { engine::Runtime::Get().SendApplicationFocus(false); }, 4},
        {"focus back", [] { engine::Runtime::Get().SendApplicationFocus(true); }, 0},
        {"quit", [] { engine::Runtime::Get().SendApplicationQuit(); }, 3},
        {"scene end",
         [] {
             for (auto* base : engine::Runtime::Get().FindObjectsOfType<StoryBase>())
                 engine::Object::DestroyImmediate(base->gameObject());
         },
         4},
    };
    SelectBundle("Interactive", "Pip");
    DataControllerSynopsisScene::lastStep = 6;
    AddSequencer(7)->SetTargetStep(2);
    // Made before the first trigger, since a singleton that does not exist yet cannot hear a
    // pause.
    AddSingletons();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set back for every row, so the expected number belongs to one trigger alone.
        writes_ = 0;
        row.trigger();
        EXPECT_EQ(writes_, row.writes);
    }
    EXPECT_EQ(State().Interactive->at("Pip"), 2);
}

// Paused mid-story, then closed from the synopsis: both triggers save; on the second, the singleton that
// made the entry on the first only updates the step, and one of the others sees the finish.
TEST_F(ProgressSave, PausedThenClosedSavesTwiceWithTheFirstTriggersFlags) {
    SelectBundle("Interactive", "Pip");
    DataControllerSynopsisScene::lastStep = 6;
    engine::StepSequencer* sequencer = AddSequencer(7);
    sequencer->SetTargetStep(3);
    const std::vector<PLVRFramework::SingletonSceneBase*> singletons = AddSingletons();
    engine::Runtime::Get().SendApplicationPause(true);
    EXPECT_EQ(writes_, 4);
    // Counts the singletons that believe they made the entry. The pause lets all four save, but
    // the first save creates the entry and the other three find it there.
    int flagged = 0;
    for (auto* singleton : singletons) flagged += singleton->playedInteractive ? 1 : 0;
    EXPECT_EQ(flagged, 1) << "only the first to save made the entry";
    EXPECT_EQ(State().Interactive->at("Pip"), 3);
    EXPECT_TRUE(Bookmarked());

    // Coming back from the pause does not save, so the step can move to 6 with the flags still as
    // the pause left them.
    engine::Runtime::Get().SendApplicationPause(false);
    sequencer->SetTargetStep(6);
    flagged = 0;
    for (auto* singleton : singletons) flagged += singleton->playedInteractive ? 1 : 0;
    EXPECT_EQ(flagged, 1) << "the flags of the first trigger are still set";
    // Ends the scene as closing does. The flagged singleton would only write step 6 into the
    // entry; one of the three unflagged ones notices the end, removes entry and bookmark and sends
    // the finish.
    for (auto* base : engine::Runtime::Get().FindObjectsOfType<StoryBase>())
        engine::Object::DestroyImmediate(base->gameObject());
    // Four writes from the pause and four from the scene end.
    EXPECT_EQ(writes_, 8);
    EXPECT_FALSE(State().Interactive->count("Pip"));
    EXPECT_FALSE(Bookmarked());
    EXPECT_TRUE(Marked(State().IsCompleted));
    EXPECT_EQ(ContentFinishes().size(), 1u);
}

}  // namespace
