// HttpGameBackend against a small fake backend on loopback: what goes out (paths, headers, bodies) and
// how replies, error replies, non-backend replies and transport failures come back.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/services/HttpGameBackend.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Wait.h"
#include "tests/support/LocalBackend.h"

namespace {

using namespace engine;
using nlohmann::json;

// What the fake backend saw of the last request to one path.
struct Seen {
    std::map<std::string, std::string> headers;  // only the ones the protocol cares about; absent ones left out
    // Holds nlohmann's discarded value when the request body was not valid JSON.
    json body;

    // Empty when the header was not sent.
    std::string Header(const std::string& name) const {
        // An absent header and one sent empty look alike here, so tests that need absence check
        // headers.count instead.
        auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

// Gives `data` the outer shape of a successful backend reply.
json Envelope(json data) { return json{{"code", 200}, {"status", "OK"}, {"data", std::move(data)}}; }

// The ticket and the entity token are parameters so that a test can tell them apart later: the
// ticket is expected back in X-Authorization, the entity token in X-EntityToken. There is no
// combined-info payload in this reply.
json LoginData(const std::string& ticket, const std::string& entityToken) {
    return json{{"PlayFabId", "P-1"},
                {"SessionTicket", ticket},
                {"NewlyCreated", true},
                {"LastLoginTime", "2024-05-01T10:00:00Z"},
                {"EntityToken",
                 {{"EntityToken", entityToken},
                  {"TokenExpiration", "2024-05-02T10:00:00Z"},
                  {"Entity", {{"Id", "E-1"}, {"Type", "title_player_account"}}}}}};
}

// A call's answer, whichever callback gave it.
template <class Reply>
struct Answer {
    std::optional<Reply> reply;
    std::optional<BackendError> error;
    // True for either outcome, so a test still has to check `reply` or `error` once this holds.
    bool done() const { return reply.has_value() || error.has_value(); }
    // The callback writes through `this`, so the Answer must stay in place until the call has
    // answered or been dropped.
    BackendSuccessCallback<Reply> OnSuccess() {
        return [this](const Reply& r) { reply = r; };
    }
    BackendErrorCallback OnError() {
        return [this](const BackendError& e) { error = e; };
    }
};

// A test registers its routes, starts the server, makes a client, calls it, and steps frames until
// the answer arrives. The route handlers run on the server's threads while the test body runs on
// its own, so what the handlers record is passed over under mutex_.
class GameBackendClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock goes in first, so that whatever the reset and the first frame read from the
        // active clock is this test's virtual time.
        SetActiveClock(&clock_);
        engine::ResetRegistry::RunAll();
        MainThreadDispatcher::Install();
        Runtime::Get().StepFrames(1);
    }

    void TearDown() override {
        gateOpen_ = true;
        gate_.notify_all();
        server_.Stop();
        NetworkThread::Get().Shutdown();
        engine::ResetRegistry::RunAll();
        // The active clock points at a member of this fixture, so it has to be taken out before
        // the fixture is destroyed.
        SetActiveClock(nullptr);
    }

    // A route that records what it got and answers with `reply` as JSON.
    void Route(const std::string& path, int status, const json& reply) {
        // The reply is turned into text once, at registration, so each request to the route gets
        // the same answer.
        RouteText(path, status, reply.dump(), "application/json");
    }
    // Takes the body as raw text so that a test can also answer with something that is not JSON.
    // The handler runs long after this returns, hence the captures by value.
    void RouteText(const std::string& path, int status, std::string body, std::string contentType) {
        server_.server().Post(path, [this, path, status, body, contentType](const httplib::Request& request,
                                                                            httplib::Response& response) {
            // Recorded before the response is filled in, so once a client has its answer, SeenAt
            // already finds the request.
            Record(path, request);
            response.status = status;
            response.set_content(body, contentType);
        });
    }
    // A route whose answer (status, reply) the test computes from the request.
    void RouteWith(const std::string& path, std::function<std::pair<int, json>(const httplib::Request&)> answer) {
        // `answer` runs on a server thread. State it shares with the test needs a lock of its own,
        // as the user data test has; mutex_ is not held while it runs.
        server_.server().Post(path, [this, path, answer](const httplib::Request& request, httplib::Response& response) {
            Record(path, request);
            auto [status, reply] = answer(request);
            response.status = status;
            response.set_content(reply.dump(), "application/json");
        });
    }
    // A route that holds its answer until the test ends.
    void RouteHeld(const std::string& path) {
        // Nothing is recorded here, so SeenAt knows nothing of a held path; RequestCount, which
        // asks the server itself, is the way to see that a request arrived.
        server_.server().Post(path, [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            // The wait ends after five seconds even if the gate stays shut, and the answer is then
            // sent all the same.
            gate_.wait_for(lock, std::chrono::seconds(5), [&] { return gateOpen_; });
            response.set_content(Envelope(json::object()).dump(), "application/json");
        });
    }

