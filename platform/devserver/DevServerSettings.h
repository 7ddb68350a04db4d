#pragma once
// DevServerSettings: what the local backend server is configured with.
//
// - adminKey is the secret Admin calls must present in X-SecretKey. Empty refuses every Admin call;
//   there is no built-in value. Kept in memory only and never logged.
// - titleId empty accepts any title id a login names; otherwise a different one is InvalidTitleId.
// - smtpEnabled is off by default: most tests need no mail server.
// - clock decides what "now" is for session expiry and timestamps; tests set a fake one to expire a
//   ticket without waiting.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

struct DevServerSettings {
    // Holds devserver.db and devserver-requests.jsonl; created when missing.
    std::filesystem::path dataDir;
    std::string adminKey;
    std::string titleId;
    std::chrono::seconds sessionLifetime = std::chrono::hours(24);
    std::chrono::seconds entityTokenLifetime = std::chrono::hours(24);
    // Location reported by GetPlayerProfile; empty codes report no location.
    std::string continentCode;
    std::string countryCode;
    std::function<std::chrono::system_clock::time_point()> clock;
    // Also run an SMTP receiver (see SmtpReceiver) on a free loopback port, with its certificate under
    // <dataDir>/smtp/ and its mail in <dataDir>/devserver-mail.jsonl. The login it accepts is
    // smtpUsername/smtpPassword; the password is kept in memory only.
    bool smtpEnabled = false;
    std::string smtpUsername;
    std::string smtpPassword;
};

}  // namespace engine
