// Contact mail: one mail through a loopback SMTP server that upgrades to TLS with a certificate from a
// test CA (made with the openssl tool): subject, body, receivers and reply-to as given, the login only
// after a validated STARTTLS, failures logged as errors, and no secret in any log line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backend/ContactUsEmailInfo.h"
#include "backend/EmailSender.h"
#include "backend/RemoteLogs.h"
#include "platform/engine/Debug.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/SmtpClient.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/SmtpTestServer.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace engine;
using testsupport::SmtpTestServer;

// Sends mail through EmailSender to an SMTP server on loopback and checks both ends: what the
// server received, and what the app logged and reported through mailFinished. The fixture makes
// the certificates; a test then starts the server, names the CA file and adds its listener before
// it sends. Delivery runs on a worker, so Finish waits for the workers and steps frames before the
// outcomes are read. The constants below are both the data sent and the secrets searched for in
// the log. The last test needs no server and reads the sender record from JSON text.
constexpr const char* kSender = "app@zorla.test";
constexpr const char* kPassword = "s3cret-Mail-Pa55";
constexpr const char* kReceiver = "support@zorla.test";
constexpr const char* kAccountEmail = "parent@example.com";
// ExpectNoSecretIn searches the log for a piece of this text, so a change to the first sentence
// has to be made there too.
constexpr const char* kBody = "The audio book stops after page 3.\nAppVersion: 2.3.4";

class ContactMailTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Skipping returns from SetUp and the test body does not run. TearDown still does, with no
        // server made, which its reset accepts.
        if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed";
        ASSERT_TRUE(MakeCertificates()) << "openssl could not make the test CA and server certificate";
    }
    void TearDown() override {
        // Workers have to end before the server they may be talking to is destroyed.
        SmtpClient::WaitForAll();
        smtp_.reset();
        FrameworkFixture::TearDown();
    }

    // A test CA, and a certificate for 127.0.0.1 it signs.
    bool MakeCertificates() { return testsupport::MakeTestCertificates(certs_.path(), "Zorla Mail Test CA"); }
    std::filesystem::path CaFile() const { return certs_.path() / "ca.pem"; }

    // The defaults match those of Sender, so a test that passes nothing gets a login the server
    // accepts. Calling it again replaces the running server, which gives each round of the failure
    // test an empty transcript.
    void StartSmtp(std::string username = kSender, std::string password = kPassword) {
        SmtpTestServer::Options options;
        options.certFile = (certs_.path() / "server.pem").string();
        options.keyFile = (certs_.path() / "server.key").string();
        options.username = std::move(username);
        options.password = std::move(password);
        smtp_ = std::make_unique<SmtpTestServer>(options);
        ASSERT_TRUE(smtp_->Start()) << "the SMTP test server did not come up";
    }

    EmailSenderInfo Sender(std::string password = kPassword) const {
        EmailSenderInfo info;
        info.email = kSender;
        info.password = std::move(password);
        info.server = "127.0.0.1";
        // The port is read from the running server, so StartSmtp has to come first; without a
        // server it is 0.
        info.port = smtp_ ? smtp_->port() : 0;
        return info;
    }

    // Waits for every mail worker and lets their outcomes reach the main thread.
    static void Finish() {
        // The order matters: a worker hands over its outcome when it is done, and the frames after
        // that deliver it. Frames stepped first could find nothing to deliver.
        SmtpClient::WaitForAll();
        Frames(2);
    }

    // Covers the addresses and the message text as well as the password; a log line may contain
    // none of them.
    static void ExpectNoSecretIn(const Debug::ScopedCapture& log) {
        for (const auto& line : log.Lines()) {
            for (const char* secret : {kPassword, kSender, kReceiver, kAccountEmail, "audio book stops"})
                EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
        }
    }

    // Every mailFinished raised in this test: (id, sent, on the main thread).
    struct Outcome {
        EmailSender::MailId id;
        bool sent;
        bool onMainThread;
    };
    void ListenForOutcomes() {
        // The thread is asked for inside the handler, so the record tells where the event was
        // raised and not where the test reads it.
        EmailSender::mailFinished.Add([this](EmailSender::MailId id, bool sent) {
            outcomes_.push_back({id, sent, MainThreadDispatcher::IsMainThread()});
        });
    }

    std::vector<Outcome> outcomes_;
    testsupport::TempFolder certs_{"contact-mail-certs"};
    std::unique_ptr<SmtpTestServer> smtp_;
};

