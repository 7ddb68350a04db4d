// In-app notifications: the items read from the remote configuration (live from their version on, seen
// ones left out, once per run), closing the panel stores them as seen for good, the badge count, the
// pictures (one download per item, shared by every card), the push client, and unreadable data.
#include <gtest/gtest.h>

#include <httplib.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/DatabaseManager.h"
#include "backend/InAppNotificationsManager.h"
#include "backend/TitleDataManager.h"
#include "menu/InAppNotification.h"
#include "menu/NotificationsButton.h"
#include "menu/NotificationsView.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Texture.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/services/PushService.h"
#include "platform/services/SqliteConnectionComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/ui/Text.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

using namespace engine;
using nlohmann::json;
using Item = InAppNotificationData;

// Title and text are derived from the id, so "A" gives "Title A" and "Text A" and a test can check
// the parsed fields. The date is fixed at 7 March 2023, and an entry has no picture unless an
// address is passed.
json Entry(const std::string& id, const std::string& liveVersion, const std::string& imageURL = "") {
    return json{{"id", id},
                {"title", "Title " + id},
                {"subTitle", "Text " + id},
                {"imageURL", imageURL},
                {"liveAndroidVersion", liveVersion},
                {"liveDay", 7},
                {"liveMonth", 3},
                {"liveYear", 2023}};
}

std::string Collection(const std::vector<json>& entries) { return json{{"notifications", entries}}.dump(); }

// Reduces a list to its ids in their order, so one comparison catches a missing item, an extra
// one, a duplicate or a wrong order.
std::vector<std::string> Ids(const std::vector<Item>& items) {
    std::vector<std::string> ids;
    for (const Item& item : items) ids.push_back(item.id);
    return ids;
}

// The loading scene's managers (database, remote configuration, notifications) over a data folder that
// outlives a restart; the installed app is 3.2.0 on a device with a network.
class InAppNotificationsTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterUiComponents();
        RegisterUiControls();
        ComponentRegistry::Register<InAppNotification>("InAppNotification");
        // The expected results for live versions in this fixture all depend on this value, so
        // changing it means going through the version table and the shared A to D data again.
        Application::SetVersion("3.2.0");
    }

    // The app starts: the managers wake and run their first frame.
    static void Launch() {
        // Builds the same set of managers on each call. The database file name is the same each
        // time, so a second Launch after Quit finds what the first run stored.
        GameObject* managers = GameObject::Create("Managers");
        auto* connection = managers->AddComponent<SqliteConnectionComponent>();
        connection->databaseFileName = "bookkeeping.db";
        // The connection is opened before DatabaseManager is added to the same object, so the
        // manager never wakes beside a closed database.
        connection->Open();
        managers->AddComponent<DatabaseManager>();
        managers->AddComponent<TitleDataManager>();
        GameObject::Create("Connectivity")->AddComponent<InternetChecker>();
        GameObject::Create("Notifications")->AddComponent<InAppNotificationsManager>();
        Frames(1);
    }
    // The app ends; the data folder (and the database file) stays.
    static void Quit() { Runtime::Get().Reset(); }

    // A remote-configuration load carrying this "notifications_data".
    static void DeliverTitleData(const std::string& notificationsJson) {
        // The text is stored before the event is raised, because listeners act on the event and
        // must find the new text by then. Needs a Launch first; without the manager the assertion
        // ends this helper, not the calling test.
        TitleDataManager* titleData = TitleDataManager::SharedManager();
        ASSERT_NE(titleData, nullptr);
        titleData->SetInAppNotificationsJson(notificationsJson);
        titleData->OnDataFetched.Invoke();
    }

    // Dereferences without a check, so it may be used only between Launch and Quit; after Quit the
    // shared pointer is null.
    static InAppNotificationsManager& Manager() { return *InAppNotificationsManager::SharedManager(); }

    // A, live from 1.0.0; B, from 99.0.0; C, seen in an earlier run; D, from 3.2.
    const std::string abcd_ =
        Collection({Entry("A", "1.0.0"), Entry("B", "99.0.0"), Entry("C", "1.0"), Entry("D", "3.2")});
};

