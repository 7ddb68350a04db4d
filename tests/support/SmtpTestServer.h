#pragma once
// The SMTP server the mail-client tests talk to: the local backend's SmtpReceiver on 127.0.0.1 on a
// free port, with a certificate the test made and a transcript of every command line.
// - Configure through the Options before Start(); read transcript() and mails() from any thread.
// - An empty certFile means STARTTLS is not offered (and so no login or mail is accepted).
// - The transcript holds each command line as received (AUTH payloads included: this is test code),
//   plus "<tls>" where the TLS handshake completed and "<tls failed>" where it did not.
// - Stop() (and the destructor) closes the listener and any open connection and joins the thread.
#include <string>
#include <string_view>
#include <vector>

#include "platform/devserver/SmtpReceiver.h"

namespace testsupport {

class SmtpTestServer {
public:
    struct Options {
        std::string certFile;  // PEM chain; empty: STARTTLS is not offered
        std::string keyFile;
        bool offerStartTls = true;
        std::string mechanisms = "PLAIN LOGIN";  // after "AUTH " in the EHLO reply
        std::string username = "sender";
        std::string password = "right-password";
    };

    using Mail = engine::SmtpReceivedMail;

    explicit SmtpTestServer(const Options& options) : receiver_(ToSettings(options)) {}

    bool Start() { return receiver_.Start().ok(); }
    void Stop() { receiver_.Stop(); }
    int port() const { return receiver_.port(); }

    static std::string Base64Decode(std::string_view text) { return engine::SmtpReceiver::Base64Decode(text); }

    std::vector<std::string> transcript() const { return receiver_.Transcript(); }
    std::vector<Mail> mails() const { return receiver_.Recorded(); }
    // Index of the first transcript line starting with `prefix` (case-sensitive), or -1.
    int IndexOf(std::string_view prefix) const {
        const auto lines = receiver_.Transcript();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (std::string_view(lines[i]).substr(0, prefix.size()) == prefix) return static_cast<int>(i);
        return -1;
    }

private:
    static engine::SmtpReceiverSettings ToSettings(const Options& options) {
        engine::SmtpReceiverSettings settings;
        settings.certFile = options.certFile;
        settings.keyFile = options.keyFile;
        settings.offerStartTls = options.offerStartTls && !options.certFile.empty();
        settings.mechanisms = options.mechanisms;
        settings.username = options.username;
        settings.password = options.password;
        settings.keepTranscript = true;
        return settings;
    }

    engine::SmtpReceiver receiver_;
};

}  // namespace testsupport
