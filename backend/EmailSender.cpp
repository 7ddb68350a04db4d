#include "backend/EmailSender.h"

#include <utility>

#include "platform/engine/Debug.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/SmtpClient.h"
#include "platform/store/Result.h"

namespace {

struct Settings {
    std::string replyTo;
    std::filesystem::path caFile;
    std::string overrideUsername;
    std::string overridePassword;
    int timeoutSeconds = 30;
};

Settings& Current() {
    static Settings settings;
    return settings;
}

EmailSender::MailId nextMailId = 1;

void ReportOutcome(EmailSender::MailId id, bool sent) { EmailSender::mailFinished.Invoke(id, sent); }

}  // namespace

EmailSender::MailId EmailSender::SendEmail(const EmailSenderInfo* senderInfo, const std::vector<std::string>& receivers,
                                           const std::string& subject, const std::string& body,
                                           const std::string& email, bool contactUS) {
    if (!senderInfo) return 0;
    const MailId id = nextMailId++;
    const Settings& settings = Current();
    // The cache file never keeps the mail account's password: after a start that only loaded the cached
    // remote configuration there is none, and a login without one would only be refused by the server.
    if (settings.overrideUsername.empty() && senderInfo->password.empty()) {
        engine::Debug::LogError(
            "EmailSender: the mail cannot be sent: no mail account password (the remote configuration was not "
            "fetched in this run)");
        // Never inside the call: the caller may subscribe after it returns.
        engine::MainThreadDispatcher::Post([id] { ReportOutcome(id, false); });
        return id;
    }

    engine::MailMessage message;
    message.from = senderInfo->email;
    message.to = receivers;
    message.subject = subject;
    message.body = body;
    message.replyTo = contactUS ? email : settings.replyTo;

    engine::SmtpSettings smtp;
    smtp.server = senderInfo->server;
    smtp.port = senderInfo->port;
    smtp.username = settings.overrideUsername.empty() ? senderInfo->email : settings.overrideUsername;
    smtp.password = settings.overrideUsername.empty() ? senderInfo->password : settings.overridePassword;
    smtp.caFile = settings.caFile.string();
    smtp.timeoutSeconds = settings.timeoutSeconds;

    // SmtpClient runs the conversation on a worker of its own and reports back on the main thread; its
    // failure text comes from the mail library and holds no credential or address.
    engine::SmtpClient::Send(smtp, message, [id](engine::Status status) {
        if (!status) engine::Debug::LogError("EmailSender: the mail was not sent: " + status.error());
        ReportOutcome(id, status.ok());
    });
    return id;
}

void EmailSender::SetReplyToAddress(std::string address) { Current().replyTo = std::move(address); }

const std::string& EmailSender::ReplyToAddress() { return Current().replyTo; }

void EmailSender::SetCaFile(std::filesystem::path caFile) { Current().caFile = std::move(caFile); }

void EmailSender::SetLoginOverride(std::string username, std::string password) {
    Settings& settings = Current();
    settings.overrideUsername = std::move(username);
    settings.overridePassword = settings.overrideUsername.empty() ? std::string() : std::move(password);
}

void EmailSender::SetTimeoutSeconds(int seconds) { Current().timeoutSeconds = seconds < 0 ? 0 : seconds; }

void EmailSender::ResetForTests() {
    Current() = Settings{};
    mailFinished.Clear();
}
