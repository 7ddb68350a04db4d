// The remote configuration against the local backend on loopback: the app logs in for real (device login),
// the start-up signal starts the fetch, and the answer is read into settings, records and the cache file.
// A thin relay in front of the backend can hold the title-data answer (time-out, late answer) or turn it
// into a backend error; everything else passes through to the real server. Also: the cache fallbacks
// (offline, not logged in, empty answer, error), unreadable values, the refresh timer, the content URL,
// the shipped seed, and that no log line ever carries the contact mail's password.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/BackendClient.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerDataManager.h"
#include "framework/CoroutineManager.h"
#include "framework/DataManager.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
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

constexpr const char* kPassword = "Sesame-Seed-42";  // must never reach a log line
constexpr const char* kTitleDataPath = "/Client/GetTitleData";

// A small title-data fixture: one value of each kind the manager reads.
json SmallTitleData() {
    return json{
        {"FAQ", R"({"Question1":"Offline?","Answer1":"Yes.","LastText":"Bye"})"},
        {"den_unlock_data", R"([{"targetType":"Audio","targetCount":2}])"},
        {"catalog_refresh_period", " 7 "},
        {"PrivacyTerms", R"({"PrivacyPolicy":"We keep little."})"},
        {"FeaturesHomePage", R"({"features":[{"id":"owl","homepageIndex":2,"spineScale":1.5}]})"},
        {"addressable_version", R"({"bundles":[{"key":"MoonLantern","id":3}]})"},
        {"addressables_urls_data", R"({"data":[{"androidVersion":"","url":"http://a/"}]})"},
        {"reviews_data", R"({"reviews":[{"username":"Amina","starsGiven":5}]})"},
        {"RemoteData",
         R"({"PrivacyPolicy":"Short.","AndroidMinAppVersion":"1.2.0","MemoryGameData":{"Padding":12,"Levels":[{"DifficultyName":"Easy","TotalCards":6}]}})"},
        {"defaultCatalogVersion", "Release"},
        {"contact_us_credentials_data",
         std::string(R"({"email_sender":"app@zorla.local","password":")") + kPassword + R"(","port":2525})"},
        {"default_download_limit", "3"},
        {"DownloadChunkValues", R"({"videoChunkSize":"4"})"},
        {"internet_time_out_seconds", "2.5"},
        {"play_word_fun_select_language_sound", "FALSE"},
        {"mic_mult_android", "4"},
        {"min_toys_for_train_arrival", "8"},
        {"den_vo_volume", "0.5"},
        {"similar_items_button_delay", "1.25"},
    };
}

class TitleDataManagerTest : public frameworktest::FrameworkFixture {
protected:
    enum class Relay { Pass, Hold, Fail };

    void SetUp() override {
        FrameworkFixture::SetUp();
        Preferences::ReloadForTests();
        SystemInfo::OverrideDeviceUniqueIdentifier("tablet-title-data");
        GameObject::Create("Managers")->AddComponent<CoroutineManager>();

        DevServerSettings settings;
        settings.dataDir = serverFolder_.path();
        backend_ = testsupport::StartLocalBackend(settings);
        ASSERT_TRUE(backend_);

        relay_.server().Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            if (request.path == kTitleDataPath) {
                if (mode_ == Relay::Hold) held_.Wait();
                if (mode_ == Relay::Fail) {
                    testsupport::AnswerServiceUnavailable(response);
                    return;
                }
            }
            testsupport::ForwardToBackend(backend_->port(), request, response);
        });
        ASSERT_TRUE(relay_.Start());

        // The call's guard is generous: the manager's own 5 s time-out runs on the virtual clock
        BackendClient::Configure(testsupport::TestBackendSettings(relay_.url(""), 30));
    }

    void TearDown() override {
        EXPECT_EQ(log_.CountContaining(kPassword), 0u) << "a log line carried the contact mail's password";
        held_.Open();
        relay_.Stop();
        BackendClient::Reset();
        backend_.reset();
        Preferences::ReloadForTests();
        FrameworkFixture::TearDown();
    }

    // The loading scene's managers; the title-data manager counts its data events.
    TitleDataManager* AddManagers() {
        GameObject::Create("InternetChecker")->AddComponent<InternetChecker>();
        GameObject::Create("LoginManager")->AddComponent<LoginManager>();
        TitleDataManager* manager = GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();
        manager->OnDataFetched.Add([this] { ++events_; });
        return manager;
    }
    // Start-up as the app does it: the initialiser logs in, and the login's end starts the fetch.
    TitleDataManager* StartApp() {
        TitleDataManager* manager = AddManagers();
        GameObject::Create("Initializor")->AddComponent<Initializor>();
        return manager;
    }
    bool WaitForEvents(int count) {
        return StepUntil([&] { return events_ >= count; });
    }
    // Until the relay has passed on n title-data requests and their answers have been delivered.
    bool WaitForTitleDataRequests(int n) {
        return StepUntil([&] { return relay_.RequestCount(kTitleDataPath) >= n; }) && StepUntilQuiet();
    }

    // A new run of the app in the same folders: no objects, the managers' statics back to their start.
    void FreshRun() {
        Runtime::Get().Reset();
        TitleDataManager::ResetForTests();
        LoginManager::ResetForTests();
        Initializor::ResetForTests();
        InternetChecker::ResetForTests();
        events_ = 0;
    }

    void WriteCache(const std::string& text) { WriteText(DataFolder() / "cache_title_data.json", text); }
    json CacheJson() const { return json::parse(ReadText(DataFolder() / "cache_title_data.json")); }

    testsupport::TempFolder serverFolder_{"title-data-server"};
    std::unique_ptr<DevServer> backend_;
    std::atomic<Relay> mode_{Relay::Pass};
    testsupport::Gate held_;
    testsupport::LoopbackServer relay_;  // after what its handler uses
    Debug::ScopedCapture log_;
    int events_ = 0;
};

