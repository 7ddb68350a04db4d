// The mini-games hub: variants drawn per choice, the tile panel's choice and its report, pages, and the
// fade panel that keeps every navigation button still while it covers the view.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/AnalyticsMaster.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "minigames/GameSelectionSoundsManager.h"
#include "minigames/MiniGameSelectionManager.h"
#include "minigames/MiniGamesController.h"
#include "minigames/MiniGamesNavigationButton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/UiSkeletonAnimation.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"
#include "tests/minigames/MinigamesFixture.h"

namespace minigamestest {
namespace {

using ZQD::MiniGames::MiniGamesController;
using ZQD::MiniGames::MiniGamesNavigationButton;
using ZQD::YV::MiniGameSelectionManager;
using ZQD::YV::NewMiniGames;

// Builds a whole hub in code: navigation buttons, a title, the game variants and one tile per
// game. The order in SetUp() matters: the hub stays inactive while its fields are filled and is
// activated last, so whatever it does on activation finds the tiles and buttons in place.
class MiniGamesHubTest : public MinigamesFixture {
protected:
    void SetUp() override {
        MinigamesFixture::SetUp();
        canvas_ = engine::RectTransform::Create("Canvas");
        canvas_->gameObject()->AddComponent<engine::Canvas>();
        engine::GameObject* hub = engine::GameObject::Create("Hub");
        hub->SetActive(false);
        hub_ = hub->AddComponent<MiniGamesController>();
        hub_->minigamesContentName = "Games Hub";
        // A fixed seed makes the variant draws repeat from run to run; a test that wants other
        // draws seeds again.
        hub_->SeedRandom(7);
        engine::RectTransform* panel = engine::RectTransform::Create("FadePanel", canvas_);
        hub_->fadePanel = engine::Ref<engine::Image>(panel->gameObject()->AddComponent<engine::Image>());
        // Starts hidden, because the tests read the panel's activeSelf() as the sign that the view
        // is covered.
        panel->gameObject()->SetActive(false);
        for (const char* name : {"Home", "Next"}) hub_->selectScreenButtons.emplace_back(Button(name));
        for (const char* name : {"Again", "Back"}) hub_->inGameButtons.emplace_back(Button(name));
        engine::GameObject* start = engine::GameObject::Create("Title");
        hub_->startingItems.emplace_back(start);
        // The last letter stands for the position in the list, A for 0 and B for 1, which lets a
        // test compare positions across games. Tickle gets no entry on purpose of the test for a
        // game without variants.
        Variants(NewMiniGames::Catch, {"CatchA", "CatchB"});
        Variants(NewMiniGames::HideAndSeek, {"Hide"});
        Variants(NewMiniGames::Clap, {"ClapA", "ClapB"});
        // This order fixes the indices used in the tests: tiles_[0] is Catch, 1 is HideAndSeek, 2
        // is Tickle and 3 is Clap.
        for (NewMiniGames game :
             {NewMiniGames::Catch, NewMiniGames::HideAndSeek, NewMiniGames::Tickle, NewMiniGames::Clap}) {
            engine::RectTransform* rect =
                engine::RectTransform::Create(std::string(ZQD::YV::NewMiniGamesName(game)), canvas_);
            rect->gameObject()->AddComponent<engine::Image>();
            rect->gameObject()->AddComponent<engine::Button>();
            rect->gameObject()->AddComponent<engine::CanvasGroup>();
            auto* tile = rect->gameObject()->AddComponent<MiniGameSelectionManager>();
            tile->newMiniGames = game;
            tiles_.push_back(tile);
            hub_->miniGamesButtons.emplace_back(tile);
        }
        hub->SetActive(true);
        Frames(2);
    }
    // The account is static and one test fills it, so it is cleared here to keep it from reaching
    // the next test.
    void TearDown() override {
        PlayerDataManager::PlayerAccountInfo = nullptr;
        MinigamesFixture::TearDown();
    }

