// The local backend's SMTP receiver: the app's real mail client sends to it over STARTTLS trusting the
// certificate the receiver made for itself; what it got is kept in memory and in the mail file, never
// with the password; the certificate survives a restart byte for byte.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/devserver/DevServer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/SmtpClient.h"
#include "platform/store/AtomicFile.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// The mail client and the local server talk over loopback, with the server's data in a temporary
// folder. A test starts the server, builds client settings from the port and certificate file the
// server reports, then sends while stepping frames until the callback brings a status. The result
// is read from the status, from the server's in-memory list and from the mail file. One test uses
// a raw socket instead, to see reply codes that the client would hide. Settings() reads the
// running server, so StartServer() has to come first.
constexpr const char* kUser = "zorla-app";
constexpr const char* kPassword = "local-Pa55-word";

class SmtpReceiverTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock_);
        engine::ResetRegistry::RunAll();
        MainThreadDispatcher::Install();
        ASSERT_FALSE(folder_.path().empty());
    }
    // The order matters: sends still in flight finish while the server is there to answer them,
    // and the server goes before the registry reset. The active clock is cleared last because it
    // points at a member of this fixture and would dangle once the fixture is destroyed.
    void TearDown() override {
        SmtpClient::WaitForAll();
        server_.reset();
        engine::ResetRegistry::RunAll();
        SetActiveClock(nullptr);
    }

    void StartServer() {
        // Needed for a restart within one test: make_unique builds the new server before the
        // assignment destroys the old one, so without this line two servers would share the data
        // folder for a moment.
        server_.reset();
        DevServerSettings settings;
        settings.dataDir = folder_.path();
        settings.smtpEnabled = true;
        settings.smtpUsername = kUser;
        settings.smtpPassword = kPassword;
        server_ = std::make_unique<DevServer>(settings);
        // Port 0 asks for whatever port is free, so the tests read the SMTP port back from the
        // server instead of assuming one.
        ASSERT_TRUE(server_->Start(0).ok());
        ASSERT_GT(server_->smtpPort(), 0);
        ASSERT_FALSE(server_->smtpCaFile().empty());
    }

    // Everything except the password is always right, so a test that passes another password sees
    // a failure caused by the login alone. Requires a started server.
    SmtpSettings Settings(const std::string& password = kPassword) const {
        SmtpSettings settings;
        settings.server = "127.0.0.1";
        settings.port = server_->smtpPort();
        settings.username = kUser;
        settings.password = password;
        settings.caFile = server_->smtpCaFile().string();
        // Shorter than the 15 seconds Send() waits, so a stalled connection can come back as a
        // failed status before the loop gives up.
        settings.timeoutSeconds = 10;
        return settings;
    }

    static MailMessage Message() {
        MailMessage message;
        message.from = "Zorla Stories <app@zorla.test>";
        message.to = {"Parent <parent@example.com>"};
        message.replyTo = "kid.account@example.com";
        message.subject = "Hikaye — قصة";
        // The line holding a single dot is the hard case: in SMTP that line ends the message, so
        // the sender must escape it and the receiver must undo the escape, or "last line" would be
        // lost.
        message.body = "Merhaba!\nمرحبا بك\n.\nlast line";
        return message;
    }

    // Sends and steps frames until the outcome arrives; a hang guard, not a timing check.
    std::optional<Status> Send(const SmtpSettings& settings) {
        // Shared with the callback, which may still run after the loop has given up; a plain local
        // would be gone by then.
        auto outcome = std::make_shared<std::optional<Status>>();
        SmtpClient::Send(settings, Message(), [outcome](Status status) { *outcome = std::move(status); });
        // Real time, because the engine's active clock is the fixture's virtual one and could not
        // bound a real network wait.
        const auto start = std::chrono::steady_clock::now();
        while (!outcome->has_value() && std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) {
            Runtime::Get().StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Empty when no outcome came in time, which is why callers assert has_value() before they
        // look at the status.
        return *outcome;
    }

    // A file that is missing or cannot be read gives an empty string, so a test can check that
    // nothing was recorded without caring whether the file was created.
    std::string MailFile() const {
        auto text = ReadWholeFile(folder_.path() / "devserver-mail.jsonl");
        return text.ok() ? *text : std::string();
    }

    VirtualClock clock_;
    // Declared before server_, so it is destroyed after it and the folder outlives the server that
    // uses it.
    testsupport::TempFolder folder_{"smtp-receiver"};
    std::unique_ptr<DevServer> server_;
};

TEST_F(SmtpReceiverTest, TheMailClientDeliversOverStartTlsAndTheMailIsRecorded) {
    StartServer();
    const auto status = Send(Settings());
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(status->ok()) << status->error();

    const auto mails = server_->RecordedMail();
    ASSERT_EQ(mails.size(), 1u);
    const auto& mail = mails[0];
    EXPECT_EQ(mail.from, "app@zorla.test");
    EXPECT_EQ(mail.recipients, std::vector<std::string>{"parent@example.com"});
    EXPECT_EQ(mail.replyTo, "kid.account@example.com");
    EXPECT_EQ(mail.subject, "Hikaye — قصة");
    // Compares with the text as written, so the lone dot, the Arabic line and the plain \n line
    // ends must all survive the trip.
    EXPECT_EQ(mail.body, "Merhaba!\nمرحبا بك\n.\nlast line");
    EXPECT_TRUE(mail.overTls);
    EXPECT_TRUE(mail.authenticated);
    EXPECT_FALSE(mail.receivedAt.empty());

    const std::string file = MailFile();
    // One mail is one line. The three line breaks of the body are escaped inside the JSON string,
    // so the only raw newline is the one that ends the record.
    ASSERT_EQ(std::count(file.begin(), file.end(), '\n'), 1) << file;
    const auto line = nlohmann::json::parse(file);
    EXPECT_EQ(line.at("to"), nlohmann::json::array({"parent@example.com"}));
    EXPECT_EQ(line.at("replyTo"), "kid.account@example.com");
    EXPECT_EQ(line.at("subject"), "Hikaye — قصة");
    EXPECT_EQ(line.at("body"), mail.body);
    EXPECT_EQ(file.find(kPassword), std::string::npos);
}

