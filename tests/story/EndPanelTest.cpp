// The end-of-content panel: which other stories it offers over a small library, its replay button and
// the delayed show that a story leaving within the delay cancels.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalog/StoryManager.h"
#include "framework/ZorlaManager.h"
#include "menu/StoryButton_Related.h"
#include "platform/engine/Application.h"
#include "platform/engine/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "story/OtherContentsManager.h"
#include "tests/story/StoryFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// One row of a test library, which Build turns into a Story. The rows are brace lists filled by
// position, so {"p1", T::Picture, false, true} is a banned story without music; a new field
// belongs at the end, or the existing rows change meaning.
struct Entry {
    std::string id;
    Story::StoryType type;
    bool music = false;
    bool banned = false;  // allowed only in a country the child is not in
};

class EndPanel : public storytest::StoryFixture {
protected:
    // The story model keeps a cache file: on this test's own folder, never the user's.
    void SetUp() override {
        // The fixture comes up first and the data path is set before any StoryManager exists.
        // Tests that call ResetAll set the path again before they build the next model.
        StoryFixture::SetUp();
        engine::Application::SetPersistentDataPath(folder_.path());
    }
    testsupport::TempFolder folder_{"end-panel-test"};

    // Plain pointers to the objects of one Build. The tests with loops call ResetAll and then
    // Build again on each pass, so a Panel must not be kept from one pass to the next.
    struct Panel {
        StoryManager* model = nullptr;
        OtherContentsManager* manager = nullptr;
        OtherContentsScreen* screen = nullptr;
        engine::GameObject* replay = nullptr;
        std::vector<StoryButton_Related*> buttons;
        std::shared_ptr<Story> Find(const std::string& id) const { return model->GetStoryWithStoryID(id); }
        // The ids the shown buttons offer.
        std::vector<std::string> Offered() const {
            std::vector<std::string> ids;
            // A button counts when it is switched on and holds a story, so a hidden button with a
            // story left in it is no offer. The ids come in button order.
            for (StoryButton_Related* button : buttons)
                if (button->gameObject()->activeSelf() && button->story) ids.push_back(button->story->storyID);
            return ids;
        }
    };

    // Fills the model first, then builds the panel around it. The current id has to be in the
    // library, because the active story is looked up among the stories just set.
    Panel Build(const std::vector<Entry>& library, const std::string& current, bool music = true) {
        Panel panel;
        panel.model = engine::GameObject::Create("StoryManager")->AddComponent<StoryManager>();
        ZorlaManager* app = engine::GameObject::Create("ZorlaManager")->AddComponent<ZorlaManager>();
        app->SetIsMusicEnabled(music);
        StoryManager::StoryList stories;
        for (const Entry& e : library) {
            engine::CatalogItem item;
            item.itemId = e.id;
            item.displayName = "Story " + e.id;
            auto story = std::make_shared<Story>(item, StoryData{});
            story->storyType = e.type;
            if (e.music) story->isContainMusic = true;
            if (e.banned) story->CountriesAllowed = {"ZZ"};
            stories.push_back(story);
        }
        panel.model->SetStories(stories);
        panel.model->SetActiveStory(panel.model->GetStoryWithStoryID(current));

        panel.manager = engine::GameObject::Create("EndPanel")->AddComponent<OtherContentsManager>();
        auto* screenObject = engine::GameObject::Create("OtherContents");
        // The screen starts switched off so that its replay button and story buttons are wired
        // before it comes alive. It also lets a test read activeSelf on the screen as the sign
        // that the panel was shown.
        screenObject->SetActive(false);
        panel.screen = screenObject->AddComponent<OtherContentsScreen>();
        panel.replay = engine::GameObject::Create("Replay");
        panel.replay->transform()->SetParent(screenObject->transform());
        panel.screen->ReplayButton = engine::Ref<engine::GameObject>(panel.replay);
        // Three buttons for cases that each expect two offers, so there is one left over that has
        // to be hidden.
        for (int i = 0; i < 3; ++i) {
            auto* object = engine::GameObject::Create("Related" + std::to_string(i));
            object->AddComponent<engine::RectTransform>();
            object->transform()->SetParent(screenObject->transform());
            auto* button = object->AddComponent<StoryButton_Related>();
            auto* thumbnail = engine::GameObject::Create("Thumbnail");
            thumbnail->transform()->SetParent(object->transform());
            button->storyThumbnail = engine::Ref<engine::Image>(thumbnail->AddComponent<engine::Image>());
            panel.screen->ButtonsList.emplace_back(button);
            panel.buttons.push_back(button);
        }
        panel.manager->OtherContentsScreen = engine::Ref<OtherContentsScreen>(panel.screen);
        return panel;
    }
};

