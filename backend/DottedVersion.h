#pragma once
// DottedVersion: the version value of remote configuration and the catalog: two to four non-negative
// decimal parts separated by dots (major.minor[.build[.revision]]), such as an app version "1.4.2".
//
// - Comparison is part by part from the left, and a part the value lacks ranks below 0: "1.2" is older
//   than "1.2.0", which is older than "1.2.0.0". This is deliberately not Zorla::Version, which reads
//   missing parts as 0.
// - Parse is strict: no blanks, no signs, no empty parts, each part within 32 bits. "2", "1.2.3.4.5",
//   "1..2", "v1.2", "" and "-1.0" all fail, with the text named in the message. It never throws.
// - A plain value; any thread.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/Result.h"

class DottedVersion {
public:
    // A part the value does not have.
    static constexpr std::int32_t kMissing = -1;

    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Build = kMissing;
    std::int32_t Revision = kMissing;

    // 0.0
    DottedVersion() = default;
    // major and minor must be >= 0; build and revision >= 0 or kMissing (a revision needs a build).
    DottedVersion(std::int32_t major, std::int32_t minor, std::int32_t build = kMissing,
                  std::int32_t revision = kMissing)
        : Major(major), Minor(minor), Build(build), Revision(revision) {}

    static engine::Result<DottedVersion> Parse(std::string_view text);

    // The parts the value has, dot-separated: "1.2", "1.2.0", "1.2.0.7".
    std::string ToString() const;

    friend std::strong_ordering operator<=>(const DottedVersion&, const DottedVersion&) = default;
    friend bool operator==(const DottedVersion&, const DottedVersion&) = default;
};
