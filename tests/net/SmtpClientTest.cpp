// The mail client against a loopback SMTP server that upgrades to TLS with a certificate from a test CA
// made with the openssl tool, plus the message format on its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/SmtpClient.h"
#include "tests/net/NetFixture.h"
#include "tests/support/SmtpTestServer.h"
#include "tests/support/TestCertificates.h"

namespace nettest {
namespace {

using testsupport::SmtpTestServer;

// Sends mail through the client to a local SMTP server, then checks the built message text without
// any network. A wire test makes certificates in the temporary folder, starts a server with chosen
// options and sends through SendAndWait, which steps frames until the result arrives. It then
// compares the result with the mails and commands the server recorded and with the captured log.
// The format tests call BuildMessage and EncodeHeaderText directly and take their output apart
// with the small helpers in between.
constexpr const char* kUser = "mail-user-7";
constexpr const char* kPassword = "s3cret-Pa55";

// Splits at the first blank line only, so blank lines inside the body survive. "A: b\r\n\r\nhi"
// gives "hi", and a text without a blank line gives an empty string.
std::string BodyOf(const std::string& data) {
    const auto split = data.find("\r\n\r\n");
    return split == std::string::npos ? std::string() : data.substr(split + 4);
}

// Adding 2 keeps the line end of the last header, so a search for "name: value\r\n" can match that
// one too: "A: b\r\n\r\nhi" gives "A: b\r\n". The text must contain the blank line.
std::string HeadersOf(const std::string& data) { return data.substr(0, data.find("\r\n\r\n") + 2); }

bool HasBareLineFeed(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return true;
    return false;
}

class SmtpClientTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        // Skipping here still runs TearDown, so TearDown has to cope with smtp_ being null.
        if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed";
        ASSERT_TRUE(MakeCertificates()) << "openssl could not make the test CA and server certificate";
    }

    void TearDown() override {
        // Pending sends finish first, while the server they talk to still exists. The base
        // TearDown comes last because it deletes the folder with the certificates.
        engine::SmtpClient::WaitForAll();
        smtp_.reset();
        NetFixture::TearDown();
    }

    // A test CA, and a certificate for 127.0.0.1 it signs.
    bool MakeCertificates() {
        if (!testsupport::MakeTestCertificates(Temp(), "Zorla Test CA")) return false;
        caFile_ = (Temp() / "ca.pem").string();
        return true;
    }

    SmtpTestServer::Options ServerOptions() const {
        SmtpTestServer::Options options;
        options.certFile = (Temp() / "server.pem").string();
        options.keyFile = (Temp() / "server.key").string();
        options.username = kUser;
        options.password = kPassword;
        return options;
    }

    void StartSmtp(SmtpTestServer::Options options) {
        // The assignment destroys the previous server, so a test that loops over cases starts each
        // round with no mails and an empty transcript.
        smtp_ = std::make_unique<SmtpTestServer>(std::move(options));
        ASSERT_TRUE(smtp_->Start()) << "the SMTP test server did not come up";
    }

    engine::SmtpSettings Settings() const {
        engine::SmtpSettings settings;
        settings.server = "127.0.0.1";
        // Without a running server the settings point at a port where nobody listens. The port is
        // read at call time, so StartSmtp has to come first.
        settings.port = smtp_ ? smtp_->port() : ClosedPort();
        settings.username = kUser;
        settings.password = kPassword;
        // The certificate is signed by the test CA alone, so the client can accept the server only
        // through this file.
        settings.caFile = caFile_;
        settings.timeoutSeconds = 10;
        return settings;
    }

    static engine::MailMessage Message() {
        engine::MailMessage message;
        message.from = "Zorla Stories <app@zorla.test>";
        // One bare address and one with a display name: the envelope must carry just the address
        // of each, the To header the full text.
        message.to = {"parent@example.com", "Teacher <teacher@example.com>"};
        message.replyTo = "kid.account@example.com";
        message.subject = "Hikaye — قصة";
        // A lone "." line would end DATA early unless it is dot-stuffed; LF line ends must become CRLF.
        message.body = "Merhaba!\nمرحبا بك\n.\n..two dots\nlast line";
        return message;
    }

