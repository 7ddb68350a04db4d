// The contact popup as it ships, against a loopback SMTP server with STARTTLS and a certificate from a test
// CA: the send button's rules, a message that arrives with the device details and what it changes, a
// server that is down (the popup, the text and the counters stay), the chain's completion exactly once
// with its events in order, and the password kept out of every log line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account_ui/ContactUsPopUpScript.h"
#include "backend/EmailSender.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "framework/PopUpManagerScript.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/net/SmtpClient.h"
#include "platform/serial/Resources.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/menu/StartSceneTypes.h"
#include "tests/support/SmtpTestServer.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCertificates.h"

using namespace engine;
using testsupport::SmtpTestServer;

namespace {

// Drives the shipped contact popup through its buttons and text field while a local mail server
// records what arrives. SetUp puts the popup templates into the factory, starts the server and
// hands its port and login to the title data, so a popup made by Open can send. A test types,
// presses and then steps frames until the popup is gone or its error line shows, because the
// outcome arrives later than the press. Results are read from the server's mails, the account
// counters, the recorded analytics answers and the log. A completion callback makes the popup
// behave as part of the review chain; without one it behaves as opened from the settings.
constexpr const char* kSender = "app@zorla.test";
// The log checks search for this exact text, so it has to be something no ordinary log line would
// contain.
constexpr const char* kPassword = "Contact-Pa55-9f3e";
constexpr const char* kReceiver = "support@zorla.test";
constexpr const char* kAccountEmail = "parent@example.org";
constexpr const char* kEvent = "User Review Feedback Popup";

class ContactUsPopUpTest : public frameworktest::FrameworkFixture {
protected:
    // The order matters: the certificates exist before the server starts, and the server runs
    // before its port goes into the credentials. A skip or a failed ASSERT leaves this method
    // early; the test body is then not run, but TearDown still is.
    void SetUp() override {
        FrameworkFixture::SetUp();
        if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed";
        ASSERT_TRUE(testsupport::MakeTestCertificates(certs_.path(), "Zorla Contact Test CA"));
        menutest::RegisterStartSceneTypes();
        Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        PlayerDataManager::PlayerAccountInfo->email = kAccountEmail;
        // Seven is a value a test can follow: it reads 0 after a reset and still 7 when nothing
        // was changed.
        PlayerDataManager::PlayerAccountInfo->totalNumberOfContentPlayed = 7;
        PlayFabAuthService::PlayFabId = "PLAYER-7";
        AnalyticsClient::ResetForTests();

        auto* factory = GameObject::Create("PopUpManager")->AddComponent<PopUpManagerScript>();
        // Only the first entry names std::pair; the second takes its type from it. TemplateOf
        // gives a pointer to the factory's slot, and the slot has to be filled before Open asks
        // for the popup.
        for (auto [kind, name] :
             {std::pair{PopUps::ContactUsPopUp, "ContactUsPopUp"}, {PopUps::LoadingPopUp, "LoadingPopUp"}})
            *factory->TemplateOf(kind) = Ref<GameObject>(Resources::Load<GameObject>(std::string("Popups/") + name));
        titleData_ = GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();

        SmtpTestServer::Options options;
        // The server accepts the same user name and password that Credentials puts into the
        // record; change one side and the other must follow.
        options.certFile = (certs_.path() / "server.pem").string();
        options.keyFile = (certs_.path() / "server.key").string();
        options.username = kSender;
        options.password = kPassword;
        smtp_ = std::make_unique<SmtpTestServer>(options);
        ASSERT_TRUE(smtp_->Start());
        EmailSender::SetCaFile(certs_.path() / "ca.pem");
        // Credentials reads the port from the server object, so this comes after Start.
        SetCredentials(Credentials());
        Frames(1);
    }
    // Messages still on their way are waited for before the server stops. The null check covers a
    // SetUp that ended before the server was created.
    void TearDown() override {
        SmtpClient::WaitForAll();
        if (smtp_) smtp_->Stop();
        FrameworkFixture::TearDown();
    }

    // Built anew on each call, so a replaced server gives its own port and a test may remove a key
    // from its copy.
    nlohmann::json Credentials() const {
        return {{"email_sender", kSender},
                {"password", kPassword},
                {"server", "127.0.0.1"},
                {"port", smtp_->port()},
                {"email_receiver", kReceiver}};
    }
    void SetCredentials(const nlohmann::json& record) { titleData_->SetContactUsCredentialsData(record.dump()); }

