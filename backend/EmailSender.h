#pragma once
// EmailSender: sends one e-mail (the contact form's message to the support mailbox) over SMTP with
// STARTTLS, on a worker thread of its own, so the app never waits for the mail server.
//
//     EmailSender::SendEmail(&senderInfo, {info.email_receiver}, "Contact Us", body, accountEmail, true);
//
// What a caller must know:
// - Fire and forget: SendEmail returns at once and the caller learns nothing of the outcome. A failure
//   (connection, STARTTLS, a certificate that does not validate, a refused login, a refused mail) is
//   logged as one error line on the main thread and the mail is dropped; nothing is retried.
// - Without a sender record nothing happens: no thread, no connection. A sender record without a password
//   (the remote configuration only came from its cache file, which never keeps one) and no login override
//   logs one error line that the mail cannot be sent, and connects to nothing.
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
#include <filesystem>
#include <string>
#include <vector>

#include "backend/EmailSenderInfo.h"

class EmailSender {
public:
    EmailSender() = delete;

    static void SendEmail(const EmailSenderInfo* senderInfo, const std::vector<std::string>& receivers,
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

    static void ResetForTests();
};
