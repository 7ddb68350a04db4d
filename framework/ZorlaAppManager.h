#pragma once
// ZorlaAppManager: the app settings kept in the preference store (first run, video quality, music,
// notifications) and the e-mail address checks. A ZQD::Singleton kept in the loading scene; everything a
// caller uses is static, so the settings read the same with or without the component alive.
//
// - Stored encodings (engine::Preferences, int values):
//     "FirstTimeLogin"      1, written once on the first run and saved at once; its presence ends the first run
//     "VideoQuality"        HD -> 0, SD -> 1; reads 0 or missing as HD, anything else as SD
//     "MusicStatus"         ON -> 1, Off -> 0; reads 1 as ON, anything else (missing included) as Off
//     "NotificationStatus"  ON -> 1, Off -> 0; reads 1 as ON, anything else (missing included) as Off
//   NOTE: the stored numbers are not the enum values (VideoQuality::HD is 1 but is stored as 0). Anything
//   else reading these keys goes through the getters here.
// - The three setters do not save the preference store; it saves on its normal schedule. A value outside
//   the enum stores nothing.
// - IsValidEmail runs the login screens' regular expression; IsValid is a looser address parser. Both are
//   pure, never throw and answer false for a text of more than kMaxEmailCheckLength bytes.
// - Main thread only (the preference store is read on the main thread).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/ZqdSingleton.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"

enum class VideoQuality : std::int32_t { SD = 0, HD = 1 };
enum class MusicStatus : std::int32_t { ON = 0, Off = 1 };
enum class NotificationStatus : std::int32_t { ON = 0, Off = 1 };

template <>
struct engine::EnumNames<VideoQuality> {
    static constexpr std::string_view names[] = {"SD", "HD"};
};
template <>
struct engine::EnumNames<MusicStatus> {
    static constexpr std::string_view names[] = {"ON", "Off"};
};
template <>
struct engine::EnumNames<NotificationStatus> {
    static constexpr std::string_view names[] = {"ON", "Off"};
};

class ZorlaAppManager : public ZQD::Singleton<ZorlaAppManager> {
public:
    static constexpr std::string_view kFirstTimeLoginKey = "FirstTimeLogin";
    static constexpr std::string_view kVideoQualityKey = "VideoQuality";
    static constexpr std::string_view kMusicStatusKey = "MusicStatus";
    static constexpr std::string_view kNotificationStatusKey = "NotificationStatus";

    // Longer texts are refused by both address checks without being examined: the regular expression
    // engine recurses once per character and a pasted megabyte would overflow the stack. No address a mail
    // server accepts comes near it (the limit there is 254).
    static constexpr std::size_t kMaxEmailCheckLength = 1024;

    ZorlaAppManager() = default;

    // The answer of the last CheckFirstTimeAppRun (true on the first run of the install).
    static inline bool checkFirstTimeAppRun = false;
    // Set when the intro animation starts; the home screen's fading cover plays once for it and clears it.
    static inline bool IntroFadeCheck = false;
    static void ResetForTests() {
        checkFirstTimeAppRun = false;
        IntroFadeCheck = false;
    }

    // True exactly once per install: writes "FirstTimeLogin" = 1 and saves the store at once.
    static bool CheckFirstTimeAppRun();

    static ::VideoQuality VideoQuality();
    static void SetVideoQuality(::VideoQuality value);
    static ::MusicStatus MusicStatus();
    static void SetMusicStatus(::MusicStatus value);
    static ::NotificationStatus NotificationStatus();
    static void SetNotificationStatus(::NotificationStatus value);

    // The login and registration screens' check, with \w read as [A-Za-z0-9_]:
    //   ^([\w-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([\w-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$
    // a local part of word characters, hyphens and dots; "@"; a bracketed dotted IPv4 prefix or one or more
    // dot-terminated labels; a last part of 2 to 4 letters or 1 to 3 digits; an optional "]". The whole
    // text must match: a trailing line feed is refused too.
    static bool IsValidEmail(std::string_view text);

    // A mail-address parser in the spirit of RFC 5322, looser than IsValidEmail. Accepts, after trimming
    // blanks, tabs and line breaks around the text:
    //   addr-spec                 local@domain
    //   name-addr                 <local@domain>, Display Name <local@domain>, "Quoted, Name" <local@domain>
    // local: a dot-atom (runs of letters, digits and !#$%&'*+-/=?^_`{|}~ joined by single dots) or a
    //        quoted string ("any text", backslash escapes the next character, no line breaks);
    // domain: a dot-atom (so "user@localhost" is accepted) or a domain literal ([192.168.0.1], printable
    //        ASCII without "[", "]" and "\").
    // An unquoted display name is words of the local part's characters, dots, blanks and tabs.
    // Bytes of 0x80 and above (UTF-8 text) count as letters everywhere, as internationalised addresses
    // allow. Refused: an empty text, a missing or doubled "@" outside quotes, empty, leading, trailing or
    // doubled dots, white space or control characters inside the address, anything after the ">".
    static bool IsValid(std::string_view text);

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};
inline const engine::ResetRegistration registerZorlaAppManagerReset{engine::ResetStage::AppManagers, "ZorlaAppManager",
                                                                    &ZorlaAppManager::ResetForTests};
