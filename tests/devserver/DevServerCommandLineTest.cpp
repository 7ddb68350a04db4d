// zorla-devserver's command line: what it refuses, and what a server started from it serves. Started
// with only a port and a folder it serves the sample content, as the embedded backend does; content
// flags serve exactly what they name.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/devserver/DevServer.h"
#include "platform/devserver/DevServerCommandLine.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/JsonText.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::DevServer;
using engine::DevServerCommandLine;
using nlohmann::json;

// Failures here are non-fatal: the reason is recorded and the caller gets a null json, whose size
// is 0. A caller that loops over the result or compares sizes has to check first that it holds
// something.
json ReadJson(const std::filesystem::path& file) {
    auto text = engine::ReadWholeFile(file);
    EXPECT_TRUE(text.ok()) << file;
    auto parsed = engine::JsonText::Parse(text.ok() ? *text : std::string());
    EXPECT_TRUE(parsed.ok()) << file;
    return parsed.ok() ? *parsed : json();
}

// Serve must run before TitleData or Catalog, because it creates the client they post through.
// Tests that only parse arguments never call it, so server_ and client_ stay null in them.
class DevServerCommandLineTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }
    void TearDown() override {
        if (server_) server_->Stop();
    }

    // Starts a server the way zorla-devserver does, with these flags after the port and folder.
    void Serve(std::vector<std::string> flags) {
        // Port 0 lets the system pick a free port, so parallel runs do not collide. The data
        // folder lies below the temporary folder and goes away with it.
        std::vector<std::string> arguments{"--port", "0", "--data-dir", (folder_.path() / "data").string()};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        auto options = DevServerCommandLine::Parse(arguments);
        // A fatal assertion in a helper ends only the helper; the calling test carries on after
        // it.
        ASSERT_TRUE(options.ok()) << options.error();
        server_ = std::make_unique<DevServer>(options->settings);
        // The parsed options start the server themselves, so the content they chose is what the
        // test sees. Calling Start directly would leave the content flags out of the test.
        auto serving = options->StartServing(*server_);
        ASSERT_TRUE(serving.ok()) << serving.error();
        // With port 0 requested, the real port is known only once the server is serving.
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        client_->set_read_timeout(10, 0);
        auto login =
            Post("/Client/LoginWithCustomID", json{{"TitleId", "T1"}, {"CustomId", "cli"}, {"CreateAccount", true}});
        // The login above went out while ticket_ was still empty, so it carried no X-Authorization
        // header. Each later Post carries this ticket.
        ticket_ = login["data"]["SessionTicket"].get<std::string>();
    }

    // Returns the whole reply envelope. When the transport fails or the body is not JSON, the
    // result is an empty object, and because it is not const, chained lookups such as
    // ["data"]["Data"] then give null instead of throwing.
    json Post(const std::string& path, const json& body) {
        httplib::Headers headers;
        if (!ticket_.empty()) headers.emplace("X-Authorization", ticket_);
        auto result = client_->Post(path.c_str(), headers, body.dump(), "application/json");
        if (!result) {
            ADD_FAILURE() << path << ": " << httplib::to_string(result.error());
            return json::object();
        }
        EXPECT_EQ(result->status, 200) << path << ": " << result->body;
        auto parsed = engine::JsonText::Parse(result->body);
        return parsed.ok() ? *parsed : json::object();
    }
    json TitleData() { return Post("/Client/GetTitleData", json::object())["data"]["Data"]; }
    // A missing catalog field reads as null, and null counts as empty, so empty() on the result
    // covers both a missing list and a list without items.
    json Catalog(const std::string& version) {
        return Post("/Client/GetCatalogItems", json{{"CatalogVersion", version}})["data"]["Catalog"];
    }

    testsupport::TempFolder folder_{"devserver-cli"};
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<httplib::Client> client_;
    std::string ticket_;
};

TEST_F(DevServerCommandLineTest, WithoutContentFlagsItServesTheSampleContent) {
    Serve({});
    const auto sample = DevServer::SampleContentDir();
    const json sampleTitleData = ReadJson(sample / "title_data.json");
    // With an empty sample file the key loop below would check nothing and still pass.
    ASSERT_TRUE(sampleTitleData.is_object() && !sampleTitleData.empty());

    const json titleData = TitleData();
    // Equal size together with the containment loop means the same set of keys, with none missing
    // and none added.
    EXPECT_EQ(titleData.size(), sampleTitleData.size());
    for (auto it = sampleTitleData.begin(); it != sampleTitleData.end(); ++it)
        EXPECT_TRUE(titleData.contains(it.key())) << it.key();
    // Placeholders are filled in with this server's address.
    EXPECT_EQ(titleData.dump().find("{{BASE_URL}}"), std::string::npos);

    EXPECT_EQ(Catalog("Release").size(), ReadJson(sample / "catalog_Release.json").size());
    // Two empty catalogs would satisfy the size comparison above, so this rules that out.
    EXPECT_FALSE(Catalog("Release").empty());
    // The Release catalog is the one served when a request names none.
    EXPECT_EQ(Post("/Client/GetCatalogItems", json::object())["data"]["Catalog"], Catalog("Release"));
}