TEST_F(TitleDataManagerTest, AFetchReadsEveryKindOfValueWritesTheCacheAndRaisesTheEventOnce) {
    ASSERT_TRUE(backend_->LoadTitleData(SmallTitleData()).ok());
    TitleDataManager* manager = StartApp();
    ASSERT_TRUE(WaitForEvents(1));
    Frames(30);
    EXPECT_EQ(events_, 1);
    EXPECT_EQ(relay_.RequestCount(kTitleDataPath), 1);

    EXPECT_EQ(manager->CatalogRefreshPeriod(), 7);
    EXPECT_EQ(manager->DefaultCatalogVersion(), "Release");
    EXPECT_EQ(manager->DefaultDownloadLimit(), 3);
    EXPECT_EQ(manager->DenUnlockDataJson(), R"([{"targetType":"Audio","targetCount":2}])");
    EXPECT_FLOAT_EQ(TitleDataManager::InternetTimeOutSeconds, 2.5f);
    EXPECT_FALSE(TitleDataManager::PlayWordFunSelectLanguageSound);
    EXPECT_FLOAT_EQ(manager->MicMult(), 4.0f);
    EXPECT_EQ(manager->MinToysForTrainArrival(), 8);
    EXPECT_FLOAT_EQ(manager->DenVOVolume(), 0.5f);
    EXPECT_FLOAT_EQ(manager->SimilarItemsButtonDelay(), 1.25f);
    EXPECT_EQ(manager->TrainCoolDownTime(), 336) << "a key the answer lacks keeps its default";

    ASSERT_TRUE(manager->FaqData_());
    EXPECT_EQ(manager->FaqData_()->Answer1, "Yes.");
    ASSERT_TRUE(manager->FeaturesData());
    ASSERT_EQ(manager->FeaturesData()->size(), 1u);
    EXPECT_FLOAT_EQ((*manager->FeaturesData())[0].spineScale, 1.5f);
    ASSERT_TRUE(manager->BundleVersions());
    EXPECT_EQ((*manager->BundleVersions())[0].id, 3);
    ASSERT_TRUE(manager->RemoteData());
    EXPECT_EQ(manager->RemoteData()->MemoryGameData.Levels.at(0).TotalCards, 6);
    EXPECT_FALSE(manager->TipsDataArray()) << "records the answer lacks stay absent";

    const json cache = CacheJson();
    EXPECT_EQ(cache["catalogRefreshPeriod"], 7);
    EXPECT_EQ(cache["faqData"]["Question1"], "Offline?");
    EXPECT_EQ(cache["addressablesURLsData"][0]["url"], "http://a/");
    EXPECT_FALSE(cache.contains("micMult")) << "per-run settings are not cached";
}