TEST_F(InAppNotificationsTest, ListHoldsLiveUnseenItemsInTitleDataOrder) {
    Launch();
    // The mark has to be in the database before the data arrives, since the list is filtered when
    // the data event fires.
    ASSERT_TRUE(DatabaseManager::SetNotificationSeen("C"));
    DeliverTitleData(abcd_);
    // B waits for app 99.0.0 and C is marked seen. D asks for 3.2, which is not later than 3.2.0,
    // so it stays behind A.
    EXPECT_EQ(Ids(Manager().GetNotifications()), (std::vector<std::string>{"A", "D"}));
    const Item& a = Manager().GetNotifications()[0];
    EXPECT_EQ(a.title, "Title A");
    EXPECT_EQ(a.subTitle, "Text A");
    EXPECT_EQ(a.liveYear, 2023);
}

TEST_F(InAppNotificationsTest, LiveFromItsVersionOnComparedAsDottedVersions) {
    struct Case {
        const char* live;
        bool shown;
    } cases[] = {{"3.2.0", true}, {"3.2", true},    {"3.1.9", true},  {"3.2.0.0", false},
                 {"3.10", false}, {"3.2.1", false}, {"2.99.99", true}};
    for (const Case& c : cases) {
        Item item("n", "News");
        item.liveAndroidVersion = c.live;
        EXPECT_EQ(item.IsLive(), c.shown) << c.live << " on app 3.2.0";
    }
}

TEST_F(InAppNotificationsTest, OnlyTheFirstRemoteConfigurationLoadFillsTheList) {
    Launch();
    DeliverTitleData(Collection({Entry("A", "1.0.0")}));
    DeliverTitleData(Collection({Entry("A", "1.0.0"), Entry("E", "1.0.0")}));
    // E came with the second load and is absent, and A is not listed twice, so a later load
    // neither replaces nor extends the list.
    EXPECT_EQ(Ids(Manager().GetNotifications()), std::vector<std::string>{"A"});

    // Emptying the list must not make it count as never filled. E was not marked seen, yet the
    // third load still does not bring it in.
    Manager().MarkSeen();
    DeliverTitleData(Collection({Entry("A", "1.0.0"), Entry("E", "1.0.0")}));
    EXPECT_TRUE(Manager().GetNotifications().empty()) << "a refresh brings nothing back";
}

TEST_F(InAppNotificationsTest, UnreadableDataLogsOneLineShowsNothingAndOtherListenersStillRun) {
    // Each text fails at a different depth: cut-off JSON, a root that is not an object, a value
    // that is not a list, an id of the wrong type, and a date field of the wrong type.
    const char* bad[] = {"{", "[1, 2]", R"({"notifications": 5})", R"({"notifications": [{"id": 3}]})",
                         R"({"notifications": [{"id": "A", "liveDay": "seven"}]})"};
    // Each text gets its own run, because only the first load of a run fills the list and a second
    // text in the same run would prove nothing.
    for (const char* text : bad) {
        Launch();
        int otherListener = 0;
        // Added after the managers have had their first frame. An exception escaping from the
        // manager's handler would break off the event, and this counter would stay at 0.
        TitleDataManager::SharedManager()->OnDataFetched.Add([&] { ++otherListener; });
        // Capturing starts after Launch, so messages from starting up are not counted.
        Debug::ScopedCapture log;
        DeliverTitleData(text);
        EXPECT_TRUE(Manager().GetNotifications().empty()) << text;
        EXPECT_EQ(log.CountContaining("InAppNotificationsManager"), 1u) << text << "\n" << log.Text();
        // The one line is logged below error level: bad remote data is reported but is not an
        // error of the app.
        EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();
        EXPECT_EQ(otherListener, 1) << text;
        Quit();
    }
}