TEST_F(EndPanel, OffersOnlyStoriesThatMayBeShownOnePerGroup) {
    using T = Story::StoryType;
    struct Case {
        const char* name;
        std::vector<Entry> library;
        std::string current;
        bool music;
        std::set<std::string> allowed;  // every offer comes from here
        std::size_t shown;
    };
    // The allowed set may be larger than the number shown: the last case allows p1, v1 and g1 but
    // shows two. With music off, a1 and v1 drop out for their music and i1 for being current,
    // which leaves a2 and i2.
    const std::vector<Case> cases = {
        {"only the current story in its group",
         {{"a1", T::Audio}, {"p1", T::Picture}, {"i1", T::Interactive}},
         "i1",
         true,
         {"a1", "p1"},
         2},
        {"a banned story",
         {{"a1", T::Audio}, {"p1", T::Picture, false, true}, {"g1", T::Games}, {"i1", T::Interactive}},
         "i1",
         true,
         {"a1", "g1"},
         2},
        {"music off with music stories",
         {{"a1", T::Audio, true}, {"a2", T::Audio}, {"v1", T::Video, true}, {"i1", T::Interactive}, {"i2", T::Games}},
         "i1",
         false,
         {"a2", "i2"},
         2},
        {"no audio stories",
         {{"p1", T::Picture}, {"v1", T::Video}, {"i1", T::Interactive}, {"g1", T::Games}},
         "i1",
         true,
         {"p1", "v1", "g1"},
         2},
    };
    for (const Case& c : cases) {
        // The choice among the allowed stories depends on the random state, so each case runs
        // under twenty seeds and checks the count and the membership, not one exact pick. The seed
        // is set after the reset and before Build, which makes a failing seed repeatable.
        for (int seed = 0; seed < 20; ++seed) {
            ResetAll();
            engine::Application::SetPersistentDataPath(folder_.path());
            StartClock();
            engine::Random::InitState(seed);
            Panel panel = Build(c.library, c.current, c.music);
            panel.manager->Show(nullptr, nullptr, nullptr);
            const std::vector<std::string> offered = panel.Offered();
            ASSERT_EQ(offered.size(), c.shown) << c.name << " seed " << seed;
            for (const std::string& id : offered) EXPECT_TRUE(c.allowed.contains(id)) << c.name << ": " << id;
            EXPECT_FALSE(panel.buttons[2]->gameObject()->activeSelf()) << c.name << ": the third button is hidden";
        }
    }
}

TEST_F(EndPanel, TheReplayButtonFollowsTheRunningStory) {
    for (const bool allow : {true, false}) {
        ResetAll();
        engine::Application::SetPersistentDataPath(folder_.path());
        StartClock();
        Panel panel = Build({{"i1", Story::StoryType::Interactive}, {"a1", Story::StoryType::Audio}}, "i1");
        // Find returns the same shared Story that the model made active, so the flag set here,
        // after Build, is the one in force when Show runs.
        panel.Find("i1")->allowToReplay = allow;
        panel.manager->Show(nullptr, nullptr, nullptr);
        EXPECT_TRUE(panel.screen->gameObject()->activeSelf());
        EXPECT_EQ(panel.replay->activeSelf(), allow);
    }
}

// The first show is due at 2 s. The story starts to leave at 0.5 s, the next one is in place at 1
// s, and the check comes at 3 s, well past the due time.
TEST_F(EndPanel, AStoryClosedWithinTheDelayShowsNoPanel) {
    Panel panel = Build({{"i1", Story::StoryType::Interactive}, {"i2", Story::StoryType::Interactive}}, "i1");
    panel.manager->ShowDelayed(2, nullptr, nullptr, nullptr);
    Seconds(0.5);
    panel.model->StartUnloadingScene(nullptr);
    Seconds(0.5);
    // The next story has loaded before the first story's delay is over.
    panel.model->SetActiveStory(panel.Find("i2"));
    // By now a story is active again, so asking whether one is running when the delay ends would
    // not hold the old show back. It has to be dropped because its own story left.
    panel.model->OnStoryLoaded.Invoke(panel.Find("i2"));
    Seconds(2);
    EXPECT_FALSE(panel.screen->gameObject()->activeSelf()) << "the old story's panel never shows over the new one";

    // A show asked by the new story still comes.
    panel.manager->ShowDelayed(2, nullptr, nullptr, nullptr);
    Seconds(2.1);
    EXPECT_TRUE(panel.screen->gameObject()->activeSelf());
}

}  // namespace