TEST_F(SmtpReceiverTest, AWrongPasswordFailsAndNothingIsRecorded) {
    StartServer();
    const auto status = Send(Settings("not-the-password"));
    // Tells a refused login, which gives a status, from a hang, which gives none.
    ASSERT_TRUE(status.has_value());
    EXPECT_FALSE(status->ok());
    EXPECT_TRUE(server_->RecordedMail().empty());
    EXPECT_TRUE(MailFile().empty());
}

TEST_F(SmtpReceiverTest, TheCertificateIsMadeOnceAndReusedOnTheNextStart) {
    StartServer();
    const auto caFile = server_->smtpCaFile();
    const auto keyFile = caFile.parent_path() / "key.pem";
    EXPECT_EQ(caFile.parent_path(), folder_.path() / "smtp");
    struct stat info {};
    ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the private key is readable
    // and writable by its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto cert = ReadWholeFile(caFile);
    const auto key = ReadWholeFile(keyFile);
    ASSERT_TRUE(cert.ok() && key.ok());

    // Same data folder, new server object: the second start has to find the pair on disk.
    StartServer();
    EXPECT_EQ(server_->smtpCaFile(), caFile);
    EXPECT_EQ(*ReadWholeFile(caFile), *cert);
    EXPECT_EQ(*ReadWholeFile(keyFile), *key);
    const auto status = Send(Settings());  // the reused pair still carries a verified handshake
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->ok()) << status->error();
}

TEST_F(SmtpReceiverTest, ABrokenCertificateIsReplacedNotFatal) {
    StartServer();
    const auto caFile = server_->smtpCaFile();
    server_.reset();
    // The file still exists and opens like a PEM certificate, so a check for mere presence would
    // accept it; only parsing shows that it is broken.
    ASSERT_TRUE(WriteFileAtomically(caFile, "-----BEGIN CERTIFICATE-----\nnot a certificate\n").ok());

    StartServer();
    const auto status = Send(Settings());
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->ok()) << status->error();
}

// A plain-text conversation on a raw socket: "NNN text" replies, multi-line ones joined.
class RawSmtp {
public:
    explicit RawSmtp(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Five seconds without data end a recv, so a silent server gives a short reply and a
        // failed check instead of a hang.
        timeval limit{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawSmtp() { ::close(fd_); }
    bool connected() const { return connected_; }

    // Sends one command and returns the reply to it, or an empty string when the line could not be
    // sent whole. MSG_NOSIGNAL turns a closed connection into an error return where SIGPIPE would
    // end the test process.
    std::string Say(const std::string& line) {
        const std::string out = line + "\r\n";
        if (::send(fd_, out.data(), out.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(out.size())) return {};
        return Reply();
    }
    // Collects lines until one ends the reply: "250-a", "250 b" comes back as "250-a\n250 b\n". On
    // a timeout or a closed connection it returns the whole lines read so far, possibly none.
    std::string Reply() {
        std::string reply;
        for (;;) {
            const auto end = buffer_.find("\r\n");
            if (end != std::string::npos) {
                const std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 2);
                reply += line + "\n";
                // A dash after the three digits announces another line; a space there, or a line
                // of the bare code, is the last one.
                if (line.size() < 4 || line[3] != '-') return reply;
                continue;
            }
            char chunk[1024];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return reply;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    // Bytes received but not yet handed out. A recv can end in the middle of a line or run past
    // it, so the rest is kept for the next call.
    std::string buffer_;
};

TEST_F(SmtpReceiverTest, NoLoginAndNoMailBeforeStartTls) {
    StartServer();
    RawSmtp smtp(server_->smtpPort());
    ASSERT_TRUE(smtp.connected());
    // The greeting comes unasked and must be read first, or every later Say() would get the reply
    // to the command before it.
    EXPECT_EQ(smtp.Reply().substr(0, 3), "220");
    const std::string ehlo = smtp.Say("EHLO test");
    EXPECT_NE(ehlo.find("STARTTLS"), std::string::npos) << ehlo;
    EXPECT_EQ(ehlo.find("AUTH"), std::string::npos) << ehlo;
    // "\0zorla-app\0local-Pa55-word": the right login, refused only because it comes in the clear.
    EXPECT_EQ(smtp.Say("AUTH PLAIN AHpvcmxhLWFwcABsb2NhbC1QYTU1LXdvcmQ=").substr(0, 3), "530");
    EXPECT_EQ(smtp.Say("MAIL FROM:<app@zorla.test>").substr(0, 3), "530");
    // Only the class of the code is checked, so a refusal for missing TLS and one for a wrong
    // command order both pass.
    EXPECT_EQ(smtp.Say("RCPT TO:<parent@example.com>").substr(0, 1), "5");
    EXPECT_EQ(smtp.Say("DATA").substr(0, 1), "5");
    EXPECT_EQ(smtp.Say("QUIT").substr(0, 3), "221");
    EXPECT_TRUE(server_->RecordedMail().empty());
}

}  // namespace
}  // namespace engine
