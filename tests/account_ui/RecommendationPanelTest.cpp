// The recommendation panel (RecommendationPanelScript) from its shipped templates against a fixture
// catalog: which titles it offers and from where, short catalogs, the home screen, the replay guard and
// flag, and where close goes after an audio book and after a video.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "account_ui/RecommendationPanelScript.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/OrientationManager.h"
#include "framework/SceneLoader.h"
#include "framework/SceneSwitcher.h"
#include "framework/ZorlaAppManager.h"
#include "media/AudioList.h"
#include "menu/CatalogItemControllerScript.h"
#include "minigames/WordFunController.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/Resources.h"
#include "platform/ui/Button.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/menu/StartSceneTypes.h"
#include "tests/support/SourceTree.h"

namespace accountuitest {
namespace {

using namespace engine;
using Bundles = std::vector<std::shared_ptr<QX::CatalogBundle>>;
using Orientation = ZQD::GameOrientaion::OrientationManager;

// Bundle names of the fixture rows: "r<row>-<kind><n>", kind telling why it may or may not be offered.
std::shared_ptr<QX::CatalogBundle> Bundle(const std::string& id, const std::string& className = "Picture") {
    // customData is left untouched, so a plain bundle has no music mark and no country list. That
    // is enough for it to be offered, as the "-good" rows of the short catalog show.
    auto bundle = std::make_shared<QX::CatalogBundle>();
    bundle->itemId = id;
    bundle->displayName = "Title " + id;
    bundle->className = className;
    return bundle;
}

// Each test starts in the loading scene with one child, a catalog manager, the country "GB" and
// music off. It then publishes a catalog, selects the finished title, moves to a scene and opens a
// panel, mostly in that order. The catalog and the selected title are read through static state,
// so they have to be in place before Open().
class RecommendationPanelTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
        menutest::RegisterStartSceneTypes();
        for (const auto& [name, index] : std::vector<std::pair<std::string, int>>{
                 {"LoadingScene", 0}, {"HomeScene", 1}, {"SynopsisScene", 2}, {"VideoLoader", 3}}) {
            SceneSource source;
            source.name = name;
            source.buildIndex = index;
            // name is captured by value because the builder runs later, when the loop's table is
            // gone. The builder also keeps this, for loads_.
            source.build = [this, name](Scene scene) -> Status {
                GameObject* root = GameObject::CreateInScene(name, scene);
                if (name == "LoadingScene") root->AddComponent<SceneSwitcher>();
                ++loads_[name];
                return {};
            };
            SceneManager::RegisterScene(std::move(source));
        }
        // Loading this scene creates the SceneSwitcher that the test of closing after a video
        // fetches through SceneSwitcher::instance, so it comes before any other scene.
        SceneManager::LoadScene("LoadingScene");
        Frames(2);
        // One profile at index 0, which is both the current one and the one Child() returns;
        // hideContent set there therefore applies to the panel.
        PlayerDataManager::PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>("Amira", 5, 1)};
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        catalog_ = GameObject::Create("CatalogManager")->AddComponent<CatalogManager>();
        // Go() and the switcher change scenes after the catalog is published, and the catalog has
        // to outlive those loads.
        Object::DontDestroyOnLoad(catalog_->gameObject());
        // The country that the allowed and forbidden lists of the fixture bundles are measured
        // against.
        DataControllerSynopsisScene::CurrencyCode = "GB";
        ZorlaAppManager::SetMusicStatus(MusicStatus::Off);
        Frames(1);
    }
    // allowedReplay and the resource cache are static and would otherwise carry over from one test
    // to the next.
    void ResetAll() override {
        FrameworkFixture::ResetAll();
        SceneLoader::allowedReplay = false;
        Resources::ClearCache();
    }

    // Loads through SceneManager directly, so the test does not ask SceneSwitcher for the change;
    // the frames let the load finish.
    void Go(const std::string& scene) {
        SceneManager::LoadScene(scene);
        Frames(2);
    }
    // Sets the title the child has just finished. Its class name decides what replay and close do;
    // its id, "finished", matches no fixture row.
    void Select(const std::string& className) {
        DataControllerSynopsisScene::catalogBundle = Bundle("finished", className);
    }

    // 17 rows; each candidate row holds a first bundle, one of every refused kind and two good ones.
    void PublishFullCatalog() {
        // Seventeen rows make index 16 exist, the highest candidate row. Rows such as 3 or 4 are
        // filled the same way, so a title taken from a wrong row would show up by its prefix and
        // not as a gap.
        CatalogManager::ContainerList tree;
        for (int row = 0; row < 17; ++row) {
            auto container = std::make_shared<QX::CatalogContainer>();
            container->itemId = "row" + std::to_string(row);
            const std::string r = "r" + std::to_string(row) + "-";
            // This bundle has nothing against it except its position, so it can tell whether the
            // first place of a row is skipped.
            container->bundles.push_back(Bundle(r + "first"));
            auto hidden = Bundle(r + "hidden");
            auto music = Bundle(r + "music");
            music->customData.isContainMusic = true;
            auto forbidden = Bundle(r + "forbidden");
            forbidden->customData.countriesForbiddenV2 = {"GB"};
            forbidden->customData.countriesAllowedV2 = {"GB"};  // not consulted while a forbidden list exists
            auto notAllowed = Bundle(r + "elsewhere");
            notAllowed->customData.countriesAllowedV2 = {"FR"};
            auto allowedHere = Bundle(r + "good1");
            allowedHere->customData.countriesAllowedV2 = {"GB"};
            auto openToAll = Bundle(r + "good2");
            openToAll->customData.countriesForbiddenV2 = {"FR"};
            for (const auto& b : {hidden, music, forbidden, notAllowed, allowedHere, openToAll})
                container->bundles.push_back(b);
            // Hiding goes by display name, for example "Title r0-hidden", not by item id.
            hiddenNames_.push_back(hidden->displayName);
            tree.push_back(container);
        }
        Child().hideContent = hiddenNames_;
        catalog_->AssignChildContainersAndCacheIcons(std::move(tree));
    }

    // Instantiates a shipped template and runs its first frame, in which the panel chooses its
    // titles. The Ref is read after that frame: if the panel has destroyed itself meanwhile, as on
    // the home screen, the result is null and not a dangling pointer.
    RecommendationPanelScript* Open(const std::string& templateName = "RecommendationPopUp") {
        GameObject* shipped = Resources::Load<GameObject>("Popups/" + templateName);
        EXPECT_NE(shipped, nullptr) << templateName;
        if (!shipped) return nullptr;
        Ref<RecommendationPanelScript> panel(Instantiate(shipped)->GetComponent<RecommendationPanelScript>());
        Frames(1);
        return panel.Get();
    }
    // Searches all objects, not one panel's children, so an earlier panel must be destroyed, and a
    // frame run, before the tiles of the next are counted.
    static std::vector<CatalogItemControllerScript*> Tiles() {
        return Runtime::Get().FindObjectsOfType<CatalogItemControllerScript>();
    }
    static bool PanelOpen() { return GameObject::FindWithTag("Recommendation") != nullptr; }
    PlayerProfile& Child() { return *(*PlayerDataManager::PlayerProfileList)[0]; }

    // Not owned. The short catalog test destroys its object, and the pointer must not be used
    // after that.
    CatalogManager* catalog_ = nullptr;
    std::vector<std::string> hiddenNames_;
    std::map<std::string, int> loads_;
};

