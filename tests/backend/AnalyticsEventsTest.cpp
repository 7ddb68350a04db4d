// Analytics events: what reaches the analytics sink (read back from the local client's JSON lines) when
// events are held for the account, flushed, dropped or sent at once; the account parameters; the typed
// parameter conversion; the app life-cycle events; the book and account event catalogue and the identity
// calls of the story menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/AnalyticManager.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/LoginManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/ZorlaAnalytics.h"
#include "catalog/BundleType.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAnalytics.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Application;
using engine::NetworkReachability;
using json = nlohmann::json;
using ValueType = AnalyticsEvent::Parameter::ValueType;

// Every record the local sink has written to its file, in order.
std::vector<json> Sent() {
    // The file is read afresh on each call, so a later call returns the earlier records again plus
    // the new ones; tests compare totals, not differences. A file that does not exist yet gives an
    // empty list, because the first getline fails. Blank lines are skipped since parsing empty
    // text throws.
    std::vector<json> records;
    std::ifstream in(engine::LocalAnalytics::FilePath());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) records.push_back(json::parse(line));
    return records;
}
// Gives just the event names, for tests that check order. Each record must hold "event" as a
// string; get throws on another type.
std::vector<std::string> SentTitles() {
    std::vector<std::string> titles;
    for (const json& record : Sent()) titles.push_back(record["event"].get<std::string>());
    return titles;
}

// Shared setup for the tests here. A test tracks events through the master, sets the account
// globals with SignIn, then reads the sink's file back with Sent. googletest builds a new fixture
// object for each test, so folder_ and the records in it belong to one test.
class AnalyticsEvents : public testsupport::EngineFixture {
protected:
    // The data path is set before the clock starts and before a test tracks anything, because the
    // tests read the sink's file back from disk. A failed ASSERT here returns from SetUp, and
    // googletest then skips the test body.
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(folder_.path().empty()) << "no temporary folder";
        Application::SetPersistentDataPath(folder_.path());
        StartClock();
    }

    // The development flag is static and outlives a test. ADevelopmentBuildSendsAndLogsNothing
    // leaves it true, which would silence the catalogue calls of later tests if it were not put
    // back here.
    void ResetAll() override {
        ResetEngine();
        ZorlaAnalytics::SetDevelopmentBuild(false);
    }

    // Uses EXPECT because ASSERT macros only work in functions that return void. Call it only
    // while the master can exist: after its game object has been destroyed, Instance() gives null.
    static AnalyticsMaster& Master() {
        AnalyticsMaster* master = AnalyticsMaster::Instance();
        EXPECT_NE(master, nullptr);
        return *master;
    }

    // Creates the account record even when both arguments are absent. The record alone is what
    // lets queueable events go out, so tests that want no account parameters pass nullopt twice.
    // It only sets globals and does not flush what is already held.
    static void SignIn(std::optional<std::string> email, std::optional<std::string> playFabId) {
        auto account = std::make_shared<PlayerAccountInfo>();
        account->email = std::move(email);
        PlayerDataManager::PlayerAccountInfo = account;
        DataControllerSynopsisScene::playFabID = std::move(playFabId);
    }

    // Returns a shared object so that a test can track the same event twice or inspect its
    // parameters afterwards. It starts with exactly one parameter, "order".
    static std::shared_ptr<AnalyticsEvent> Event(const std::string& title, int order) {
        auto e = std::make_shared<AnalyticsEvent>(title);
        e->Add({"order", order});
        return e;
    }

    testsupport::TempFolder folder_{"analytics-events"};
};

// ---------------------------------------------------------------- holding events for the account

struct FlushTrigger {
    // Becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(AnalyticsMaster&)> fire;
};

// googletest finds this by argument lookup when it prints a parameter; otherwise it would dump the
// raw bytes of the struct.
void PrintTo(const FlushTrigger& trigger, std::ostream* os) { *os << trigger.name; }

class HeldEvents : public AnalyticsEvents, public ::testing::WithParamInterface<FlushTrigger> {};