TEST_F(InAppNotificationsTest, ItemWithoutReadableLiveVersionIsLeftOutAlone) {
    Launch();
    int otherListener = 0;
    TitleDataManager::SharedManager()->OnDataFetched.Add([&] { ++otherListener; });
    Debug::ScopedCapture log;
    // X and Y have no version that can be read and stand between two good entries. Both good ones
    // must survive, unlike a field of the wrong JSON type, which costs the whole collection.
    DeliverTitleData(Collection({Entry("A", "1.0.0"), Entry("X", ""), Entry("Y", "v2"), Entry("D", "3.2")}));
    EXPECT_EQ(Ids(Manager().GetNotifications()), (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(otherListener, 1) << "the other listeners of the data event still run";
    EXPECT_TRUE(log.Contains("'X'"));
    EXPECT_TRUE(log.Contains("'Y'"));
}

TEST_F(InAppNotificationsTest, EmptyDataGivesNoItemsAndNoLog) {
    Launch();
    Debug::ScopedCapture log;
    DeliverTitleData("");
    EXPECT_TRUE(Manager().GetNotifications().empty());
    // Having no data is a normal state, so it must not be reported the way unreadable text is.
    EXPECT_EQ(log.CountContaining("InAppNotificationsManager"), 0u) << log.Text();
}

TEST_F(InAppNotificationsTest, MarkSeenStoresEveryItemEmptiesTheListAndIsKeptAcrossARestart) {
    Launch();
    DeliverTitleData(abcd_);
    int updates = 0;
    // Added after the delivery, so the count covers MarkSeen alone. The listener checks the list
    // from inside the event, which proves the list is emptied before the event is raised.
    Manager().OnUpdateData.Add([&] {
        ++updates;
        EXPECT_TRUE(Manager().GetNotifications().empty()) << "the list is empty when listeners hear of it";
    });
    Manager().MarkSeen();
    EXPECT_EQ(updates, 1);
    // The lookup returns an optional. The fallback is the opposite of the expected value here and
    // below, so a query without an answer fails the test instead of passing as a match.
    EXPECT_TRUE(DatabaseManager::IsNotificationSeen("A").value_or(false));
    EXPECT_TRUE(DatabaseManager::IsNotificationSeen("D").value_or(false));
    EXPECT_FALSE(DatabaseManager::IsNotificationSeen("B").value_or(true)) << "only the shown items";
    // SQLite rolls back a transaction that is still open when its connection closes, so the marks
    // survive the restart only if MarkSeen has ended its own.
    EXPECT_FALSE(DatabaseManager::connection()->Database().InTransaction());

    Quit();
    EXPECT_EQ(InAppNotificationsManager::SharedManager(), nullptr);
    Launch();
    // The same data is sent again, so the only thing that can keep A and D out in this run is what
    // the database file holds.
    DeliverTitleData(abcd_);
    EXPECT_TRUE(Manager().GetNotifications().empty()) << "seen items never show again";
}

TEST_F(InAppNotificationsTest, ALaterCopyGoesAndTheFirstStaysShared) {
    Launch();
    InAppNotificationsManager* first = InAppNotificationsManager::SharedManager();
    GameObject* copy = GameObject::Create("Copy");
    copy->AddComponent<InAppNotificationsManager>();
    // Taken before the frame that destroys the copy; the raw pointer could not be asked afterwards
    // whether its object still exists.
    Ref<GameObject> copyRef(copy);
    Frames(1);
    EXPECT_FALSE(copyRef.Get());
    EXPECT_EQ(InAppNotificationsManager::SharedManager(), first);
    // The departing copy must not have taken the first manager's listener with it, so a delivery
    // still has to reach the first.
    DeliverTitleData(Collection({Entry("A", "1.0.0")}));
    EXPECT_EQ(first->GetNotifications().size(), 1u);
}

// ---- push ----

TEST_F(InAppNotificationsTest, PushServiceStartsOnlyWithANetwork) {
    // Set before Launch, because the service is started with this identifier while the managers
    // start.
    InAppNotificationsManager::SetPushAppIdentifier("zorla-push-app");
    Launch();
    EXPECT_TRUE(PushService::IsInitialized());
    // The whole record is compared: starting up makes this one call and neither prompts for
    // permission nor touches the subscription.
    EXPECT_EQ(PushService::Recorded(), (std::vector<PushService::Call>{{"Initialize", "zorla-push-app"}}));
    EXPECT_EQ(PushService::OnNotificationOpened.Count(), 1u);
    PushService::OpenNotificationForTests({"Hi", "New story", {{"url", "https://example.com"}}});  // nothing happens
    Quit();
    // The event is static and outlives the manager, so the manager has to remove its handler when
    // it goes. A handler left behind would be called for a destroyed object.
    EXPECT_EQ(PushService::OnNotificationOpened.Count(), 0u);

    // Clears the first run's Initialize call, so an empty record below speaks for the offline run
    // alone.
    PushService::ResetForTests();
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Launch();
    EXPECT_FALSE(PushService::IsInitialized());
    EXPECT_TRUE(PushService::Recorded().empty());
}

TEST_F(InAppNotificationsTest, DeliverySwitchAndPermissionPromptGoToThePushService) {
    // These calls are static and work here without Launch, so no manager object is needed.
    InAppNotificationsManager::SetSubscription(true);
    EXPECT_TRUE(PushService::IsSubscribed());
    InAppNotificationsManager::SetSubscription(false);
    EXPECT_FALSE(PushService::IsSubscribed());

    // Permission will be granted, which makes the check below meaningful: even a granted prompt
    // leaves delivery switched off.
    PushService::SetRefusePermissionForTests(false);
    InAppNotificationsManager::PromptForPermission();
    Frames(2);  // the answer comes in a later frame and changes nothing
    EXPECT_FALSE(PushService::IsSubscribed());
    // Exactly three calls in this order. A fourth, such as a SetSubscription after the answer,
    // would fail the comparison.
    EXPECT_EQ(PushService::Recorded(),
              (std::vector<PushService::Call>{
                  {"SetSubscription", "true"}, {"SetSubscription", "false"}, {"PromptForPermission", ""}}));
}

// ---- pictures ----

class NotificationIconsTest : public InAppNotificationsTest {
protected:
    void SetUp() override {
        InAppNotificationsTest::SetUp();
        // A picture that is not square, encoded as a real PNG, so the download goes through
        // decoding and its width of 4 can be recognised on the sprite.
        Texture picture(4, 2);
        png_ = picture.EncodeToPNG();
        server_.server().Get("/news.png", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(png_.begin(), png_.end()), "image/png");
        });
        // The request itself succeeds but brings no bytes, a different failure from /missing.png,
        // which has no handler and is answered with 404.
        server_.server().Get("/empty.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("", "image/png");
        });
        // Started last, when the handlers are in place and png_ is filled. The handlers run on the
        // server's threads, so png_ must not change from here on.
        ASSERT_TRUE(server_.Start());
    }

    std::vector<std::uint8_t> png_;
    // Declared after png_, so it is destroyed first and the bytes its handler reads outlive it.
    testsupport::LoopbackServer server_;
};