// ---------------------------------------------------------------- choosing

TEST_F(RecommendationPanelTest, OnlyAcceptableTitlesFromThreeDifferentCandidateRowsAndNeverARowsFirst) {
    PublishFullCatalog();
    Select("Video");
    RecommendationPanelScript* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Fixed row indexes, not "the last row": with three containers, index 16 simply does not
    // exist.
    const std::set<std::string> candidateRows = {"r16-", "r0-", "r1-", "r2-", "r5-"};
    int fullPanels = 0;
    // The choice is random, so the rules are checked over 200 repeatable seeds. The same panel is
    // used throughout, which also shows that a new choice replaces the old one: the list never
    // grows past three.
    for (int seed = 0; seed < 200; ++seed) {
        Random::InitState(seed);
        panel->InstantiateRecommendationItems();
        const Bundles& chosen = panel->RecommendedBundles;
        ASSERT_LE(chosen.size(), 3u);
        if (chosen.size() == 3u) ++fullPanels;
        std::set<std::string> rows;
        std::set<std::string> ids;
        for (const auto& bundle : chosen) {
            const std::string& id = bundle->itemId;
            // Keeps the prefix up to and including the hyphen: in "r16-good1" it is at position 3,
            // so four characters remain, "r16-".
            const std::string row = id.substr(0, id.find('-') + 1);
            EXPECT_TRUE(candidateRows.count(row)) << id;
            EXPECT_TRUE(id.find("good") != std::string::npos) << "refused or first bundle offered: " << id;
            rows.insert(row);
            ids.insert(id);
        }
        EXPECT_EQ(rows.size(), chosen.size()) << "two titles from one row";
        EXPECT_EQ(ids.size(), chosen.size()) << "a title offered twice";
        // bundleType grows with the rows tried, and there are five candidate rows, so a sixth
        // entry would mean a row was tried twice.
        EXPECT_LE(panel->bundleType.size(), 5u);
    }
    // A single seed may give fewer than three titles, so three are asked of at least one seed and
    // not of all.
    EXPECT_GT(fullPanels, 0) << "three titles are found when the rows allow";

    // With music on, titles with music may be offered.
    ZorlaAppManager::SetMusicStatus(MusicStatus::ON);
    // The first loop would have failed on a music title, as its id lacks "good". Here one such
    // title from any seed is enough, and the search stops there.
    bool musicOffered = false;
    for (int seed = 0; seed < 200 && !musicOffered; ++seed) {
        Random::InitState(seed);
        panel->InstantiateRecommendationItems();
        for (const auto& bundle : panel->RecommendedBundles)
            musicOffered = musicOffered || bundle->itemId.find("music") != std::string::npos;
    }
    EXPECT_TRUE(musicOffered);
}

