// The catalog manager against the local backend on loopback: the app logs in for real, the remote
// configuration arrives, and each of its loads makes the catalog manager fetch the catalog version it
// names. A thin relay in front of the backend can hold the catalog answer (time-out, late answer), turn it
// into a backend error or replace it; it also serves the content-bundle catalog QXManager checks after
// every publication, and the replacement custom data of containers. Also: the cache fallbacks, the tree
// (containers, bundles and items shared, filters, test content), the publication order and the shipped seed.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendClient.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerDataManager.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "devtools/AllInOneCheats.h"
#include "framework/CoroutineManager.h"
#include "framework/DataManager.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/services/ContentSystem.h"
#include "platform/store/JsonRecord.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/BackendRelay.h"
#include "tests/support/DeepJson.h"
#include "tests/support/Gate.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/SourceTree.h"
#include "tests/support/LocalBackend.h"

namespace {

using namespace engine;
using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kCatalogPath = "/Client/GetCatalogItems";
constexpr const char* kContentCatalogPath = "/content/catalog.json";

json Item(const std::string& id, const json& customData, const char* itemClass = "Audio") {
    return json{{"ItemId", id},
                {"ItemClass", itemClass},
                {"DisplayName", id + " name"},
                {"Description", id + " text"},
                {"ItemImageUrl", "http://img/" + id},
                {"CustomData", customData.is_string() ? customData : json(customData.dump())}};
}
json Bundle(const std::string& id, const std::vector<std::string>& items, json customData) {
    json bundle = Item(id, customData, "Picture");
    bundle["Bundle"] = {{"BundledItems", items}};
    return bundle;
}
json Container(const std::string& id, const std::vector<std::string>& bundles, json customData) {
    json container = Item(id, customData, "Container");
    container["Container"] = {{"ItemContents", bundles}};
    return container;
}
json Shown(json extra = json::object()) {
    extra["showOnAndroid"] = true;
    return extra;
}

// A catalog with every case the tree building has to get right.
json SmallCatalog() {
    return json::array({
        Container("rows", {"b-shared", "b-new", "b-hidden", "b-missing", "b-plain"},
                  {{"showOnHome", true},
                   {"orderPriority", 1},
                   {"showInSidebar", true},
                   {"sidebarPriority", "9"},
                   {"Subcategorylist", {{"Calm", {"b-plain", "b-shared"}}}}}),
        Container("top", {"b-shared"},
                  {{"SHOWONHOME", true}, {"orderPriority", 5}, {"showInSidebar", true}, {"sidebarPriority", "10"}}),
        // Both lists: a container.
        [] {
            json both = Container("both", {"b-plain"}, json::object());
            both["Bundle"] = {{"BundledItems", {"i-1"}}};
            return both;
        }(),
        Bundle("b-shared", {"i-1", "i-gone", "i-2"}, Shown({{"minVerAndroid", "1.9"}})),
        Bundle("b-new", {"i-1"}, Shown({{"minVerAndroid", "9.0.0"}})),
        Bundle("b-hidden", {"i-1"}, json{{"minVerAndroid", ""}}),
        Bundle("b-plain", {"i-2"}, Shown({{"minVerAndroid", ""}})), Item("i-1", {{"musicEnabledUrl", "http://m/1"}}),
        Item("i-2", "{\"musicEnabledUrl\": "),  // cut short: defaults, one log line
    });
}

class CatalogManagerTest : public frameworktest::FrameworkFixture {
protected:
    enum class Relay { Pass, Hold, Fail, Garbage, Deep };

