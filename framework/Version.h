#pragma once
// Zorla::Version: a three-part app version (Major.Minor.Build) with ordered comparison, used to hold the
// installed app's version against the minimum versions that remote configuration asks for.
//
// - Text form "Major.Minor.Build": parts are split at every "." and read as decimal 32-bit integers
//   (blanks around a part and a leading + or - allowed); missing parts are 0 ("3" is 3.0.0), parts after the
//   third are ignored ("1.2.3.4" is 1.2.3). An empty text or a part that is not an integer fails.
// - Parse returns the failure as a value; the string constructor is for trusted text and throws
//   std::invalid_argument (not an integer) or std::out_of_range (beyond 32 bits) instead. Text that comes from
//   outside (remote configuration, stored records) goes through Parse.
// - Comparison is numeric part by part, so 2.10.3 > 2.9.15. A missing part counts as 0 here, unlike the
//   catalog's dotted versions, which rank a missing part below 0.
// - A plain value; any thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/Result.h"

namespace Zorla {

class Version {
public:
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Build = 0;

    Version() = default;
    Version(std::int32_t major, std::int32_t minor, std::int32_t build);
    // Throws std::invalid_argument / std::out_of_range on text Parse refuses (see above).
    explicit Version(std::string_view text);
    Version(const Version&) = default;
    Version& operator=(const Version&) = default;

    static engine::Result<Version> Parse(std::string_view text);

    // "Major.Minor.Build" in plain decimal: the text "1.2" reads back as "1.2.0".
    std::string VersionString() const;
    std::string ToString() const { return VersionString(); }

    // 1 when first is greater, -1 when it is smaller, 0 when all three parts are equal.
    static int Comparison(const Version& first, const Version& second);

    // The installed app's version (engine::Application::Version()), parsed anew on every call. A build
    // version that does not parse is logged and reads as 0.0.0, so version checks never throw on the
    // frame loop.
    static Version EngineCurrentVersion();

    friend bool operator<(const Version& a, const Version& b) { return Comparison(a, b) < 0; }
    friend bool operator>(const Version& a, const Version& b) { return Comparison(a, b) > 0; }
    friend bool operator<=(const Version& a, const Version& b) { return Comparison(a, b) <= 0; }
    friend bool operator>=(const Version& a, const Version& b) { return Comparison(a, b) >= 0; }
    friend bool operator==(const Version& a, const Version& b) { return Comparison(a, b) == 0; }
    friend bool operator!=(const Version& a, const Version& b) { return Comparison(a, b) != 0; }
};

}  // namespace Zorla
