// The local backend over real HTTP on loopback: logins, sessions, user and title data, catalogs,
// admin calls, content ranges and the recording endpoints.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/devserver/DevBackendErrors.h"
#include "platform/devserver/DevServer.h"
#include "platform/devserver/PasswordHash.h"
#include "platform/store/JsonText.h"
#include "platform/store/SqliteDatabase.h"

namespace {

using engine::DevBackendError;
using engine::DevServer;
using nlohmann::json;
namespace errors = engine::DevBackendErrors;
namespace fs = std::filesystem;

// A default Answer, with status 0 and a null body, is what a failed transport leaves behind, so it
// cannot be mistaken for a real HTTP reply.
struct Answer {
    int status = 0;
    json body;

    // value() needs a JSON object: a missing "error" field gives an empty text, while a null body
    // throws and so fails the test.
    std::string error() const { return body.value("error", ""); }
    // at() throws when the envelope has no "data", as in an error reply, so tests check the status
    // first. The reference points into this Answer and is valid only as long as the Answer lives.
    // Lookups on it are const and need the key to exist, since they cannot insert it.
    const json& data() const { return body.at("data"); }
};

// The reply is exactly this error of the table: HTTP status, envelope code and status, name and number.
void ExpectError(const Answer& answer, const DevBackendError& expected) {
    EXPECT_EQ(answer.status, expected.httpStatus) << answer.body.dump();
    // The envelope repeats the HTTP status. The default 0 turns a missing field into an ordinary
    // mismatch instead of an exception.
    EXPECT_EQ(answer.body.value("code", 0), expected.httpStatus);
    EXPECT_EQ(answer.error(), expected.name) << answer.body.dump();
    EXPECT_EQ(answer.body.value("errorCode", 0), expected.code) << answer.body.dump();
    // The message only has to be present; its wording is not fixed by the table check.
    EXPECT_FALSE(answer.body.value("errorMessage", "").empty());
}

// Gives each test its own server, data folder and clock offset, and talks to the server only
// through a real HTTP client or the server object itself. The suites below are aliases of this one
// class, so a change here reaches all of them.
class DevServerFixture : public ::testing::Test {
protected:
    static constexpr const char* kAdminKey = "admin-key-for-tests";

    void SetUp() override {
        std::random_device random;
        // Two random numbers in the name keep test processes that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("devserver-test-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(dir_);
        engine::DevServerSettings settings;
        // The data folder is one level down, which leaves room beside it for content and other
        // files a test writes.
        settings.dataDir = dir_ / "data";
        settings.adminKey = kAdminKey;
        // The offset is read anew at each call, so a test can move time forward for later requests
        // without sleeping. The lambda holds this, so the server must not outlive the fixture;
        // TearDown destroys it first.
        settings.clock = [this] { return std::chrono::system_clock::now() + std::chrono::hours(hoursAhead_.load()); };
        server_ = std::make_unique<DevServer>(settings);
        // Port 0 asks the system for a free port, which is read back through port() below.
        auto started = server_->Start(0);
        ASSERT_TRUE(started.ok()) << started.error();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        // A request that hangs fails after ten seconds instead of blocking the whole run.
        client_->set_read_timeout(10, 0);
    }

    void TearDown() override {
        // The client goes first, then the server, and only then the folder, so nothing is still
        // using the files when they are removed.
        client_.reset();
        server_.reset();
        std::error_code error;
        // The error_code overload does not throw, so a leftover file cannot turn a passed test
        // into a failed one.
        fs::remove_all(dir_, error);
    }

    // Takes the body as raw text so that tests can also send malformed JSON. A transport failure
    // is recorded and gives the default Answer.
    Answer Post(const std::string& path, const std::string& body, const httplib::Headers& headers = {}) {
        auto result = client_->Post(path.c_str(), headers, body, "application/json");
        if (!result) {
            ADD_FAILURE() << path << ": " << httplib::to_string(result.error());
            return {};
        }
        auto parsed = engine::JsonText::Parse(result->body);
        EXPECT_TRUE(parsed.ok()) << path << " answered no JSON: " << result->body;
        // The HTTP status is kept even when the body is not JSON, so a test can still report it.
        return Answer{result->status, parsed ? *parsed : json()};
    }
    // The overload for well-formed bodies. A bare string literal would convert equally well to
    // std::string and to json and be ambiguous, so raw bodies are passed as an explicit
    // std::string.
    Answer Post(const std::string& path, const json& body, const httplib::Headers& headers = {}) {
        return Post(path, body.dump(), headers);
    }
    // Sends the session ticket. Calls guarded by an entity token or the admin key use other
    // headers and go through Post directly.
    Answer Call(const std::string& path, const json& body, const std::string& ticket) {
        return Post(path, body, {{"X-Authorization", ticket}});
    }

    // A fresh custom-id login; returns its data.
    json LoginCustom(const std::string& customId) {
        // CreateAccount is set, so an unused id makes an account and a known id logs in to the
        // existing one. Tests that need separate players must use different ids.
        Answer answer =
            Post("/Client/LoginWithCustomID", json{{"TitleId", "T1"}, {"CustomId", customId}, {"CreateAccount", true}});
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        // After a failed login the result is an empty object; reading a ticket from it as a string
        // then throws and ends the test.
        return answer.status == 200 ? answer.data() : json::object();
    }
    json Register(const std::string& email, const std::string& password, const std::string& username = "") {
        json body{{"TitleId", "T1"}, {"Email", email}, {"Password", password}};
        // An empty name is left out of the request altogether, which is how a test registers
        // without a user name.
        if (!username.empty()) body["Username"] = username;
        Answer answer = Post("/Client/RegisterPlayFabUser", body);
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.status == 200 ? answer.data() : json::object();
    }

