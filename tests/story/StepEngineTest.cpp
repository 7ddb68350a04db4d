// The step engine: the scene and subscene events of a step change, the range component's direction table,
// the published steps, and the end-of-content rule of DisableForward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "story/StepRangeBehaviour.h"
#include "tests/story/StoryFixture.h"

namespace {

using Journal = std::vector<std::string>;

class StepEngine : public storytest::StoryFixture {};

struct StepCase {
    int from;
    int to;
    Journal expected;
};

TEST_F(StepEngine, StepChangesRaiseTheEventsOfEveryMasterInSubscriptionOrder) {
    const std::vector<StepCase> cases = {
        // Within one range: the subscene left, then the subscene entered; no scene event.
        {3, 4, {"A change 2", "A non-interactive", "A subscene 3", "A narration"}},
        // Across two ranges, forward and backward: each master in the order they subscribed (A first).
        {5, 6, {"A change 4", "A exit", "B enter", "B non-interactive", "B subscene 1", "B narration"}},
        {6, 5, {"A enter", "A interactive", "A subscene 4", "A non-narration", "B change 1", "B exit"}},
        // The same step again inside a range: only the subscene events.
        {4, 4, {"A non-interactive", "A subscene 3", "A narration"}},
        // Back from the first step to the blank start: the first scene is left, none is entered.
        {2, 1, {"A change 1", "A exit"}},
        // Entirely outside every range: nothing.
        {10, 11, {}},
    };
    Journal journal;
    AddMaster("A", 2, 5, journal);
    AddMaster("B", 6, 9, journal);
    for (const StepCase& c : cases) {
        journal.clear();
        engine::StepSequencer::stepChanged.Invoke(c.from, c.to);
        EXPECT_EQ(journal, c.expected) << c.from << " -> " << c.to;
    }
}

TEST_F(StepEngine, AMissingSubsceneRecordIsLoggedAndRaisesOnlyTheSceneEntry) {
    Journal journal;
    StoryStepMaster* master = AddMaster("C", 2, 5, journal, {3});
    engine::Debug::ScopedCapture capture;
    engine::StepSequencer::stepChanged.Invoke(1, 4);
    EXPECT_EQ(journal, (Journal{"C enter"}));
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1u);
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().back().message, "Cant get subscene data");
    // The master is still the current story scene.
    EXPECT_EQ(StoryMain::Instance()->currentStepMaster.Get(), master);
    EXPECT_FALSE(master->currentSubsceneData.has_value());
}

