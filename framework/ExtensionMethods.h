#pragma once
// ExtensionMethods: parsing helpers for colour text, the backend's date stamps and enumeration names.
//
// These are pure helpers for trusted text, so malformed input is a programmer error and throws:
// - HexToColor: std::out_of_range when fewer than 6 characters remain after dropping "0x" and "#",
//   std::invalid_argument when a pair is not hexadecimal.
// - Rfc3399ToDateTime: std::invalid_argument unless the text (without " Etc/GMT") is exactly
//   "yyyy-MM-dd HH:mm:ss". The result is Unspecified and not converted.
// - ToEnum<T>: std::invalid_argument for text that is neither a member name (any letter case) nor a
//   decimal number, std::out_of_range for a number beyond T's underlying type.
//
// ToEnum reads member names from engine::EnumNames<T>, the table the enum's owner specialises next to the
// enum (the same table scene documents store enums by). names[i] is the member whose value is i; an empty
// entry marks a value with no member. Without a table ToEnum<T> does not compile.
#include <cctype>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/DateTime.h"
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"

class ExtensionMethods {
public:
    // "RRGGBB" or "RRGGBBAA" (either letter case, "#" or "0x" anywhere dropped); alpha 1 without AA.
    static engine::Color HexToColor(std::string_view hex);

    // "2023-05-01 13:45:00 Etc/GMT" -> 1 May 2023 13:45:00, kind Unspecified.
    static engine::DateTime Rfc3399ToDateTime(std::string_view rfc);

    template <class T>
    requires std::is_enum_v<T>
    static T ToEnum(std::string_view value) {
        static_assert(engine::HasEnumNames<T>, "ToEnum needs engine::EnumNames<T> specialised by the enum's owner");
        using Underlying = std::underlying_type_t<T>;
        const std::string_view text = Trim(value);
        if (text.empty()) throw std::invalid_argument(NotFound(value));
        if (std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-' || text.front() == '+') {
            const std::int64_t number = ParseInteger(text, value);
            if (number < static_cast<std::int64_t>(std::numeric_limits<Underlying>::min()) ||
                (number > 0 && static_cast<std::uint64_t>(number) >
                                   static_cast<std::uint64_t>(std::numeric_limits<Underlying>::max())))
                throw std::out_of_range(OutOfRange(value));
            return static_cast<T>(static_cast<Underlying>(number));
        }
        const auto& names = engine::EnumNames<T>::names;
        for (std::size_t i = 0; i < std::size(names); ++i)
            if (!names[i].empty() && EqualsIgnoreCase(names[i], text)) return static_cast<T>(i);
        throw std::invalid_argument(NotFound(value));
    }

private:
    static std::string_view Trim(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // Throws std::invalid_argument for text that is not a signed decimal, std::out_of_range beyond int64.
    static std::int64_t ParseInteger(std::string_view text, std::string_view original);
    static std::string NotFound(std::string_view value);
    static std::string OutOfRange(std::string_view value);
};