TEST_P(HeldEvents, GoOutInOrderOnceTheAccountExistsWithTheAccountParametersOfThatMoment) {
    // The second argument asks for queueing while there is no account. The frames that follow show
    // that passing time alone does not release the events.
    Master().TrackEvent(Event("first", 1), true);
    Master().TrackEvent(Event("second", 2), true);
    Frames(3);
    EXPECT_TRUE(Sent().empty()) << "held until the account record exists";
    EXPECT_EQ(AnalyticsMaster::QueuedCount(), 2u);

    // The events were tracked before these values existed, so finding them in the records below
    // proves that account parameters are added at the flush, not at tracking time.
    SignIn("parent@example.com", "PF-123");
    GetParam().fire(Master());

    const std::vector<json> sent = Sent();
    // The loop below indexes the first two records, so it must not run on a shorter list. The
    // exact total is not fixed here; the last check compares against whatever was sent.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0]["event"], "first");
    EXPECT_EQ(sent[1]["event"], "second");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(sent[i]["properties"]["order"], i + 1);
        EXPECT_EQ(sent[i]["properties"]["play_fab_id"], "PF-123") << sent[i].dump();
        EXPECT_EQ(sent[i]["properties"]["Email"], "parent@example.com");
        // This key appears only when a LoginManager component is alive, as
        // ADeviceAccountWithoutEmailSendsLoginStateAndPlayerIdOnly shows.
        EXPECT_FALSE(sent[i]["properties"].contains("user_logged_in")) << "no login manager is alive";
    }
    EXPECT_EQ(AnalyticsMaster::QueuedCount(), 0u);
    // Flushing again sends nothing twice.
    Master().GetQueuedEvents();
    EXPECT_EQ(Sent().size(), sent.size());
}

// The same test runs with both ways of releasing held events: a direct call and the report that
// the account fetch succeeded. The second ignores its argument, so it works only because the
// master already exists and listens to that action by then.
INSTANTIATE_TEST_SUITE_P(
    Flushes, HeldEvents,
    ::testing::Values(FlushTrigger{"LoginScreenFlush", [](AnalyticsMaster& m) { m.GetQueuedEvents(); }},
                      FlushTrigger{"AccountFetchReported",
                                   [](AnalyticsMaster&) { PlayerDataManager::dataFetechStatusAction.Invoke(true); }}),
    [](const ::testing::TestParamInfo<FlushTrigger>& info) { return std::string(info.param.name); });

// An event that finds an account goes straight out and overtakes the held ones. The sink order is
// therefore third, first, second, and code that reads the records must not take file order for
// tracking order.
TEST_F(AnalyticsEvents, AnEventSentOnceTheAccountExistsDoesNotFlushTheHeldOnes) {
    Master().TrackEvent(Event("first", 1), true);
    Master().TrackEvent(Event("second", 2), true);
    SignIn("parent@example.com", "PF-123");
    Master().TrackEvent(Event("third", 3), true);
    EXPECT_EQ(SentTitles(), std::vector<std::string>{"third"}) << "the held ones wait for the flush";
    EXPECT_EQ(AnalyticsMaster::QueuedCount(), 2u);

    Master().GetQueuedEvents();
    EXPECT_EQ(SentTitles(), (std::vector<std::string>{"third", "first", "second"}));
    Master().GetQueuedEvents();
    EXPECT_EQ(SentTitles().size(), 3u) << "flushed once";
}

TEST_F(AnalyticsEvents, AnEventTrackedInTheFirstFrameIsHeldNotLost) {
    // Instance() creates the host now; its first frame has not run yet.
    AnalyticsMaster::Instance()->TrackEvent(AnalyticsEvent("FirstTimeUse"), true);
    // No frame is run between tracking and flushing, so the queue has to be usable before the host
    // object has had its first update.
    SignIn("a@b.c", "PF-1");
    Master().GetQueuedEvents();
    EXPECT_EQ(SentTitles(), std::vector<std::string>{"FirstTimeUse"});
}

// Duplicates are recognised by object identity, not by title or content. Three calls with two
// distinct objects leave two entries, and both go out under the same title.
TEST_F(AnalyticsEvents, TheSameObjectTrackedTwiceBeforeTheAccountIsQueuedOnce) {
    auto e = Event("once", 1);
    Master().TrackEvent(e, true);
    Master().TrackEvent(e, true);
    Master().TrackEvent(Event("once", 2), true);  // an equal but separate event is its own entry
    EXPECT_EQ(AnalyticsMaster::QueuedCount(), 2u);

    SignIn(std::nullopt, "PF-1");
    Master().GetQueuedEvents();
    EXPECT_EQ(SentTitles(), (std::vector<std::string>{"once", "once"}));
}