    fs::path dir_;
    // Atomic because the test thread writes it while the server's clock may read it from a thread
    // handling a request. It is declared before server_, so it is also destroyed after it.
    std::atomic<int> hoursAhead_{0};
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

// ---- logins ----

using DevServerLoginTest = DevServerFixture;

TEST_F(DevServerLoginTest, DeviceLoginCreatesAnAccountAndTheSecondLoginFindsIt) {
    struct Case {
        const char* path;
        const char* idField;
    };
    // Both paths get the same id, "device-1". The second path must still report a new account,
    // which shows that custom ids and Android device ids are kept apart.
    for (const Case& c :
         {Case{"/Client/LoginWithCustomID", "CustomId"}, Case{"/Client/LoginWithAndroidDeviceID", "AndroidDeviceId"}}) {
        SCOPED_TRACE(c.path);
        const json body{{"TitleId", "T1"}, {c.idField, "device-1"}, {"CreateAccount", true}};
        Answer first = Post(c.path, body);
        ASSERT_EQ(first.status, 200) << first.body.dump();
        EXPECT_EQ(first.body["code"], 200);
        EXPECT_EQ(first.body["status"], "OK");
        EXPECT_TRUE(first.data()["NewlyCreated"].get<bool>());
        EXPECT_FALSE(first.data()["SessionTicket"].get<std::string>().empty());
        EXPECT_EQ(first.data()["EntityToken"]["Entity"]["Type"], "title_player_account");

        Answer second = Post(c.path, body);
        ASSERT_EQ(second.status, 200);
        EXPECT_FALSE(second.data()["NewlyCreated"].get<bool>());
        EXPECT_EQ(second.data()["PlayFabId"], first.data()["PlayFabId"]);
        // Each login issues a ticket of its own, even for the same account.
        EXPECT_NE(second.data()["SessionTicket"], first.data()["SessionTicket"]);
        EXPECT_TRUE(second.data().contains("LastLoginTime"));
    }
}

TEST_F(DevServerLoginTest, UnknownDeviceWithoutCreateAccountIsAccountNotFound) {
    Answer answer =
        Post("/Client/LoginWithCustomID", json{{"TitleId", "T1"}, {"CustomId", "nobody"}, {"CreateAccount", false}});
    ExpectError(answer, errors::kAccountNotFound);
}

TEST_F(DevServerLoginTest, RegistrationThenEmailLoginReachesTheSameAccount) {
    // The address is registered in mixed case and used in lower case for the login below.
    json registered = Register("Ada@Example.com", "correct horse", "ada");
    ASSERT_TRUE(registered.contains("PlayFabId"));
    EXPECT_EQ(registered["Username"], "ada");
    EXPECT_FALSE(registered["SessionTicket"].get<std::string>().empty());

    // E-mail addresses match without regard to case.
    Answer login =
        Post("/Client/LoginWithEmailAddress", json{{"TitleId", "T1"},
                                                   {"Email", "ada@example.com"},
                                                   {"Password", "correct horse"},
                                                   {"InfoRequestParameters", {{"GetUserAccountInfo", true}}}});
    ASSERT_EQ(login.status, 200) << login.body.dump();
    EXPECT_EQ(login.data()["PlayFabId"], registered["PlayFabId"]);
    EXPECT_FALSE(login.data()["NewlyCreated"].get<bool>());
    // The account details come back because the login asked for them through
    // InfoRequestParameters.
    EXPECT_EQ(login.data()["InfoResultPayload"]["AccountInfo"]["Username"], "ada");
}

TEST_F(DevServerLoginTest, WrongPasswordAndUnknownEmailGiveTheSameError) {
    Register("bea@example.com", "secret-1");
    // One case has a known address with a wrong password, the other an unknown address. The same
    // reply to both means that a caller cannot learn from it which addresses are registered.
    for (const auto& [email, password] :
         {std::pair{"bea@example.com", "secret-2"}, std::pair{"nobody@example.com", "secret-1"}}) {
        SCOPED_TRACE(email);
        Answer answer =
            Post("/Client/LoginWithEmailAddress", json{{"TitleId", "T1"}, {"Email", email}, {"Password", password}});
        ExpectError(answer, errors::kInvalidEmailOrPassword);
    }
}

TEST_F(DevServerLoginTest, RegistrationRefusesBadOrTakenDetails) {
    Register("taken@example.com", "password1", "taken");
    // At 101 characters this is refused, as is the five-character "short". The cases keep a
    // pointer into this string, so it has to outlive the loop.
    const std::string longPassword(101, 'p');
    struct Case {
        const char* email;
        const char* password;
        const char* username;
        DevBackendError error;
    };
    for (const Case& c : {Case{"not-an-email", "password1", "", errors::kInvalidEmailAddress},
                          Case{"new@example.com", "short", "", errors::kInvalidPassword},
                          Case{"new@example.com", longPassword.c_str(), "", errors::kInvalidPassword},
                          Case{"new@example.com", "password1", "x", errors::kInvalidUsername},
                          Case{"TAKEN@example.com", "password1", "", errors::kEmailAddressNotAvailable},
                          Case{"new@example.com", "password1", "Taken", errors::kUsernameNotAvailable}}) {
        SCOPED_TRACE(c.error.name);
        json body{{"TitleId", "T1"}, {"Email", c.email}, {"Password", c.password}};
        if (*c.username) body["Username"] = c.username;
        ExpectError(Post("/Client/RegisterPlayFabUser", body), c.error);
    }
}

TEST_F(DevServerLoginTest, RegistrationWithoutAUserNameLeavesItOutOfTheReply) {
    const json registered = Register("nameless@example.com", "password1");
    ASSERT_TRUE(registered.contains("PlayFabId")) << registered.dump();
    // The key has to be absent, not present with a null or an empty text.
    EXPECT_FALSE(registered.contains("Username")) << registered.dump();
    EXPECT_EQ(Register("named@example.com", "password1", "named")["Username"], "named");
}

// ---- sessions and request checks ----

using DevServerSessionTest = DevServerFixture;

TEST_F(DevServerSessionTest, CallsNeedAValidUnexpiredTicket) {
    const std::string ticket = LoginCustom("player")["SessionTicket"];
    // A missing ticket and an unknown one are different errors: without the header the caller is
    // not authenticated, with an unrecognised value the ticket is invalid.
    ExpectError(Post("/Client/GetUserData", json::object()), errors::kNotAuthenticated);
    ExpectError(Call("/Client/GetUserData", json::object(), "not-a-ticket"), errors::kInvalidSessionTicket);

    // The ticket works here, so the refusal after the clock jump can only come from its age.
    EXPECT_EQ(Call("/Client/GetUserData", json::object(), ticket).status, 200);
    hoursAhead_ = 25;  // past the default 24-hour lifetime
    ExpectError(Call("/Client/GetUserData", json::object(), ticket), errors::kInvalidSessionTicket);
}

TEST_F(DevServerSessionTest, ShortenedLifetimeExpiresNewTickets) {
    // The lifetime is set before the login because a ticket takes it when it is issued. With zero
    // seconds the expiry equals the moment of issue, so a ticket must already count as expired at
    // its expiry time, not only after it.
    server_->SetSessionLifetime(std::chrono::seconds(0));
    const std::string ticket = LoginCustom("player")["SessionTicket"];
    ExpectError(Call("/Client/GetTitleData", json::object(), ticket), errors::kInvalidSessionTicket);
}

TEST_F(DevServerSessionTest, BadBodiesAreInvalidParams) {
    // This body fails in the JSON parser; the next one parses but is an array, and it gets the
    // same error.
    Answer notJson = Post("/Client/LoginWithCustomID", std::string("{not json"));
    EXPECT_EQ(notJson.status, 400);
    ExpectError(notJson, errors::kInvalidParams);

    Answer notObject = Post("/Client/LoginWithCustomID", std::string("[1,2]"));
    ExpectError(notObject, errors::kInvalidParams);

    Answer missing = Post("/Client/LoginWithCustomID", json{{"TitleId", "T1"}, {"CreateAccount", true}});
    ExpectError(missing, errors::kInvalidParams);
    // errorDetails is keyed by the offending field, and each entry is a list of messages.
    EXPECT_TRUE(missing.body["errorDetails"].contains("CustomId")) << missing.body.dump();
    EXPECT_TRUE(missing.body["errorDetails"]["CustomId"].is_array());

    // An unknown operation is only checked for its HTTP status, not against the error table.
    Answer unknownOperation = Post("/Client/NoSuchThing", json::object());
    EXPECT_EQ(unknownOperation.status, 404);
}

TEST_F(DevServerSessionTest, EntityTokenGuardsExperimentation) {
    const json login = LoginCustom("player");
    ExpectError(Post("/Experimentation/GetTreatmentAssignment", json::object()), errors::kEntityTokenMissing);
    // The assignment is set on the running server and applies to the request that follows.
    server_->SetTreatmentAssignment({"variant-a"}, json::array({{{"Name", "color"}, {"Value", "blue"}}}));
    // Only the entity token is sent. Both tokens come from the same login, but this endpoint does
    // not need the session ticket.
    Answer answer = Post("/Experimentation/GetTreatmentAssignment", json::object(),
                         {{"X-EntityToken", login["EntityToken"]["EntityToken"].get<std::string>()}});
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(answer.data()["TreatmentAssignment"]["Variants"], json::array({"variant-a"}));
}

// ---- linking ----

using DevServerLinkTest = DevServerFixture;

TEST_F(DevServerLinkTest, ClaimedIdNeedsForceLinkAndThenMoves) {
    const json first = LoginCustom("first-device");
    const json second = LoginCustom("second-device");
    const std::string secondTicket = second["SessionTicket"];

    // "first-device" already belongs to the first account, so without ForceLink the call must fail
    // and leave the link alone.
    Answer claimed =
        Call("/Client/LinkCustomID", json{{"CustomId", "first-device"}, {"ForceLink", false}}, secondTicket);
    ExpectError(claimed, errors::kLinkedIdentifierAlreadyClaimed);
    Answer forced = Call("/Client/LinkCustomID", json{{"CustomId", "first-device"}, {"ForceLink", true}}, secondTicket);
    EXPECT_EQ(forced.status, 200) << forced.body.dump();

    // CreateAccount is left out, so this succeeds only if the id is linked to some account, and
    // the id below shows that it is now the second one.
    Answer relogin = Post("/Client/LoginWithCustomID", json{{"TitleId", "T1"}, {"CustomId", "first-device"}});
    ASSERT_EQ(relogin.status, 200);
    EXPECT_EQ(relogin.data()["PlayFabId"], second["PlayFabId"]);

    // After the unlink the same login finds no account, so the id went free instead of falling
    // back to its first owner.
    EXPECT_EQ(Call("/Client/UnlinkCustomID", json{{"CustomId", "first-device"}}, secondTicket).status, 200);
    ExpectError(Post("/Client/LoginWithCustomID", json{{"TitleId", "T1"}, {"CustomId", "first-device"}}),
                errors::kAccountNotFound);
}

// The hosted service's answer to each way a call can break one of its rules, as the table gives it.
TEST_F(DevServerLinkTest, EachBrokenRuleAnswersWithItsErrorFromTheTable) {
    // A ticket that is dead on arrival, made before the rest so the lifetime change touches nothing else.
    server_->SetSessionLifetime(std::chrono::seconds(0));
    // The ticket keeps the lifetime it was issued with: restoring 24 hours on the next line does
    // not revive it.
    const std::string expiredTicket = LoginCustom("short-lived")["SessionTicket"];
    server_->SetSessionLifetime(std::chrono::hours(24));

    // This account holds both a custom id and a device id, so the cases below have something of
    // another account's to claim or unlink.
    const json owner = LoginCustom("owner-custom-id");
    Answer linked =
        Call("/Client/LinkAndroidDeviceID", json{{"AndroidDeviceId", "owner-device"}}, owner["SessionTicket"]);
    ASSERT_EQ(linked.status, 200) << linked.body.dump();
    const json other = LoginCustom("other-custom-id");
    const std::string ticket = other["SessionTicket"];
    const std::string entityToken = other["EntityToken"]["EntityToken"];
    const json named = LoginCustom("named-player");
    // Gives this account its credentials, which makes the later attempt in the table the second
    // one.
    ASSERT_EQ(Call("/Client/AddUsernamePassword",
                   json{{"Username", "named"}, {"Email", "named@example.com"}, {"Password", "first-password"}},
                   named["SessionTicket"])
                  .status,
              200);
    auto entityCall = [this](const std::string& token) {
        return Post("/Experimentation/GetTreatmentAssignment", json::object(), {{"X-EntityToken", token}});
    };

    // The call is stored as a function so that it runs when the loop reaches it, not while the
    // table is built. The last case moves the clock and would otherwise spoil the ones before it.
    struct Case {
        const char* rule;
        std::function<Answer()> call;
        DevBackendError expected;
    };
    // The lambdas capture the tickets and accounts above by reference; these live until the end of
    // the test, as the table does.
    const std::vector<Case> cases{
        {"no session ticket", [&] { return Post("/Client/GetTitleData", json::object()); }, errors::kNotAuthenticated},
        {"unknown session ticket", [&] { return Call("/Client/GetTitleData", json::object(), "forged"); },
         errors::kInvalidSessionTicket},
        {"expired session ticket", [&] { return Call("/Client/GetTitleData", json::object(), expiredTicket); },
         errors::kInvalidSessionTicket},
        {"no entity token", [&] { return Post("/Experimentation/GetTreatmentAssignment", json::object()); },
         errors::kEntityTokenMissing},
        {"unknown entity token", [&] { return entityCall("forged"); }, errors::kEntityTokenInvalid},
        {"custom id of another account",
         [&] {
             // ForceLink is left out here, which counts as not forcing.
             return Call("/Client/LinkCustomID", json{{"CustomId", "owner-custom-id"}}, ticket);
         },
         errors::kLinkedIdentifierAlreadyClaimed},
        {"device id of another account",
         [&] {
             return Call("/Client/LinkAndroidDeviceID", json{{"AndroidDeviceId", "owner-device"}}, ticket);
         },
         errors::kLinkedDeviceAlreadyClaimed},
        {"unlinking a custom id not linked here",
         [&] {
             // The id is linked, but to the owner. Only the caller's own links count, so the reply
             // is that it is not linked.
             return Call("/Client/UnlinkCustomID", json{{"CustomId", "owner-custom-id"}}, ticket);
         },
         errors::kCustomIdNotLinked},
        {"unlinking a device id not linked here",
         [&] {
             return Call("/Client/UnlinkAndroidDeviceID", json{{"AndroidDeviceId", "owner-device"}}, ticket);
         },
         errors::kDeviceNotLinked},
        {"a second user name and password",
         [&] {
             const json second{{"Username", "renamed"}, {"Email", "renamed@example.com"}, {"Password", "second-pass"}};
             return Call("/Client/AddUsernamePassword", second, named["SessionTicket"]);
         },
         errors::kAccountAlreadyLinked},
        // Last: a day later every ticket above has expired too.
        {"expired entity token",
         [&] {
             hoursAhead_ = 25;           // past the default 24-hour token lifetime
             LoginCustom("late-comer");  // a login sweeps old tokens; one just expired is kept to say so
             // The token was issued under the 24-hour lifetime and the clock is now 25 hours
             // ahead. It must be reported as expired, unlike the unknown token above, which is
             // invalid.
             return entityCall(entityToken);
         },
         errors::kEntityTokenExpired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        ExpectError(c.call(), c.expected);
    }
}

TEST_F(DevServerLinkTest, AddUsernamePasswordNeverReplacesExistingCredentials) {
    // A device account takes a user name and password once.
    const json device = LoginCustom("device-account");
    // Succeeds because a device login creates an account without an e-mail or password.
    Answer added = Call("/Client/AddUsernamePassword",
                        json{{"Username", "first"}, {"Email", "first@example.com"}, {"Password", "first-password"}},
                        device["SessionTicket"]);
    ASSERT_EQ(added.status, 200) << added.body.dump();
    EXPECT_EQ(added.data()["Username"], "first");

    // A registered account already has an e-mail and password, with or without a user name.
    const json registered = Register("second@example.com", "second-password");
    // Pairs each account with the credentials it already has, so the loop can check that they
    // still work after the refused call.
    const std::pair<json, std::pair<const char*, const char*>> accounts[] = {
        {device, {"first@example.com", "first-password"}}, {registered, {"second@example.com", "second-password"}}};
    for (const auto& [account, credentials] : accounts) {
        SCOPED_TRACE(credentials.first);
        ExpectError(Call("/Client/AddUsernamePassword",
                         json{{"Username", "taker"}, {"Email", "taker@example.com"}, {"Password", "taker-password"}},
                         account["SessionTicket"]),
                    errors::kAccountAlreadyLinked);
        // The refusal alone would not show that nothing changed; the old credentials must still
        // log in.
        Answer old = Post("/Client/LoginWithEmailAddress",
                          json{{"TitleId", "T1"}, {"Email", credentials.first}, {"Password", credentials.second}});
        EXPECT_EQ(old.status, 200) << old.body.dump();
        // The refused credentials must not have been stored either, neither on this account nor on
        // a new one.
        ExpectError(Post("/Client/LoginWithEmailAddress",
                         json{{"TitleId", "T1"}, {"Email", "taker@example.com"}, {"Password", "taker-password"}}),
                    errors::kInvalidEmailOrPassword);
    }
}

// ---- data ----

using DevServerDataTest = DevServerFixture;

TEST_F(DevServerDataTest, UserDataRoundTripsTextsIncludingNull) {
    const std::string ticket = LoginCustom("player")["SessionTicket"];
    // "nothing" holds the four-letter text null, not a JSON null, and must come back as that text.
    // The empty text must survive as a value and not be dropped, and the Turkish text checks
    // characters outside ASCII.
    const json values{{"progress", "{\"page\":3}"}, {"nothing", "null"}, {"empty", ""}, {"turkish", "Çocuk ğüşıö"}};
    Answer updated = Call("/Client/UpdateUserData", json{{"Data", values}}, ticket);
    ASSERT_EQ(updated.status, 200) << updated.body.dump();
    const auto version = updated.data()["DataVersion"].get<int>();

    Answer read = Call("/Client/GetUserData", json::object(), ticket);
    ASSERT_EQ(read.status, 200);
    for (auto it = values.begin(); it != values.end(); ++it) {
        SCOPED_TRACE(it.key());
        ASSERT_TRUE(read.data()["Data"].contains(it.key()));
        EXPECT_EQ(read.data()["Data"][it.key()]["Value"], it.value());
        EXPECT_EQ(read.data()["Data"][it.key()]["Permission"], "Private");
    }
    // Reading does not change the version; it is still the one the write returned.
    EXPECT_EQ(read.data()["DataVersion"], version);

    // A removal is a write too, so the version has to rise.
    Answer removed = Call("/Client/UpdateUserData", json{{"KeysToRemove", {"progress"}}}, ticket);
    EXPECT_GT(removed.data()["DataVersion"].get<int>(), version);
    // "progress" was just removed. A requested key that does not exist is left out without an
    // error, so one of the two comes back.
    Answer filtered = Call("/Client/GetUserData", json{{"Keys", {"progress", "nothing"}}}, ticket);
    EXPECT_EQ(filtered.data()["Data"].size(), 1u);
    EXPECT_EQ(filtered.data()["Data"]["nothing"]["Value"], "null");
}

TEST_F(DevServerDataTest, UserDataValuesMustBeTexts) {
    const std::string ticket = LoginCustom("player")["SessionTicket"];
    // The number 3 is refused, not turned into the text "3".
    Answer answer = Call("/Client/UpdateUserData", json{{"Data", {{"count", 3}}}}, ticket);
    ExpectError(answer, errors::kInvalidParams);
}

TEST_F(DevServerDataTest, TitleDataAndCatalogComeBackAsLoaded) {
    // "Welcome" is a plain text, while "Settings" is an object. Clients receive both as texts, the
    // object in its JSON form.
    ASSERT_TRUE(server_->LoadTitleData(json{{"Welcome", "Merhaba"}, {"Settings", {{"volume", 0.5}}}}).ok());
    const json items = json::array(
        {{{"ItemId", "story-1"}, {"ItemClass", "Story"}, {"CustomData", "{\"pages\":12}"}, {"Tags", {"free"}}},
         {{"ItemId", "bundle-1"}, {"Bundle", {{"BundledItems", {"story-1"}}}}}});
    ASSERT_TRUE(server_->LoadCatalog("Main", items).ok());
    ASSERT_TRUE(server_->LoadCatalog("Other", json::array({{{"ItemId", "other"}}})).ok());
    // A catalog has to be an array of items, so an object is refused.
    EXPECT_FALSE(server_->LoadCatalog("Bad", json::object()).ok());

    const std::string ticket = LoginCustom("player")["SessionTicket"];
    Answer title = Call("/Client/GetTitleData", json::object(), ticket);
    ASSERT_EQ(title.status, 200);
    EXPECT_EQ(title.data()["Data"]["Welcome"], "Merhaba");
    // The served text is parsed before comparing, so the test does not depend on spacing or number
    // formatting.
    EXPECT_EQ(engine::JsonText::Parse(title.data()["Data"]["Settings"].get<std::string>()).value(),
              json({{"volume", 0.5}}));
    EXPECT_EQ(Call("/Client/GetTitleData", json{{"Keys", {"Welcome"}}}, ticket).data()["Data"].size(), 1u);

    // No version: the first catalog loaded is the primary one.
    Answer primary = Call("/Client/GetCatalogItems", json::object(), ticket);
    ASSERT_EQ(primary.status, 200);
    const json& catalog = primary.data()["Catalog"];
    // Fatal, because the elements below are read by index.
    ASSERT_EQ(catalog.size(), 2u);
    EXPECT_EQ(catalog[0]["ItemId"], "story-1");
    EXPECT_EQ(catalog[0]["CustomData"], "{\"pages\":12}");
    // The loaded items name no version; the server adds the one the catalog was loaded under.
    EXPECT_EQ(catalog[0]["CatalogVersion"], "Main");
    EXPECT_EQ(catalog[1]["Bundle"]["BundledItems"], json::array({"story-1"}));

    Answer other = Call("/Client/GetCatalogItems", json{{"CatalogVersion", "Other"}}, ticket);
    ASSERT_EQ(other.data()["Catalog"].size(), 1u);
    EXPECT_EQ(other.data()["Catalog"][0]["ItemId"], "other");
}

TEST_F(DevServerDataTest, ProfileListsContactEmailOnlyWhenAsked) {
    const json login = LoginCustom("player");
    const std::string ticket = login["SessionTicket"];
    ASSERT_EQ(Call("/Client/AddOrUpdateContactEmail", json{{"EmailAddress", "parent@example.com"}}, ticket).status,
              200);
    // The refused address must not replace the stored one, which the last checks of this test
    // confirm.
    ExpectError(Call("/Client/AddOrUpdateContactEmail", json{{"EmailAddress", "nope"}}, ticket),
                errors::kInvalidEmailAddress);

    Answer plain = Call("/Client/GetPlayerProfile", json{{"PlayFabId", login["PlayFabId"]}}, ticket);
    ASSERT_EQ(plain.status, 200);
    // Without the constraint the key is absent altogether, although the account has an address by
    // now.
    EXPECT_FALSE(plain.data()["PlayerProfile"].contains("ContactEmailAddresses"));
    Answer asked = Call(
        "/Client/GetPlayerProfile",
        json{{"PlayFabId", login["PlayFabId"]}, {"ProfileConstraints", {{"ShowContactEmailAddresses", true}}}}, ticket);
    const json& emails = asked.data()["PlayerProfile"]["ContactEmailAddresses"];
    ASSERT_EQ(emails.size(), 1u);
    EXPECT_EQ(emails[0]["EmailAddress"], "parent@example.com");
    // The request gave no name for the address, so this one is set by the server.
    EXPECT_EQ(emails[0]["Name"], "email_address");
}

// ---- secrets and admin ----

using DevServerSecretsTest = DevServerFixture;

TEST_F(DevServerSecretsTest, NoColumnHoldsThePasswordText) {
    const std::string password = "Pa55word-in-clear";
    Register("carl@example.com", password, "carl");

    // A separate connection reads the database file while the server is still running.
    engine::SqliteDatabase db;
    ASSERT_TRUE(db.Open(server_->databasePath()).ok());
    // The table list comes from the database itself, so a table added later is searched without
    // changing this test.
    auto tables = db.Query("SELECT name FROM sqlite_master WHERE type = 'table'");
    ASSERT_TRUE(tables.ok()) << tables.error();
    int cellsRead = 0;
    for (const auto& table : *tables) {
        // A table name cannot be bound as a parameter, so it is quoted and placed in the
        // statement.
        auto rows = db.Query("SELECT * FROM \"" + table.GetText(0) + "\"");
        ASSERT_TRUE(rows.ok()) << rows.error();
        for (const auto& row : *rows)
            for (std::size_t i = 0; i < row.ColumnCount(); ++i, ++cellsRead)
                EXPECT_EQ(row.GetText(i).find(password), std::string::npos)
                    << table.GetText(0) << "." << row.ColumnNames()[i];
    }
    // Without this the search would also pass if it had found no rows at all.
    EXPECT_GT(cellsRead, 0);
    auto hash = db.QueryFirst("SELECT password_hash FROM accounts WHERE username = ?", "carl");
    ASSERT_TRUE(hash.ok() && hash->has_value());
    // The stored hash belongs to this password, so the registration did reach the database that
    // was just searched.
    EXPECT_TRUE(engine::PasswordHash::Verify(password, (*hash)->GetText(0)));
}

TEST_F(DevServerSecretsTest, DeletePlayerNeedsTheSecretKey) {
    const json login = LoginCustom("doomed");
    const json body{{"PlayFabId", login["PlayFabId"]}};
    // Tries no key, a wrong key and the player's own session ticket: being logged in gives no
    // right to admin calls, not even for one's own account.
    for (const httplib::Headers& headers :
         {httplib::Headers{}, httplib::Headers{{"X-SecretKey", "wrong"}},
          httplib::Headers{{"X-SecretKey", login["SessionTicket"].get<std::string>()}}}) {
        Answer refused = Post("/Admin/DeletePlayer", body, headers);
        EXPECT_EQ(refused.status, 403);
        ExpectError(refused, errors::kNotAuthorized);
    }
    Answer deleted = Post("/Admin/DeletePlayer", body, {{"X-SecretKey", kAdminKey}});
    EXPECT_EQ(deleted.status, 200) << deleted.body.dump();
    // The account's sessions go with it.
    ExpectError(Call("/Client/GetUserData", json::object(), login["SessionTicket"]), errors::kInvalidSessionTicket);
    // With the right key a repeated deletion reports a missing account, so the first one really
    // removed it.
    ExpectError(Post("/Admin/DeletePlayer", body, {{"X-SecretKey", kAdminKey}}), errors::kAccountNotFound);
}

TEST_F(DevServerSecretsTest, EmptyConfiguredKeyRefusesAdminCalls) {
    // Replaces the key the fixture configured, on the running server.
    server_->SetAdminKey("");
    const json login = LoginCustom("kept");
    Answer refused = Post("/Admin/DeletePlayer", json{{"PlayFabId", login["PlayFabId"]}}, {{"X-SecretKey", ""}});
    ExpectError(refused, errors::kNotAuthorized);
}

// Uses plain TEST because hashing needs no server or folder.
TEST(DevServerPasswordHashTest, SaltedAndVerifiable) {
    const std::string first = engine::PasswordHash::Hash("hunter22", 1000);
    const std::string second = engine::PasswordHash::Hash("hunter22", 1000);
    EXPECT_NE(first, second);  // a fresh salt each time
    // Verify gets only the password and the stored text, so the salt and whatever else it needs
    // must be contained in that text.
    EXPECT_TRUE(engine::PasswordHash::Verify("hunter22", first));
    EXPECT_FALSE(engine::PasswordHash::Verify("hunter23", first));
    // A stored text that cannot be read as a hash gives false like a wrong password, so the caller
    // needs no separate error path.
    for (const char* broken : {"", "pbkdf2-sha256$x$00$00", "md5$1000$00$00", "pbkdf2-sha256$1000$zz$00"})
        EXPECT_FALSE(engine::PasswordHash::Verify("hunter22", broken)) << broken;
}

// ---- plain HTTP: health, content, recording ----

using DevServerHttpTest = DevServerFixture;

TEST_F(DevServerHttpTest, HealthAnswersOk) {
    auto result = client_->Get("/health");
    // The result is empty when no reply arrived, so it is checked before it is dereferenced.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "ok");
}

TEST_F(DevServerHttpTest, ContentFilesHonourRanges) {
    fs::create_directories(dir_ / "content" / "stories");
    // Binary mode and no line break make the file exactly ten bytes, at offsets 0 to 9, which the
    // ranges below count on.
    std::ofstream(dir_ / "content" / "stories" / "book.bin", std::ios::binary) << "0123456789";
    // Lies beside the content folder, where a path that climbs out with ".." would find it.
    std::ofstream(dir_ / "secret.txt") << "outside";
    // The folder is attached after the server has started, and its files appear under /content/.
    server_->ServeContent(dir_ / "content");

    auto whole = client_->Get("/content/stories/book.bin");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body, "0123456789");

    struct Case {
        const char* range;
        int status;
        const char* body;
        const char* contentRange;
    };
    // "-3" asks for the last three bytes: 10 - 3 = 7, so 7-9. "5-" runs to the end, and "8-20" is
    // cut to 8-9. Offset 10 is the first one past the end, so "10-20" cannot be served and gets
    // 416, with the total size in Content-Range so the client can correct itself.
    for (const Case& c : {Case{"bytes=2-4", 206, "234", "bytes 2-4/10"}, Case{"bytes=-3", 206, "789", "bytes 7-9/10"},
                          Case{"bytes=5-", 206, "56789", "bytes 5-9/10"}, Case{"bytes=8-20", 206, "89", "bytes 8-9/10"},
                          Case{"bytes=10-20", 416, "", "bytes */10"}, Case{"bytes=50-", 416, "", "bytes */10"}}) {
        SCOPED_TRACE(c.range);
        auto result = client_->Get("/content/stories/book.bin", {{"Range", c.range}});
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->body, c.body);
        EXPECT_EQ(result->get_header_value("Content-Range"), c.contentRange);
    }
    // The server keeps answering after the out-of-range requests.
    EXPECT_EQ(client_->Get("/health")->status, 200);

