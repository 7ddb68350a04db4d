// The sample content in the repo's content/ folder, as the local backend serves it by default: every
// title-data key the app reads, filled-in URLs, the five content types in the Release catalog, and
// media that downloads from the URLs the catalog gives.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/store/JsonText.h"

namespace {

using engine::DevServer;
using nlohmann::json;
namespace fs = std::filesystem;

// Every title-data key the app reads from remote configuration.
const char* const kTitleDataKeys[] = {
    // catalog and downloads
    "catalog_refresh_period",
    "defaultCatalogVersion",
    "addressable_version",
    "addressables_urls_data",
    "DownloadChunkValues",
    "ShiftDownloadModule",
    "default_download_limit",
    "assetBundlesRootUrl",
    // start-up and accounts
    "internet_time_out_seconds",
    "enable_button_delay",
    "notifications_data",
    "default_profile_name",
    "RemoteData",
    "AppTips",
    // home screen
    "FeaturesHomePage",
    "CategoryDefaultOrder",
    "intro_animations_priority",
    "similar_items_button_delay",
    "InAppNewsNotification",
    // settings screen
    "FAQ",
    "FAQ_data",
    "PrivacyTerms",
    "TermsOfUse",
    "reviews_data",
    "appVersion",
    "close_update_popup_after_redirection",
    "target_content_count_for_rate_popup",
    "contact_us_credentials_data",
    "tips_data",
    // rewards
    "RewardsUnlockCriteria",
    "AvatarUnlockCriteria",
    "den_unlock_data",
    "min_toys_for_train_arrival",
    "train_cool_down_time",
    "toys_re_earn_percentage",
    "den_vo_volume",
    // players and games
    "audio_book_orientation_change_delay",
    "scratch_card_target_value",
    "play_word_fun_select_language_sound",
    "mic_mult_android",
};

// The keys whose text the app parses as JSON.
const char* const kJsonTitleDataKeys[] = {
    "addressable_version",
    "addressables_urls_data",
    "DownloadChunkValues",
    "ShiftDownloadModule",
    "notifications_data",
    "RemoteData",
    "AppTips",
    "FeaturesHomePage",
    "CategoryDefaultOrder",
    "intro_animations_priority",
    "InAppNewsNotification",
    "FAQ_data",
    "reviews_data",
    "appVersion",
    "contact_us_credentials_data",
    "tips_data",
    "RewardsUnlockCriteria",
    "AvatarUnlockCriteria",
    "den_unlock_data",
};

// Each string anywhere in value, with where it is.
void CollectStrings(const json& value, const std::string& where,
                    std::vector<std::pair<std::string, std::string>>& out) {
    // A string ends the walk and is recorded with its path, so a catalog's first item gives an
    // entry such as "Release/0/ItemId". JSON held as text, as in CustomData, is not opened: it
    // counts as one string, however many URLs it contains. Numbers, booleans and nulls are
    // dropped.
    if (value.is_string()) {
        out.emplace_back(where, value.get<std::string>());
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) CollectStrings(*it, where + "/" + it.key(), out);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) CollectStrings(value[i], where + "/" + std::to_string(i), out);
    }
}

// The repo's content/ folder, found the way the app finds it: next to the shipped assets/.
fs::path ContentDir() { return engine::Application::StreamingAssetsPath().parent_path() / "content"; }

// Gives each test its own data folder, running server and logged-in client, so no state passes
// from one test to the next. The tests reach the content over HTTP through Post, TitleData and
// Catalog, as a client would.
class SampleContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        dir_ =
            fs::temp_directory_path() / ("sample-content-test-" + std::to_string(random()) + std::to_string(random()));
        engine::DevServerSettings settings;
        settings.dataDir = dir_;
        server_ = std::make_unique<DevServer>(settings);
        // Port 0 leaves the choice of a free port to the system, so the client below can only be
        // built once the server has started and port() can be read. Loading the content must also
        // follow Start, since LoadSampleContent refuses before it.
        auto started = server_->Start(0);
        ASSERT_TRUE(started.ok()) << started.error();
        auto loaded = server_->LoadSampleContent(ContentDir());
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        client_->set_read_timeout(10, 0);
        // ticket_ is still empty here, so Post sends this login without an X-Authorization header;
        // the calls after it carry the ticket stored now. A failed login leaves the ticket empty,
        // and the assertion below then keeps the test body from running.
        ticket_ = Post("/Client/LoginWithCustomID",
                       json{{"TitleId", "T1"}, {"CustomId", "sample-reader"}, {"CreateAccount", true}})
                      .value("SessionTicket", "");
        ASSERT_FALSE(ticket_.empty());
    }

    void TearDown() override {
        // The client goes before the server it talks to, and the server before the folder it was
        // given for its data. This also runs after a SetUp that stopped early: resetting an empty
        // pointer does nothing, and remove_all with an error code reports a missing folder without
        // throwing.
        client_.reset();
        server_.reset();
        std::error_code error;
        fs::remove_all(dir_, error);
    }

    // The data of a successful call, or an empty object after a recorded failure.
    json Post(const std::string& path, const json& body) {
        httplib::Headers headers;
        if (!ticket_.empty()) headers.emplace("X-Authorization", ticket_);
        auto result = client_->Post(path.c_str(), headers, body.dump(), "application/json");
        // A false result means no HTTP response arrived at all, so there is no status or body to
        // read. ADD_FAILURE is used because the ASSERT macros return without a value and cannot
        // stand in a function that returns json.
        if (!result) {
            ADD_FAILURE() << path << ": " << httplib::to_string(result.error());
            return json::object();
        }
        auto parsed = engine::JsonText::Parse(result->body);
        // The order matters: parsed is tested before it is dereferenced. A 200 answer without a
        // "data" member still counts as a failure.
        if (result->status != 200 || !parsed || !parsed->contains("data")) {
            ADD_FAILURE() << path << " answered " << result->status << ": " << result->body;
            return json::object();
        }
        return (*parsed)["data"];
    }

    // Each call makes a new request. The reply nests twice, {"data": {"Data": {...}}}: Post
    // removes the outer layer and this the inner one.
    json TitleData() { return Post("/Client/GetTitleData", json::object()).value("Data", json::object()); }
    json Catalog(const std::string& version) {
        // An empty version sends no CatalogVersion at all, which leaves the server to pick its
        // primary catalog. After a failed call the result is an empty array.
        return Post("/Client/GetCatalogItems", version.empty() ? json::object() : json{{"CatalogVersion", version}})
            .value("Catalog", json::array());
    }

    fs::path dir_;
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<httplib::Client> client_;
    std::string ticket_;
};