    // Adds the image and the button before the navigation component, and the tests later read the
    // interactable state from that same button.
    MiniGamesNavigationButton* Button(const std::string& name) {
        engine::RectTransform* rect = engine::RectTransform::Create(name, canvas_);
        rect->gameObject()->AddComponent<engine::Image>();
        rect->gameObject()->AddComponent<engine::Button>();
        return rect->gameObject()->AddComponent<MiniGamesNavigationButton>();
    }
    // Appends to the hub's data, so it has to run before the hub is activated. The names go in as
    // templates; the hub shows copies of them.
    void Variants(NewMiniGames game, const std::vector<std::string>& names) {
        MiniGamesController::MiniGamesData entry;
        entry.miniGameType = game;
        for (const std::string& name : names) entry.variants.emplace_back(engine::GameObject::CreateTemplate(name));
        hub_->data.push_back(entry);
    }
    // Steps frames until done() holds, at most `seconds` of virtual time.
    static bool Until(const std::function<bool()>& done, double seconds = 10.0) {
        // The condition is tested before the first step, so a call can return true without any
        // frame having run. A caller waiting for something to end must make sure that it has
        // begun.
        const double end = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() > end) return false;
            Frames(1);
        }
        return true;
    }
    // Starts a game and returns the name of the variant it shows, once the view is uncovered.
    std::string Started(NewMiniGames game, bool reload) {
        // Held as a Ref because Get() turns null once the object is destroyed, where a plain
        // pointer would dangle. That makes it usable for telling the old variant from the new one
        // below.
        const engine::Ref<engine::GameObject> before = hub_->miniGameContent;
        const bool hadOne = before.Get() != nullptr;
        // A reload repeats the hub's current game, so `game` is not used on this path.
        if (reload)
            hub_->ReloadVariant();
        else
            hub_->StartGame(game, false);
        // Waiting for the panel alone would not do, as it may not be up yet when the wait begins.
        // The content must also differ from the earlier one, unless there was none or it is
        // already destroyed.
        EXPECT_TRUE(Until([&] {
            engine::GameObject* now = hub_->miniGameContent.Get();
            const bool replaced = !hadOne || !before.Get() || now != before.Get();
            return now && replaced && !hub_->fadePanel->gameObject()->activeSelf();
        }));
        engine::GameObject* now = hub_->miniGameContent.Get();
        if (!now) return "";
        const std::string name = now->name();
        // Turns "CatchA(Clone)" into "CatchA". Without the suffix find() gives npos, and substr()
        // then keeps the whole name.
        return name.substr(0, name.find("(Clone)"));
    }
    // True for an empty list as well; SetUp() puts two buttons in each set, so the checks do have
    // something to look at.
    static bool Interactable(const std::vector<engine::Ref<MiniGamesNavigationButton>>& list) {
        for (const auto& button : list)
            if (!button->GetComponent<engine::Button>()->interactable()) return false;
        return true;
    }
    // Gives an empty list when the default client is not the local recorder, so "nothing recorded"
    // says something only beside a later check that finds the event.
    static std::vector<nlohmann::json> Recorded(const std::string& event) {
        std::vector<nlohmann::json> found;
        auto* local = dynamic_cast<engine::LocalAnalytics*>(&engine::AnalyticsClient::Default());
        if (!local) return found;
        for (const auto& record : local->Recorded())
            if (record.value("event", "") == event) found.push_back(record);
        return found;
    }

    engine::RectTransform* canvas_ = nullptr;
    MiniGamesController* hub_ = nullptr;
    std::vector<MiniGameSelectionManager*> tiles_;
};

TEST_F(MiniGamesHubTest, OneVariantComesBackAsAFreshCopyOnEveryReload) {
    EXPECT_EQ(Started(NewMiniGames::HideAndSeek, false), "Hide");
    engine::Ref<engine::GameObject> first = hub_->miniGameContent;
    // With a single variant there is nothing to alternate with, so the name stays the same and
    // only the object is new.
    EXPECT_EQ(Started(NewMiniGames::HideAndSeek, true), "Hide");
    EXPECT_FALSE(first.Get()) << "the old copy is destroyed";
    EXPECT_NE(hub_->miniGameContent.Get(), nullptr);
}

// The hub is loaded beside the screen that opened it, which stays the active scene: the game still belongs to
// the hub's scene, so it cannot outlive the hub in the other one.
TEST_F(MiniGamesHubTest, AStartedGameBelongsToTheHubsSceneNotTheActiveOne) {
    const engine::Scene front = engine::SceneManager::CreateScene("Front");
    ASSERT_TRUE(engine::SceneManager::SetActiveScene(front));
    // The draw may give CatchA or CatchB, so only the five letters they share are compared.
    EXPECT_EQ(Started(NewMiniGames::Catch, false).substr(0, 5), "Catch");
    ASSERT_NE(hub_->miniGameContent.Get(), nullptr);
    EXPECT_TRUE(hub_->miniGameContent->scene() == hub_->gameObject()->scene());
    EXPECT_FALSE(hub_->miniGameContent->scene() == front);
    Started(NewMiniGames::Catch, true);
    EXPECT_TRUE(hub_->miniGameContent->scene() == hub_->gameObject()->scene()) << "a reloaded variant too";
}