    // The parent folder is tried both plainly and percent-encoded. Both get the same 404 as a file
    // that does not exist.
    for (const char* path : {"/content/../secret.txt", "/content/%2e%2e/secret.txt", "/content/stories/missing.bin"}) {
        auto result = client_->Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
    }
}

// As a stock web server: each answer names the file's version, and a range is served only for the version
// If-Range names; another version's name gets the whole current file.
TEST_F(DevServerHttpTest, ContentFilesNameTheirVersionAndHonourIfRange) {
    const fs::path file = dir_ / "content" / "book.bin";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "0123456789";
    server_->ServeContent(dir_ / "content");

    auto first = client_->Get("/content/book.bin");
    ASSERT_TRUE(first);
    const std::string etag = first->get_header_value("ETag");
    const std::string date = first->get_header_value("Last-Modified");
    ASSERT_FALSE(etag.empty());
    // A weak tag would start with W/ instead of the quote. If-Range requires a strong one, so a
    // weak tag would never earn a range.
    EXPECT_EQ(etag.front(), '"');
    ASSERT_FALSE(date.empty());
    // If-Range accepts either name, the tag or the date, and both must lead to the partial reply.
    for (const std::string& name : {etag, date}) {
        auto same = client_->Get("/content/book.bin", {{"Range", "bytes=4-"}, {"If-Range", name}});
        ASSERT_TRUE(same);
        EXPECT_EQ(same->status, 206) << name;
        EXPECT_EQ(same->body, "456789");
    }

    // Another version of the same size: the old name no longer gets a range.
    std::ofstream(file, std::ios::binary) << "abcdefghij";
    // Both versions are ten bytes long and may be written within the same second, so the time is
    // moved on by five seconds to make them distinguishable.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    auto changed = client_->Get("/content/book.bin", {{"Range", "bytes=4-"}, {"If-Range", etag}});
    ASSERT_TRUE(changed);
    // The range is ignored and the whole new file is sent. A 206 here would let a client join
    // "0123" of the old file to "efghij" of the new one.
    EXPECT_EQ(changed->status, 200);
    EXPECT_EQ(changed->body, "abcdefghij");
    EXPECT_NE(changed->get_header_value("ETag"), etag);
}

TEST_F(DevServerHttpTest, FormPostsAreRecordedWithoutTheLogToken) {
    // The token and the tag travel in the path, the message in the form body.
    auto log = client_->Post("/inputs/log-token-123/tag/desktop", "message=hello&level=warn",
                             "application/x-www-form-urlencoded");
    ASSERT_TRUE(log);
    EXPECT_EQ(log->status, 200);
    // The Params overload sends a form-encoded body; the subscriber call below sends JSON instead.
    // Both end up as named fields in a record.
    auto form = client_->Post("/mailing/form", httplib::Params{{"email", "dad@example.com"}, {"name", "Dad"}});
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 200);
    auto subscriber =
        client_->Post("/mailing/subscribers", json{{"email_address", "mum@example.com"}, {"status", "pending"}}.dump(),
                      "application/json");
    ASSERT_TRUE(subscriber);
    EXPECT_EQ(subscriber->status, 200);