    // Sends and steps frames until `done` has run; records where and how often it ran.
    struct Outcome {
        std::optional<engine::Status> status;
        int calls = 0;
        bool onMainThread = false;
        bool calledInsideSend = false;
    };
    Outcome SendAndWait(const engine::SmtpSettings& settings, const engine::MailMessage& message) {
        // Shared with the callback, so a result that arrives after StepUntil has given up still
        // writes into live memory.
        auto outcome = std::make_shared<Outcome>();
        const auto testThread = std::this_thread::get_id();
        engine::SmtpClient::Send(settings, message, [outcome, testThread](engine::Status status) {
            ++outcome->calls;
            outcome->onMainThread = std::this_thread::get_id() == testThread && MainThreadDispatcher::IsMainThread();
            outcome->status = std::move(status);
        });
        // Read before any frame is stepped: a count above zero here means that Send ran the
        // callback itself instead of queueing it.
        outcome->calledInsideSend = outcome->calls > 0;
        StepUntil([&] { return outcome->calls > 0; });
        engine::SmtpClient::WaitForAll();
        Runtime::Get().StepFrames(2);  // a second delivery would show up here
        return *outcome;
    }

    std::unique_ptr<SmtpTestServer> smtp_;
    std::string caFile_;
};

// ---------------------------------------------------------------- over the wire

TEST_F(SmtpClientTest, DeliversTheMailOverTlsAfterLogin) {
    StartSmtp(ServerOptions());
    Debug::ScopedCapture capture;
    const Outcome outcome = SendAndWait(Settings(), Message());

    ASSERT_TRUE(outcome.status.has_value());
    EXPECT_TRUE(outcome.status->ok()) << outcome.status->error() << "\n" << capture.Text();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.calledInsideSend);
    EXPECT_TRUE(outcome.onMainThread);

    const auto mails = smtp_->mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto& mail = mails[0];
    EXPECT_TRUE(mail.overTls);
    EXPECT_TRUE(mail.authenticated);
    // The envelope sender is the address alone; the display name from Message() belongs to the
    // header.
    EXPECT_EQ(mail.from, "app@zorla.test");
    EXPECT_EQ(mail.recipients, (std::vector<std::string>{"parent@example.com", "teacher@example.com"}));
    const std::string headers = HeadersOf(mail.data);
    EXPECT_NE(headers.find("\r\nReply-To: kid.account@example.com\r\n"), std::string::npos) << headers;
    EXPECT_NE(headers.find("\r\nTo: parent@example.com, Teacher <teacher@example.com>\r\n"), std::string::npos)
        << headers;
    // The subject holds non-ASCII text, so it must go out as Base64 encoded words. Only the start
    // is compared here; a format test decodes such words completely.
    EXPECT_NE(headers.find("\r\nSubject: =?UTF-8?B?"), std::string::npos) << headers;
    // The dot lines must arrive as they were written. On the wire SMTP doubles a leading dot, so
    // "." travels as ".." and "..two dots" as "...two dots", and the receiver takes one off again.
    // The last line gains the line end that it lacked.
    EXPECT_EQ(BodyOf(mail.data), "Merhaba!\r\nمرحبا بك\r\n.\r\n..two dots\r\nlast line\r\n");

    // The upgrade comes first: nothing about the login is said in the clear.
    const int startTls = smtp_->IndexOf("STARTTLS");
    const int handshake = smtp_->IndexOf("<tls>");
    const int auth = smtp_->IndexOf("AUTH");
    // IndexOf gives -1 for an entry that is missing, and -1 would pass the first comparison below.
    // With this check, the two comparisons also prove that the handshake and the login took place.
    ASSERT_GE(startTls, 0);
    EXPECT_LT(startTls, handshake);
    EXPECT_LT(handshake, auth);

    // One line naming the server, and never the credentials.
    EXPECT_EQ(capture.CountContaining(fmt::format("127.0.0.1:{}", smtp_->port())), 1u) << capture.Text();
    EXPECT_EQ(capture.ErrorCount(), 0u);
    EXPECT_EQ(capture.Text().find(kPassword), std::string::npos);
    EXPECT_EQ(capture.Text().find(kUser), std::string::npos);
}