    void StartServer() { ASSERT_TRUE(server_.Start()) << "the fake backend did not come up"; }

    // The address comes from server_, so tests call StartServer first. Only the admin test passes
    // a secret key.
    std::unique_ptr<HttpGameBackend> MakeClient(std::string secretKey = {}) {
        BackendSettings settings = testsupport::TestBackendSettings(server_.url("/"), 2);
        settings.secretKey = std::move(secretKey);
        return std::make_unique<HttpGameBackend>(std::move(settings));
    }

    // Answers are delivered while frames are stepped, so a test has to step frames to wait; simply
    // blocking would hold up the very callback it waits for.
    static bool StepUntil(const std::function<bool()>& done) { return testsupport::StepFramesUntil(done); }
    template <class Reply>
    static bool Wait(const Answer<Reply>& answer) {
        // Stops on an error as well as on a reply, so a failed call ends the wait at once.
        return StepUntil([&] { return answer.done(); });
    }

    // Returns a copy, so the caller can look at it without the lock. A path that has had no
    // recorded request gives an empty Seen with a null body.
    Seen SeenAt(const std::string& path) {
        std::lock_guard lock(mutex_);
        return seen_[path];
    }
    int RequestCount(const std::string& path) const { return server_.RequestCount(path); }
    // server_ is private to the fixture, so a test that needs the backend gone goes through this.
    void StopServer() { server_.Stop(); }

private:
    void Record(const std::string& path, const httplib::Request& request) {
        // Filled in as a local first, so the lock is held only for the final store.
        Seen seen;
        for (const char* name : {"X-Authorization", "X-EntityToken", "X-SecretKey", "X-PlayFabSDK", "Content-Type"})
            if (request.has_header(name)) seen.headers[name] = request.get_header_value(name);
        // With exceptions turned off, a malformed body becomes a discarded value and does not
        // throw inside the server's handler.
        seen.body = json::parse(request.body, nullptr, false);
        std::lock_guard lock(mutex_);
        // Replaces what an earlier request to the same path left, so SeenAt speaks of the latest
        // one only.
        seen_[path] = std::move(seen);
    }