    // The records come in the order the requests were made, which the indexes below rely on.
    const auto records = server_->Recorded();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, engine::DevServerRecord::Kind::Log);
    // The record in memory keeps the token so that a test can check it; the log file read below
    // must not contain it.
    EXPECT_EQ(records[0].token, "log-token-123");
    EXPECT_EQ(records[0].tag, "desktop");
    EXPECT_EQ(records[0].fields.at("message"), "hello");
    EXPECT_EQ(records[1].kind, engine::DevServerRecord::Kind::MailingForm);
    EXPECT_EQ(records[1].fields.at("email"), "dad@example.com");
    EXPECT_EQ(records[2].kind, engine::DevServerRecord::Kind::MailingSubscriber);
    EXPECT_EQ(records[2].fields.at("email_address"), "mum@example.com");

    std::ifstream in(server_->requestsLogPath());
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        // Each line is a JSON document of its own, so the log can be read line by line.
        EXPECT_TRUE(engine::JsonText::Parse(line).ok()) << line;
        EXPECT_EQ(line.find("log-token-123"), std::string::npos) << line;
    }
    // One line for each recorded request. It also catches a log that could not be opened, for
    // which the loop would check nothing.
    EXPECT_EQ(lines, 3);
}

TEST_F(DevServerHttpTest, RecoveryMailIsRecordedForKnownAddressesOnly) {
    Register("eve@example.com", "password1");
    EXPECT_EQ(Post("/Client/SendAccountRecoveryEmail", json{{"TitleId", "T1"}, {"Email", "eve@example.com"}}).status,
              200);
    ExpectError(Post("/Client/SendAccountRecoveryEmail", json{{"TitleId", "T1"}, {"Email", "who@example.com"}}),
                errors::kAccountNotFound);
    const auto records = server_->Recorded();
    // Only the first request is recorded; the refused one leaves no trace here.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, engine::DevServerRecord::Kind::AccountRecovery);
    EXPECT_EQ(records[0].fields.at("Email"), "eve@example.com");
}

}  // namespace