    void SetUp() override {
        FrameworkFixture::SetUp();
        Preferences::ReloadForTests();
        Application::SetVersion("2.0.0");
        SystemInfo::OverrideDeviceUniqueIdentifier("tablet-catalog");
        GameObject::Create("Managers")->AddComponent<CoroutineManager>();

        DevServerSettings settings;
        settings.dataDir = serverFolder_.path();
        settings.continentCode = "AF";
        settings.countryCode = "KE";  // the player profile's location
        backend_ = testsupport::StartLocalBackend(settings);
        ASSERT_TRUE(backend_);
        ASSERT_TRUE(
            backend_->LoadTitleData(json{{"defaultCatalogVersion", "Test"}, {"catalog_refresh_period", "5"}}).ok());

        relay_.server().Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            if (request.path == kCatalogPath) {
                {
                    std::lock_guard lock(mutex_);
                    catalogBodies_.push_back(request.body);
                }
                if (mode_ == Relay::Hold) held_.Wait();
                if (mode_ == Relay::Fail) {
                    testsupport::AnswerServiceUnavailable(response);
                    return;
                }
                if (mode_ == Relay::Garbage) {
                    response.set_content("<html>not a catalog", "application/json");
                    return;
                }
                if (mode_ == Relay::Deep) {
                    response.set_content(
                        R"({"code":200,"status":"OK","data":{"Catalog":[)" + testsupport::NestedJson(100'000) + "]}}",
                        "application/json");
                    return;
                }
            }
            testsupport::ForwardToBackend(backend_->port(), request, response);
        });
        relay_.server().Get(kContentCatalogPath, [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"version":"1","bundles":{},"keys":{}})", "application/json");
        });
        relay_.server().Get(R"(/replacement/(\w+))",
                            [this](const httplib::Request& request, httplib::Response& response) {
                                std::lock_guard lock(mutex_);
                                auto found = replacements_.find(request.matches[1]);
                                if (found == replacements_.end()) {
                                    response.status = 404;
                                    return;
                                }
                                response.set_content(found->second, "application/json");
                            });
        ASSERT_TRUE(relay_.Start());
        ContentSystem::SetBaseUrl(relay_.url("/content"));

        // The call's guard is generous: the manager's own 10 s time-out runs on the virtual clock
        BackendClient::Configure(testsupport::TestBackendSettings(relay_.url(""), 30));
    }

    void TearDown() override {
        held_.Open();
        relay_.Stop();
        ContentSystem::SetBaseUrl("");
        BackendClient::Reset();
        backend_.reset();
        FrameworkFixture::TearDown();
        Preferences::DeleteAll();
        Preferences::ReloadForTests();
    }

    // The loading scene's managers, in its order; the catalog manager counts its data events.
    CatalogManager* AddManagers() {
        GameObject::Create("InternetChecker")->AddComponent<InternetChecker>();
        GameObject::Create("LoginManager")->AddComponent<LoginManager>();
        titleData_ = GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();
        CatalogManager* manager = GameObject::Create("CatalogManager")->AddComponent<CatalogManager>();
        GameObject::Create("QXManager")->AddComponent<QXManager>();
        manager->OnDataFetched.Add([this] { ++events_; });
        return manager;
    }
    // Start-up as the app does it: log in, title data, then the catalog.
    CatalogManager* StartApp() {
        CatalogManager* manager = AddManagers();
        GameObject::Create("Initializor")->AddComponent<Initializor>();
        return manager;
    }
    bool WaitForEvents(int count) {
        return StepUntil([&] { return events_ >= count; });
    }
    int CatalogRequests() const { return relay_.RequestCount(kCatalogPath); }
    std::vector<std::string> CatalogBodies() {
        std::lock_guard lock(mutex_);
        return catalogBodies_;
    }
    void SetReplacement(const std::string& name, std::string body) {
        std::lock_guard lock(mutex_);
        replacements_[name] = std::move(body);
    }

    void WriteCache(const std::string& text) { WriteText(DataFolder() / "cache_catalog.json", text); }
    json CacheJson() const { return json::parse(ReadText(DataFolder() / "cache_catalog.json")); }
    // One container named `id`, as the cache stores it.
    static std::string CacheWith(const std::string& id) {
        return json{{"containers", {{{"itemId", id}, {"customData", {{"showOnHome", true}}}}}}}.dump();
    }

    static std::vector<std::string> Ids(const CatalogManager::ContainerList& list) {
        std::vector<std::string> ids;
        for (const auto& container : list) ids.push_back(container->itemId);
        return ids;
    }
    static std::vector<std::string> Ids(const CatalogManager::BundleList& list) {
        std::vector<std::string> ids;
        for (const auto& bundle : list) ids.push_back(bundle->itemId);
        return ids;
    }
    static std::shared_ptr<QX::CatalogContainer> Find(const CatalogManager& manager, const std::string& id) {
        for (const auto& container : manager.Containers())
            if (container->itemId == id) return container;
        return nullptr;
    }

    testsupport::TempFolder serverFolder_{"catalog-server"};
    std::unique_ptr<DevServer> backend_;
    std::atomic<Relay> mode_{Relay::Pass};
    testsupport::Gate held_;
    std::mutex mutex_;
    std::vector<std::string> catalogBodies_;
    std::map<std::string, std::string> replacements_;
    testsupport::LoopbackServer relay_;  // after what its handlers use
    Debug::ScopedCapture log_;
    TitleDataManager* titleData_ = nullptr;
    int events_ = 0;
};