// A flush without an account must neither lose nor reorder events: after it the queue still holds
// two entries with "a" in front, and the next flush sends a, then b.
TEST_F(AnalyticsEvents, AFlushThatStillHasNoAccountKeepsTheEventsInOrder) {
    Master().TrackEvent(Event("a", 1), true);
    Master().TrackEvent(Event("b", 2), true);
    Master().GetQueuedEvents();
    EXPECT_TRUE(Sent().empty());
    // Must be fatal, because front() on an empty queue is undefined.
    ASSERT_EQ(AnalyticsMaster::QueuedCount(), 2u);
    EXPECT_EQ(AnalyticsMaster::_queueAnalyticEvents->front()->Title, "a");

    SignIn(std::nullopt, "PF-1");
    Master().GetQueuedEvents();
    EXPECT_EQ(SentTitles(), (std::vector<std::string>{"a", "b"}));
}

// ---------------------------------------------------------------- dropped or sent at once

TEST_F(AnalyticsEvents, OfflineEventsAreDroppedNotQueued) {
    // Being offline is tested with queueing on and off; neither call leaves an entry behind.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Master().TrackEvent(Event("offline", 1), true);
    Master().TrackEvent(Event("offline-direct", 1), false);
    EXPECT_EQ(AnalyticsMaster::QueuedCount(), 0u);

    // Connection and account are both restored before the flush, so an empty sink can only mean
    // that the events were dropped earlier, not that they are still waiting.
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    SignIn("a@b.c", "PF-1");
    Master().GetQueuedEvents();
    EXPECT_TRUE(Sent().empty());
}

// The flush takes an event off the queue even when it cannot be sent. Unlike a missing account, a
// missing connection does not put it back, so the second flush, online again, finds nothing.
TEST_F(AnalyticsEvents, AQueuedEventFlushedWhileOfflineIsGone) {
    Master().TrackEvent(Event("held", 1), true);
    SignIn("a@b.c", "PF-1");
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Master().GetQueuedEvents();
    EXPECT_EQ(AnalyticsMaster::QueuedCount(), 0u);
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Master().GetQueuedEvents();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AnalyticsEvents, WithoutQueueingAnEventGoesOutBeforeTheAccountExists) {
    // With false the event neither waits for the account nor picks up account parameters.
    // Comparing the whole property object proves that nothing was added to "choice".
    Master().TrackEvent(AnalyticsEvent("sign_up_select").Add({"choice", "later"}), false);
    const std::vector<json> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["event"], "sign_up_select");
    EXPECT_EQ(sent[0]["properties"], (json{{"choice", "later"}}));
    EXPECT_EQ(AnalyticsMaster::QueuedCount(), 0u);
}

TEST_F(AnalyticsEvents, AbsentOrNamelessEventsSendNothing) {
    // The account record exists, so a valid event would go out at once; the empty sink shows that
    // the null pointer and the empty title were refused rather than held.
    SignIn(std::nullopt, std::nullopt);
    Master().TrackEvent(std::shared_ptr<AnalyticsEvent>(), true);
    Master().TrackEvent(AnalyticsEvent(""), true);
    EXPECT_TRUE(Sent().empty());
}

// ---------------------------------------------------------------- account parameters

TEST_F(AnalyticsEvents, ADeviceAccountWithoutEmailSendsLoginStateAndPlayerIdOnly) {
    // A live login manager adds user_logged_in, false here because nobody has logged in. The empty
    // email is left out altogether instead of being sent as empty text.
    engine::GameObject::Create("Login")->AddComponent<LoginManager>();
    SignIn(std::string(""), "PF-7");
    Master().TrackEvent(AnalyticsEvent("plain"), true);
    const std::vector<json> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["properties"], (json{{"play_fab_id", "PF-7"}, {"user_logged_in", false}}));
}