TEST_F(NotificationIconsTest, ParsingStartsOneDownloadPerPictureAndEveryRequestSharesIt) {
    Launch();
    DeliverTitleData(Collection({Entry("A", "1.0.0", server_.url("/news.png")), Entry("T", "1.0.0")}));
    // A copy on purpose. The requests below go through this copy and through the item in the list,
    // which shows that copies of an item share one download.
    Item a = Manager().GetNotifications()[0];
    const Item& text = Manager().GetNotifications()[1];
    // The test has not asked for the icon yet, so it is the delivery that started this download.
    EXPECT_EQ(a.downloadStatus(), Item::DownloadStatus::kDownloading);
    EXPECT_EQ(text.downloadStatus(), Item::DownloadStatus::kNotDownloading) << "no picture, no download";

    std::vector<Sprite*> got;
    a.DownloadIcon([&](Sprite* icon) { got.push_back(icon); });
    Manager().GetNotifications()[0].DownloadIcon([&](Sprite* icon) { got.push_back(icon); });
    ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(server_.RequestCount("/news.png"), 1);
    ASSERT_NE(got[0], nullptr);
    // The same sprite object, not two equal ones, so the picture is decoded and held once.
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0]->texture()->width(), 4) << "the image brings its own size";
    EXPECT_EQ(got[0]->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(a.downloadStatus(), Item::DownloadStatus::kComplete);

    Sprite* later = nullptr;
    a.DownloadIcon([&](Sprite* icon) { later = icon; });
    // No frame runs between the request and this check, so the callback must have been called
    // inside DownloadIcon.
    EXPECT_EQ(later, got[0]) << "a loaded picture is handed over at once";
    EXPECT_EQ(server_.RequestCount("/news.png"), 1);
}