TEST_F(SmtpClientTest, LogsInWithPlainOrLogin) {
    for (const std::string mechanism : {"PLAIN", "LOGIN"}) {
        SCOPED_TRACE(mechanism);
        auto options = ServerOptions();
        // The server offers just this one mechanism, so the client can't fall back on the other.
        options.mechanisms = mechanism;
        StartSmtp(options);
        Debug::ScopedCapture capture;
        const Outcome outcome = SendAndWait(Settings(), Message());
        ASSERT_TRUE(outcome.status.has_value());
        EXPECT_TRUE(outcome.status->ok()) << outcome.status->error() << "\n" << capture.Text();
        EXPECT_EQ(smtp_->mails().size(), 1u);
        EXPECT_GE(smtp_->IndexOf("AUTH " + mechanism), 0);
    }
}

TEST_F(SmtpClientTest, RefusedLoginMissingStartTlsAndUntrustedCertificateAllFail) {
    struct Case {
        const char* name;
        bool offerStartTls;
        const char* password;
        bool trustTestCa;
        bool loginAttempted;  // only ever over TLS
    };
    // Only the wrong password gets as far as a login. The other two cases must stop earlier, one
    // because no upgrade is offered and one because the certificate is refused during it, so the
    // password isn't sent in either.
    const Case cases[] = {
        {"wrong password", true, "wrong-password", true, true},
        {"server without STARTTLS", false, kPassword, true, false},
        {"certificate from an untrusted CA", true, kPassword, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = ServerOptions();
        options.offerStartTls = c.offerStartTls;
        StartSmtp(options);
        auto settings = Settings();
        settings.password = c.password;
        if (!c.trustTestCa) settings.caFile.clear();

        Debug::ScopedCapture capture;
        const Outcome outcome = SendAndWait(settings, Message());
        ASSERT_TRUE(outcome.status.has_value());
        EXPECT_FALSE(outcome.status->ok());
        EXPECT_FALSE(outcome.status->error().empty());
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.onMainThread);
        EXPECT_TRUE(smtp_->mails().empty());
        // -1 means that the command was not seen: after any of these failures the client must not
        // even begin a mail.
        EXPECT_EQ(smtp_->IndexOf("MAIL"), -1);
        // Compares two booleans, so an AUTH that shouldn't be there fails the case just like one
        // that is missing.
        EXPECT_EQ(smtp_->IndexOf("AUTH") >= 0, c.loginAttempted);
        if (c.loginAttempted) {
            EXPECT_LT(smtp_->IndexOf("<tls>"), smtp_->IndexOf("AUTH"));
        }
        // Each failed mail logs one error, and the next check makes sure that its text doesn't
        // repeat the password.
        EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
        EXPECT_EQ(capture.Text().find(c.password), std::string::npos);
    }
}