    // The popup as the factory makes it, after its first frame; `chainEnded` counts its completion.
    ContactUsPopUpScript* Open(int* chainEnded = nullptr) {
        GameObject* popup = PopUpManagerScript::MakePopUp(PopUps::ContactUsPopUp);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the caller checks for null.
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        auto* script = popup->GetComponent<ContactUsPopUpScript>();
        // Set before the first frame, so the popup already has it when it starts. The counter is
        // reached through a pointer and must still exist whenever the completion can run.
        if (chainEnded) script->CompletionCallback = [chainEnded] { ++*chainEnded; };
        Frames(1);
        return script;
    }
    static void Type(ContactUsPopUpScript* popup, const std::string& text) { popup->feedbackText.Get()->SetText(text); }
    static bool SendEnabled(ContactUsPopUpScript* popup) { return popup->contactUsButton.Get()->interactable(); }
    // Asks the runtime instead of a kept pointer, which must not be used once the popup has been
    // destroyed.
    static bool Showing() { return !Runtime::Get().FindObjectsOfType<ContactUsPopUpScript>().empty(); }
    static bool ErrorShown(ContactUsPopUpScript* popup) { return popup->errorLine.Get()->activeSelf(); }

    // The answers recorded for the contact popup, in order.
    static std::vector<std::string> Actions() {
        // Records of other events are skipped. If the default client is not the local one, the
        // list stays empty, so a check for an expected answer fails rather than crashes.
        std::vector<std::string> actions;
        if (auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default()))
            for (const auto& record : local->Recorded())
                if (record.value("event", "") == kEvent)
                    actions.push_back(record["properties"].value("Action Performed", ""));
        return actions;
    }
    static PlayerAccountInfo& Account() { return *PlayerDataManager::PlayerAccountInfo; }

    // Members are destroyed in reverse order, so the server goes before the folder with its
    // certificate files. The title data pointer does not own its component; the game object does.
    testsupport::TempFolder certs_{"contact-popup-certs"};
    std::unique_ptr<SmtpTestServer> smtp_;
    TitleDataManager* titleData_ = nullptr;
};

TEST_F(ContactUsPopUpTest, SendIsEnabledOnlyForTextBeyondWhiteSpaceWithCompleteCredentials) {
    ContactUsPopUpScript* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(SendEnabled(popup)) << "an empty message";
    for (const char* blank : {" ", "   \n\n\t ", "\r\n"}) {
        Type(popup, blank);
        EXPECT_FALSE(SendEnabled(popup)) << "'" << blank << "'";
    }
    // White space around real text does not count against the message.
    Type(popup, "  The lion story skips a page.\n");
    EXPECT_TRUE(SendEnabled(popup));
    // A press the disabled button would not let through sends nothing either.
    Type(popup, " \n ");
    popup->OnButtonPressed();
    Frames(2);
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(smtp_->mails().empty());
}

TEST_F(ContactUsPopUpTest, WithoutCompleteCredentialsSendStaysDisabledAndOneLineSaysWhy) {
    struct Case {
        const char* name;
        std::string credentials;
        const char* why;
    };
    // A complete record with one key removed, so the port is the sole difference from credentials
    // that work.
    nlohmann::json noPort = Credentials();
    noPort.erase("port");
    for (const Case& c : {Case{"never arrived", "", "have not arrived"}, Case{"no port", noPort.dump(), "\"port\""}}) {
        SCOPED_TRACE(c.name);
        titleData_->SetContactUsCredentialsData(c.credentials);
        // The capture starts after the credentials are set and ends with the case, so the count of
        // one covers this popup alone.
        Debug::ScopedCapture log;
        ContactUsPopUpScript* popup = Open();
        ASSERT_NE(popup, nullptr);
        Type(popup, "Hello");
        // A second change has the popup look at the text again; the reason must still be logged
        // once, not once per change.
        Type(popup, "Hello there");
        EXPECT_FALSE(SendEnabled(popup));
        EXPECT_EQ(log.CountContaining("ContactUsPopUpScript: messages cannot be sent"), 1u) << log.Text();
        EXPECT_TRUE(log.Contains(c.why)) << log.Text();
        // The popup is removed before the next case opens its own under other credentials.
        PopUpManagerScript::DestroyObj(popup->gameObject());
        Frames(2);
    }
}