// Two picture cards of one item (the panel refilled while the picture loads): one request, both show it.
TEST_F(NotificationIconsTest, TwoCardsAskingForOnePictureMakeOneRequest) {
    Launch();
    // Built by hand and not delivered, so no download is under way until the first card's Init
    // asks for one.
    Item item("P", "Picture news");
    item.imageURL = server_.url("/news.png");
    struct Card {
        Ref<Image> image;
        Ref<GameObject> loading;
    };
    std::vector<Card> cards;
    for (int i = 0; i < 2; ++i) {
        GameObject* object = GameObject::Create("PictureCard");
        object->AddComponent<RectTransform>();
        InAppNotification* card = object->AddComponent<InAppNotification>();
        GameObject* image = GameObject::Create("TopImage");
        image->AddComponent<RectTransform>()->SetParent(object->transform(), false);
        card->topImage = image->AddComponent<Image>();
        // The image starts disabled and the loading object inactive, so the checks after Init and
        // after the download prove that the card switched them.
        card->topImage.Get()->SetEnabled(false);
        GameObject* loading = GameObject::Create("Loading");
        loading->AddComponent<RectTransform>()->SetParent(object->transform(), false);
        loading->SetActive(false);
        card->loadingObj = loading;
        // No frame is stepped between the two Init calls, so the second card asks while the first
        // card's download is still running.
        card->Init(item);
        EXPECT_TRUE(loading->activeSelf()) << "loading shows while the picture comes";
        cards.push_back({card->topImage, card->loadingObj});
    }
    ASSERT_TRUE(StepUntil(
        [&] { return cards[0].image.Get()->sprite() != nullptr && cards[1].image.Get()->sprite() != nullptr; }));
    EXPECT_EQ(server_.RequestCount("/news.png"), 1);
    EXPECT_EQ(cards[0].image.Get()->sprite(), cards[1].image.Get()->sprite());
    for (const Card& card : cards) {
        EXPECT_TRUE(card.image.Get()->enabled());
        EXPECT_FALSE(card.loading.Get()->activeSelf());
    }
}