TEST_F(RecommendationPanelTest, TheCountryRuleReadsTheForbiddenListFirstAndTheAllowedListOnlyWithoutIt) {
    struct Case {
        std::vector<std::string> allowed;
        std::vector<std::string> forbidden;
        bool offered;
    };
    // With "GB" as the country, {"FR"} allowed and {"DE"} forbidden is offered: a forbidden list
    // exists and lacks GB, so the allowed list is not read. {"GB"} in both is refused for the same
    // reason. An allowed list decides when the forbidden one is empty.
    for (const Case& c : {Case{{}, {}, true}, Case{{"FR"}, {"DE"}, true}, Case{{}, {"GB"}, false},
                          Case{{"GB"}, {"GB"}, false}, Case{{"GB"}, {}, true}, Case{{"FR"}, {}, false}}) {
        QX::CatalogBundle bundle;
        bundle.customData.countriesAllowedV2 = c.allowed;
        bundle.customData.countriesForbiddenV2 = c.forbidden;
        EXPECT_EQ(RecommendationPanelScript::RegionContentCheck(bundle), c.offered)
            << "allowed " << c.allowed.size() << ", forbidden " << c.forbidden.size();
    }
}

TEST_F(RecommendationPanelTest, AShortCatalogGivesFewerTitlesAndNoCatalogNone) {
    Select("Video");
    // Three containers: of the candidate rows only 0, 1 and 2 exist; row 1 has a single bundle.
    CatalogManager::ContainerList tree;
    // Row 1 holds nothing but its first bundle, which is never offered, so the titles that remain
    // are "r0-good" and "r2-good".
    for (int row = 0; row < 3; ++row) {
        auto container = std::make_shared<QX::CatalogContainer>();
        container->itemId = "row" + std::to_string(row);
        container->bundles.push_back(Bundle("r" + std::to_string(row) + "-first"));
        if (row != 1) container->bundles.push_back(Bundle("r" + std::to_string(row) + "-good"));
        tree.push_back(container);
    }
    // A null container at index 3, which is no candidate row, goes through publishing with the
    // others.
    tree.push_back(nullptr);
    catalog_->AssignChildContainersAndCacheIcons(std::move(tree));
    RecommendationPanelScript* panel = Open();
    ASSERT_NE(panel, nullptr);
    for (int seed = 0; seed < 50; ++seed) {
        Random::InitState(seed);
        panel->InstantiateRecommendationItems();
        // Rows 0 and 2 give one title each whatever the seed. Row 1 and the absent rows 5 and 16
        // give none but still count as tried, which makes five.
        EXPECT_EQ(panel->RecommendedBundles.size(), 2u);
        EXPECT_EQ(panel->bundleType.size(), 5u) << "every row tried once, then it stops";
    }
    // The frame lets the destruction take effect. The panel lives on and, choosing again without a
    // catalog, must drop the two titles it held.
    Object::Destroy(catalog_->gameObject());
    Frames(1);
    panel->InstantiateRecommendationItems();
    EXPECT_TRUE(panel->RecommendedBundles.empty());
}