TEST_F(CatalogManagerTest, EachTitleDataLoadFetchesTheNamedVersionAndPublishesTheTree) {
    ASSERT_TRUE(backend_->LoadCatalog("Test", SmallCatalog()).ok());
    CatalogManager* manager = StartApp();
    bool publishedBeforeTheEvent = false;
    manager->OnDataFetched.Add([&] {
        // The tree is in place and the load not yet over when the event is raised.
        publishedBeforeTheEvent = !manager->Containers().empty() && manager->isProcessingData;
    });
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_TRUE(publishedBeforeTheEvent);
    EXPECT_FALSE(manager->isProcessingData);
    ASSERT_EQ(CatalogRequests(), 1);
    EXPECT_EQ(json::parse(CatalogBodies()[0])["CatalogVersion"], "Test");
    // QXManager initialised the content system on the event, and then the publication asked it to update.
    ASSERT_TRUE(StepUntil([&] { return relay_.RequestCount(kContentCatalogPath) >= 2; }));

    // The tree: containers in catalog order, the dual item a container.
    EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"rows", "top", "both"}));
    auto rows = Find(*manager, "rows");
    auto top = Find(*manager, "top");
    ASSERT_TRUE(rows && top);
    // Too new for 2.0.0 and hidden on this platform are left out; a missing id is dropped.
    EXPECT_EQ(Ids(rows->bundles), (std::vector<std::string>{"b-shared", "b-plain"}));
    EXPECT_EQ(rows->bundlesIds.size(), 5u);
    // One record per bundle and per item, shared by every holder.
    ASSERT_EQ(top->bundles.size(), 1u);
    EXPECT_EQ(top->bundles[0], rows->bundles[0]);
    const auto& shared = rows->bundles[0];
    ASSERT_EQ(shared->items.size(), 2u) << "the missing item id is dropped";
    EXPECT_EQ(shared->items[1], rows->bundles[1]->items[0]);
    EXPECT_EQ(shared->items[0]->customData.musicEnabledUrl, "http://m/1");
    EXPECT_EQ(rows->bundles[1]->items[0]->customData.musicEnabledUrl, "") << "unreadable custom data gives defaults";
    EXPECT_EQ(log_.CountContaining("i-2"), 1u) << log_.Text();
    EXPECT_EQ(shared->className, "Picture");
    EXPECT_EQ(shared->imageURL, "http://img/b-shared");
    EXPECT_TRUE(top->customData.showOnHome) << "container custom data matches keys in any case";
    ASSERT_TRUE(rows->customData.SubcategoryDictionary);
    EXPECT_EQ(Ids(rows->customData.SubcategoryDictionary->at("Calm")),
              (std::vector<std::string>{"b-plain", "b-shared"}));

    // Home rows by orderPriority, sidebar by priority compared as text ("9" above "10").
    EXPECT_EQ(Ids(manager->GetHomeScreenContainers()), (std::vector<std::string>{"top", "rows"}));
    EXPECT_EQ(Ids(manager->GetSidebarContainers()), (std::vector<std::string>{"rows", "top"}));
    // The id lists are what the den reads: the hidden bundle still names its container.
    EXPECT_EQ(*manager->GetContainerIdsForBundle("b-hidden"), (std::vector<std::string>{"rows"}));
    EXPECT_EQ(*manager->GetContainerIdsForBundle("b-shared"), (std::vector<std::string>{"rows", "top"}));
    EXPECT_TRUE(manager->GetContainerIdsForBundle("nobody")->empty());
    // The region rule's code comes from the player profile's location.
    EXPECT_EQ(DataControllerSynopsisScene::CurrencyCode, std::optional<std::string>("KE"));

    // The cache holds the whole tree, the shared bundle inside each container.
    const json cache = CacheJson();
    ASSERT_EQ(cache["containers"].size(), 3u);
    EXPECT_EQ(cache["containers"][1]["bundles"][0]["itemId"], "b-shared");
    EXPECT_EQ(cache["containers"][0]["bundles"][0]["items"][0]["customData"]["musicEnabledUrl"], "http://m/1");
    EXPECT_FALSE(cache["containers"][0]["customData"].contains("Subcategorylist"));

    // A new remote configuration (here its refresh) fetches again, with the version it names now.
    ASSERT_TRUE(backend_->LoadTitleData(json{{"defaultCatalogVersion", "Other"}}).ok());
    titleData_->RefreshTitleData();
    ASSERT_TRUE(WaitForEvents(2));
    ASSERT_EQ(CatalogRequests(), 2);
    EXPECT_EQ(json::parse(CatalogBodies()[1])["CatalogVersion"], "Other");
    // "Other" holds nothing: the cache (the tree just saved) is published instead.
    EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"rows", "top", "both"}));
    EXPECT_TRUE(log_.Contains("QX Playfab Catalog Got null"));
}

TEST_F(CatalogManagerTest, FetchStartsAtTheLaterOfSeedingAndTheRemoteConfiguration) {
    struct Case {
        const char* name;
        bool configurationFirst;
    };
    for (const Case& c : {Case{"configuration first", true}, Case{"cache first", false}}) {
        SCOPED_TRACE(c.name);
        Runtime::Get().Reset();
        events_ = 0;
        fs::remove(DataFolder() / "cache_catalog.json");
        WriteText(AssetsFolder() / "cache_catalog.json", CacheWith("seeded"));
        // Not logged in: each fetch publishes the cache half a second later.
        GameObject::Create("LoginManager")->AddComponent<LoginManager>();
        titleData_ = GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();
        CatalogManager* manager = GameObject::Create("CatalogManager")->AddComponent<CatalogManager>();
        manager->OnDataFetched.Add([this] { ++events_; });
        Frames(1);
        if (c.configurationFirst) {
            ASSERT_FALSE(manager->isReadyToFetchData) << "seeding reads the shipped copy over several frames";
            titleData_->OnDataFetched.Invoke();
            EXPECT_TRUE(manager->hasInitialized);
            EXPECT_FALSE(manager->IsInvoking("LoadDataFromCache")) << "fetched before the cache was in place";
            ASSERT_TRUE(StepUntil([&] { return manager->isReadyToFetchData; }));
            EXPECT_TRUE(manager->IsInvoking("LoadDataFromCache")) << "the end of seeding did not fetch";
        } else {
            ASSERT_TRUE(StepUntil([&] { return manager->isReadyToFetchData; }));
            Seconds(1);
            EXPECT_EQ(events_, 0) << "fetched before the remote configuration";
            titleData_->OnDataFetched.Invoke();
        }
        Seconds(0.6);
        EXPECT_EQ(events_, 1);
        EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"seeded"}));
    }
    EXPECT_EQ(CatalogRequests(), 0);
}