TEST_F(MiniGamesHubTest, TwoVariantsAlternateOnEveryReload) {
    std::string last = Started(NewMiniGames::Catch, false);
    // With two variants, differing from the last one each time means strict alternation, such as
    // A, B, A, B. Six reloads also cover the way back to the first.
    for (int i = 0; i < 6; ++i) {
        const std::string next = Started(NewMiniGames::Catch, true);
        EXPECT_NE(next, last) << "reload " << i;
        last = next;
    }
}

TEST_F(MiniGamesHubTest, ASecondGamesFirstVariantAvoidsTheIndexTheFirstGameUsedLast) {
    // Many seeds are tried because a free draw would also differ by chance about half the time.
    // The hub is kept between rounds; only its random source is reset.
    for (int seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        hub_->SeedRandom(seed);
        const std::string catchVariant = Started(NewMiniGames::Catch, false);
        const std::string clapVariant = Started(NewMiniGames::Clap, false);
        // Compares the letters, and so the positions: after CatchA at 0, Clap has to open with
        // ClapB at 1. The last index is therefore shared by the games, not kept for each one.
        EXPECT_NE(catchVariant.back(), clapVariant.back()) << catchVariant << " then " << clapVariant;
    }
}

TEST_F(MiniGamesHubTest, AChoiceHighlightsItsTileReportsOnceAfterASecondAndStartsTheGame) {
    PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
    (void)AnalyticsMaster::Instance();
    // Goes through the Clap tile as a press would, with the game given by name.
    tiles_[3]->LoadSelectedScene("Clap");
    EXPECT_FLOAT_EQ(tiles_[3]->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    // The tiles not chosen are dimmed to 0.6 and locked, so a second choice cannot be made while
    // the first is under way.
    for (int i : {0, 1, 2}) {
        EXPECT_FLOAT_EQ(tiles_[i]->GetComponent<engine::CanvasGroup>()->alpha(), 0.6f);
        EXPECT_FALSE(tiles_[i]->GetComponent<engine::Button>()->interactable());
    }
    EXPECT_FALSE(Interactable(hub_->selectScreenButtons));
    Seconds(0.9);
    EXPECT_TRUE(Recorded("Minigame Select").empty()) << "not before the second is over";
    // By the time the game appears the report must have gone out, and the size check below makes
    // sure that it went once.
    ASSERT_TRUE(Until([&] { return hub_->miniGameContent.Get() != nullptr; }));
    const auto sent = Recorded("Minigame Select");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["properties"].value("Content Name", ""), "Games Hub");
    EXPECT_EQ(sent[0]["properties"].value("Minigame", ""), "Clap");
    EXPECT_EQ(hub_->currentMiniGame, NewMiniGames::Clap);

    hub_->GoToLastPage();
    // Both conditions are needed: the game can be gone while the panel still covers the view, and
    // the panel can be down before the fade has begun.
    ASSERT_TRUE(Until([&] { return !hub_->miniGameContent.Get() && !hub_->fadePanel->gameObject()->activeSelf(); }));
    for (MiniGameSelectionManager* tile : tiles_) {
        EXPECT_FLOAT_EQ(tile->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
        EXPECT_TRUE(tile->GetComponent<engine::Button>()->interactable());
    }
}

TEST_F(MiniGamesHubTest, AnUnknownGameNameChangesNothing) {
    // The lower-case "catch" does not match the game's name "Catch", so names are compared with
    // regard to case.
    tiles_[0]->LoadSelectedScene("catch");
    Seconds(2.0);
    EXPECT_EQ(hub_->miniGameContent.Get(), nullptr);
    // A tile's alpha is still 0 at this point; had the choice been taken, this unchosen tile would
    // stand at 0.6.
    EXPECT_FLOAT_EQ(tiles_[1]->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f) << "no highlighting either";
}

TEST_F(MiniGamesHubTest, AGameWithoutVariantsLogsAndKeepsTheTilePanel) {
    // Capturing begins before the choice so that no line is missed.
    engine::Debug::ScopedCapture log;
    tiles_[2]->LoadSelectedScene("Tickle");
    // The panel is down both before and after the attempt, so the wait also asks for a log line as
    // proof that the attempt was made.
    ASSERT_TRUE(Until([&] { return !log.Lines().empty() && !hub_->fadePanel->gameObject()->activeSelf(); }));
    int noVariant = 0;
    // Each match adds 1, since a bool converts to 0 or 1, and exactly one line is expected.
    for (const auto& line : log.Lines()) noVariant += line.message.find("no variant of Tickle") != std::string::npos;
    EXPECT_EQ(noVariant, 1);
    EXPECT_EQ(hub_->miniGameContent.Get(), nullptr);
    // The choice locked these buttons, so a failed start has to unlock them, or the player would
    // be stuck on the tile panel.
    EXPECT_TRUE(Interactable(hub_->selectScreenButtons));
    EXPECT_TRUE(hub_->startingItems[0]->activeSelf());
    for (MiniGameSelectionManager* tile : tiles_)
        EXPECT_TRUE(tile->GetComponent<engine::Button>()->interactable()) << "the child can choose another game";
}

TEST_F(MiniGamesHubTest, NoNavigationButtonReactsWhileTheFadePanelCoversTheView) {
    hub_->StartGame(NewMiniGames::Catch, false);
    int covered = 0;
    // The condition doubles as a probe: it runs before each step and checks both button sets on
    // each frame that finds the panel up.
    ASSERT_TRUE(Until([&] {
        if (hub_->fadePanel->gameObject()->activeSelf()) {
            ++covered;
            EXPECT_FALSE(Interactable(hub_->selectScreenButtons));
            EXPECT_FALSE(Interactable(hub_->inGameButtons));
        }
        return hub_->miniGameContent.Get() && !hub_->fadePanel->gameObject()->activeSelf();
    }));
    // Without this count the test would pass if the panel never appeared, because the checks above
    // would not have run.
    EXPECT_GT(covered, 30) << "about a second under the panel";
    EXPECT_TRUE(Interactable(hub_->inGameButtons));
    // Once the view is clear the sets have swapped: the selection buttons and the title are hidden
    // and the in-game buttons are shown.
    EXPECT_FALSE(hub_->selectScreenButtons[0]->gameObject()->activeSelf());
    EXPECT_TRUE(hub_->inGameButtons[0]->gameObject()->activeSelf());
    EXPECT_FALSE(hub_->startingItems[0]->activeSelf());
}

// Adds a paged view to the hub: content 1200 wide in a view of 400 makes three pages, with indices
// 0 to 2. Two steps forward therefore reach the last one.
class MiniGamesHubPagesTest : public MiniGamesHubTest {
protected:
    void SetUp() override {
        MiniGamesHubTest::SetUp();
        engine::RectTransform* view = engine::RectTransform::Create("Pages", canvas_);
        view->SetSizeDelta({400, 200});
        engine::RectTransform* content = engine::RectTransform::Create("Content", view);
        content->SetSizeDelta({1200, 200});
        for (int i = 0; i < 3; ++i)
            engine::RectTransform::Create("Page" + std::to_string(i + 1), content)->SetSizeDelta({400, 200});
        auto* pages = view->gameObject()->AddComponent<engine::PagedScrollView>();
        pages->SetContent(content);
        // Leaves horizontal movement only, along the axis in which the content is wider than the
        // view.
        pages->SetVertical(false);
        hub_->scrollSnap = engine::Ref<engine::PagedScrollView>(pages);
        Frames(1);
    }
    // Seconds from GoToNextPage to the panel's going.
    double NextPageSeconds() {
        const double start = engine::Time::time();
        hub_->GoToNextPage();
        // Until() tests before it steps, so without this frame it could find the panel not yet
        // raised and return a time of 0.
        Frames(1);
        EXPECT_TRUE(Until([&] { return !hub_->fadePanel->gameObject()->activeSelf(); }));
        return engine::Time::time() - start;
    }
};

TEST_F(MiniGamesHubPagesTest, ReachingTheLastPageHidesBothButtonSetsAndUncoversHalfASecondLater) {
    // Shows the selection buttons first, so that their disappearance on the last page can be
    // noticed.
    hub_->ShowStartingButtons();
    const double middle = NextPageSeconds();
    EXPECT_EQ(hub_->currentPageIndex, 1);
    EXPECT_TRUE(hub_->selectScreenButtons[0]->gameObject()->activeSelf()) << "other pages leave the buttons";
    const double last = NextPageSeconds();
    EXPECT_EQ(hub_->currentPageIndex, 2);
    // Both measurements contain the same fade, so subtracting one from the other leaves just the
    // extra wait of the last page.
    EXPECT_NEAR(last - middle, 0.5, 0.05);
    for (const auto& button : hub_->selectScreenButtons) EXPECT_FALSE(button->gameObject()->activeSelf());
    for (const auto& button : hub_->inGameButtons) EXPECT_FALSE(button->gameObject()->activeSelf());
    // Reaching the last page hides the two button sets but leaves the title alone.
    EXPECT_TRUE(hub_->startingItems[0]->activeSelf());
}

// Adds the intro in front of the hub's tiles. Intro() builds the manager on an inactive host and
// activates it at the end, so the intro runs from the moment it returns.
class MiniGamesHubIntroTest : public MiniGamesHubTest {
protected:
    // The intro's manager; Pemrod gets a rig with a 1 s "Intro Animation" when `withIntro` is set.
    ZQD::YV::GameSelectionSoundsManager* Intro(bool withIntro) {
        engine::GameObject* host = engine::GameObject::Create("Sounds");
        host->SetActive(false);
        auto* sounds = host->AddComponent<ZQD::YV::GameSelectionSoundsManager>();
        engine::RectTransform* introPanel = engine::RectTransform::Create("IntroPanel", canvas_);
        engine::RectTransform* tilePanel = engine::RectTransform::Create("TilePanel", canvas_);
        // Hidden at first, so its activeSelf() tells the tests when the tiles have opened.
        tilePanel->gameObject()->SetActive(false);
        sounds->pemrodAnimPanel = engine::Ref<engine::GameObject>(introPanel->gameObject());
        sounds->choseGamePanel = engine::Ref<engine::GameObject>(tilePanel->gameObject());
        sounds->gameModesBackground = engine::Ref<engine::Image>(
            engine::RectTransform::Create("Back", tilePanel)->gameObject()->AddComponent<engine::Image>());
        // The manager gets the same tiles as the hub, so their alpha can be checked after the
        // intro.
        for (MiniGameSelectionManager* tile : tiles_) sounds->gameModeSelectionButtonsData.emplace_back(tile);
        auto* pemrod = engine::RectTransform::Create("Pemrod", introPanel)
                           ->gameObject()
                           ->AddComponent<engine::UiSkeletonAnimation>();
        // Without the rig the skeleton component is still there, but it has no animation to play,
        // which is the case the second test needs.
        if (withIntro) {
            // The smallest rig that has a duration: one bone moves up by 0.2, and its last key at
            // time 1 makes the animation one second long.
            auto rig = engine::SkeletonData::FromJson(nlohmann::json::parse(R"({"bones": [{"name": "root"}],
                "animations": {"Intro Animation": {"bones": {"root": {"translate": [{"time": 0, "y": 0}, {"time": 1, "y": 0.2}]}}}}})"),
                                                      "Pemrod");
            EXPECT_TRUE(rig.ok()) << rig.error();
            if (rig.ok())
                pemrod->SetSkeletonData(
                    static_cast<engine::SkeletonData*>(engine::Assets::Adopt(std::move(rig).value())));
        }
        sounds->playerSpine = engine::Ref<engine::UiSkeletonAnimation>(pemrod);
        host->SetActive(true);
        return sounds;
    }
};