TEST_F(TitleDataManagerTest, OfflineOrNotLoggedInLoadsTheCacheAtOnceAndSendsNothing) {
    struct Case {
        const char* name;
        bool offline;
    };
    for (const Case& c : {Case{"offline", true}, Case{"not logged in", false}}) {
        SCOPED_TRACE(c.name);
        FreshRun();
        WriteCache(R"({"catalogRefreshPeriod":12,"defaultCatalogVersion":"Dev","minToysForTrainArrival":4})");
        Application::SetInternetReachability(c.offline ? NetworkReachability::NotReachable
                                                       : NetworkReachability::ReachableViaLocalAreaNetwork);
        TitleDataManager* manager = AddManagers();
        Frames(1);  // the cache is in place: ready to fetch
        ASSERT_TRUE(manager->isReadyToFetchData);
        log_.Clear();
        Initializor::OnInitialized.Invoke();  // nobody logged in
        EXPECT_EQ(events_, 1) << "loaded within the first fetch, no delay";
        EXPECT_EQ(log_.CountContaining("Android internet not available, Title Fetched from cache"), 1u);
        EXPECT_EQ(manager->CatalogRefreshPeriod(), 12);
        EXPECT_EQ(manager->DefaultCatalogVersion(), "Dev");
        EXPECT_EQ(manager->MinToysForTrainArrival(), 4);
        EXPECT_EQ(manager->TrainCoolDownTime(), 336) << "a member the file lacks keeps its value";
        Frames(30);
        EXPECT_EQ(events_, 1);
    }
    EXPECT_EQ(relay_.RequestCount(kTitleDataPath), 0);
}

TEST_F(TitleDataManagerTest, NoAnswerWithinFiveSecondsLoadsTheCacheAndTheLateAnswerIsDropped) {
    ASSERT_TRUE(backend_->LoadTitleData(json{{"defaultCatalogVersion", "FromServer"}}).ok());
    WriteCache(R"({"defaultCatalogVersion":"FromCache"})");
    mode_ = Relay::Hold;
    TitleDataManager* manager = StartApp();
    ASSERT_TRUE(StepUntil([&] { return manager->isProcessingData; }));
    Seconds(4.9);
    EXPECT_EQ(events_, 0);
    Seconds(0.2);
    EXPECT_EQ(events_, 1);
    EXPECT_TRUE(manager->hasTimedOut);
    EXPECT_EQ(manager->DefaultCatalogVersion(), "FromCache");

    held_.Open();
    ASSERT_TRUE(WaitForTitleDataRequests(1));
    Frames(10);
    EXPECT_EQ(events_, 1) << "the late answer raised an event";
    EXPECT_EQ(manager->DefaultCatalogVersion(), "FromCache") << "the late answer was read";
}