TEST_F(AnalyticsEvents, NoAccountParametersMeansAnEventWithoutProperties) {
    // An absent email and an empty player id are both omitted, and no login manager is alive, so
    // no source of account parameters remains.
    SignIn(std::nullopt, std::string(""));
    Master().TrackEvent(AnalyticsEvent("bare"), true);
    const std::vector<json> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["event"], "bare");
    EXPECT_TRUE(sent[0]["properties"].empty()) << sent[0].dump();
}

// Tracking writes the account parameters into the caller's own event object. Reusing an event
// therefore makes its list grow with each send, although the sent object has one value per key.
TEST_F(AnalyticsEvents, AccountParametersStayInTheEventAndTheLaterValueWins) {
    SignIn("first@example.com", "PF-1");
    auto e = Event("again", 1);
    Master().TrackEvent(e, true);
    // "order" plus Email and play_fab_id makes three. The second send appends the last two again,
    // giving five, and the later Email replaces the earlier one in the sent properties.
    EXPECT_EQ(e->Paramters.size(), 3u);
    PlayerDataManager::PlayerAccountInfo->email = "second@example.com";
    Master().TrackEvent(e, true);
    EXPECT_EQ(e->Paramters.size(), 5u) << "appended a second time";
    const std::vector<json> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["properties"]["Email"], "second@example.com");
}

// ---------------------------------------------------------------- typed parameters

enum class Mood { Calm, Sleepy };

// One row of the conversion table. The value that reaches the sink and the text form are separate
// fields because they can differ, as they do for a named enum.
struct ConversionCase {
    const char* name;
    AnalyticsEvent::Parameter parameter;
    ValueType type;
    json sent;
    std::string text;
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class ParameterConversion : public AnalyticsEvents, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ParameterConversion, TypeSentValueAndText) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.parameter.valueType, c.type);
    EXPECT_EQ(c.parameter.GetValueAsString(), c.text);

    // An account without email or id lets the event out at once and adds no other properties.
    SignIn(std::nullopt, std::nullopt);
    Master().TrackEvent(AnalyticsEvent("typed").Add(c.parameter), true);
    const std::vector<json> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Checked first because reading a missing key from a const json object is undefined.
    ASSERT_TRUE(sent[0]["properties"].contains("value")) << sent[0].dump();
    EXPECT_EQ(sent[0]["properties"]["value"], c.sent) << sent[0].dump();
}