TEST_F(NotificationIconsTest, AFailedDownloadGivesNothingAndTheNextRequestTriesAgain) {
    Launch();
    Item missing("M", "Missing");
    missing.imageURL = server_.url("/missing.png");
    Item empty("E", "Empty");
    empty.imageURL = server_.url("/empty.png");
    int answers = 0;
    // Walks pointers rather than copies, so the status checks below look at the very items that
    // made the requests.
    for (Item* item : {&missing, &empty})
        item->DownloadIcon([&](Sprite* icon) {
            EXPECT_EQ(icon, nullptr);
            ++answers;
        });
    ASSERT_TRUE(StepUntil([&] { return answers == 2; }));
    // A failed download returns to the starting status instead of a lasting failed one, which is
    // what allows the next request to try again.
    EXPECT_EQ(missing.downloadStatus(), Item::DownloadStatus::kNotDownloading);
    EXPECT_EQ(empty.downloadStatus(), Item::DownloadStatus::kNotDownloading);

    // A request without a callback is accepted. With nothing to call back, the end of the retry is
    // seen from the status, and the server's count goes from 1 to 2.
    missing.DownloadIcon(nullptr);
    ASSERT_TRUE(StepUntil([&] { return missing.downloadStatus() != Item::DownloadStatus::kDownloading; }));
    EXPECT_EQ(server_.RequestCount("/missing.png"), 2);

    Application::SetInternetReachability(NetworkReachability::NotReachable);
    // A non-null marker that is never dereferenced. It turns to null only if the callback really
    // runs, so a callback that never came would fail the check.
    Sprite* offline = reinterpret_cast<Sprite*>(1);
    empty.DownloadIcon([&](Sprite* icon) { offline = icon; });
    Frames(2);
    EXPECT_EQ(offline, nullptr) << "offline: nothing, at once";
    // Still the single request from before, so the offline attempt did not reach the server.
    EXPECT_EQ(server_.RequestCount("/empty.png"), 1);
}

// ---- the home screen's badge and panel ----

class NotificationsPanelTest : public InAppNotificationsTest {
protected:
    // Used both for the canvas and for the expected position of the closed panel, which rests one
    // full canvas height up.
    static constexpr float kCanvasHeight = 720.0f;

    // The home screen: a canvas with the badge (button, counter, icon) and the panel with its card templates.
    void BuildHome() {
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>()->SetSizeDelta({1280, kCanvasHeight});
        canvasObject->AddComponent<Canvas>();

        GameObject* badge = GameObject::Create("Badge");
        badge->AddComponent<RectTransform>()->SetParent(canvasObject->transform(), false);
        badge->AddComponent<Button>();
        badge->GetComponent<RectTransform>()->SetAnchoredPosition({-80, 0});
        GameObject* counter = GameObject::Create("Counter");
        counter->AddComponent<RectTransform>()->SetParent(badge->transform(), false);
        GameObject* icon = GameObject::Create("Icon");
        icon->AddComponent<RectTransform>()->SetParent(badge->transform(), false);
        button_ = badge->AddComponent<NotificationsButton>();
        button_->counterText = counter->AddComponent<Text>();
        button_->notificatonIcon = icon;

        GameObject* templateObject = GameObject::Create("TextCard");
        templateObject->AddComponent<RectTransform>();
        InAppNotification* card = templateObject->AddComponent<InAppNotification>();
        GameObject* title = GameObject::Create("Title");
        title->AddComponent<RectTransform>()->SetParent(templateObject->transform(), false);
        card->titleText = title->AddComponent<Text>();
        // The template stays inactive and outside the content object, so it is not shown and
        // CardCount does not include it.
        templateObject->SetActive(false);

        GameObject* panel = GameObject::Create("Panel");
        panel->AddComponent<RectTransform>()->SetParent(canvasObject->transform(), false);
        GameObject* content = GameObject::Create("Content");
        content->AddComponent<RectTransform>()->SetParent(panel->transform(), false);
        view_ = panel->AddComponent<NotificationsView>();
        view_->notificationsButton = button_.Get();
        view_->notificationsContent = content->GetComponent<RectTransform>();
        view_->textNotificationPrefab = card;
        // One template serves both kinds of card, as the items in these panel tests have no
        // picture.
        view_->imageNotificationPrefab = card;
        // What the main view does with a panel's report.
        view_->RegisterForClickEvent([](bool collapsed, MainViewInteractableChild* p) {
            // The report carries the panel's present state, so each press of the badge button
            // turns it over: a closed panel opens and an open one closes.
            if (collapsed)
                p->Expand();
            else
                p->Collapse();
        });
        Frames(1);
    }