// ---------------------------------------------------------------- the first frame

TEST_F(RecommendationPanelTest, TheFirstFrameClosesTheEpisodeListAndShowsTheTilesOfTheVariant) {
    PublishFullCatalog();
    Select("Video");
    int closed = 0;
    // Added before Open(), because the panel raises this event during its first frame.
    AudioList::CloseAudioListOnRecommendationPopup.Add([&] { ++closed; });
    // Seeded before Open() so that the choice made in the first frame is the same on each run.
    Random::InitState(3);
    RecommendationPanelScript* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(closed, 1);
    const auto tiles = Tiles();
    EXPECT_EQ(tiles.size(), panel->RecommendedBundles.size());
    // Without a tile the loop below would check nothing and still pass.
    ASSERT_FALSE(tiles.empty());
    for (CatalogItemControllerScript* tile : tiles) {
        EXPECT_FLOAT_EQ(tile->transform()->localScale().x, 1.7f);
        EXPECT_EQ(tile->transform()->parent(), panel->itemParent.Get());
    }
    // Tiles() would otherwise return the tiles of this panel, at 1.7, along with those of the
    // vertical one, at 1.0.
    Object::Destroy(panel->gameObject());
    Frames(1);

    Random::InitState(3);
    RecommendationPanelScript* vertical = Open("RecommendationPopUpVertical");
    ASSERT_NE(vertical, nullptr);
    EXPECT_TRUE(vertical->IsVertical());
    for (CatalogItemControllerScript* tile : Tiles()) EXPECT_FLOAT_EQ(tile->transform()->localScale().x, 1.0f);
}

TEST_F(RecommendationPanelTest, APanelOnTheHomeScreenShowsNothing) {
    PublishFullCatalog();
    Select("Video");
    Go("HomeScene");
    int closed = 0;
    AudioList::CloseAudioListOnRecommendationPopup.Add([&] { ++closed; });
    // The panel is gone by the end of its first frame, so the Ref in Open() reads null. The checks
    // below add that it left no tiles behind and did not close the episode list.
    EXPECT_EQ(Open(), nullptr);
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(Tiles().empty());
    EXPECT_EQ(closed, 0);
}

// ---------------------------------------------------------------- replay

TEST_F(RecommendationPanelTest, TwoReplayTapsWithinHalfASecondRestartOnce) {
    PublishFullCatalog();
    Select("Video");
    Go("VideoLoader");
    int replays = 0;
    RecommendationPanelScript::ReplayPressed.Add([&] { ++replays; });
    RecommendationPanelScript* panel = Open();
    ASSERT_NE(panel, nullptr);
    // No frame runs between the two taps, so the panel still exists for the second one and it is
    // the replay guard that has to ignore it.
    panel->replayButton->onClick.Invoke();
    panel->replayButton->onClick.Invoke();
    EXPECT_EQ(replays, 1);
    Frames(1);
    EXPECT_FALSE(PanelOpen());
}

TEST_F(RecommendationPanelTest, OnlyTitlesOtherThanAudioAndVideoAllowAReplayFromTheStart) {
    Go("VideoLoader");
    for (const auto& [type, allowed] : std::vector<std::pair<std::string, bool>>{
             {"Audio", false}, {"Video", false}, {"Picture", true}, {"Games", true}, {"Interactive", true}}) {
        // The flag is static, so a true left by one type would hide a missing change in the next.
        SceneLoader::allowedReplay = false;
        Select(type);
        RecommendationPanelScript* panel = Open();
        ASSERT_NE(panel, nullptr);
        panel->ReplayButtonPressed();
        EXPECT_EQ(SceneLoader::allowedReplay, allowed) << type;
        // Lets the replayed panel go before the next type opens its own.
        Frames(1);
    }
}