TEST_F(TitleDataManagerTest, AnEmptyAnswerLoadsTheCacheHalfASecondLater) {
    WriteCache(R"({"defaultCatalogVersion":"FromCache"})");  // the server holds no title data at all
    TitleDataManager* manager = StartApp();
    ASSERT_TRUE(StepUntil([&] { return log_.Contains("QX Playfab Title Data Got null"); }));
    EXPECT_EQ(events_, 0);
    EXPECT_FALSE(manager->isProcessingData);
    Seconds(0.4);
    EXPECT_EQ(events_, 0);
    Seconds(0.2);
    EXPECT_EQ(events_, 1);
    EXPECT_EQ(manager->DefaultCatalogVersion(), "FromCache");
    Seconds(6);
    EXPECT_EQ(events_, 1) << "the answer cancelled the time-out";
}

TEST_F(TitleDataManagerTest, ABackendErrorLoadsTheCacheOnceHalfASecondLater) {
    WriteCache(R"({"defaultCatalogVersion":"FromCache"})");
    mode_ = Relay::Fail;
    TitleDataManager* manager = StartApp();
    ASSERT_TRUE(StepUntil([&] { return log_.Contains("QX Playfab Title Data Got error= "); }));
    EXPECT_TRUE(log_.Contains("ServiceUnavailable"));
    EXPECT_EQ(events_, 0);
    Seconds(0.6);
    EXPECT_EQ(events_, 1);
    EXPECT_EQ(manager->DefaultCatalogVersion(), "FromCache");
    Seconds(6);
    EXPECT_EQ(events_, 1) << "the error left its time-out armed: a second load and data event";
    EXPECT_FALSE(manager->hasTimedOut);
}

TEST_F(TitleDataManagerTest, UnreadableValuesFallBackKeyByKeyAndTheRestStillLoads) {
    json data = SmallTitleData();
    data["FAQ"] = "{\"Question1\": ";  // cut short
    data["FeaturesHomePage"] = "";     // empty where a list is expected
    data["default_download_limit"] = "many";
    data["catalog_refresh_period"] = "soon";
    data["internet_time_out_seconds"] = "x";  // ends the second group: MicMult stays
    data["mic_mult_android"] = "5";
    data["den_vo_volume"] = "loud";  // ends the third group from here on
    data["scratch_card_target_value"] = "0.5";
    data["default_profile_name"] = "Explorer";  // the open key after "default_download_limit"
    ASSERT_TRUE(backend_->LoadTitleData(data).ok());
    TitleDataManager* manager = StartApp();
    ASSERT_TRUE(WaitForEvents(1));
    Frames(30);
    EXPECT_EQ(events_, 1) << "one data event for the answer";

    EXPECT_FALSE(manager->FaqData_());
    EXPECT_FALSE(manager->FeaturesData());
    EXPECT_EQ(manager->DefaultDownloadLimit(), 0);
    EXPECT_EQ(log_.CountContaining("\"FAQ\""), 1u) << log_.Text();
    EXPECT_EQ(log_.CountContaining("\"FeaturesHomePage\""), 1u);
    EXPECT_EQ(log_.CountContaining("\"default_download_limit\""), 1u);

    EXPECT_EQ(manager->CatalogRefreshPeriod(), 30);
    EXPECT_EQ(log_.CountContaining(LogType::Error, "\"catalog_refresh_period\""), 1u);
    EXPECT_FLOAT_EQ(TitleDataManager::InternetTimeOutSeconds, 3.0f);
    EXPECT_FLOAT_EQ(manager->MicMult(), 2.0f);
    EXPECT_EQ(log_.CountContaining(LogType::Error, "\"internet_time_out_seconds\""), 1u);
    EXPECT_EQ(manager->MinToysForTrainArrival(), 8) << "read before the bad value of its group";
    EXPECT_FLOAT_EQ(manager->DenVOVolume(), 0.85f);
    EXPECT_FLOAT_EQ(manager->ScratchCardTargetValue(), 0.95f) << "after the bad value of its group";
    EXPECT_FLOAT_EQ(manager->SimilarItemsButtonDelay(), 2.5f);

    // Everything else of the answer is in, the keys after the bad download limit too, and cached.
    EXPECT_EQ(manager->DefaultCatalogVersion(), "Release");
    ASSERT_TRUE(manager->RemoteData());
    ASSERT_TRUE(manager->PolicyData_());
    EXPECT_EQ(manager->DefaultProfileName(), "Explorer");
    ASSERT_TRUE(manager->DownloadChunkValues());
    EXPECT_EQ(manager->DownloadChunkValues()->videoChunkSize, "4");
    const json cache = CacheJson();
    EXPECT_EQ(cache["catalogRefreshPeriod"], 30);
    EXPECT_EQ(cache["defaultDownloadLimit"], 0);
    EXPECT_EQ(cache["defaultProfileName"], "Explorer");
    EXPECT_EQ(cache["minToysForTrainArrival"], 8);
}