TEST_F(CatalogManagerTest, OfflineOrLoggedOutPublishesTheCacheHalfASecondLaterAndSendsNothing) {
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "not logged in");
        Runtime::Get().Reset();
        events_ = 0;
        WriteCache(CacheWith("cached"));
        Application::SetInternetReachability(offline ? NetworkReachability::NotReachable
                                                     : NetworkReachability::ReachableViaLocalAreaNetwork);
        CatalogManager* manager = AddManagers();
        Frames(1);
        ASSERT_TRUE(manager->isReadyToFetchData);
        log_.Clear();
        titleData_->OnDataFetched.Invoke();  // nobody logged in
        Seconds(0.4);
        EXPECT_EQ(events_, 0);
        Seconds(0.2);
        EXPECT_EQ(events_, 1);
        EXPECT_EQ(log_.CountContaining("Android catalog from cache are "), 1u);
        EXPECT_EQ(log_.CountContaining("Android containers from cache are "), 1u);
        EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"cached"}));
        EXPECT_EQ(Ids(manager->GetHomeScreenContainers()), (std::vector<std::string>{"cached"}));
        EXPECT_FALSE(manager->isProcessingData);
    }
    EXPECT_EQ(CatalogRequests(), 0);
}

TEST_F(CatalogManagerTest, NoAnswerWithinTenSecondsPublishesTheCacheAndTheNextRefreshIsUsedAgain) {
    ASSERT_TRUE(backend_->LoadCatalog("Test", SmallCatalog()).ok());
    WriteCache(CacheWith("cached"));
    mode_ = Relay::Hold;
    CatalogManager* manager = StartApp();
    ASSERT_TRUE(StepUntil([&] { return manager->isProcessingData; }));

    // A developer refresh during the running load does nothing.
    manager->RefreshCatalogData();
    Seconds(9.8);
    EXPECT_EQ(events_, 0);
    Seconds(0.3);
    EXPECT_EQ(events_, 1);
    EXPECT_TRUE(manager->hasTimedOut);
    EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"cached"}));

    // The late answer is dropped.
    mode_ = Relay::Pass;
    held_.Open();
    ASSERT_TRUE(StepUntilQuiet());
    Frames(10);
    EXPECT_EQ(events_, 1);
    EXPECT_EQ(CatalogRequests(), 1) << "the refresh during the load sent a request";
    EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"cached"}));

    // The next refresh's answer counts again.
    manager->RefreshCatalogData();
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_FALSE(manager->hasTimedOut);
    EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"rows", "top", "both"}));
}

TEST_F(CatalogManagerTest, AnErrorPublishesTheCacheOnceHalfASecondLater) {
    WriteCache(CacheWith("cached"));
    mode_ = Relay::Fail;
    CatalogManager* manager = StartApp();
    ASSERT_TRUE(StepUntil([&] { return log_.Contains("QX Playfab Catalog Got error= "); }));
    EXPECT_TRUE(log_.Contains("ServiceUnavailable"));
    EXPECT_EQ(events_, 0);
    Seconds(0.6);
    EXPECT_EQ(events_, 1);
    EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"cached"}));
    EXPECT_FALSE(manager->isProcessingData);
    Seconds(20);
    EXPECT_EQ(events_, 1) << "the error left its time-out armed: a second publication";
    EXPECT_FALSE(manager->hasTimedOut);
}

// An offline first start: the remote configuration and the catalog each load their cache and announce it
// once, the catalog after the configuration.
TEST_F(CatalogManagerTest, AnOfflineStartLoadsBothCachesWithOneDataEventEach) {
    WriteCache(CacheWith("cached"));
    WriteText(DataFolder() / "cache_title_data.json", R"({"defaultCatalogVersion":"Cached","catalogRefreshPeriod":5})");
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    CatalogManager* manager = StartApp();
    int titleEvents = 0;
    titleData_->OnDataFetched.Add([&] { ++titleEvents; });
    ASSERT_TRUE(WaitForEvents(1));
    Seconds(30);
    EXPECT_EQ(titleEvents, 1);
    EXPECT_EQ(events_, 1);
    EXPECT_EQ(titleData_->DefaultCatalogVersion(), "Cached");
    EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"cached"}));
    EXPECT_EQ(CatalogRequests(), 0);
}

