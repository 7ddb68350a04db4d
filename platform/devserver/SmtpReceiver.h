#pragma once
// SmtpReceiver: the local backend's mail server, on 127.0.0.1 on a free port, so the app's mail goes
// somewhere that can be read back. One thread, one connection at a time; it speaks EHLO/HELO,
// STARTTLS, AUTH PLAIN and AUTH LOGIN (with or without an initial response), MAIL FROM, RCPT TO, DATA,
// RSET, NOOP and QUIT. The mail-client tests run against the same server (tests/support/SmtpTestServer.h).
//
//     SmtpReceiver receiver(settings);          // dataDir, username, password
//     if (auto started = receiver.Start(); !started) ...;
//     smtp.port = receiver.port(); smtp.caFile = receiver.caFile().string();
//
// What a caller must know:
// - TLS: with certFile/keyFile empty it makes its own certificate at first start (an EC P-256 key and
//   one self-signed certificate, CA:TRUE, for IP:127.0.0.1 and DNS:localhost) under <dataDir>/smtp/,
//   the key file mode 0600, and reuses both files on later starts. caFile() is what a client trusts.
//   A pair that cannot be loaded is logged and made afresh.
// - With requireTls (the default) AUTH and MAIL are refused until STARTTLS has completed, and AUTH is
//   not advertised before it; a mail needs a successful login.
// - Every accepted mail is kept in memory (Recorded()) and, when dataDir is set, appended as one JSON
//   line to <dataDir>/devserver-mail.jsonl. The password is never written or logged; keepTranscript
//   (tests only) keeps every command line as received, AUTH payloads included.
// - Stop (and the destructor) closes the listener and any open connection and joins the thread, so a
//   client that stalls cannot hang shutdown. Recorded() and Transcript() may be read from any thread.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/store/Result.h"

struct ssl_ctx_st;

namespace engine {

struct SmtpReceiverSettings {
    // Holds smtp/ (the generated certificate) and devserver-mail.jsonl. Empty: no file is written,
    // so certFile/keyFile must be given for TLS.
    std::filesystem::path dataDir;
    // A PEM certificate chain and its key to use instead of the generated pair.
    std::string certFile;
    std::string keyFile;
    bool offerStartTls = true;
    bool requireTls = true;
    std::string mechanisms = "PLAIN LOGIN";  // after "AUTH " in the EHLO reply
    std::string username;
    std::string password;  // memory only
    bool keepTranscript = false;
    std::function<std::chrono::system_clock::time_point()> clock;
};

struct SmtpReceivedMail {
    std::string from;                     // envelope sender
    std::vector<std::string> recipients;  // envelope recipients
    std::string replyTo;                  // header values, encoded words decoded
    std::string subject;
    std::string body;        // transfer encoding undone, LF line ends
    std::string data;        // the raw message: dot-stuffing undone, CRLF line ends, without the final "."
    std::string receivedAt;  // ISO 8601, UTC
    bool overTls = false;
    bool authenticated = false;
};

class SmtpReceiver {
public:
    explicit SmtpReceiver(SmtpReceiverSettings settings);
    ~SmtpReceiver();
    SmtpReceiver(const SmtpReceiver&) = delete;
    SmtpReceiver& operator=(const SmtpReceiver&) = delete;

    // Sets up TLS (making the certificate when needed) and listens. An error when the certificate can
    // be neither loaded nor made, the port cannot be bound, or it is already running.
    Status Start();
    void Stop();
    bool running() const { return thread_.joinable(); }
    int port() const { return port_; }
    // The certificate a client should trust: the generated one, or certFile when given.
    std::filesystem::path caFile() const;
    std::filesystem::path mailLogPath() const;

    std::vector<SmtpReceivedMail> Recorded() const;
    // Empty unless keepTranscript. Holds "<tls>" where a TLS handshake completed, "<tls failed>" where
    // one did not.
    std::vector<std::string> Transcript() const;

    // Lenient: skips anything outside the alphabet, padding included.
    static std::string Base64Decode(std::string_view text);

private:
    struct Connection;

    Status SetUpTls();
    void Serve();
    void Converse(Connection& c);
    bool Reply(Connection& c, const std::string& text);
    bool ReadLine(Connection& c, std::string& line);
    bool Authenticate(Connection& c, const std::string& line);
    bool Response(Connection& c, const std::string& line, std::size_t wordEnd, const std::string& challenge,
                  std::string& out);
    bool CheckLogin(Connection& c, const std::string& user, const std::string& password);
    bool ReceiveData(Connection& c);
    bool TlsAllowsLogin(const Connection& c) const;
    void Note(std::string line);
    void Keep(SmtpReceivedMail mail);
    std::string NowIso() const;

    SmtpReceiverSettings settings_;
    ssl_ctx_st* context_ = nullptr;
    std::filesystem::path certFile_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;

    mutable std::mutex mutex_;  // guards client_, transcript_, mails_ and the mail file
    int client_ = -1;
    std::vector<std::string> transcript_;
    std::vector<SmtpReceivedMail> mails_;
};

}  // namespace engine
