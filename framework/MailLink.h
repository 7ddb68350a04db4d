#pragma once
// MailLink: the "mailto:" links of the app, built in one place so every mail link escapes the same way.
//
//     const std::string link = MailLink::Build(MailLink::SupportAddress(), "", body);
//
// - Escape: form-style query escaping (letters, digits and "-_.~" stay, a space becomes "+", every other
//   byte "%XX"), then every "+" becomes "%20"; so a space reads "%20" and a "+" of the text "%2B".
// - Build refuses an address that is empty or could change the link (anything but one "@" between
//   non-empty parts of letters, digits and ".-_+"), with an error; subject and body are always escaped,
//   so no text can add a field of its own.
// - The support address is a deployment setting (the app reads ZORLA_SUPPORT_EMAIL at start-up); empty
//   until set.
// - Main thread only.
#include <string>

#include "platform/store/Result.h"
#include "platform/engine/ResetRegistry.h"

class MailLink {
public:
    static std::string Escape(const std::string& text);
    static bool IsValidAddress(const std::string& address);
    static engine::Result<std::string> Build(const std::string& address, const std::string& subject,
                                             const std::string& body);

    static const std::string& SupportAddress();
    static void SetSupportAddress(std::string address);
    static void ResetForTests() { SetSupportAddress({}); }
};

inline const engine::ResetRegistration registerMailLinkReset{engine::ResetStage::AppManagers, "MailLink",
                                                             &MailLink::ResetForTests};