// Rows worth noting: 0.1f must arrive as 0.1, while plain widening to double would give about
// 0.1000000015 and fail. Null values of every form are sent as the text "null", not as JSON null.
// A named enum has the text "Video" but sends an empty string; a plain enum or an unsigned number
// is typed String and gives empty text in both places.
INSTANTIATE_TEST_SUITE_P(
    Table, ParameterConversion,
    ::testing::Values(
        ConversionCase{"Text", {"value", "Lion"}, ValueType::String, "Lion", "Lion"},
        ConversionCase{"StdString", {"value", std::string("Zebra")}, ValueType::String, "Zebra", "Zebra"},
        ConversionCase{"Int", {"value", std::int32_t{-7}}, ValueType::Int, -7, "-7"},
        ConversionCase{"Float", {"value", 0.1f}, ValueType::Float, 0.1, "0.1"},
        ConversionCase{"Double", {"value", 2.25}, ValueType::Double, 2.25, "2.25"},
        ConversionCase{
            "Long", {"value", std::int64_t{50'000'000'000}}, ValueType::Long, 50'000'000'000LL, "50000000000"},
        ConversionCase{"LongLong", {"value", 9LL}, ValueType::Long, 9, "9"},
        ConversionCase{"Bool", {"value", true}, ValueType::Bool, true, "True"},
        ConversionCase{"Null", {"value", nullptr}, ValueType::Null, "null", "null"},
        ConversionCase{"NullText", {"value", static_cast<const char*>(nullptr)}, ValueType::Null, "null", "null"},
        ConversionCase{"EmptyOptional", {"value", std::optional<std::string>()}, ValueType::Null, "null", "null"},
        ConversionCase{"FilledOptional", {"value", std::optional<std::string>("x")}, ValueType::String, "x", "x"},
        ConversionCase{"NamedEnum", {"value", BundleType::Video}, ValueType::String, "", "Video"},
        ConversionCase{"PlainEnum", {"value", Mood::Sleepy}, ValueType::String, "", ""},
        ConversionCase{"Unsigned", {"value", 3u}, ValueType::String, "", ""}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

// The requested type must match the stored one exactly; there is no widening. A stored int32 4
// read as int64 gives 0, as text gives "" and as bool gives false. Asking for std::any returns the
// stored value itself.
TEST_F(AnalyticsEvents, GetValueGivesTheDefaultForAnotherType) {
    const AnalyticsEvent::Parameter number("n", std::int32_t{4});
    EXPECT_EQ(number.GetValue<std::int32_t>(), 4);
    EXPECT_EQ(number.GetValue<std::int64_t>(), 0);
    EXPECT_EQ(number.GetValue<std::string>(), "");
    EXPECT_FALSE(number.GetValue<bool>());
    EXPECT_EQ(std::any_cast<std::int32_t>(number.GetValue<std::any>()), 4);
}

// The two converters treat a repeated key differently. With k, n, k the property object keeps
// "second", while the dictionary comes back wholly empty, not merely without the repeated entry.
TEST_F(AnalyticsEvents, PropertyObjectKeepsTheLaterValueAndTheDictionaryRefusesDuplicates) {
    const std::vector<AnalyticsEvent::Parameter> parameters{{"k", "first"}, {"n", nullptr}, {"k", "second"}};
    const engine::AnalyticsProperties properties = AnalyticsMaster::MixPanelParamters(parameters);
    EXPECT_EQ(properties.at("k"), engine::AnalyticsValue("second"));
    EXPECT_EQ(properties.at("n"), engine::AnalyticsValue("null"));
    EXPECT_TRUE(AnalyticsMaster::MixPanelParamters({}).empty());

    EXPECT_TRUE(AnalyticsMaster::DictParamters(parameters).empty());
    const auto dictionary = AnalyticsMaster::DictParamters({{"k", "v"}, {"n", nullptr}});
    ASSERT_EQ(dictionary.size(), 2u);
    // A null parameter is stored as a std::string, so the any_cast must name that type; another
    // type would throw.
    EXPECT_EQ(std::any_cast<std::string>(dictionary.at("n")), "null");
}

TEST_F(AnalyticsEvents, APropertyMapBecomesParametersOfTheSameEvent) {
    SignIn(std::nullopt, std::nullopt);
    // This overload takes a title and a map in place of an event object. Text, whole numbers and
    // fractions keep their own JSON types on the way to the sink.
    Master().TrackEvent("User Review Popup", {{"Action Performed", "Yes"}, {"count", 3}, {"ratio", 0.5}}, true);
    const std::vector<json> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["properties"], (json{{"Action Performed", "Yes"}, {"count", 3}, {"ratio", 0.5}}));
}

// ---------------------------------------------------------------- app life cycle

TEST_F(AnalyticsEvents, BackgroundForegroundAndTerminate) {
    SignIn(std::nullopt, std::nullopt);
    AnalyticsMaster& master = Master();
    int disabledCalls = 0;
    // The callback captures a local by reference, so the master has to be destroyed before this
    // test returns, which happens below.
    master.OnDisabled = [&] { ++disabledCalls; };
    // Joins each title with its close_type, for example "app_close:BackGround", and puts "-" where
    // the parameter is missing. value() throws unless "properties" is an object.
    auto closeTypes = [] {
        std::vector<std::string> seen;
        for (const json& record : Sent())
            seen.push_back(record["event"].get<std::string>() + ":" + record["properties"].value("close_type", "-"));
        return seen;
    };

    // For the master, pausing means going to the background and gaining focus means coming back.
    // The opposite signals, losing focus and unpausing, are silent, so one trip to the background
    // gives one close and one resume.
    engine::Runtime::Get().SendApplicationPause(true);
    EXPECT_EQ(closeTypes(), std::vector<std::string>{"app_close:BackGround"});
    engine::Runtime::Get().SendApplicationFocus(false);
    engine::Runtime::Get().SendApplicationPause(false);
    EXPECT_EQ(Sent().size(), 1u) << "losing focus and unpausing send nothing";
    engine::Runtime::Get().SendApplicationFocus(true);
    engine::Runtime::Get().SendApplicationQuit();
    // Quitting alone must not run OnDisabled; only the destruction below does.
    EXPECT_EQ(disabledCalls, 0);

    // The frame lets the destruction take effect before the checks. Quit and destruction together
    // account for the two Terminate records, so a normal shutdown reports the close twice.
    engine::Object::Destroy(master.gameObject());
    Frames(1);
    EXPECT_EQ(closeTypes(), (std::vector<std::string>{"app_close:BackGround", "app_resume:BackGround",
                                                      "app_close:Terminate", "app_close:Terminate"}));
    EXPECT_EQ(disabledCalls, 1);
    // Instance() does not build a replacement once the master has been destroyed, so callers must
    // cope with null. The catalogue call below does so and sends nothing.
    EXPECT_EQ(AnalyticsMaster::Instance(), nullptr) << "closed for the rest of the run";

    ZorlaAnalytics::Account_Login_Clicked();
    EXPECT_EQ(Sent().size(), 4u) << "nothing is sent once the master has gone";
}

TEST_F(AnalyticsEvents, StoryMenuManagerAddsItsOwnFocusEvents) {
    SignIn(std::nullopt, std::nullopt);
    // Called only to create the master, so that both components are alive to receive the focus
    // signals.
    Master();
    AnalyticManager::Instance();
    engine::Runtime::Get().SendApplicationFocus(false);
    engine::Runtime::Get().SendApplicationFocus(true);
    std::vector<std::string> seen;
    for (const json& record : Sent())
        seen.push_back(record["event"].get<std::string>() + ":" + record["properties"].value("close_type", "-"));
    // The manager's resume has no parameters; the master's carries "BackGround". Their order is the
    // order the two components receive the call.
    ASSERT_EQ(seen.size(), 3u);
    // Only the manager reports lost focus, and it spells the value "Background", while the master
    // writes "BackGround". The comparison is case sensitive, so the spelling tells which component
    // sent a record.
    EXPECT_EQ(seen[0], "app_close:Background");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "app_resume:-"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "app_resume:BackGround"), 1);
}

// ---------------------------------------------------------------- the event catalogue

TEST_F(AnalyticsEvents, BookDurationRoundsHalfToEvenAndSendsAFloat) {
    SignIn(std::nullopt, std::nullopt);
    // The sent event takes its name from displayName and its type from categoryName. The log line
    // reads other sources: the name comes from the stored preference "CurrentStoryName", and the
    // type is "Unknown Type".
    auto bundle = std::make_shared<QX::CatalogBundle>();
    bundle->className = "Picture";
    bundle->displayName = "The Lion";
    bundle->customData.categoryName = "Animals";
    DataControllerSynopsisScene::catalogBundle = bundle;
    engine::Preferences::SetString("CurrentStoryName", "Lion Story");

    engine::Debug::ScopedCapture log;
    // A tie goes to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. Rounding ties upward
    // would give 13 for the first. 13.4 is no tie and gives 13.
    ZorlaAnalytics::Book_Duration(12.5f);
    ZorlaAnalytics::Book_Duration(13.5f);
    ZorlaAnalytics::Book_Duration(13.4f);
    const std::vector<json> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]["properties"],
              (json{{"-book name", "The Lion"}, {"-book type", "Animals"}, {"-book duration", 12.0}}));
    EXPECT_EQ(sent[1]["properties"]["-book duration"], 14.0);
    EXPECT_EQ(sent[2]["properties"]["-book duration"], 13.0);
    EXPECT_TRUE(
        log.Contains("Event, book_duration: -book name, Lion Story -book type, Unknown Type -book duration, 12"))
        << log.Text();
}