TEST_F(MiniGamesHubIntroTest, TheTilesOpenWhenPemrodsIntroEnds) {
    ZQD::YV::GameSelectionSoundsManager* sounds = Intro(true);
    // 0.8 s falls inside the one-second animation, so the tile panel must still be closed.
    Seconds(0.8);
    EXPECT_FALSE(sounds->choseGamePanel->activeSelf()) << "Pemrod is still at it";
    ASSERT_TRUE(Until([&] { return sounds->choseGamePanel->activeSelf(); }, 2.0));
    EXPECT_TRUE(sounds->pemrodAnimPanel->activeSelf()) << "the intro panel goes once the background is in";
    for (const auto& button : hub_->selectScreenButtons) EXPECT_TRUE(button->gameObject()->activeSelf());
    // The intro panel outlasts the opening of the tiles and is checked again only after this time,
    // when the tiles must have reached full alpha as well.
    Seconds(0.7);
    EXPECT_FALSE(sounds->pemrodAnimPanel->activeSelf());
    for (MiniGameSelectionManager* tile : tiles_)
        EXPECT_FLOAT_EQ(tile->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(MiniGamesHubIntroTest, WithoutAnIntroAnimationTheTilesOpenAtOnce) {
    // Set up before Intro(), because activating the manager there may already log the missing
    // animation.
    engine::Debug::ScopedCapture log;
    ZQD::YV::GameSelectionSoundsManager* sounds = Intro(false);
    Frames(2);
    EXPECT_TRUE(sounds->choseGamePanel->activeSelf());
    bool logged = false;
    for (const auto& line : log.Lines()) logged |= line.message.find("Intro Animation") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace minigamestest
