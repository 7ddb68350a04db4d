/*
 * Builds a mail link from an address that must pass a strict check and from free text that is
 * percent-escaped. Build runs IsValidAddress first and puts the address in unescaped, so that
 * check is what keeps characters such as "?" and "&" out of it.
 */
#include "framework/MailLink.h"

#include <cctype>

#include <fmt/format.h>

namespace {
std::string& supportAddress() {
    static std::string address;
    return address;
}

bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~'; }
bool IsAddressCharacter(unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == '+'; }
}  // namespace

std::string MailLink::Escape(const std::string& text) {
    std::string formStyle;
    // In the worst case every byte becomes three characters.
    formStyle.reserve(text.size() * 3);
    for (const unsigned char c : text) {
        if (IsUnreserved(c))
            formStyle += static_cast<char>(c);
        else if (c == ' ')
            formStyle += '+';
        else
            formStyle += fmt::format("%{:02X}", c);
    }
    // A "+" here can only stand for a space, because a literal plus is already "%2B": "a b+c"
    // becomes "a+b%2Bc", then "a%20b%2Bc".
    std::string escaped;
    escaped.reserve(formStyle.size());
    for (const char c : formStyle) {
        if (c == '+')
            escaped += "%20";
        else
            escaped += c;
    }
    return escaped;
}

bool MailLink::IsValidAddress(const std::string& address) {
    const std::size_t at = address.find('@');
    // Both sides of the "@" need a character: in "a@" the sign is at 1 and 1 + 1 reaches the size
    // 2, so it is refused.
    if (at == std::string::npos || at == 0 || at + 1 >= address.size()) return false;
    if (address.find('@', at + 1) != std::string::npos) return false;
    for (std::size_t i = 0; i < address.size(); ++i)
        if (i != at && !IsAddressCharacter(static_cast<unsigned char>(address[i]))) return false;
    return true;
}

engine::Result<std::string> MailLink::Build(const std::string& address, const std::string& subject,
                                            const std::string& body) {
    if (!IsValidAddress(address))
        return engine::Error(address.empty() ? "MailLink: no mail address is set"
                                             : "MailLink: the mail address is not a plain address");
    return "mailto:" + address + "?subject=" + Escape(subject) + "&body=" + Escape(body);
}

const std::string& MailLink::SupportAddress() { return supportAddress(); }
void MailLink::SetSupportAddress(std::string address) { supportAddress() = std::move(address); }