// A cache file that is garbage (offline, so nothing else to go on): the copy shipped with the app is
// published, the event raised so the loading scene moves on, and the broken file replaced by the seed.
TEST_F(CatalogManagerTest, AGarbageCacheOfflinePublishesTheShippedSeed) {
    WriteText(AssetsFolder() / "cache_catalog.json", CacheWith("seeded"));
    WriteCache("\x01\x02 not json at all {{{");
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    CatalogManager* manager = StartApp();
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"seeded"}));
    EXPECT_EQ(Ids(manager->GetHomeScreenContainers()), (std::vector<std::string>{"seeded"}));
    EXPECT_FALSE(manager->isProcessingData);
    EXPECT_EQ(CacheJson()["containers"][0]["itemId"], "seeded");

    // JSON that is not the record (the base only replaces text that does not parse): the load itself
    // falls back on the shipped copy.
    WriteCache(R"({"containers": [{"itemId": 7}]})");
    log_.Clear();
    manager->LoadDataFromCache();
    EXPECT_EQ(events_, 2);
    EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"seeded"}));
    EXPECT_EQ(log_.CountContaining("the catalog cache does not read"), 1u) << log_.Text();
    EXPECT_EQ(CacheJson()["containers"][0]["itemId"], "seeded");
}

// A cache nested 100,000 levels deep (a damaged or planted file) is refused without recursing into it, even
// where the depth is under a key no field reads:
// one warning line, and the copy shipped with the app is published in its place.
TEST_F(CatalogManagerTest, ACacheNestedTooDeepIsRefusedAndTheShippedSeedPublished) {
    WriteText(AssetsFolder() / "cache_catalog.json", CacheWith("seeded"));
    WriteCache(CacheWith("cached"));
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    CatalogManager* manager = StartApp();
    ASSERT_TRUE(WaitForEvents(1));
    ASSERT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"cached"}));

    constexpr std::size_t kDepth = 100000;
    WriteCache("{\"containers\":[{\"itemId\":\"deep\",\"notAField\":" + std::string(kDepth, '[') +
               std::string(kDepth, ']') + "}]}");
    log_.Clear();
    manager->LoadDataFromCache();
    EXPECT_EQ(events_, 2);
    EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"seeded"}));
    EXPECT_FALSE(manager->isProcessingData);
    EXPECT_EQ(log_.Count(LogType::Warning), 1u) << log_.Text();
    EXPECT_EQ(log_.ErrorCount(), 0u) << log_.Text();
    EXPECT_EQ(CacheJson()["containers"][0]["itemId"], "seeded");
}

// A catalog cache nested 100,000 levels deep used to crash every offline start. The reader refuses it: the
// shipped copy is published and takes its place, and the next start reads a good file.
TEST_F(CatalogManagerTest, ACacheNestedTooDeepGivesWayToTheShippedCopy) {
    WriteText(AssetsFolder() / "cache_catalog.json", CacheWith("seeded"));
    WriteCache(R"({"containers":[{"itemId":"deep","customData":)" + testsupport::NestedJson(100'000) + "}]}");
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    CatalogManager* manager = StartApp();
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"seeded"}));
    EXPECT_FALSE(manager->isProcessingData);
    EXPECT_EQ(log_.CountContaining("cache_catalog.json does not parse; replaced by the shipped copy"), 1u)
        << log_.Text();
    EXPECT_EQ(ReadText(DataFolder() / "cache_catalog.json"), CacheWith("seeded"));
}

// Served by the backend: an answer nested that deep is an unreadable answer (the cache is published), and
// custom-data texts nested that deep read as unreadable custom data (defaults, one line each) while the rest
// of the catalog loads and is cached.
TEST_F(CatalogManagerTest, ACatalogAnswerNestedTooDeepFallsBackPieceByPiece) {
    const std::string deep = testsupport::NestedJson(100'000);
    ASSERT_TRUE(
        backend_
            ->LoadCatalog("Test",
                          json::array({
                              Container("deep-row", {"b-plain"}, json(deep)),
                              // 100 levels is deep for custom data, and still reads.
                              Container("rows", {"b-plain", "b-deep"},
                                        {{"showOnHome", true}, {"notes", json::parse(testsupport::NestedJson(100))}}),
                              Bundle("b-plain", {"i-deep"}, Shown()),
                              Bundle("b-deep", {"i-deep"}, json(deep)),
                              Item("i-deep", json(deep)),
                          }))
            .ok());
    CatalogManager* manager = StartApp();
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"deep-row", "rows"}));
    auto rows = Find(*manager, "rows");
    ASSERT_TRUE(rows);
    EXPECT_EQ(Ids(rows->bundles), (std::vector<std::string>{"b-plain"})) << "defaults: not shown on this platform";
    ASSERT_EQ(rows->bundles[0]->items.size(), 1u);
    EXPECT_EQ(rows->bundles[0]->items[0]->customData.musicEnabledUrl, "");
    EXPECT_FALSE(Find(*manager, "deep-row")->customData.showOnHome);
    EXPECT_EQ(Ids(manager->GetHomeScreenContainers()), (std::vector<std::string>{"rows"}));
    EXPECT_EQ(log_.CountContaining("nested deeper than 512 levels"), 3u) << log_.Text();  // one line each
    EXPECT_EQ(CacheJson()["containers"].size(), 2u);
    EXPECT_LT(ReadText(DataFolder() / "cache_catalog.json").size(), 100'000u);

    mode_ = Relay::Deep;
    titleData_->RefreshTitleData();
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(log_.CountContaining("QX Playfab Catalog Got error= "), 1u) << log_.Text();
    EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"deep-row", "rows"})) << "the cache";
}