using SampleContentTitleDataTest = SampleContentFixture;

TEST_F(SampleContentTitleDataTest, HoldsEveryKeyTheAppReadsAsTextAndTheJsonOnesParse) {
    const json data = TitleData();
    for (const char* key : kTitleDataKeys) {
        SCOPED_TRACE(key);
        // This has to stop the test rather than just record a failure: data is const, and
        // operator[] on a const json object with a missing key is undefined behaviour.
        ASSERT_TRUE(data.contains(key));
        ASSERT_TRUE(data[key].is_string());
        EXPECT_FALSE(data[key].get<std::string>().empty());
    }
    // Every key in this list is also in the first one, so by now each is known to be a non-empty
    // string. EXPECT lets the loop go on and report all the keys that fail to parse.
    for (const char* key : kJsonTitleDataKeys) {
        auto parsed = engine::JsonText::Parse(data.value(key, ""));
        EXPECT_TRUE(parsed.ok()) << key << ": " << data.value(key, "");
    }
    EXPECT_EQ(data.value("defaultCatalogVersion", ""), "Release");
}

TEST_F(SampleContentTitleDataTest, ContactMailPointsAtLoopbackWithNoPassword) {
    // The credentials are JSON text inside a JSON string, so they need a parse of their own after
    // the reply's.
    auto parsed = engine::JsonText::Parse(TitleData().value("contact_us_credentials_data", ""));
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const json& mail = *parsed;
    EXPECT_EQ(mail.value("server", ""), "127.0.0.1");
    EXPECT_EQ(mail.value("port", 0), DevServer::kSampleSmtpPort);
    ASSERT_TRUE(mail.contains("password"));
    EXPECT_EQ(mail["password"], "");
    for (const char* field : {"email_sender", "email_receiver"}) {
        const std::string address = mail.value(field, "");
        // A missing field reads as an empty string, which fails the suffix check too.
        EXPECT_TRUE(address.ends_with("@zorla.local")) << field << ": " << address;
    }
}

TEST_F(SampleContentTitleDataTest, NoPlaceholderIsLeftAndUrlsNameThisServer) {
    std::vector<std::pair<std::string, std::string>> texts;
    CollectStrings(TitleData(), "title", texts);
    for (const char* version : {"Release", "Dev"}) {
        const json catalog = Catalog(version);
        // An empty catalog would add no strings, and the placeholder check below would pass
        // without having looked at anything.
        ASSERT_FALSE(catalog.empty()) << version;
        CollectStrings(catalog, version, texts);
    }
    int urls = 0;
    for (const auto& [where, text] : texts) {
        EXPECT_EQ(text.find("{{"), std::string::npos) << where << ": " << text;
        // This counts strings, not URLs: a CustomData text with three URLs adds one. The base URL
        // holds the port chosen at Start, so a match shows that the text was filled in for this
        // very server.
        if (text.find(server_->baseUrl() + "/content/") != std::string::npos) ++urls;
    }
    EXPECT_GT(urls, 10);
}

using SampleContentCatalogTest = SampleContentFixture;