TEST_F(ContactMailTest, AContactMessageArrivesWithTheAccountEmailAsItsOnlyReplyTo) {
    StartSmtp();
    // The server's certificate is signed by the test CA, so validation succeeds only if that CA is
    // named as trusted.
    EmailSender::SetCaFile(CaFile());
    // Set although this mail must not use it: the account's e-mail has to take its place and not
    // be added to it.
    EmailSender::SetReplyToAddress("noreply@zorla.test");
    Debug::ScopedCapture log;
    ListenForOutcomes();
    const EmailSenderInfo sender = Sender();
    const EmailSender::MailId id =
        EmailSender::SendEmail(&sender, {kReceiver}, "Contact Us", kBody, kAccountEmail, true);
    EXPECT_NE(id, 0u);
    // The caller learns the id from the return value, so an outcome raised during the call could
    // not be matched to its mail yet.
    EXPECT_TRUE(outcomes_.empty()) << "never inside the call";
    Finish();

    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].id, id);
    EXPECT_TRUE(outcomes_[0].sent);
    EXPECT_TRUE(outcomes_[0].onMainThread);
    const auto mails = smtp_->mails();
    ASSERT_EQ(mails.size(), 1u) << log.Text();
    EXPECT_EQ(mails[0].from, kSender);
    EXPECT_EQ(mails[0].recipients, std::vector<std::string>{kReceiver});
    EXPECT_EQ(mails[0].subject, "Contact Us");
    // Compares the start of the received body only, so a line ending added after the text in
    // transit does not matter.
    EXPECT_EQ(mails[0].body.substr(0, std::string(kBody).size()), kBody);
    EXPECT_EQ(mails[0].replyTo, kAccountEmail);
    EXPECT_TRUE(mails[0].overTls);
    EXPECT_TRUE(mails[0].authenticated);
    EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();
    ExpectNoSecretIn(log);
}

TEST_F(ContactMailTest, OtherMailRepliesToTheConfiguredAddressAndGoesToEveryReceiverInOrder) {
    StartSmtp();
    EmailSender::SetCaFile(CaFile());
    EmailSender::SetReplyToAddress("noreply@zorla.test");
    const EmailSenderInfo sender = Sender();
    // The account's e-mail is passed here as well, but with false as the last argument it must not
    // become the reply-to address.
    EmailSender::SendEmail(&sender, {"first@zorla.test", "second@zorla.test"}, "Report", "text", kAccountEmail, false);
    Finish();

    const auto mails = smtp_->mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipients, (std::vector<std::string>{"first@zorla.test", "second@zorla.test"}));
    EXPECT_EQ(mails[0].replyTo, "noreply@zorla.test");
}

TEST_F(ContactMailTest, WithoutASenderRecordNothingStarts) {
    StartSmtp();
    ListenForOutcomes();
    // A missing record gives id 0 and no outcome at all. A record without a password, by contrast,
    // gets a real id and a failed outcome.
    EXPECT_EQ(EmailSender::SendEmail(nullptr, {kReceiver}, "Contact Us", kBody, kAccountEmail, true), 0u);
    EXPECT_EQ(SmtpClient::ActiveCount(), 0u);
    Finish();
    EXPECT_TRUE(outcomes_.empty());
    EXPECT_TRUE(smtp_->transcript().empty());
    EXPECT_TRUE(smtp_->mails().empty());
}

TEST_F(ContactMailTest, FailuresAreLoggedReportedToTheCallerAndTheMailIsDropped) {
    // The last field tells how far the conversation gets, that is, whether a login attempt reaches
    // the server before the failure.
    struct Case {
        const char* name;
        bool trustTestCa;
        const char* password;
        bool credentialsReachServer;
    };
    // An untrusted certificate must stop the conversation before any credential is sent.
    const Case cases[] = {
        {"server certificate not trusted", false, kPassword, false},
        {"login refused", true, "wrong-password", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartSmtp();
        // An empty path leaves the test CA out, so the server's certificate has no issuer the
        // client trusts.
        EmailSender::SetCaFile(c.trustTestCa ? CaFile() : std::filesystem::path());
        Debug::ScopedCapture log;
        outcomes_.clear();
        // Removes the previous round's handler. With both in place, a single outcome would be
        // recorded twice.
        EmailSender::mailFinished.Clear();
        ListenForOutcomes();
        const EmailSenderInfo sender = Sender(c.password);
        const EmailSender::MailId id =
            EmailSender::SendEmail(&sender, {kReceiver}, "Contact Us", kBody, kAccountEmail, true);
        Finish();

        ASSERT_EQ(outcomes_.size(), 1u) << "the caller hears of the failure";
        EXPECT_EQ(outcomes_[0].id, id);
        EXPECT_FALSE(outcomes_[0].sent);
        EXPECT_TRUE(outcomes_[0].onMainThread);
        EXPECT_TRUE(smtp_->mails().empty());
        // IndexOf gives -1 for a command that never arrived. AUTH is expected to be missing in the
        // first case and present in the second; MAIL FROM is missing in both, as each stops before
        // the mail itself.
        EXPECT_EQ(smtp_->IndexOf("AUTH") >= 0, c.credentialsReachServer);
        EXPECT_EQ(smtp_->IndexOf("MAIL FROM"), -1);
        EXPECT_EQ(log.CountContaining(LogType::Error, "EmailSender: the mail was not sent"), 1u) << log.Text();
        ExpectNoSecretIn(log);
        // The refused password is not on ExpectNoSecretIn's list, so it is looked for separately.
        for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find("wrong-password"), std::string::npos);
    }
}