TEST_F(CatalogManagerTest, ARefreshPeriodBelowAMinuteRefreshesEveryThirtyMinutes) {
    WriteCache(CacheWith("cached"));
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    AddManagers();
    titleData_->SetCatalogRefreshPeriod(0);
    Frames(1);
    titleData_->OnDataFetched.Invoke();
    Seconds(0.6);
    ASSERT_EQ(events_, 1);
    EXPECT_EQ(log_.CountContaining("CatalogManager: refresh period of 0 minutes"), 1u) << log_.Text();
    Seconds(29 * 60);
    EXPECT_EQ(events_, 1);
    Seconds(61);
    EXPECT_EQ(events_, 2);
}

TEST_F(CatalogManagerTest, AMalformedAnswerOrCacheLogsOneLineAndTheLoadStillEnds) {
    // A catalog answer that is no JSON: one error line, then the cache.
    WriteCache(CacheWith("cached"));
    mode_ = Relay::Garbage;
    CatalogManager* manager = StartApp();
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(log_.CountContaining("QX Playfab Catalog Got error= "), 1u) << log_.Text();
    EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"cached"}));

    // A cache that does not read, and no shipped copy to fall back on: one line, the tree stays as it is,
    // and the event is still raised.
    const std::string unreadable[] = {"{\"containers\": [", R"({"containers": [{"itemId": 7}]})"};
    for (const std::string& text : unreadable) {
        SCOPED_TRACE(text);
        WriteCache(text);
        log_.Clear();
        const int before = events_;
        manager->LoadDataFromCache();
        EXPECT_EQ(events_, before + 1);
        EXPECT_EQ(log_.CountContaining("the catalog cache does not read"), 1u) << log_.Text();
        EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"cached"}));
        EXPECT_FALSE(manager->isProcessingData);
    }
    fs::remove(DataFolder() / "cache_catalog.json");
    manager->LoadDataFromCache();
    EXPECT_TRUE(log_.Contains("no catalog cache to load"));
    EXPECT_EQ(Ids(manager->Containers()), (std::vector<std::string>{"cached"}));
}

// The tree building on its own, without the backend: SortData publishes at once when no container waits
// for replacement custom data.
class CatalogTreeTest : public CatalogManagerTest {
protected:
    CatalogManager* Manager() {
        if (!manager_) {
            manager_ = GameObject::Create("CatalogManager")->AddComponent<CatalogManager>();
            manager_->OnDataFetched.Add([this] { ++events_; });
        }
        return manager_;
    }
    static std::shared_ptr<QX::CatalogContainer> MakeContainer(const std::string& id, std::vector<std::string> ids) {
        auto container = std::make_shared<QX::CatalogContainer>();
        container->itemId = id;
        container->bundlesIds = std::move(ids);
        return container;
    }
    static std::shared_ptr<QX::CatalogBundle> MakeBundle(const std::string& id, std::string minVerAndroid = "") {
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->itemId = id;
        bundle->customData.showOnAndroid = true;
        bundle->customData.minVerAndroid = std::move(minVerAndroid);
        return bundle;
    }
    CatalogManager* manager_ = nullptr;
};

TEST_F(CatalogTreeTest, DeveloperTestContentAppendsToTheNamedCategoryOnlyWhenTheListIsWellFormed) {
    struct Case {
        const char* text;
        std::vector<std::string> stories;  // bundlesIds of "stories" after the load
        bool logged;
    };
    const Case cases[] = {
        {"", {"b1"}, false},
        {"stories,b2$nowhere,b1", {"b1", "b2"}, false},
        {"stories,b1", {"b1", "b1"}, false},  // appended even when already listed
        {"stories,b2$", {"b1"}, true},        // a trailing "$": the whole list is void
        {"stories,b2$nocomma", {"b1"}, true},
        {"stories,unknown", {"b1"}, false},  // names no valid bundle
        {"stories,b-new", {"b1"}, false},    // too new for the app: not a valid bundle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Preferences::SetString(AllInOneCheats::kTestContentKey, c.text);
        log_.Clear();
        Manager()->SortData({MakeContainer("stories", {"b1"}), MakeContainer("books", {})}, {},
                            {MakeBundle("b1"), MakeBundle("b2"), MakeBundle("b-new", "9.0.0")});
        auto stories = Find(*Manager(), "stories");
        ASSERT_TRUE(stories);
        EXPECT_EQ(stories->bundlesIds, c.stories);
        EXPECT_EQ(log_.CountContaining("test content"), c.logged ? 1u : 0u) << log_.Text();
        EXPECT_TRUE(Find(*Manager(), "books")->bundlesIds.empty());
    }
}

