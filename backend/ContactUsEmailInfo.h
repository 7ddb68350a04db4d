#pragma once
// ContactUsEmailInfo: where contact messages go and the SMTP account they leave through, as the remote
// configuration holds it (title-data key "contact_us_credentials_data", a JSON object with the members
// below, keys matched exactly). Plain data, empty after construction.
// NOTE: `password` is a secret. FromJsonText never puts the text or a value of it into a log line or an
// error message (the record reader's messages may quote a wrong-typed value, so they are not passed on),
// and a record read registers its password with RemoteLogs, which then never ships a line holding it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/EmailSenderInfo.h"
#include "platform/engine/RefField.h"

struct ContactUsEmailInfo {
    std::string email_sender;
    std::string password;
    std::string server;
    std::int32_t port = 0;
    std::string email_receiver;

    void Fields(engine::FieldVisitor& v) {
        v.Field("email_sender", email_sender);
        v.Field("password", password);
        v.Field("server", server);
        v.Field("port", port);
        v.Field("email_receiver", email_receiver);
    }

    // The record in `text`; nothing (and one warning line naming only the key) when it does not read.
    static std::optional<ContactUsEmailInfo> FromJsonText(std::string_view text);
    // The sender half, as the contact form hands it to EmailSender::SendEmail.
    EmailSenderInfo SenderInfo() const;
};