TEST_F(SmtpClientTest, RefusesBadAddressesWithoutConnecting) {
    // The server has to be listening although no contact is expected: the empty transcript at the
    // end proves something only if a connection could have been made.
    StartSmtp(ServerOptions());
    struct Case {
        const char* name;
        std::vector<std::string> to;
        std::string from;
    };
    // The last case hides a line break and a second RCPT command in an address. If it were passed
    // on unchecked, the server would read it as a command of its own.
    const Case cases[] = {
        {"no recipient", {}, "app@zorla.test"},
        {"sender without a domain", {"parent@example.com"}, "app"},
        {"recipient with a command in it", {"a@b.test>\r\nRCPT TO:<evil@x.test"}, "app@zorla.test"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto message = Message();
        message.to = c.to;
        message.from = c.from;
        Debug::ScopedCapture capture;
        const Outcome outcome = SendAndWait(Settings(), message);
        ASSERT_TRUE(outcome.status.has_value());
        EXPECT_FALSE(outcome.status->ok());
        // Even a refusal that needs no network is delivered by a later frame, so callers see one
        // order of events for success and failure.
        EXPECT_FALSE(outcome.calledInsideSend);
        EXPECT_EQ(capture.ErrorCount(), 1u);
    }
    // Checked once after the loop, as all the cases share this server.
    EXPECT_TRUE(smtp_->transcript().empty());
}

// ---------------------------------------------------------------- the message format

std::string DecodeQuotedPrintable(const std::string& text) {
    // Handles three forms: a plain character is copied, "=" before a line end is a soft break and
    // vanishes, and "=XX" becomes one byte. "a=C3=A7=\r\nb" decodes to "açb".
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out.push_back(text[i]);
        } else if (text.compare(i, 3, "=\r\n") == 0) {
            i += 2;
        } else {
            // Two hex digits make one byte, so "C3" gives 195. Skipping 2 here plus the loop's own
            // step passes all three characters. Text without a hex digit makes stoi throw, which
            // fails the test.
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        }
    }
    return out;
}

// Returns only lines that end in CRLF, without that ending; whatever follows the last CRLF is
// dropped. "a\r\nb" gives just "a", so a caller with an unterminated text has to add the line end.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// True when `text` is a run of complete UTF-8 sequences.
bool IsWholeUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The first byte tells the length of the sequence: 0xD9 gives 2 and 0xE2 gives 3. A byte
        // from 0x80 to 0xBF can only continue a sequence, so it gives 0, which is how a text cut
        // in front of such a byte is caught.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        // The second condition catches a sequence cut off at the end, such as a lone 0xD9.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

TEST(SmtpMessageTest, HeadersAreCompleteWithCrlfLineEnds) {
    engine::MailMessage message;
    message.from = "app@zorla.test";
    message.to = {"parent@example.com"};
    message.subject = "Your story is ready";
    // Mixes the three kinds of line end, CRLF, a lone CR and a lone LF. Each must become exactly
    // one CRLF, so the first must not be doubled.
    message.body = "one\r\ntwo\rthree\n";
    // The second argument is the time in seconds since 1970, so 0 gives the fixed Date expected
    // below.
    const std::string text = engine::SmtpClient::BuildMessage(message, 0);

    EXPECT_FALSE(HasBareLineFeed(text));
    const std::string headers = HeadersOf(text);
    for (const char* line : {"Date: Thu, 01 Jan 1970 00:00:00 +0000\r\n", "From: app@zorla.test\r\n",
                             "To: parent@example.com\r\n", "Subject: Your story is ready\r\n", "MIME-Version: 1.0\r\n",
                             "Content-Type: text/plain; charset=UTF-8\r\n", "Content-Transfer-Encoding: 8bit\r\n"})
        EXPECT_NE(headers.find(line), std::string::npos) << line << "\n" << headers;
    // The part before the @ may differ between runs, so only its shape is matched; the domain is
    // that of the sender.
    EXPECT_TRUE(std::regex_search(headers, std::regex("\r\nMessage-ID: <[0-9a-f]+@zorla\\.test>\r\n")));
    EXPECT_EQ(headers.find("Reply-To:"), std::string::npos);
    EXPECT_EQ(BodyOf(text), "one\r\ntwo\r\nthree\r\n");
}

TEST(SmtpMessageTest, LineBreaksInHeaderValuesCannotAddHeaders) {
    engine::MailMessage message;
    message.from = "app@zorla.test";
    message.to = {"parent@example.com"};
    // A lone LF here and a CRLF in the subject, as either could start a new header line if it were
    // copied through.
    message.replyTo = "kid@example.com\nBcc: evil@x.test";
    message.subject = "Hi\r\nBcc: evil@x.test";
    // Only a line that begins with "Bcc:" counts as an added header. The same text may remain
    // inside the value of another one.
    for (const auto& line : Lines(HeadersOf(engine::SmtpClient::BuildMessage(message, 0))))
        EXPECT_NE(line.rfind("Bcc:", 0), 0u) << line;
}