TEST_F(AnalyticsEvents, BookEventsSkipAudioAndVideoButStillLog) {
    SignIn(std::nullopt, std::nullopt);
    auto bundle = std::make_shared<QX::CatalogBundle>();
    // The static field shares ownership of this object, so changing className through the local
    // pointer below changes the selected bundle without assigning it again.
    DataControllerSynopsisScene::catalogBundle = bundle;
    engine::Debug::ScopedCapture log;
    for (const char* type : {"Audio", "Video", "NotAType"}) {
        bundle->className = type;
        ZorlaAnalytics::Book_Start("Song", "Audio");
    }
    EXPECT_TRUE(Sent().empty()) << "an unknown type reads as an audio book";
    // One log line for each of the three types, which shows that logging does not depend on
    // whether the event is sent.
    EXPECT_EQ(log.CountContaining("Event, book_start: -book name, Song -book type, Audio"), 3u) << log.Text();

    bundle->className = "Interactive";
    ZorlaAnalytics::Book_End("Lion", "Interactive");
    // With no selected bundle there is no type to filter on, and the event is sent rather than
    // skipped.
    DataControllerSynopsisScene::catalogBundle.reset();
    ZorlaAnalytics::Book_Delete("Lion", "Interactive");
    const std::vector<json> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["event"], "book_end");
    // Name and type each go out under two spellings of the key, with a leading dash and with an
    // underscore. Both belong to the expected output, so dropping one breaks this comparison.
    EXPECT_EQ(sent[0]["properties"], (json{{"-book name", "Lion"},
                                           {"-book type", "Interactive"},
                                           {"book_name", "Lion"},
                                           {"book_type", "Interactive"}}));
    EXPECT_EQ(sent[1]["event"], "book_delete") << "sent when no bundle is selected";
}

