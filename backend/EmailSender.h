#pragma once
// EmailSender: sends one e-mail (the contact form's message to the support mailbox) over SMTP with
// STARTTLS, on a worker thread of its own, so the app never waits for the mail server.
//
//     const EmailSender::MailId id =
//         EmailSender::SendEmail(&senderInfo, {info.email_receiver}, "Contact Us", body, accountEmail, true);
//     token_ = EmailSender::mailFinished.Add([id](EmailSender::MailId mail, bool sent) { if (mail == id) ...; });
//
// What a caller must know:
// - SendEmail returns at once with the mail's id. The outcome comes later as mailFinished(id, sent), once
//   per mail, on the main thread, never inside SendEmail; a Runtime reset drops an outcome not yet
//   delivered. A failure (connection, STARTTLS, a certificate that does not validate, a refused login, a
//   refused mail) is also logged as one error line and the mail is dropped; nothing is retried.
// - Without a sender record nothing happens: no thread, no connection, id 0, no outcome. A sender record
//   without a password (the remote configuration only came from its cache file, which never keeps one)
//   and no login override logs one error line that the mail cannot be sent, connects to nothing, and
//   reports the mail failed.
// - The connection is upgraded with STARTTLS before the login and the server's certificate is validated
//   the standard way (chain, host name, dates); a server that fails that gets no credentials and no mail.
//   SetCaFile only changes where the trusted roots come from (the embedded backend's own CA), never
//   whether they are checked.
// - The login is the sender record's address and password, unless SetLoginOverride gave another (the
//   embedded backend's receiver accepts only its own login).
// - Reply-To: the given address for a contact message, else the configured address for other mail
//   (SetReplyToAddress; empty: no Reply-To).
// - Nothing here logs a credential, an address, the subject or the body.
// - Main thread only (SendEmail and the settings). The worker reads copies of the caller's values.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/EmailSenderInfo.h"
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"

class EmailSender {
public:
    EmailSender() = delete;

    // 0 is never a mail's id.
    using MailId = std::uint64_t;

    // (mail id, sent): raised once per mail SendEmail started, on the main thread.
    static inline engine::Event<MailId, bool> mailFinished;

    static MailId SendEmail(const EmailSenderInfo* senderInfo, const std::vector<std::string>& receivers,
                            const std::string& subject, const std::string& body, const std::string& email,
                            bool contactUS);

    // ---- settings (deployment and the app's wiring) ----
    // The reply-to address of mail that is not a contact message.
    static void SetReplyToAddress(std::string address);
    static const std::string& ReplyToAddress();
    // PEM file of trusted roots for the mail server; empty: the system's.
    static void SetCaFile(std::filesystem::path caFile);
    // Logs in with these instead of the sender record's address and password; an empty username clears it.
    static void SetLoginOverride(std::string username, std::string password);
    // Bounds one mail's whole conversation, in real seconds (30 by default; 0: no limit).
    static void SetTimeoutSeconds(int seconds);

    // Forgets the settings and the mailFinished listeners.
    static void ResetForTests();
};

inline const engine::ResetRegistration registerEmailSenderReset{engine::ResetStage::AppManagers, "EmailSender",
                                                                &EmailSender::ResetForTests};