    int CardCount() const { return view_->notificationsContent.Get()->childCount(); }
    // Reads the counter's own active flag, so the state of its parents does not affect the answer.
    bool CounterShown() const { return button_->counterText.Get()->gameObject()->activeSelf(); }

    Ref<NotificationsButton> button_;
    Ref<NotificationsView> view_;
};

TEST_F(NotificationsPanelTest, BadgeCountsAndClosingThePanelMarksTheItemsSeenForGood) {
    Launch();
    ASSERT_TRUE(DatabaseManager::SetNotificationSeen("C"));
    DeliverTitleData(abcd_);
    BuildHome();
    Frames(3);
    // Four entries were delivered, but the badge counts those left after filtering, A and D.
    EXPECT_EQ(button_->counterText.Get()->text(), "2");
    EXPECT_TRUE(CounterShown());
    EXPECT_EQ(CardCount(), 2);
    EXPECT_EQ(view_->GetComponent<RectTransform>()->anchoredPosition().y, kCanvasHeight) << "out of view above";

    button_->OnButtonPressed();  // open
    // Long enough for the slide to finish; the position has to be exactly 0 afterwards.
    Seconds(0.3);
    EXPECT_FALSE(view_->IsCollapsed());
    EXPECT_EQ(view_->GetComponent<RectTransform>()->anchoredPosition().y, 0.0f);
    EXPECT_FALSE(DatabaseManager::IsNotificationSeen("A").value_or(true)) << "opening alone marks nothing";

    button_->OnButtonPressed();  // close
    // Two frames are too few for the slide to end, so the list must still be whole. Marking at the
    // press would empty it here.
    Frames(2);
    EXPECT_EQ(Manager().GetNotifications().size(), 2u) << "marked only when the closing slide has ended";
    Seconds(0.3);
    EXPECT_TRUE(Manager().GetNotifications().empty());
    EXPECT_TRUE(DatabaseManager::IsNotificationSeen("A").value_or(false));
    EXPECT_TRUE(DatabaseManager::IsNotificationSeen("D").value_or(false));
    // The list is emptied when the slide ends; the badge and the cards get one more frame to
    // follow.
    Frames(1);
    EXPECT_FALSE(CounterShown());
    EXPECT_FALSE(button_->notificatonIcon.Get()->activeSelf());
    EXPECT_EQ(CardCount(), 0);

    Quit();
    Launch();
    DeliverTitleData(abcd_);
    BuildHome();
    // A, C and D are stored as seen and B is not live yet, so the same data leaves nothing to
    // count or to build cards from.
    Frames(2);
    EXPECT_FALSE(CounterShown()) << "the next run shows nothing";
    EXPECT_EQ(CardCount(), 0);
}

TEST_F(NotificationsPanelTest, CardPrintsItsDateAsDayMonthYear) {
    // Arguments go year, month, day while the text is printed day first, with day and month padded
    // to two digits.
    EXPECT_EQ(InAppNotification::FormatDate(2023, 3, 7), "07/03/2023");
    EXPECT_EQ(InAppNotification::FormatDate(2024, 2, 29), "29/02/2024");
    // The date is checked against the real calendar: 29 February exists in the leap year 2024 but
    // not in 2023. An impossible date, such as month 13 or all zeros, gives an empty text.
    EXPECT_EQ(InAppNotification::FormatDate(2023, 2, 29), "") << "no such day";
    EXPECT_EQ(InAppNotification::FormatDate(0, 0, 0), "");
    EXPECT_EQ(InAppNotification::FormatDate(2023, 13, 1), "");
}

}  // namespace