TEST_F(ContactUsPopUpTest, FromTheSettingsAMessageArrivesWithTheDetailsAndEndsTheReviewChain) {
    Debug::ScopedCapture log;
    ContactUsPopUpScript* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->closePopUp.Get()->gameObject()->activeSelf()) << "no close button from the settings";
    Type(popup, "The owl book stops after page 3.");
    // Invoke runs the button's listeners directly, without a pointer event.
    popup->contactUsButton.Get()->onClick.Invoke();
    EXPECT_FALSE(SendEnabled(popup)) << "one message at a time";
    EXPECT_TRUE(Showing()) << "the popup waits for the outcome";
    EXPECT_TRUE(Actions().empty());
    // From here on the popup pointer must not be used; what follows reads the server, the account
    // and the log.
    ASSERT_TRUE(StepUntil([] { return !Showing(); }));
    Frames(1);

    const auto mails = smtp_->mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].subject, "Contact Us");
    EXPECT_EQ(mails[0].recipients, std::vector<std::string>{kReceiver});
    // The mail is sent with the app's own login, but an answer goes to the account's address.
    EXPECT_EQ(mails[0].replyTo, kAccountEmail);
    // Searching backwards from position 0 can match only at the start, so 0 means the body begins
    // with the typed text, the blank lines and 34 dashes.
    EXPECT_EQ(mails[0].body.rfind("The owl book stops after page 3.\n\n\n\n\n\n\n\n\n\n" + std::string(34, '-'), 0), 0u)
        << mails[0].body;
    // The leading line break in each entry demands that the detail starts a line of its own.
    for (const char* detail : {"\nPlyfbID: PLAYER-7", "\nEmail Address: parent@example.org", "\nModel: ", "\nOS: ",
                               "\nGPU: ", "\nGPU Ver: ", "\nAppVersion: ", "\nAppBuild: ", "\nDvBuild: "})
        EXPECT_NE(mails[0].body.find(detail), std::string::npos) << detail;
    EXPECT_EQ(Actions(), std::vector<std::string>{"Sent Feedback"}) << "no chain: no \"Yes\"";
    EXPECT_TRUE(Account().hasReviewedUserReviewpopUp);
    EXPECT_EQ(Account().totalNumberOfContentPlayed, 0);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find(kPassword), std::string::npos) << line.message;
}

TEST_F(ContactUsPopUpTest, WithTheServerDownThePopupTheTextAndTheCountersStay) {
    // The credentials keep the port of the stopped server, so they are complete and the button is
    // enabled, but the connection fails.
    smtp_->Stop();
    Debug::ScopedCapture log;
    int chainEnded = 0;
    ContactUsPopUpScript* popup = Open(&chainEnded);
    ASSERT_NE(popup, nullptr);
    Type(popup, "Please add more lion stories.");
    popup->OnButtonPressed();
    ASSERT_TRUE(StepUntil([popup] { return ErrorShown(popup); }));
    EXPECT_TRUE(Showing());
    EXPECT_EQ(popup->feedbackText.Get()->text(), "Please add more lion stories.");
    EXPECT_TRUE(SendEnabled(popup)) << "it can be sent again";
    // A failed send must leave no trace: the count stays at 7, no answer is recorded and the chain
    // is not ended, so the user can try again.
    EXPECT_EQ(Account().totalNumberOfContentPlayed, 7);
    EXPECT_FALSE(Account().hasReviewedUserReviewpopUp);
    EXPECT_TRUE(Actions().empty());
    EXPECT_EQ(chainEnded, 0);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find(kPassword), std::string::npos) << line.message;

    // The server back: the same popup sends, and the chain ends once.
    smtp_ = std::make_unique<SmtpTestServer>([this] {
        SmtpTestServer::Options options;
        options.certFile = (certs_.path() / "server.pem").string();
        options.keyFile = (certs_.path() / "server.key").string();
        options.username = kSender;
        options.password = kPassword;
        return options;
    }());
    ASSERT_TRUE(smtp_->Start());
    // The new server may listen on another port, so the record is written again while the popup is
    // open; the retry has to use it.
    SetCredentials(Credentials());
    // Nothing is typed again: the message kept from the failed attempt is the one sent.
    popup->OnButtonPressed();
    ASSERT_TRUE(StepUntil([] { return !Showing(); }));
    Frames(1);
    // The new server object starts without mails, so the one counted here is the retry.
    EXPECT_EQ(smtp_->mails().size(), 1u);
    EXPECT_EQ(chainEnded, 1);
    // The popup's own answer comes first and "Yes" follows with the end of the chain; without a
    // chain there is no "Yes".
    EXPECT_EQ(Actions(), (std::vector<std::string>{"Sent Feedback", "Yes"}));
}

TEST_F(ContactUsPopUpTest, FromTheChainTheCloseButtonShowsTheBackdropWaitsAndTheEndRunsOnce) {
    int chainEnded = 0;
    ContactUsPopUpScript* popup = Open(&chainEnded);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->closePopUp.Get()->gameObject()->activeSelf());
    popup->backgroundButton.Get()->onClick.Invoke();
    Frames(2);
    EXPECT_TRUE(Showing()) << "the backdrop does nothing in the chain";
    popup->closePopUp.Get()->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(chainEnded, 1);
    EXPECT_EQ(Actions(), (std::vector<std::string>{"No, thanks", "Yes"}));
    // Declining restarts the count from 0 just as sending does, but does not mark the account as
    // having reviewed.
    EXPECT_EQ(Account().totalNumberOfContentPlayed, 0);
    EXPECT_FALSE(Account().hasReviewedUserReviewpopUp);
}

TEST_F(ContactUsPopUpTest, FromTheSettingsTheBackdropClosesWithoutAnEvent) {
    ContactUsPopUpScript* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The same press that did nothing in the chain closes the popup here, because no completion
    // was set.
    popup->backgroundButton.Get()->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(Actions().empty());
    EXPECT_EQ(Account().totalNumberOfContentPlayed, 7);
}

}  // namespace