// The remote configuration's cache never keeps the password: a start that only loaded it has a sender
// record without one, and contact mail says it cannot send instead of trying a login the server refuses.
TEST_F(ContactMailTest, ASenderRecordWithoutAPasswordReportsThatItCannotSendAndConnectsToNothing) {
    StartSmtp();
    EmailSender::SetCaFile(CaFile());
    Debug::ScopedCapture log;
    ListenForOutcomes();
    const EmailSenderInfo sender = Sender("");
    const EmailSender::MailId id =
        EmailSender::SendEmail(&sender, {kReceiver}, "Contact Us", kBody, kAccountEmail, true);
    // The mail is turned down before a worker starts, yet its failure arrives as an outcome in a
    // later frame. The caller can therefore handle it like a mail that failed on the way.
    EXPECT_EQ(SmtpClient::ActiveCount(), 0u);
    EXPECT_TRUE(outcomes_.empty()) << "never inside the call";
    Finish();
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].id, id);
    EXPECT_FALSE(outcomes_[0].sent);
    EXPECT_TRUE(smtp_->transcript().empty());
    EXPECT_EQ(log.CountContaining(LogType::Error, "EmailSender: the mail cannot be sent"), 1u) << log.Text();
    ExpectNoSecretIn(log);
}

// The embedded backend's receiver accepts its own login only; the app hands it over as an override.
TEST_F(ContactMailTest, ALoginOverrideReplacesTheSenderRecordsLogin) {
    StartSmtp("zorla-local", "local-receiver-key");
    EmailSender::SetCaFile(CaFile());
    EmailSender::SetLoginOverride("zorla-local", "local-receiver-key");
    // The record's own password is empty, which stops a mail when there is no override. A mail
    // that arrives shows that the override is used for that check as well as for the login.
    const EmailSenderInfo sender = Sender("");
    EmailSender::SendEmail(&sender, {kReceiver}, "Contact Us", kBody, kAccountEmail, true);
    Finish();
    ASSERT_EQ(smtp_->mails().size(), 1u);
    // The override replaces the login alone; the mail still comes from the record's address.
    EXPECT_EQ(smtp_->mails()[0].from, kSender);
}

TEST_F(ContactMailTest, TheRemoteRecordReadsIntoTheSenderRecordAndABadOneLeaksNothing) {
    const auto info = ContactUsEmailInfo::FromJsonText(
        R"({"email_sender":"app@zorla.test","password":"pw-1","server":"smtp.zorla.test","port":587,)"
        R"("email_receiver":"support@zorla.test"})");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->email_receiver, "support@zorla.test");
    const EmailSenderInfo sender = info->SenderInfo();
    EXPECT_EQ(sender.email, "app@zorla.test");
    EXPECT_EQ(sender.password, "pw-1");
    EXPECT_EQ(sender.server, "smtp.zorla.test");
    EXPECT_EQ(sender.port, 587);
    // Reading the record is what makes the log filter hold back this password. The same sentence
    // without it may still be sent, so the filter reacts to the secret and not to the wording.
    EXPECT_FALSE(RemoteLogs::MayShip("login failed with pw-1", "")) << "the password never leaves the device";
    EXPECT_TRUE(RemoteLogs::MayShip("login failed", ""));

    Debug::ScopedCapture log;
    // The password is a number where text is expected, and the port is text where a number is
    // expected. The record is refused, and the warning must not quote the value it stumbled over.
    EXPECT_FALSE(ContactUsEmailInfo::FromJsonText(R"({"email_sender":"a@b.c","password":918273645,"port":"25"})"));
    EXPECT_FALSE(ContactUsEmailInfo::FromJsonText("not json"));
    // One warning for each of the two refused texts.
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_FALSE(log.Contains("918273645")) << log.Text();
}

}  // namespace