TEST_F(CatalogTreeTest, BundlesTooNewForTheAppAreLeftOutByDottedVersion) {
    struct Case {
        const char* minimum;
        bool kept;
    };
    const Case cases[] = {{"", true},      {"2.0.0", true},  {"2.0", true},    {"2.0.0.0", false},
                          {"1.9.9", true}, {"2.0.1", false}, {"9.0.0", false}, {"soon", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimum);
        EXPECT_EQ(!CatalogManager::ShouldSkipBundleBecauseOfOldAppVersion(*MakeBundle("b", c.minimum)), c.kept);
    }
}

TEST_F(CatalogTreeTest, AnEmptyLoadKeepsTheHomeRowsOfThePreviousOne) {
    auto home = MakeContainer("home", {});
    home->customData.showOnHome = true;
    home->customData.showInSidebar = true;
    Manager()->SortData({home}, {}, {});
    ASSERT_EQ(Ids(Manager()->GetHomeScreenContainers()), (std::vector<std::string>{"home"}));
    Manager()->SortData({}, {}, {});
    EXPECT_EQ(events_, 2);
    EXPECT_TRUE(Manager()->Containers().empty());
    EXPECT_EQ(Ids(Manager()->GetHomeScreenContainers()), (std::vector<std::string>{"home"}));
    EXPECT_EQ(Ids(Manager()->GetSidebarContainers()), (std::vector<std::string>{"home"}));
    EXPECT_TRUE(CacheJson()["containers"].empty());
}

TEST_F(CatalogTreeTest, ReplacementCustomDataIsDownloadedForEveryNamedContainerBeforeOnePublication) {
    const json subcategories = {{"All", {"b1"}}};
    auto make = [&](const std::string& id, std::string url) {
        auto container = MakeContainer(id, {"b1"});
        container->customData.showOnHome = true;
        container->customData.orderPriority = 3;
        container->customData.Subcategorylist.emplace();
        (*container->customData.Subcategorylist)["All"] = {"b1"};
        container->customData.jsonURL = std::move(url);
        return container;
    };
    SetReplacement("swap", json{{"orderPriority", 8}, {"ICONNAME", "new"}, {"Subcategorylist", subcategories}}.dump());
    SetReplacement("broken", "{\"orderPriority\": ");
    auto swapped = make("swapped", relay_.url("/replacement/swap"));
    auto broken = make("broken", relay_.url("/replacement/broken"));
    auto missing = make("missing", relay_.url("/replacement/none"));
    auto plain = make("plain", "");
    Manager()->isProcessingData = true;  // as the backend answer leaves it
    Manager()->SortData({swapped, broken, missing, plain}, {}, {MakeBundle("b1")});
    EXPECT_TRUE(plain->customData.SubcategoryDictionary) << "a container without jsonURL is assigned at once";
    EXPECT_EQ(events_, 0) << "published before the downloads answered";
    EXPECT_TRUE(Manager()->isProcessingData);
    ASSERT_TRUE(WaitForEvents(1));
    StepUntilQuiet();
    EXPECT_EQ(events_, 1);

    // Replaced whole: keys the reply lacks take the defaults, so showOnHome drops the row.
    EXPECT_EQ(swapped->customData.orderPriority, 8);
    EXPECT_EQ(swapped->customData.iconName, "new");
    EXPECT_FALSE(swapped->customData.showOnHome);
    ASSERT_TRUE(swapped->customData.SubcategoryDictionary);
    EXPECT_EQ(swapped->customData.SubcategoryDictionary->at("All").at(0), swapped->bundles.at(0));
    // A reply that does not parse, and a failed request, keep the old custom data.
    for (const auto& kept : {broken, missing}) {
        EXPECT_EQ(kept->customData.orderPriority, 3) << kept->itemId;
        EXPECT_TRUE(kept->customData.showOnHome) << kept->itemId;
        EXPECT_FALSE(kept->customData.SubcategoryDictionary) << kept->itemId;
    }
    EXPECT_EQ(log_.CountContaining("broken"), 1u) << log_.Text();
    EXPECT_EQ(Ids(Manager()->GetHomeScreenContainers()), (std::vector<std::string>{"broken", "missing", "plain"}));
    EXPECT_EQ(CacheJson()["containers"][0]["customData"]["orderPriority"], 8);
}

TEST_F(CatalogTreeTest, AnEmptyJsonUrlInTheBackendTextStillSkipsSubcategories) {
    // Through the backend answer: a text naming jsonURL as "" is not one without it.
    ASSERT_TRUE(backend_
                    ->LoadCatalog("Test", json::array({
                                              Container("named", {"b1"},
                                                        {{"jsonURL", ""}, {"Subcategorylist", {{"All", {"b1"}}}}}),
                                              Container("unnamed", {"b1"}, {{"Subcategorylist", {{"All", {"b1"}}}}}),
                                              Bundle("b1", {"i1"}, Shown()),
                                              Item("i1", json::object()),
                                          }))
                    .ok());
    CatalogManager* manager = StartApp();
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_FALSE(Find(*manager, "named")->customData.SubcategoryDictionary);
    EXPECT_TRUE(Find(*manager, "unnamed")->customData.SubcategoryDictionary);
}