TEST_F(StepEngine, EveryMasterRegistersWithStoryMainWhichRaisesOneStepChangePerSubscene) {
    Journal journal;
    StoryStepMaster* a = AddMaster("A", 1, 2, journal);
    StoryStepMaster* b = AddMaster("B", 3, 4, journal);
    StoryMain* main = StoryMain::Instance();
    ASSERT_EQ(main->allStepMasters.size(), 2u);
    EXPECT_EQ(main->allStepMasters[0].Get(), a);
    EXPECT_EQ(main->allStepMasters[1].Get(), b);
    int steps = 0;
    main->OnStepChange.Add([&steps] { ++steps; });
    engine::StepSequencer::stepChanged.Invoke(1, 2);
    engine::StepSequencer::stepChanged.Invoke(2, 3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(main->currentStepMaster.Get(), b);
    EXPECT_EQ(DataControllerSynopsisScene::gameScenes.Get(), b);
}

TEST_F(StepEngine, RangeEventsFollowTheDirectionTable) {
    using D = StepRangeBehaviour::StepDirection;
    struct RangeCase {
        D direction;
        int from;
        int to;
        std::string expected;  // "enter", "exit", "move" or "" for none
    };
    const std::vector<RangeCase> cases = {
        // The worked example: 4..6 with direction Forward.
        {D::Forward, 3, 4, "enter"}, {D::Forward, 7, 6, ""},       {D::Forward, 6, 7, "exit"},
        {D::Forward, 5, 4, ""},      {D::Forward, 4, 5, "move"},   {D::Forward, 5, 3, ""},
        {D::Backward, 3, 4, ""},     {D::Backward, 7, 6, "enter"}, {D::Backward, 6, 7, ""},
        {D::Backward, 5, 4, "move"}, {D::Backward, 4, 5, ""},      {D::Backward, 4, 3, "exit"},
        {D::Any, 3, 4, "enter"},     {D::Any, 7, 6, "enter"},      {D::Any, 6, 7, "exit"},
        {D::Any, 4, 3, "exit"},      {D::Any, 5, 5, "move"},       {D::Any, 1, 9, ""},
    };
    for (const RangeCase& c : cases) {
        auto* range = engine::GameObject::Create("Range")->AddComponent<StepRangeBehaviour>();
        range->firstStep = 4;
        range->lastStep = 6;
        range->stepEventDirection = c.direction;
        std::string heard;
        range->OnStepRangeEnter.AddListener([&heard] { heard += "enter"; });
        range->OnStepRangeExit.AddListener([&heard] { heard += "exit"; });
        range->OnMoveInRange.AddListener([&heard] { heard += "move"; });
        engine::StepSequencer::stepChanged.Invoke(c.from, c.to);
        EXPECT_EQ(heard, c.expected) << "direction " << static_cast<int>(c.direction) << ", " << c.from << " -> "
                                     << c.to;
        engine::Object::DestroyImmediate(range->gameObject());
    }
}

TEST_F(StepEngine, CallExitOnStartRaisesExitOnceOnTheFirstFrame) {
    auto* range = engine::GameObject::Create("Range")->AddComponent<StepRangeBehaviour>();
    range->callExitOnStart = true;
    int exits = 0;
    range->OnStepRangeExit.AddListener([&exits] { ++exits; });
    EXPECT_EQ(exits, 0);
    Frames(1);
    EXPECT_EQ(exits, 1);
    Frames(5);
    EXPECT_EQ(exits, 1);
}

// Mend: the shared steps are published before any subscriber runs, so a master that subscribed before every
// range component (and narration reading the steps from its events) sees the new step, not the old one.
TEST_F(StepEngine, TheSharedStepsArePublishedBeforeAnySubscriberRuns) {
    engine::StepSequencer* sequencer = AddSequencer(10);
    Journal journal;
    StoryStepMaster* master = AddMaster("A", 1, 5, journal);
    std::vector<int> seen;
    master->OnNarrationSubscene.Add([&seen] {
        seen.push_back(StoryStepMaster::CurrentTimelineIndex);
        seen.push_back(StoryStepMaster::CurrentOldTimelineIndex);
    });
    auto* range = engine::GameObject::Create("Range")->AddComponent<StepRangeBehaviour>();  // subscribes last
    range->firstStep = 1;
    range->lastStep = 5;
    sequencer->SetTargetStep(2);
    sequencer->IncrementTargetStep();  // 2 -> 3, a narrated subscene
    EXPECT_EQ(seen, (std::vector<int>{3, 2}));
    EXPECT_EQ(SceneCaptionBase::CurrentTimelineIndex, 3);
}

TEST_F(StepEngine, DisableForwardFiresTheRecommendationOnlyInTheLastSingleStepSceneOfNonPictureTitles) {
    struct Case {
        std::string className;
        std::string category;
        std::string sceneName;
        bool onLastMaster;
        int fired;
    };
    const std::vector<Case> cases = {
        {"Interactive", "Stories", "Kind Fox", true, 1},
        {"Interactive", "Stories", "Kind Fox", false, 0},      // an earlier, longer scene
        {"Games", "Learn Arabic", "Letters", true, 0},         // its shell fires it instead
        {"Picture", "Stories", "Night Sky", true, 0},          // picture books fire from the book
        {"Games", "Stories", "DomeOfTheRock_GAME", false, 1},  // fires from any scene
    };
    for (const Case& c : cases) {
        ResetAll();
        SelectBundle(c.className, c.sceneName, c.category);
        StepNavButton* forward = AddButton(StepNavButton::Direction::Forward, "Forward");
        Journal journal;
        StoryStepMaster* first = AddMaster("A", 1, 4, journal);
        StoryStepMaster* last = AddMaster("B", 5, 5, journal);
        int fired = 0;
        LastSceneRecommendationAction.Add([&fired] { ++fired; });
        (c.onLastMaster ? last : first)->DisableForward();
        EXPECT_EQ(fired, c.fired) << c.className << " " << c.sceneName;
        EXPECT_EQ(StoryStepMaster::invoke, c.fired > 0);
        EXPECT_FALSE(forward->gameObject()->activeSelf()) << "the forward button is hidden in every case";
    }
}

}  // namespace