    VirtualClock clock_;
    // Guards seen_, and is the mutex a held route waits with.
    std::mutex mutex_;
    std::condition_variable gate_;
    bool gateOpen_ = false;
    std::map<std::string, Seen> seen_;
    // Last: stopped before what its handlers use goes away.
    testsupport::LoopbackServer server_;
};

// Follows the credentials on the wire: none on the login itself, the ticket on a client call, the
// entity token on an experimentation call, and none again after ForgetAllCredentials.
TEST_F(GameBackendClientTest, LoginKeepsTheSessionForLaterCallsUntilForgotten) {
    Route("/Client/LoginWithCustomID", 200, Envelope(LoginData("TICKET-1", "ENTITY-1")));
    Route("/Client/GetTitleData", 200, Envelope({{"Data", json::object()}}));
    Route("/Experimentation/GetTreatmentAssignment", 200,
          Envelope({{"TreatmentAssignment",
                     {{"Variants", {"blue-home"}}, {"Variables", {{{"Name", "rows"}, {"Value", "3"}}}}}}}));
    StartServer();
    auto client = MakeClient();
    EXPECT_FALSE(client->IsClientLoggedIn());

    Answer<LoginResult> login;
    client->LoginWithCustomID({.customId = "device-42", .createAccount = true}, login.OnSuccess(), login.OnError());
    ASSERT_TRUE(Wait(login));
    // The report is streamed only when the check fails, and Wait has by then made sure that one of
    // the two is set, so without a reply there is an error to read.
    ASSERT_TRUE(login.reply) << login.error->GenerateErrorReport();
    EXPECT_EQ(login.reply->playFabId, "P-1");
    EXPECT_EQ(login.reply->sessionTicket, "TICKET-1");
    EXPECT_TRUE(login.reply->newlyCreated);
    EXPECT_EQ(login.reply->lastLoginTime, "2024-05-01T10:00:00Z");
    EXPECT_EQ(login.reply->entityToken.entityToken, "ENTITY-1");
    EXPECT_EQ(login.reply->entityToken.entity.id, "E-1");
    EXPECT_EQ(login.reply->entityToken.entity.type, "title_player_account");
    // The reply carried no combined info, and that has to show as unset, not as an empty payload.
    EXPECT_FALSE(login.reply->infoResultPayload);
    EXPECT_TRUE(client->IsClientLoggedIn());
    EXPECT_EQ(client->playFabId(), "P-1");

    const Seen sent = SeenAt("/Client/LoginWithCustomID");
    EXPECT_EQ(sent.body, (json{{"TitleId", "ZORLA"}, {"CustomId", "device-42"}, {"CreateAccount", true}}));
    // Checked by count, since Header could not tell a missing ticket from an empty one.
    EXPECT_EQ(sent.headers.count("X-Authorization"), 0u);
    EXPECT_EQ(sent.Header("X-PlayFabSDK"), "ZorlaStories-1.0");
    // rfind from position 0 tests for a prefix, so a charset after the media type is accepted too.
    EXPECT_EQ(sent.Header("Content-Type").rfind("application/json", 0), 0u);

    Answer<GetTitleDataResult> titleData;
    client->GetTitleData({}, titleData.OnSuccess(), titleData.OnError());
    ASSERT_TRUE(Wait(titleData));
    EXPECT_TRUE(titleData.reply);
    EXPECT_EQ(SeenAt("/Client/GetTitleData").Header("X-Authorization"), "TICKET-1");

    Answer<GetTreatmentAssignmentResult> treatment;
    client->GetTreatmentAssignment({}, treatment.OnSuccess(), treatment.OnError());
    ASSERT_TRUE(Wait(treatment));
    ASSERT_TRUE(treatment.reply);
    EXPECT_EQ(treatment.reply->treatmentAssignment.variants, std::vector<std::string>{"blue-home"});
    ASSERT_EQ(treatment.reply->treatmentAssignment.variables.size(), 1u);
    EXPECT_EQ(treatment.reply->treatmentAssignment.variables[0].name, "rows");
    EXPECT_EQ(treatment.reply->treatmentAssignment.variables[0].value, "3");
    const Seen experiment = SeenAt("/Experimentation/GetTreatmentAssignment");
    // This call is authorised by the entity token from the login reply, and the session ticket
    // must stay out of it.
    EXPECT_EQ(experiment.Header("X-EntityToken"), "ENTITY-1");
    EXPECT_EQ(experiment.headers.count("X-Authorization"), 0u);

    client->ForgetAllCredentials();
    EXPECT_FALSE(client->IsClientLoggedIn());
    Answer<GetTitleDataResult> afterForget;
    client->GetTitleData({}, afterForget.OnSuccess(), afterForget.OnError());
    ASSERT_TRUE(Wait(afterForget));
    // The earlier title data request did carry TICKET-1, but SeenAt holds the latest one. The call
    // still goes out after forgetting, only without the header.
    EXPECT_EQ(SeenAt("/Client/GetTitleData").headers.count("X-Authorization"), 0u);
}

// The backend marks every flag of the combined-info parameters and of the profile constraints as
// required: all of them go out, the ones the app leaves unset as false.
TEST_F(GameBackendClientTest, EveryInfoAndProfileFlagIsSentSetOrNot) {
    Route("/Client/LoginWithEmailAddress", 200, Envelope(LoginData("TICKET-1", "ENTITY-1")));
    Route("/Client/GetPlayerProfile", 200, Envelope({{"PlayerProfile", {{"PlayerId", "P-1"}}}}));
    StartServer();
    auto client = MakeClient();

    // Ten flags. With the ProfileConstraints object beside them, the info parameters should have
    // eleven members.
    const std::vector<std::string> getFlags{"GetCharacterInventories",
                                            "GetCharacterList",
                                            "GetPlayerProfile",
                                            "GetPlayerStatistics",
                                            "GetTitleData",
                                            "GetUserAccountInfo",
                                            "GetUserData",
                                            "GetUserInventory",
                                            "GetUserReadOnlyData",
                                            "GetUserVirtualCurrency"};
    const std::vector<std::string> showFlags{"ShowAvatarUrl",
                                             "ShowBannedUntil",
                                             "ShowCampaignAttributions",
                                             "ShowContactEmailAddresses",
                                             "ShowCreated",
                                             "ShowDisplayName",
                                             "ShowExperimentVariants",
                                             "ShowLastLogin",
                                             "ShowLinkedAccounts",
                                             "ShowLocations",
                                             "ShowMemberships",
                                             "ShowOrigination",
                                             "ShowPushNotificationRegistrations",
                                             "ShowStatistics",
                                             "ShowTags",
                                             "ShowTotalValueToDateInUsd",
                                             "ShowValuesToDate"};
    // Exactly these keys, each a boolean, true only where named.
    auto expectFlags = [](const json& sent, const std::vector<std::string>& flags, const std::set<std::string>& on) {
        // This lambda finds missing, mistyped or wrongly set flags but does not notice extra keys.
        // The size checks after each use cover those, so the two belong together.
        ASSERT_TRUE(sent.is_object()) << sent.dump();
        for (const std::string& flag : flags) {
            SCOPED_TRACE(flag);
            ASSERT_TRUE(sent.contains(flag)) << sent.dump();
            ASSERT_TRUE(sent[flag].is_boolean()) << sent.dump();
            // `on` is a set, so count is 0 or 1 and the comparison gives the value the flag should
            // have.
            EXPECT_EQ(sent[flag].get<bool>(), on.count(flag) == 1);
        }
    };

    GetPlayerCombinedInfoRequestParams info;
    info.getUserAccountInfo = true;
    info.getPlayerProfile = true;
    // One constraint is set inside the login's info parameters, so the nested object is checked
    // for the same rule as the outer one.
    info.profileConstraints = PlayerProfileViewConstraints{.showContactEmailAddresses = true};
    Answer<LoginResult> login;
    client->LoginWithEmailAddress({.email = "kid@example.com", .password = "hunter-22", .infoRequestParameters = info},
                                  login.OnSuccess(), login.OnError());
    ASSERT_TRUE(Wait(login));
    const json sentInfo = SeenAt("/Client/LoginWithEmailAddress").body["InfoRequestParameters"];
    expectFlags(sentInfo, getFlags, {"GetUserAccountInfo", "GetPlayerProfile"});
    // 10 flags plus ProfileConstraints makes 11. A key list sent along without having been asked
    // for would raise the count.
    EXPECT_EQ(sentInfo.size(), getFlags.size() + 1)
        << "the flags and the profile constraints, no key lists: " << sentInfo.dump();
    expectFlags(sentInfo["ProfileConstraints"], showFlags, {"ShowContactEmailAddresses"});
    EXPECT_EQ(sentInfo["ProfileConstraints"].size(), showFlags.size());

    Answer<GetPlayerProfileResult> profile;
    GetPlayerProfileRequest profileRequest{.playFabId = "P-1"};
    // Two other flags than in the login, so a fixed set of values in the client would not pass
    // both halves.
    profileRequest.profileConstraints.showLocations = true;
    profileRequest.profileConstraints.showExperimentVariants = true;
    client->GetPlayerProfile(profileRequest, profile.OnSuccess(), profile.OnError());
    ASSERT_TRUE(Wait(profile));
    const json sentConstraints = SeenAt("/Client/GetPlayerProfile").body["ProfileConstraints"];
    expectFlags(sentConstraints, showFlags, {"ShowLocations", "ShowExperimentVariants"});
    EXPECT_EQ(sentConstraints.size(), showFlags.size());
}

// The caller is still told that the login succeeded; only the session is not kept. Otherwise a
// late reply would log the player back in after the app had forgotten them.
TEST_F(GameBackendClientTest, ALoginAnsweredAfterForgettingKeepsNoSession) {
    Route("/Client/LoginWithCustomID", 200, Envelope(LoginData("TICKET-LATE", "ENTITY-LATE")));
    StartServer();
    auto client = MakeClient();
    Answer<LoginResult> login;
    client->LoginWithCustomID({.customId = "device-42"}, login.OnSuccess(), login.OnError());
    // Comes before a frame has been stepped since the login, so the reply cannot have been
    // delivered yet.
    client->ForgetAllCredentials();
    ASSERT_TRUE(Wait(login));
    EXPECT_TRUE(login.reply);
    EXPECT_FALSE(client->IsClientLoggedIn());
}

TEST_F(GameBackendClientTest, AnErrorReplyMapsEveryFieldAndLogsNoSecret) {
    Route("/Client/LoginWithEmailAddress", 400,
          json{{"code", 400},
               {"status", "BadRequest"},
               {"error", "InvalidEmailOrPassword"},
               {"errorCode", 1142},
               {"errorMessage", "User not found or password incorrect"},
               {"errorDetails", {{"Password", {"too short", "no digit"}}, {"Email", {"unknown"}}}}});
    StartServer();
    auto client = MakeClient();
    // Opened before the call, so the capture covers what is logged while sending as well as while
    // failing.
    Debug::ScopedCapture log;

    Answer<LoginResult> login;
    client->LoginWithEmailAddress({.email = "kid@example.com", .password = "hunter-22"}, login.OnSuccess(),
                                  login.OnError());
    ASSERT_TRUE(Wait(login));
    ASSERT_TRUE(login.error);
    const BackendError& error = *login.error;
    EXPECT_EQ(error.httpCode, 400);
    EXPECT_EQ(error.httpStatus, "BadRequest");
    EXPECT_EQ(error.error, "InvalidEmailOrPassword");
    EXPECT_EQ(error.errorCode, 1142);
    EXPECT_EQ(error.errorMessage, "User not found or password incorrect");
    // The reply lists Password first. The map orders by key, so the order of the fields does not
    // matter, but the order of messages within a field does.
    const std::map<std::string, std::vector<std::string>> details{{"Email", {"unknown"}},
                                                                  {"Password", {"too short", "no digit"}}};
    EXPECT_EQ(error.errorDetails, details);
    const std::string report = error.GenerateErrorReport();
    EXPECT_NE(report.find("User not found or password incorrect"), std::string::npos) << report;
    // Messages of one field are joined with a semicolon after the field's name.
    EXPECT_NE(report.find("Password: too short; no digit"), std::string::npos) << report;
    EXPECT_FALSE(client->IsClientLoggedIn());

    // The password really was sent, so its absence from the log below says something about the
    // logging and not about the request.
    EXPECT_EQ(SeenAt("/Client/LoginWithEmailAddress").body["Password"], "hunter-22");
    // Shows that the capture saw this call. With an empty log the two checks after it would pass
    // without proving anything.
    EXPECT_TRUE(log.Contains("LoginWithEmailAddress"));
    EXPECT_FALSE(log.Contains("hunter-22"));
    EXPECT_FALSE(log.Contains("kid@example.com"));
}

TEST_F(GameBackendClientTest, AReplyThatIsNotTheBackendsStillGivesItsHttpStatus) {
    struct Case {
        std::string path;
        int status;
        std::string body;
        std::string contentType;
        std::string error;
        int errorCode;  // the backend's own number for the error named
    };
    // Four ways to miss the backend's reply format: an HTML error page, plain text, JSON without
    // the envelope, and a page served with status 200. The last must count as an error despite its
    // status. A 500 and a 503 get an error name of their own, while the 502 and the 200 fall to
    // UnknownError.
    const std::vector<Case> cases{
        {"/Client/GetTitleData", 500, "<html>Internal error</html>", "text/html", "InternalServerError", 1110},
        {"/Client/GetUserData", 502, "Bad gateway", "text/plain", "UnknownError", 1039},
        {"/Client/GetCatalogItems", 503, "{\"message\": \"down for upkeep\"}", "application/json", "ServiceUnavailable",
         1123},
        {"/Client/GetAccountInfo", 200, "<html>Sign in to the hotel wi-fi</html>", "text/html", "UnknownError", 1039},
    };
    for (const Case& c : cases) RouteText(c.path, c.status, c.body, c.contentType);
    StartServer();
    auto client = MakeClient();

    // Sized up front, so each answer lands at the index of its case whatever order the answers
    // come in.
    std::vector<BackendError> errors(cases.size());
    int answered = 0;
    auto note = [&](std::size_t i) {
        // `i` is captured by value because it is a parameter of `note` and gone when the callback
        // runs; `errors` and `answered` live as long as the test body.
        return [&, i](const BackendError& e) {
            errors[i] = e;
            ++answered;
        };
    };
    // The indexes passed to `note` must follow the order of `cases`. Only errors are counted, so a
    // call that wrongly succeeded would not bring `answered` up to four.
    client->GetTitleData({}, nullptr, note(0));
    client->GetUserData({}, nullptr, note(1));
    client->GetCatalogItems({}, nullptr, note(2));
    client->GetAccountInfo({}, nullptr, note(3));
    ASSERT_TRUE(StepUntil([&] { return answered == static_cast<int>(cases.size()); }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        // The status comes through unchanged, 200 included, even though the error name may be the
        // general one.
        EXPECT_EQ(errors[i].httpCode, cases[i].status);
        EXPECT_EQ(errors[i].error, cases[i].error);
        EXPECT_EQ(errors[i].errorCode, cases[i].errorCode);
        EXPECT_FALSE(errors[i].errorMessage.empty());
    }
}

// The server is started and then stopped, so the client holds a well-formed loopback address where
// nothing answers any more.
TEST_F(GameBackendClientTest, AStoppedServerGivesATransportErrorWithNoHttpCode) {
    StartServer();
    auto client = MakeClient();
    StopServer();

    Answer<GetTitleDataResult> titleData;
    client->GetTitleData({}, titleData.OnSuccess(), titleData.OnError());
    ASSERT_TRUE(Wait(titleData));
    ASSERT_TRUE(titleData.error);
    // No HTTP reply was received, so there is no status to give; 0 stands for that.
    EXPECT_EQ(titleData.error->httpCode, 0);
    EXPECT_EQ(titleData.error->error, "ServiceUnavailable");
    EXPECT_EQ(titleData.error->httpStatus, "ConnectionError");
    EXPECT_FALSE(titleData.error->errorMessage.empty());
    // A call that failed in transport must also leave the client's list of pending calls.
    EXPECT_EQ(client->PendingCallCount(), 0u);
}

// Three clients against one route: without a key the call is refused before it is sent, with a
// wrong key the backend refuses it, and with the right key it succeeds.
TEST_F(GameBackendClientTest, AdminCallsNeedTheSecretKeyAndNeverLogIt) {
    RouteWith("/Admin/DeletePlayer", [](const httplib::Request& request) -> std::pair<int, json> {
        // The handler decides from the request alone and touches nothing shared, so it needs no
        // lock.
        if (request.get_header_value("X-SecretKey") == "right-key") return {200, Envelope(json::object())};
        return {403, json{{"code", 403},
                          {"status", "Forbidden"},
                          {"error", "NotAuthorized"},
                          {"errorCode", 1089},
                          {"errorMessage", "The secret key is not valid"}}};
    });
    StartServer();
    Debug::ScopedCapture log;

    auto keyless = MakeClient();
    Answer<DeletePlayerResult> refused;
    keyless->DeletePlayer({.playFabId = "P-1"}, refused.OnSuccess(), refused.OnError());
    // Even a refusal the client makes by itself waits for a frame, so callers can rely on the
    // callback not running before the call returns.
    EXPECT_FALSE(refused.done()) << "answers come in a later frame, never inside the call";
    ASSERT_TRUE(Wait(refused));
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->error, "NotAuthorized");
    EXPECT_EQ(refused.error->errorCode, 1089);
    // No request arrived, so the refusal came from the client. It uses the same name and number,
    // NotAuthorized and 1089, as the backend's own, and callers can handle both alike.
    EXPECT_EQ(RequestCount("/Admin/DeletePlayer"), 0);

    auto wrongKey = MakeClient("SECRET-KEY-9");
    Answer<DeletePlayerResult> rejected;
    wrongKey->DeletePlayer({.playFabId = "P-1"}, rejected.OnSuccess(), rejected.OnError());
    ASSERT_TRUE(Wait(rejected));
    ASSERT_TRUE(rejected.error);
    EXPECT_EQ(rejected.error->httpCode, 403);
    EXPECT_EQ(rejected.error->error, "NotAuthorized");
    // The key did travel in the header, which gives the log check at the end its meaning.
    EXPECT_EQ(SeenAt("/Admin/DeletePlayer").Header("X-SecretKey"), "SECRET-KEY-9");
    EXPECT_EQ(SeenAt("/Admin/DeletePlayer").body, (json{{"PlayFabId", "P-1"}}));

    auto rightKey = MakeClient("right-key");
    Answer<DeletePlayerResult> deleted;
    rightKey->DeletePlayer({.playFabId = "P-1"}, deleted.OnSuccess(), deleted.OnError());
    ASSERT_TRUE(Wait(deleted));
    EXPECT_TRUE(deleted.reply);

    EXPECT_TRUE(log.Contains("DeletePlayer"));
    EXPECT_FALSE(log.Contains("SECRET-KEY-9"));
}

// A user data value that is the four letters null must stay text in both directions and not turn
// into a JSON null or a missing entry.
TEST_F(GameBackendClientTest, UserDataTextNullRoundTripsAsText) {
    // Guards `stored`, which both handlers use from server threads. They capture it by reference,
    // so their requests have to be finished before the test body ends.
    std::mutex storeMutex;
    json stored = json::object();
    RouteWith("/Client/UpdateUserData", [&](const httplib::Request& request) -> std::pair<int, json> {
        const json body = json::parse(request.body, nullptr, false);
        std::lock_guard lock(storeMutex);
        // Merges key by key, so values stored under other keys would stay. The JSON value is kept
        // as it came, so a null sent in place of text would show up again on reading.
        for (const auto& [key, value] : body.at("Data").items()) stored[key] = value;
        return {200, Envelope({{"DataVersion", 7}})};
    });
    RouteWith("/Client/GetUserData", [&](const httplib::Request&) -> std::pair<int, json> {
        std::lock_guard lock(storeMutex);
        json data = json::object();
        // Each stored value is wrapped in the record form that a read returns, with its time and
        // permission beside it.
        for (const auto& [key, value] : stored.items())
            data[key] = {{"Value", value}, {"LastUpdated", "2024-05-01T10:00:00Z"}, {"Permission", "Private"}};
        return {200, Envelope({{"Data", data}, {"DataVersion", 7}})};
    });
    StartServer();
    auto client = MakeClient();

    Answer<UpdateUserDataResult> update;
    client->UpdateUserData({.data = {{"lastBook", "null"}, {"name", "Zorla"}}}, update.OnSuccess(), update.OnError());
    ASSERT_TRUE(Wait(update));
    ASSERT_TRUE(update.reply);
    EXPECT_EQ(update.reply->dataVersion, 7u);
    // Looks at the request itself: comparing only what is read back could miss a client that
    // changes the value on both ways.
    EXPECT_TRUE(SeenAt("/Client/UpdateUserData").body["Data"]["lastBook"].is_string());

    Answer<GetUserDataResult> read;
    client->GetUserData({.keys = {"lastBook", "name"}}, read.OnSuccess(), read.OnError());
    ASSERT_TRUE(Wait(read));
    ASSERT_TRUE(read.reply);
    // Asserted first because at() throws on a missing key.
    ASSERT_EQ(read.reply->data.count("lastBook"), 1u);
    EXPECT_EQ(read.reply->data.at("lastBook").value, "null");
    EXPECT_EQ(read.reply->data.at("lastBook").lastUpdated, "2024-05-01T10:00:00Z");
    EXPECT_EQ(read.reply->data.at("lastBook").permission, "Private");
    EXPECT_EQ(read.reply->data.at("name").value, "Zorla");
    EXPECT_EQ(read.reply->dataVersion, 7u);
    EXPECT_EQ(SeenAt("/Client/GetUserData").body, (json{{"Keys", {"lastBook", "name"}}}));
}

TEST_F(GameBackendClientTest, TitleDataAndCatalogItemsParse) {
    Route("/Client/GetTitleData", 200,
          Envelope({{"Data", {{"HomeLayout", "{\"rows\":3}"}, {"Motd", ""}, {"Flag", "null"}}}}));
    Route("/Client/GetCatalogItems", 200,
          Envelope({{"Catalog",
                     {{{"ItemId", "book.fox"},
                       {"ItemClass", "Book"},
                       {"CatalogVersion", "Main"},
                       {"DisplayName", "The Fox"},
                       {"Description", "A red fox"},
                       {"CustomData", "{\"pages\":12}"},
                       {"Tags", {"animals", "free"}},
                       {"ItemImageUrl", "http://example.com/fox.png"},
                       {"VirtualCurrencyPrices", {{"GM", 30}}}},
                      {{"ItemId", "pack.animals"},
                       {"ItemClass", "Pack"},
                       {"CatalogVersion", "Main"},
                       {"DisplayName", "Animals"},
                       {"Bundle", {{"BundledItems", {"book.fox", "book.owl"}}}},
                       {"Container", {{"ItemContents", {"game.match"}}}}}}}}));
    StartServer();
    auto client = MakeClient();

    Answer<GetTitleDataResult> title;
    // Both calls are made before either is waited for, so they are pending together and each must
    // get its own answer.
    client->GetTitleData({.keys = {"HomeLayout", "Motd", "Flag"}}, title.OnSuccess(), title.OnError());
    Answer<GetCatalogItemsResult> catalog;
    client->GetCatalogItems({.catalogVersion = "Main"}, catalog.OnSuccess(), catalog.OnError());
    ASSERT_TRUE(Wait(title));
    ASSERT_TRUE(Wait(catalog));

    ASSERT_TRUE(title.reply);
    // An empty value keeps its entry, the text null stays text, and a value that holds JSON is
    // handed over unparsed.
    const std::map<std::string, std::string> expectedTitle{
        {"Flag", "null"}, {"HomeLayout", "{\"rows\":3}"}, {"Motd", ""}};
    EXPECT_EQ(title.reply->data, expectedTitle);
    EXPECT_EQ(SeenAt("/Client/GetTitleData").body, (json{{"Keys", {"HomeLayout", "Motd", "Flag"}}}));

    ASSERT_TRUE(catalog.reply);
    EXPECT_EQ(SeenAt("/Client/GetCatalogItems").body, (json{{"CatalogVersion", "Main"}}));
    ASSERT_EQ(catalog.reply->catalog.size(), 2u);
    const CatalogItem& fox = catalog.reply->catalog[0];
    EXPECT_EQ(fox.itemId, "book.fox");
    EXPECT_EQ(fox.itemClass, "Book");
    EXPECT_EQ(fox.catalogVersion, "Main");
    EXPECT_EQ(fox.displayName, "The Fox");
    EXPECT_EQ(fox.description, "A red fox");
    EXPECT_EQ(fox.customData, "{\"pages\":12}");
    EXPECT_EQ(fox.tags, (std::vector<std::string>{"animals", "free"}));
    EXPECT_EQ(fox.itemImageUrl, "http://example.com/fox.png");
    EXPECT_EQ(fox.virtualCurrencyPrices.at("GM"), 30u);
    // The first item has no Bundle object, and that reads as an empty list.
    EXPECT_TRUE(fox.bundledItems.empty());
    const CatalogItem& pack = catalog.reply->catalog[1];
    // The reply nests these lists under Bundle and Container; the parsed item has them directly as
    // bundledItems and itemContents.
    EXPECT_EQ(pack.bundledItems, (std::vector<std::string>{"book.fox", "book.owl"}));
    EXPECT_EQ(pack.itemContents, std::vector<std::string>{"game.match"});
    // CustomData was left out for this item, which reads the same as empty text.
    EXPECT_TRUE(pack.customData.empty());
}

TEST_F(GameBackendClientTest, DestroyingTheClientDropsCallsInFlight) {
    RouteHeld("/Client/GetTitleData");
    StartServer();
    auto client = MakeClient();
    // Both callbacks set this one flag, since neither a reply nor an error may arrive once the
    // client is gone.
    bool called = false;
    client->GetTitleData(
        {}, [&](const GetTitleDataResult&) { called = true; }, [&](const BackendError&) { called = true; });
    // Waits until the server has counted the request, so the client is destroyed with the call
    // truly under way and not merely queued.
    ASSERT_TRUE(StepUntil([&] { return RequestCount("/Client/GetTitleData") == 1; }));
    client.reset();
    // Lets the network thread run idle and the dispatcher empty first. Without this the final
    // check could pass just because the answer had not come yet.
    ASSERT_TRUE(
        StepUntil([] { return NetworkThread::Get().ActiveCount() == 0 && MainThreadDispatcher::PendingCount() == 0; }));
    // A few more frames give a callback that was put off to a later frame the chance to show
    // itself.
    Runtime::Get().StepFrames(3);
    EXPECT_FALSE(called);
}

}  // namespace