TEST_F(DevServerCommandLineTest, ContentFlagsServeExactlyWhatTheyName) {
    const auto titleFile = folder_.path() / "title.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Serve has the file read.
    std::ofstream(titleFile) << R"({"only_key": "only value"})";
    const auto catalogFile = folder_.path() / "catalog.json";
    std::ofstream(catalogFile) << R"([{"ItemId": "mine"}])";

    // The text before the equals sign is the catalog's version, the text after it the file:
    // "Mine=" plus the path is later requested as version "Mine".
    Serve({"--title-data", titleFile.string(), "--catalog", "Mine=" + catalogFile.string()});
    EXPECT_EQ(TitleData(), (json{{"only_key", "only value"}}));
    ASSERT_EQ(Catalog("Mine").size(), 1u);
    EXPECT_EQ(Catalog("Mine")[0]["ItemId"], "mine");
    EXPECT_TRUE(Catalog("Release").empty()) << "no sample catalog beside the one named";
}

TEST_F(DevServerCommandLineTest, HelpSaysWhereTheDefaultContentComesFrom) {
    // --help parses successfully on its own, although --data-dir is otherwise required.
    auto help = DevServerCommandLine::Parse({"--help"});
    ASSERT_TRUE(help.ok()) << help.error();
    EXPECT_TRUE(help->helpRequested);
    const std::string usage = DevServerCommandLine::Usage();
    EXPECT_NE(usage.find("sample content"), std::string::npos) << usage;
    EXPECT_NE(usage.find(DevServer::SampleContentDir().string()), std::string::npos) << usage;
}

TEST_F(DevServerCommandLineTest, BadArgumentsAreRefusedNamingTheFlag) {
    const std::string dataDir = (folder_.path() / "data").string();
    struct Case {
        std::vector<std::string> arguments;
        const char* named;
    };
    // Each case has one thing wrong, so the error can only be about that. 70000 lies above the
    // highest TCP port, 65535, and "12ab" starts with digits, so a parser that stopped at the
    // first letter would accept it as 12.
    const std::vector<Case> cases{
        {{"--port", "0"}, "--data-dir"},
        {{"--data-dir", dataDir, "--port", "70000"}, "port"},
        {{"--data-dir", dataDir, "--port", "12ab"}, "port"},
        {{"--data-dir", dataDir, "--catalog", "no-equals-sign"}, "--catalog"},
        {{"--data-dir", dataDir, "--title-data"}, "--title-data"},
        {{"--data-dir", dataDir, "--verbose"}, "--verbose"},
        {{"--data-dir", dataDir, "--admin-key-file", (folder_.path() / "missing.key").string()}, "admin key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        auto parsed = DevServerCommandLine::Parse(c.arguments);
        ASSERT_FALSE(parsed.ok());
        // Only the named part has to occur in the message; the rest of the wording may change.
        EXPECT_NE(parsed.error().find(c.named), std::string::npos) << parsed.error();
    }
}

TEST_F(DevServerCommandLineTest, TheAdminKeyComesFromItsFileTrimmed) {
    const auto keyFile = folder_.path() / "admin.key";
    // The two leading spaces and the line break must not become part of the key, or it would never
    // equal the one a caller sends.
    std::ofstream(keyFile) << "  key-from-file\n";
    auto parsed = DevServerCommandLine::Parse({"--data-dir", "/tmp/x", "--admin-key-file", keyFile.string()});
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed->settings.adminKey, "key-from-file");
}

TEST_F(DevServerCommandLineTest, ConfirmEmailNamesTheAddressThePortAndTheKeyButNoDataFolder) {
    const auto keyFile = folder_.path() / "admin.key";
    std::ofstream(keyFile) << "key-from-file\n";
    // The leading bare word selects this mode and the address follows it. No --data-dir is passed,
    // and parsing still succeeds.
    auto parsed = DevServerCommandLine::Parse(
        {"confirm-email", "mona@example.org", "--port", "8080", "--admin-key-file", keyFile.string()});
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed->confirmEmail, "mona@example.org");
    EXPECT_EQ(parsed->port, 8080);
    EXPECT_EQ(parsed->settings.adminKey, "key-from-file");

    struct Case {
        std::vector<std::string> arguments;
        const char* named;
    };
    // Each case leaves out one required part. In the second, "--port" stands where the address
    // belongs and must not be taken for it.
    const Case cases[] = {
        {{"confirm-email"}, "address"},
        {{"confirm-email", "--port", "8080"}, "address"},
        {{"confirm-email", "mona@example.org", "--admin-key-file", keyFile.string()}, "--port"},
        {{"confirm-email", "mona@example.org", "--port", "8080"}, "--admin-key-file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        auto refused = DevServerCommandLine::Parse(c.arguments);
        ASSERT_FALSE(refused.ok());
        EXPECT_NE(refused.error().find(c.named), std::string::npos) << refused.error();
    }
}

}  // namespace
