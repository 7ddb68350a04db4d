#include "backend/ContactUsEmailInfo.h"

#include "backend/RemoteLogs.h"
#include "platform/engine/Debug.h"
#include "platform/store/JsonRecord.h"

std::optional<ContactUsEmailInfo> ContactUsEmailInfo::FromJsonText(std::string_view text) {
    ContactUsEmailInfo info;
    if (text.empty() || !engine::JsonRecord::FromJson(text, info)) {
        // The reader's message may quote a value of the record (the password among them): not logged.
        engine::Debug::LogWarning(
            "ContactUsEmailInfo: \"contact_us_credentials_data\" could not be read; no contact mail");
        return std::nullopt;
    }
    // Backstop: a line that somehow carries the mail password is never shipped off the device. A very
    // short one would hold back ordinary lines that merely contain those letters.
    if (info.password.size() >= 4) RemoteLogs::AddSecret(info.password);
    return info;
}

EmailSenderInfo ContactUsEmailInfo::SenderInfo() const {
    EmailSenderInfo info;
    info.email = email_sender;
    info.password = password;
    info.server = server;
    info.port = port;
    return info;
}