// The error text is sent under "-error type" and "error_type". A success event has no properties,
// and its log line ends right after the colon and space, with no error text.
TEST_F(AnalyticsEvents, AccountEventsCarryTheErrorTwice) {
    SignIn(std::nullopt, std::nullopt);
    engine::Debug::ScopedCapture log;
    ZorlaAnalytics::Account_Login_Failed("wrong password");
    ZorlaAnalytics::Account_Register_Success();
    const std::vector<json> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["event"], "acc_login_failed");
    EXPECT_EQ(sent[0]["properties"], (json{{"-error type", "wrong password"}, {"error_type", "wrong password"}}));
    EXPECT_EQ(sent[1]["event"], "acc_register_success");
    EXPECT_TRUE(sent[1]["properties"].empty());
    EXPECT_TRUE(log.Contains("Event, app login failed : wrong password"));
    EXPECT_TRUE(log.Contains("Event, app register success : "));
}

TEST_F(AnalyticsEvents, ADevelopmentBuildSendsAndLogsNothing) {
    SignIn(std::nullopt, std::nullopt);
    // The flag stops the catalogue calls before both the sink and the log. The account exists, so
    // an empty sink cannot be explained by events waiting in the queue.
    ZorlaAnalytics::SetDevelopmentBuild(true);
    engine::Debug::ScopedCapture log;
    ZorlaAnalytics::Book_Start("Lion", "Picture");
    ZorlaAnalytics::Book_Duration(3.0f);
    ZorlaAnalytics::Account_Login_Failed("x");
    ZorlaAnalytics::Account_Login_Clicked();
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(log.Contains("Event, ")) << log.Text();
}

// ---------------------------------------------------------------- identity calls

TEST_F(AnalyticsEvents, IdentityCallsReachTheClient) {
    SignIn(std::nullopt, std::nullopt);
    AnalyticManager::Identify("PF-9");
    AnalyticManager::Register("front_end", "story-menu");
    // The first value stays: the repeated call neither changes the date nor adds a record.
    AnalyticManager::SetProfileCustomPropertyOnce("signup_date", "2026-01-01");
    AnalyticManager::SetProfileCustomPropertyOnce("signup_date", "2026-02-02");
    AnalyticManager::SetEmail("parent@example.com");
    Master().TrackEvent(AnalyticsEvent("after"), true);
    // Clears the identity and the registered properties together, so the event after it has an
    // empty distinct_id and no front_end.
    AnalyticManager::ResetUser();
    Master().TrackEvent(AnalyticsEvent("anonymous"), true);

    const std::vector<json> sent = Sent();
    // Four records: the date, the email and the two events. Identify, Register and ResetUser write
    // none of their own; their effect shows only in later events. Profile updates share the file
    // with events, so indexes must count them too.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0]["properties"], (json{{"signup_date", "2026-01-01"}})) << "set once";
    EXPECT_EQ(sent[1]["properties"], (json{{"$email", "parent@example.com"}}));
    EXPECT_EQ(sent[2]["distinct_id"], "PF-9");
    EXPECT_EQ(sent[2]["properties"]["front_end"], "story-menu");
    EXPECT_EQ(sent[3]["distinct_id"], "");
    EXPECT_FALSE(sent[3]["properties"].contains("front_end"));
}

}  // namespace