TEST_F(RecommendationPanelTest, AReplayListenerThatThrowsIsLoggedAndThePanelStillGoes) {
    Select("Video");
    Go("VideoLoader");
    // The listener throws in the middle of the replay, so the test shows that what comes after the
    // event, the panel's removal, still happens.
    RecommendationPanelScript::ReplayPressed.Add([] { throw std::runtime_error("boom"); });
    RecommendationPanelScript* panel = Open();
    ASSERT_NE(panel, nullptr);
    Debug::ScopedCapture log;
    panel->ReplayButtonPressed();
    Frames(1);
    EXPECT_TRUE(log.Contains("boom")) << log.Text();
    EXPECT_FALSE(PanelOpen());
}

TEST_F(RecommendationPanelTest, AReplayFromAWordFunBookKeepsItsLanguageForTheReopening) {
    Select("Games");
    Go("VideoLoader");
    GameObject* bookObject = GameObject::Create("WordFunBook");
    // The panel has to find the book although its object is inactive; otherwise no language would
    // be stored.
    bookObject->SetActive(false);  // the book's own opening is not under test here
    auto* book = bookObject->AddComponent<QX::WordFun::WordFunController>();
    book->LanguageSelected = QX::WordFun::SelectedLanguage::Arabic;
    RecommendationPanelScript* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Makes sure that the value read below was written by the replay and not left from before.
    ASSERT_FALSE(Preferences::HasKey(QX::WordFun::WordFunController::LAST_SAVED_LANGUAGE));
    panel->ReplayButtonPressed();
    // Arabic is stored as the number 2. The default of -1 keeps a missing key apart from a stored
    // value.
    EXPECT_EQ(Preferences::GetInt(QX::WordFun::WordFunController::LAST_SAVED_LANGUAGE, -1), 2);
    Frames(1);
    EXPECT_FALSE(PanelOpen());
}

// ---------------------------------------------------------------- close

TEST_F(RecommendationPanelTest, CloseAfterAnAudioBookLeavesTheSynopsisAndGivesOrientationBack) {
    PublishFullCatalog();
    Go("SynopsisScene");
    // Created after Go(), so the scene change cannot take it away; the frame then lets it register
    // as the instance.
    auto* orientation = GameObject::Create("OrientationManager")->AddComponent<Orientation>();
    Frames(1);
    ASSERT_EQ(Orientation::Instance(), orientation);
    Select("Audio");
    // Go() has already counted one load, so the later comparison is with this number and not with
    // zero.
    const int synopsisLoads = loads_["SynopsisScene"];
    RecommendationPanelScript* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(orientation->enabled()) << "the screen does not turn under the panel";
    panel->closeButton->onClick.Invoke();
    // Has to be checked before another frame runs, as an idle manager would be off again by then.
    EXPECT_TRUE(orientation->enabled()) << "given back (an idle manager turns itself off again at its next frame)";
    Frames(5);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(loads_["SynopsisScene"], synopsisLoads) << "the synopsis stays as it is";
}

TEST_F(RecommendationPanelTest, CloseAfterAVideoReloadsTheSynopsisWithoutABackStackEntry) {
    PublishFullCatalog();
    Go("HomeScene");
    SceneSwitcher* switcher = SceneSwitcher::instance.Get();
    ASSERT_NE(switcher, nullptr);
    Select("Video");
    // Follows the way a child reaches a video: the synopsis by a normal load, then the video by a
    // stackless one.
    switcher->LoadScene("SynopsisScene");
    Frames(5);
    switcher->LoadStacklessScene("VideoLoader");
    Frames(5);
    ASSERT_EQ(SceneSwitcher::CurrentScene(), "VideoLoader");
    // Measured while the video scene is current. Close must bring the synopsis back and leave this
    // number as it is; a normal load would be expected to add an entry.
    const std::size_t stack = switcher->loadedScenes.size();
    RecommendationPanelScript* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->closeButton->onClick.Invoke();
    Frames(5);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "SynopsisScene");
    EXPECT_EQ(switcher->loadedScenes.size(), stack);
    EXPECT_FALSE(PanelOpen());
}

}  // namespace
}  // namespace accountuitest
