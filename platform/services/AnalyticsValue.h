#pragma once
// AnalyticsValue: one property value sent with an analytics event or a people update: a string, a
// whole number, a real number, a flag, or a list of strings. AnalyticsProperties maps names to them.
//
// - Built implicitly from the natural C++ value: "text" and std::string are strings (a string literal
//   never becomes a bool), every integer type is a whole number (unsigned values above INT64_MAX are
//   clamped to it), float/double are real numbers, bool is a flag.
// - ToJson(): strings as JSON strings (invalid UTF-8 is replaced when written, see JsonText), numbers
//   as numbers (a NaN or infinite double is written as null), lists as arrays.
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AnalyticsValue {
public:
    using Storage = std::variant<std::string, std::int64_t, double, bool, std::vector<std::string>>;

    AnalyticsValue() : value_(std::string()) {}
    AnalyticsValue(const char* text) : value_(std::string(text ? text : "")) {}
    AnalyticsValue(std::string text) : value_(std::move(text)) {}
    AnalyticsValue(std::string_view text) : value_(std::string(text)) {}
    AnalyticsValue(bool flag) : value_(flag) {}
    template <std::integral T>
    requires(!std::is_same_v<T, bool>) AnalyticsValue(T number) : value_(Clamp(number)) {}
    template <std::floating_point T>
    AnalyticsValue(T number) : value_(static_cast<double>(number)) {}
    AnalyticsValue(std::vector<std::string> list) : value_(std::move(list)) {}
    AnalyticsValue(std::initializer_list<std::string> list) : value_(std::vector<std::string>(list)) {}

    const Storage& storage() const { return value_; }
    nlohmann::json ToJson() const;

    bool operator==(const AnalyticsValue&) const = default;

private:
    template <std::integral T>
    static std::int64_t Clamp(T number) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (number > static_cast<T>(std::numeric_limits<std::int64_t>::max()))
                return std::numeric_limits<std::int64_t>::max();
        }
        return static_cast<std::int64_t>(number);
    }

    Storage value_;
};

using AnalyticsProperties = std::map<std::string, AnalyticsValue>;

// The properties as a JSON object, in name order.
nlohmann::json AnalyticsPropertiesToJson(const AnalyticsProperties& properties);

}  // namespace engine