// A period below a minute (a cache holding 0, an answer holding a negative number) would refresh without
// pause; it counts as 30 minutes, like one that does not read.
TEST_F(TitleDataManagerTest, ARefreshPeriodBelowAMinuteRefreshesEveryThirtyMinutes) {
    for (const char* cached : {R"({"catalogRefreshPeriod":0})", R"({"catalogRefreshPeriod":-4})"}) {
        SCOPED_TRACE(cached);
        FreshRun();
        WriteCache(cached);
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        TitleDataManager* manager = AddManagers();
        Frames(1);
        Initializor::OnInitialized.Invoke();  // loads the cache within the first fetch, then starts the timer
        ASSERT_EQ(events_, 1);
        EXPECT_LT(manager->CatalogRefreshPeriod(), 1);
        EXPECT_EQ(log_.CountContaining("refreshing every 30 minutes"), 1u) << log_.Text();
        Seconds(29 * 60 + 50);
        EXPECT_EQ(events_, 1);
        Seconds(20);
        EXPECT_EQ(events_, 2);
        log_.Clear();
    }
}

// The contact mail's password lives in memory only: no file of the data folder holds it after a fetch, the
// cache keeps the account with the password emptied, and a later cache load (an offline refresh) of the
// same account keeps the fetched password.
TEST_F(TitleDataManagerTest, TheContactMailPasswordStaysInMemoryAndOutOfEveryFile) {
    ASSERT_TRUE(backend_->LoadTitleData(SmallTitleData()).ok());
    TitleDataManager* manager = StartApp();
    ASSERT_TRUE(WaitForEvents(1));
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(json::parse(manager->ContactUsCredentialsData())["password"], kPassword);

    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(DataFolder())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        EXPECT_EQ(ReadText(entry.path()).find(kPassword), std::string::npos) << entry.path();
    }
    EXPECT_GT(files, 0);
    const json cached = json::parse(CacheJson()["contact_us_credentials_data"].get<std::string>());
    EXPECT_EQ(cached["password"], "");
    EXPECT_EQ(cached["email_sender"], "app@zorla.local") << "the rest of the account is kept";
    EXPECT_EQ(cached["port"], 2525);

    Application::SetInternetReachability(NetworkReachability::NotReachable);
    manager->RefreshTitleData();
    ASSERT_EQ(events_, 2);
    EXPECT_EQ(json::parse(manager->ContactUsCredentialsData())["password"], kPassword);

    // A start that only loads the cache has the account without a password (contact mail then reports
    // that it cannot send).
    FreshRun();
    manager = AddManagers();
    Frames(1);
    Initializor::OnInitialized.Invoke();
    ASSERT_EQ(events_, 1);
    EXPECT_EQ(json::parse(manager->ContactUsCredentialsData())["password"], "");
}

