#pragma once
// SmtpClient: sends one mail through an SMTP server with libcurl, on a worker thread of its own per
// mail, and reports the outcome on the main thread.
//
//     SmtpClient::Send(settings, message, [weak](Status status) {
//         if (auto self = weak.lock()) self->OnMailSent(status);
//     });
//
// What a caller must know:
// - Send is main thread only. `done` runs exactly once, on the main thread, through
//   MainThreadDispatcher, never inside Send (also when the settings are refused at once). A
//   Runtime::Get().Reset() drops a result not yet delivered; capture a weak_ptr or a Ref, not a raw
//   pointer.
// - Security: the connection is plain smtp:// upgraded with STARTTLS, and the upgrade is required: a
//   server that does not offer STARTTLS fails the send before any credential or mail is sent. The
//   server's certificate is verified the standard way (peer and host name); caFile only changes where
//   trusted roots come from (tests), never whether they are checked. A refused login fails the send.
// - Logging: one line per mail, naming the server and port only. Credentials, addresses, the subject and
//   the body never reach the log. Failure text handed to `done` comes from libcurl and holds no secret.
// - Addresses are "user@host" or "Display Name <user@host>"; the envelope uses the part in angle
//   brackets. CR and LF inside any header value are replaced by spaces, so a value cannot add headers.
// - timeoutSeconds bounds the whole conversation in real time; 0 means no limit. While a mail is in
//   flight it holds a RealTimePacing count.
// - WaitForAll() joins every worker (shutdown, tests); their results are still posted and run at the
//   next drain.
#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Result.h"

namespace engine {

struct MailMessage {
    std::string from;
    std::vector<std::string> to;
    // Empty: no Reply-To header.
    std::string replyTo;
    std::string subject;
    // text/plain, UTF-8. Any line ending (LF, CRLF, CR) goes out as CRLF.
    std::string body;
};

struct SmtpSettings {
    // Host name or IP address, no scheme.
    std::string server;
    int port = 587;
    // Empty: no login.
    std::string username;
    std::string password;
    // PEM file of trusted roots; empty: the system's.
    std::string caFile;
    int timeoutSeconds = 30;
};

class SmtpClient {
public:
    using Done = std::function<void(Status)>;

    // Starts sending `message`; `done` hears the outcome (see above). Main thread only.
    static void Send(const SmtpSettings& settings, const MailMessage& message, Done done);

    // The message exactly as Send hands it to libcurl (headers, blank line, body; CRLF line ends, not yet
    // dot-stuffed), dated `date`. Public so the format can be checked without a server.
    static std::string BuildMessage(const MailMessage& message, std::time_t date);

    // `text` as a header value: unchanged when it is printable ASCII, otherwise RFC 2047 encoded words
    // (UTF-8, base64), each at most 75 characters, split between characters and folded onto
    // continuation lines. CR and LF become spaces first.
    static std::string EncodeHeaderText(std::string_view text);

    // The address inside angle brackets, or the whole trimmed text when there are none.
    static std::string EnvelopeAddress(std::string_view address);

    // Mails whose worker has not finished yet. Thread-safe.
    static std::size_t ActiveCount();
    // Blocks until every worker started so far has finished. Main thread.
    static void WaitForAll();
};

}  // namespace engine