TEST_F(SampleContentCatalogTest, ReleaseIsPrimaryAndItsTreeCoversAllFiveContentTypes) {
    const json catalog = Catalog("");
    ASSERT_FALSE(catalog.empty());
    std::map<std::string, json> byId;
    for (const json& item : catalog) {
        EXPECT_EQ(item.value("CatalogVersion", ""), "Release");
        // The index is completed before the second pass because a container or bundle may list
        // items that come later in the array. If an id occurs twice, the later item replaces the
        // earlier.
        byId[item.value("ItemId", "")] = item;
    }
    EXPECT_GT(catalog.size(), Catalog("Dev").size());

    std::set<std::string> types;
    int containers = 0;
    int bundles = 0;
    for (const json& item : catalog) {
        const std::string id = item.value("ItemId", "");
        const std::string itemClass = item.value("ItemClass", "");
        SCOPED_TRACE(id);
        auto custom = engine::JsonText::Parse(item.value("CustomData", ""));
        ASSERT_TRUE(custom.ok()) << custom.error();
        EXPECT_TRUE(custom->contains("type"));
        EXPECT_FALSE(item.value("ItemImageUrl", "").empty());
        // Containers and bundles are told apart by their Container / Bundle parts: a bundle's item class
        // is its content type, like the items it holds.
        if (item.contains("Container")) {
            ++containers;
            for (const json& child : item.at("Container").at("ItemContents"))
                EXPECT_TRUE(byId[child.get<std::string>()].contains("Bundle")) << child;
        } else if (item.contains("Bundle")) {
            ++bundles;
            EXPECT_EQ(itemClass, custom->value("type", ""));
            // Without this an empty bundle would pass, as the loop over its items would check
            // nothing.
            ASSERT_FALSE(item.at("Bundle").at("BundledItems").empty());
            for (const json& child : item.at("Bundle").at("BundledItems")) {
                const json& content = byId[child.get<std::string>()];
                EXPECT_EQ(content.value("ItemClass", ""), itemClass) << child;
            }
        } else {
            // Only items that are neither container nor bundle count towards the types, so a
            // bundle of class "Video" cannot stand in for a real video item.
            types.insert(itemClass);
            EXPECT_EQ(custom->value("type", ""), itemClass);
        }
    }
    EXPECT_GT(containers, 0);
    EXPECT_GT(bundles, 0);
    // Comparing whole sets fails on a missing type and on an unexpected sixth one alike; the order
    // of the names here is irrelevant.
    EXPECT_EQ(types, (std::set<std::string>{"Audio", "Video", "Picture", "Games", "Interactive"}));
}

TEST_F(SampleContentCatalogTest, CatalogMediaDownloadsThroughTheServer) {
    const json catalog = Catalog("Release");
    std::string imageUrl;
    std::string audioUrl;
    for (const json& item : catalog) {
        if (imageUrl.empty()) imageUrl = item.value("ItemImageUrl", "");
        auto custom = engine::JsonText::Parse(item.value("CustomData", ""));
        // The search goes on past audio items with no audioURL until one gives a non-empty value.
        // custom is tested before the next line dereferences it.
        if (audioUrl.empty() && item.value("ItemClass", "") == "Audio" && custom)
            audioUrl = custom->value("audioURL", "");
    }
    struct Case {
        std::string url;
        const char* contentType;
        std::string magic;
    };
    // Each magic is the start of the file format: a PNG opens with byte 0x89 and "PNG", a WAV file
    // with "RIFF". Checking the body as well catches a right header sent with wrong bytes.
    for (const Case& c : {Case{imageUrl, "image/png", "\x89PNG"}, Case{audioUrl, "audio/wav", "RIFF"}}) {
        SCOPED_TRACE(c.url);
        // Also fails when the loop above found no URL. It guards the substr below, which cuts off
        // the base and leaves the path, for example "/content/a.png". The request carries no
        // session ticket, so the media has to be served without one.
        ASSERT_TRUE(c.url.starts_with(server_->baseUrl() + "/content/"));
        auto result = client_->Get(c.url.substr(server_->baseUrl().size()).c_str());
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Type"), c.contentType);
        EXPECT_TRUE(result->body.starts_with(c.magic));
    }
}

// Stands outside the fixture because SetUp there has already started its server and loaded the
// content, while this test needs the moment before Start.
TEST(SampleContentLoadTest, RefusesBeforeStartAndNamesAMissingFile) {
    std::random_device random;
    const fs::path dir = fs::temp_directory_path() / ("sample-content-load-" + std::to_string(random()));
    {
        engine::DevServerSettings settings;
        settings.dataDir = dir / "data";
        DevServer server(settings);
        EXPECT_FALSE(server.LoadSampleContent(ContentDir()).ok());
        ASSERT_TRUE(server.Start(0).ok());
        // Creates the parent folder too. The folder exists but holds no files, so the error must
        // come from the missing title_data.json, and its text has to name that file.
        fs::create_directories(dir / "empty");
        auto missing = server.LoadSampleContent(dir / "empty");
        ASSERT_FALSE(missing.ok());
        EXPECT_NE(missing.error().find("title_data.json"), std::string::npos) << missing.error();
    }
    // The server was destroyed at the end of the inner block, so its data folder is no longer in
    // use when it is removed.
    std::error_code error;
    fs::remove_all(dir, error);
}

}  // namespace