TEST_F(TitleDataManagerTest, CredentialsThatAreNoJsonObjectAreNotCachedAtAll) {
    EXPECT_EQ(TitleDataManager::WithoutPassword(""), "");
    EXPECT_EQ(TitleDataManager::WithoutPassword(std::string("password=") + kPassword), "");
    EXPECT_EQ(TitleDataManager::WithoutPassword(std::string("[\"") + kPassword + "\"]"), "");
    EXPECT_EQ(json::parse(TitleDataManager::WithoutPassword(R"({"email_sender":"a","password":"p"})")),
              json::parse(R"({"email_sender":"a","password":""})"));
}

// A value nested 100,000 levels deep (about 600 KB) used to run the app out of stack at every offline start
// while the cache was applied, and the file stayed. Now the reader refuses it: deep inside the credentials
// text, only that value is left out; as a member of the file, the file reads as unreadable and the shipped
// copy takes its place. Either way every start loads, raises its event and logs one line.
TEST_F(TitleDataManagerTest, ACacheNestedTooDeepFallsBackAtEveryOfflineStart) {
    const std::string deep = testsupport::NestedJson(100'000, true, R"({"password":"x"})");
    const std::string seed = R"({"defaultCatalogVersion":"Seed","catalogRefreshPeriod":9})";
    WriteText(AssetsFolder() / "cache_title_data.json", seed);
    struct Case {
        const char* name;
        std::string cache;
        const char* catalogVersion;
        bool replacedBySeed;
    };
    const Case cases[] = {
        {"in the credentials text",
         json{{"defaultCatalogVersion", "Cached"}, {"catalogRefreshPeriod", 8}, {"contact_us_credentials_data", deep}}
             .dump(),
         "Cached", false},
        {"as a member", R"({"defaultCatalogVersion":"Cached","faqData":)" + deep + "}", "Seed", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCache(c.cache);
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start == 0 ? "first start" : "second start");
            FreshRun();
            log_.Clear();
            Application::SetInternetReachability(NetworkReachability::NotReachable);
            TitleDataManager* manager = AddManagers();
            Frames(1);
            Initializor::OnInitialized.Invoke();
            EXPECT_EQ(events_, 1);
            EXPECT_EQ(manager->DefaultCatalogVersion(), c.catalogVersion);
            EXPECT_EQ(manager->ContactUsCredentialsData(), "") << "the refused text was taken";
            if (start == 0) {
                EXPECT_EQ(log_.CountContaining("nested deeper than 512 levels") +
                              log_.CountContaining("replaced by the shipped copy"),
                          1u)
                    << log_.Text();
            }
            EXPECT_EQ(ReadText(DataFolder() / "cache_title_data.json") == seed, c.replacedBySeed);
        }
    }
}