TEST(SmtpMessageTest, NonAsciiHeaderTextBecomesShortEncodedWordsSplitBetweenCharacters) {
    const std::string subject = "قصة الأرنب الصغير والسلحفاة الحكيمة في الغابة الكبيرة — Hikaye";
    const std::string encoded = engine::SmtpClient::EncodeHeaderText(subject);
    std::string decoded;
    int words = 0;
    // The encoded text doesn't end in a line break, and Lines would drop its last word without the
    // one added here.
    for (std::string line : Lines(encoded + "\r\n")) {
        if (!line.empty() && line[0] == ' ') line.erase(0, 1);  // folding
        // 75 characters is the limit that the MIME standard sets for one encoded word, its markers
        // included.
        ASSERT_LE(line.size(), 75u) << line;
        ASSERT_EQ(line.rfind("=?UTF-8?B?", 0), 0u) << line;
        ASSERT_EQ(line.substr(line.size() - 2), "?=");
        // Cuts off the 10 characters of "=?UTF-8?B?" and the 2 of "?=". A word of 72 characters
        // leaves 60 of Base64, which is 45 bytes of text.
        const std::string part = SmtpTestServer::Base64Decode(line.substr(10, line.size() - 12));
        // Each word holds whole characters: no UTF-8 sequence is split between two words.
        EXPECT_TRUE(IsWholeUtf8(part)) << line;
        decoded += part;
        ++words;
    }
    // Makes sure that the subject was long enough to be split; with a single word the check for
    // whole characters would prove little.
    EXPECT_GT(words, 1);
    EXPECT_EQ(decoded, subject);
    // Plain ASCII passes through unchanged, so ordinary subjects stay readable in the raw message.
    EXPECT_EQ(engine::SmtpClient::EncodeHeaderText("Plain ASCII subject"), "Plain ASCII subject");
}

TEST(SmtpMessageTest, OverlongLinesGoOutQuotedPrintable) {
    engine::MailMessage message;
    message.from = "Zorla Hikâyeleri <app@zorla.test>";
    message.to = {"parent@example.com"};
    std::string longLine;
    while (longLine.size() < 2000) longLine += "Bir varmış = bir yokmuş, مرحبا ";  // ends in a space
    // At 2000 bytes or more, the first line is beyond the 998 that a mail line may hold, so 8bit
    // can't carry it. It also contains "=" signs, which need escaping, and ends in a space right
    // before the line break.
    message.body = longLine + "\nshort line";
    const std::string text = engine::SmtpClient::BuildMessage(message, 0);

    const std::string headers = HeadersOf(text);
    EXPECT_NE(headers.find("Content-Transfer-Encoding: quoted-printable\r\n"), std::string::npos);
    EXPECT_NE(headers.find("From: =?UTF-8?B?"), std::string::npos) << headers;
    // Only the display name is encoded; the address has to stay plain for mail programs to read
    // it.
    EXPECT_NE(headers.find(" <app@zorla.test>\r\n"), std::string::npos) << headers;
    const std::string body = BodyOf(text);
    for (const auto& line : Lines(body)) {
        // 76 is the quoted-printable limit for a line, counting the "=" of a soft break.
        EXPECT_LE(line.size(), 76u);
        // Spaces and tabs at the end of a line may be stripped on the way, so the encoder has to
        // write them as "=20" and "=09" or put a soft break after them.
        EXPECT_TRUE(line.empty() || (line.back() != ' ' && line.back() != '\t')) << line;
        for (char c : line) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
    }
    // The round trip shows that no byte was lost: the soft breaks vanish, and apart from the line
    // ends, now CRLF, the text is the original.
    EXPECT_EQ(DecodeQuotedPrintable(body), longLine + "\r\nshort line\r\n");
}

}  // namespace
}  // namespace nettest