TEST_F(CatalogManagerTest, CatalogVersionPreferenceAndTheDeveloperSwitch) {
    CatalogManager* manager = AddManagers();
    titleData_->SetDefaultCatalogVersion("FromTitleData");
    EXPECT_EQ(CatalogManager::CatalogVersion(), "FromTitleData");
    CatalogManager::SetCatalogVersion("Chosen");
    EXPECT_EQ(Preferences::GetString(CatalogManager::kCatalogVersionKey), "Chosen");
    EXPECT_EQ(CatalogManager::CatalogVersion(), "Chosen");

    // The switch stores the version and refreshes (offline here: the cache, half a second later).
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Frames(1);
    log_.Clear();
    AllInOneCheats::SwitchCatalogVersion("Dev");
    EXPECT_EQ(CatalogManager::CatalogVersion(), "Dev");
    EXPECT_EQ(log_.CountContaining("Refresh Catalog Data"), 1u);
    Seconds(0.6);
    EXPECT_EQ(events_, 1);
    EXPECT_EQ(AllInOneCheats::GetTestContent(), "");
    AllInOneCheats::SetTestContent("a,b");
    EXPECT_EQ(AllInOneCheats::GetTestContent(), "a,b");
    (void)manager;
}

TEST_F(CatalogManagerTest, RefreshesOnThePeriodOfTheLatestConfigurationAndStopsWhenDestroyed) {
    WriteCache(CacheWith("cached"));
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    CatalogManager* manager = AddManagers();
    titleData_->SetCatalogRefreshPeriod(2);
    Frames(1);
    titleData_->OnDataFetched.Invoke();
    Seconds(0.6);
    ASSERT_EQ(events_, 1);
    Seconds(119);
    EXPECT_EQ(events_, 1);
    Seconds(1);
    EXPECT_EQ(events_, 2) << "refreshed after two minutes";

    // A new configuration restarts the timer with its period.
    titleData_->SetCatalogRefreshPeriod(5);
    titleData_->OnDataFetched.Invoke();
    Seconds(1);
    ASSERT_EQ(events_, 3);
    Seconds(200);
    EXPECT_EQ(events_, 3);
    Seconds(100);
    EXPECT_EQ(events_, 4);

    const std::size_t listeners = titleData_->OnDataFetched.Count();
    Object::Destroy(manager->gameObject());
    Frames(1);
    EXPECT_EQ(CatalogManager::SharedManager(), nullptr);
    EXPECT_EQ(titleData_->OnDataFetched.Count(), listeners - 1);
    Seconds(400);
    EXPECT_EQ(events_, 4);
}

TEST_F(CatalogManagerTest, ALaterCopyDestroysItsOwnObject) {
    CatalogManager* first = AddManagers();
    GameObject::Create("LaterCatalog")->AddComponent<CatalogManager>();
    Frames(1);
    EXPECT_EQ(CatalogManager::SharedManager(), first);
    EXPECT_EQ(GameObject::Find("LaterCatalog"), nullptr);
    EXPECT_TRUE(first->gameObject()->scene().IsPersistent());
}

// The seed shipped in assets/ (tools/make-seed-caches): it is what the manager itself writes after fetching
// the sample catalog (placeholders filled as the seed has them), and it reads back into the same tree.
TEST_F(CatalogManagerTest, TheShippedSeedIsTheSampleCatalogAsTheManagerCachesIt) {
    Application::SetVersion(ZORLA_VERSION);  // the app version the seed was built for
    const std::string seedText = ReadText(testsupport::SourceTree() / "assets" / "cache_catalog.json");
    ASSERT_FALSE(seedText.empty());
    const json seedJson = json::parse(seedText);

    std::string sample = ReadText(testsupport::SourceTree() / "content" / "catalog_Release.json");
    const std::string from = "{{BASE_URL}}", to = "http://127.0.0.1:8080";
    for (std::size_t at = sample.find(from); at != std::string::npos; at = sample.find(from, at + to.size()))
        sample.replace(at, from.size(), to);
    ASSERT_TRUE(backend_->LoadCatalog("Test", json::parse(sample)).ok());
    CatalogManager* manager = StartApp();
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_FALSE(log_.Contains("CatalogManager: could not")) << log_.Text();
    EXPECT_EQ(CacheJson(), seedJson) << "run tools/make-seed-caches after changing content/catalog_Release.json";
    ASSERT_FALSE(manager->Containers().empty());
    CatalogManager::ContainersCache fetched;
    fetched.containers = manager->Containers();

    // The seed read as the cache gives the same tree.
    WriteCache(seedText);
    manager->LoadDataFromCache();
    ASSERT_EQ(events_, 2);
    CatalogManager::ContainersCache seeded;
    seeded.containers = manager->Containers();
    EXPECT_EQ(json::parse(JsonRecord::ToText(seeded)), json::parse(JsonRecord::ToText(fetched)));
}

}  // namespace