// The same value served by the backend used to crash a fresh app while it saved the cache. The deep values
// are refused one by one: every other key is read and cached, and the next offline start loads that cache.
TEST_F(TitleDataManagerTest, TitleDataNestedTooDeepFromTheBackendIsLeftOutAndTheRestIsCached) {
    const std::string deep = testsupport::NestedJson(100'000);
    json data = SmallTitleData();
    data["contact_us_credentials_data"] = testsupport::NestedJson(100'000, true, R"({"password":"x"})");
    data["FAQ"] = deep;
    data["RemoteData"] = deep;
    data["addressables_urls_data"] = testsupport::NestedJson(100'000, false);
    ASSERT_TRUE(backend_->LoadTitleData(data).ok());
    TitleDataManager* manager = StartApp();
    ASSERT_TRUE(WaitForEvents(1));
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(events_, 1);
    EXPECT_FALSE(manager->FaqData_());
    EXPECT_FALSE(manager->RemoteData());
    EXPECT_EQ(manager->DefaultCatalogVersion(), "Release");
    EXPECT_EQ(manager->CatalogRefreshPeriod(), 7);
    EXPECT_EQ(log_.CountContaining("nested deeper than 512 levels"), 4u) << log_.Text();  // one line each

    const json cache = CacheJson();
    EXPECT_EQ(cache["defaultCatalogVersion"], "Release");
    EXPECT_EQ(cache["contact_us_credentials_data"], "") << "credentials that do not read are not cached";
    EXPECT_LT(ReadText(DataFolder() / "cache_title_data.json").size(), 100'000u);

    FreshRun();
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    manager = AddManagers();
    Frames(1);
    Initializor::OnInitialized.Invoke();
    EXPECT_EQ(events_, 1);
    EXPECT_EQ(manager->DefaultCatalogVersion(), "Release");
    EXPECT_FALSE(log_.Contains("Android fetch exception")) << log_.Text();
}

TEST_F(TitleDataManagerTest, CredentialsNestedTooDeepAreNotCachedAndModeratelyDeepOnesAre) {
    EXPECT_EQ(TitleDataManager::WithoutPassword(testsupport::NestedJson(100'000, true, R"({"password":"p"})")), "");
    EXPECT_EQ(log_.CountContaining("contact-mail credentials do not read"), 1u) << log_.Text();
    const json moderate = json::parse(testsupport::NestedJson(100));
    const std::string credentials = json{{"password", "p"}, {"extra", moderate}}.dump();
    const json kept = json::parse(TitleDataManager::WithoutPassword(credentials));
    EXPECT_EQ(kept["password"], "");
    EXPECT_EQ(kept["extra"], moderate);
}

TEST_F(TitleDataManagerTest, RefreshesEveryPeriodKnownWhenTheTimerStarted) {
    ASSERT_TRUE(backend_->LoadTitleData(SmallTitleData()).ok());  // asks for 7 minutes
    TitleDataManager* manager = StartApp();
    ASSERT_TRUE(WaitForEvents(1));
    ASSERT_EQ(manager->CatalogRefreshPeriod(), 7);
    ASSERT_TRUE(backend_->LoadTitleData(json{{"defaultCatalogVersion", "Dev"}}).ok());

    // The timer started with the period from construction (1 minute), before the answer came.
    Seconds(50);
    EXPECT_EQ(events_, 1);
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(relay_.RequestCount(kTitleDataPath), 2);
    EXPECT_EQ(manager->DefaultCatalogVersion(), "Dev");
    EXPECT_EQ(log_.CountContaining("Refresh Title Data"), 1u);

    // Offline, each tick loads the cache instead.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Seconds(61);
    EXPECT_EQ(events_, 3);
    EXPECT_EQ(relay_.RequestCount(kTitleDataPath), 2);
}

TEST_F(TitleDataManagerTest, AnUnreadableCacheIsLoggedWithoutItsTextAndStillRaisesTheEvent) {
    const std::string cases[] = {
        std::string(R"({"contact_us_credentials_data":")") + kPassword + "\n\"}",  // a parse error
        std::string(R"({"catalogRefreshPeriod":")") + kPassword + "\"}",           // a type error
    };
    for (const std::string& text : cases) {
        FreshRun();
        WriteCache(text);
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        TitleDataManager* manager = AddManagers();
        Frames(1);
        Initializor::OnInitialized.Invoke();
        EXPECT_EQ(events_, 1);
        EXPECT_EQ(manager->CatalogRefreshPeriod(), 1);
        EXPECT_TRUE(log_.Contains("Android fetch exception "));
    }
}

TEST_F(TitleDataManagerTest, ContentUrlTakesTheLastEntryUpToTheAppVersion) {
    TitleDataManager* manager = AddManagers();
    const std::string fallback = TitleDataManager::DefaultAddressablesURL();
    struct Case {
        const char* entries;
        const char* appVersion;
        std::string expected;
    };
    const std::string abc = R"([{"androidVersion":"","url":"A"},{"androidVersion":"2.0.0","url":"B"},)"
                            R"({"androidVersion":"3.0.0","url":"C"}])";
    const Case cases[] = {
        {abc.c_str(), "2.5.0", "B"},
        {abc.c_str(), "1.0.0", "A"},
        {abc.c_str(), "3.1.0", "C"},
        {R"([{"androidVersion":"3.0.0","url":"C"},{"androidVersion":"2.0.0","url":"B"}])", "3.1.0", "B"},
        {R"([{"androidVersion":"2.0.0","url":"B"}])", "1.0.0", fallback},
        {R"([])", "1.0.0", fallback},
        {R"([{"androidVersion":"","url":"A"},{"androidVersion":"7","url":"S"}])", "1.0.0", fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entries) + " @ " + c.appVersion);
        Application::SetVersion(c.appVersion);
        manager->ReadTitleData({{"addressables_urls_data", std::string(R"({"data":)") + c.entries + "}"}});
        EXPECT_EQ(TitleDataManager::AddressablesURL(), c.expected);
    }
}

TEST_F(TitleDataManagerTest, ALaterCopyDestroysItsOwnObject) {
    TitleDataManager* first = AddManagers();
    GameObject::Create("LaterTitleData")->AddComponent<TitleDataManager>();
    Frames(1);
    EXPECT_EQ(TitleDataManager::SharedManager(), first);
    EXPECT_EQ(GameObject::Find("LaterTitleData"), nullptr);
    EXPECT_TRUE(first->gameObject()->scene().IsPersistent());
    EXPECT_EQ(Initializor::OnInitialized.Count(), 1u) << "only the shared instance listens";
}

// The seed shipped in assets/ (tools/make-seed-caches): it reads, and it is what the manager itself writes
// after fetching the sample title data with the same placeholders filled in.
TEST_F(TitleDataManagerTest, TheShippedSeedReadsAsTheSampleTitleDataCachedByTheManager) {
    const fs::path seed = testsupport::SourceTree() / "assets" / "cache_title_data.json";
    const std::string seedText = ReadText(seed);
    ASSERT_FALSE(seedText.empty()) << seed;
    const json seedJson = json::parse(seedText);
    EXPECT_EQ(json::parse(seedJson["contact_us_credentials_data"].get<std::string>())["password"], "")
        << "the shipped seed holds a password";

    // Offline first start: the seed becomes the cache and is loaded.
    WriteText(AssetsFolder() / "cache_title_data.json", seedText);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    TitleDataManager* manager = AddManagers();
    ASSERT_TRUE(StepUntil([&] { return manager->isReadyToFetchData; }));
    Initializor::OnInitialized.Invoke();
    ASSERT_EQ(events_, 1);
    EXPECT_FALSE(log_.Contains("Android fetch exception")) << log_.Text();
    EXPECT_EQ(manager->DefaultCatalogVersion(), "Release");
    ASSERT_TRUE(manager->FeaturesData());
    EXPECT_FALSE(manager->FeaturesData()->empty());
    ASSERT_TRUE(manager->RemoteData());
    EXPECT_FALSE(manager->RemoteData()->MemoryGameData.Levels.empty());

    // Online: the same sample fetched from the backend is cached as the seed has it.
    std::string sample = ReadText(testsupport::SourceTree() / "content" / "title_data.json");
    for (auto [from, to] : {std::pair<std::string, std::string>{"{{BASE_URL}}", "http://127.0.0.1:8080"},
                            std::pair<std::string, std::string>{"{{SMTP_PORT}}", "2525"}})
        for (std::size_t at = sample.find(from); at != std::string::npos; at = sample.find(from, at + to.size()))
            sample.replace(at, from.size(), to);
    json sampleJson = json::parse(sample);
    ASSERT_TRUE(backend_->LoadTitleData(sampleJson).ok());
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    GameObject::Create("Initializor")->AddComponent<Initializor>();
    manager->hasInitialized = false;  // the start-up signal was used; the real login runs it again
    Initializor::OnInitialized.AddBound(manager, 1, [manager] {
        manager->hasInitialized = true;
        manager->CheckAndFetchData();
    });
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(CacheJson(), seedJson) << "run tools/make-seed-caches after changing content/title_data.json";
}

}  // namespace