// ---- the developer's stand-in for the verification mail's link ----

using DevServerContactConfirmationTest = DevServerFixture;

TEST_F(DevServerContactConfirmationTest, ConfirmingAnAddressNeedsTheKeyAndMarksItConfirmed) {
    const json login = LoginCustom("parent-device");
    const std::string ticket = login["SessionTicket"];
    // Stored in mixed case, while the confirmations below use lower case.
    ASSERT_EQ(Call("/Client/AddOrUpdateContactEmail", json{{"EmailAddress", "Mona@Example.org"}}, ticket).status, 200);
    // Fetches the profile anew at each use, so it shows the state at that moment. The request
    // names no PlayFabId and gets the profile of the ticket's own account.
    const auto status = [&] {
        Answer profile = Call("/Client/GetPlayerProfile",
                              json{{"ProfileConstraints", {{"ShowContactEmailAddresses", true}}}}, ticket);
        return profile.data()["PlayerProfile"]["ContactEmailAddresses"][0]["VerificationStatus"].get<std::string>();
    };
    EXPECT_EQ(status(), "Pending");

    const json body{{"EmailAddress", "mona@example.org"}};
    // The last header carries the player's own valid session ticket, which must not be enough to
    // confirm an address.
    for (const httplib::Headers& headers :
         {httplib::Headers{}, httplib::Headers{{"X-SecretKey", "wrong"}}, httplib::Headers{{"X-SecretKey", ticket}}})
        ExpectError(Post("/Dev/ConfirmContactEmail", body, headers), errors::kNotAuthorized);
    // The refused calls must not have changed the state before replying.
    EXPECT_EQ(status(), "Pending");

    // The client call: the address compared without case.
    const auto confirmed = DevServer::ConfirmContactEmail(server_->baseUrl(), kAdminKey, "mona@example.org");
    ASSERT_TRUE(confirmed.ok()) << confirmed.error();
    EXPECT_EQ(status(), "Confirmed");

    const auto unknown = DevServer::ConfirmContactEmail(server_->baseUrl(), kAdminKey, "nobody@example.org");
    ASSERT_FALSE(unknown.ok());
    // The server's reason reaches the caller of the helper, not just the fact that it failed.
    EXPECT_NE(unknown.error().find("No account has this contact address"), std::string::npos) << unknown.error();
    // The key is right here, so the request gets past that check and fails on the missing address.
    ExpectError(Post("/Dev/ConfirmContactEmail", json::object(), {{"X-SecretKey", kAdminKey}}), errors::kInvalidParams);
    // The address is already confirmed by now, yet a wrong key still fails: the key is needed
    // whatever the state.
    EXPECT_FALSE(DevServer::ConfirmContactEmail(server_->baseUrl(), "wrong", "mona@example.org").ok());
}
