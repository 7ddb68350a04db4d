/*
 * A value's kind is decided by the variant it stores, and each getter switches on that kind to
 * convert or to return the caller's fallback. Text passes through the strict parsers below, and
 * reals become integers by a saturating cast. Only construction from a float changes a number on
 * the way in.
 */
#include "platform/store/SqliteValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace engine {

namespace {

// The double whose shortest decimal form is the float's own, so 0.1f becomes 0.1, not 0.100000001490116.
double CleanFloat(float value) {
    // Infinity and NaN have no decimal digits to preserve, so they are widened directly.
    if (!std::isfinite(value)) return static_cast<double>(value);
    const std::string text = fmt::format("{}", value);
    // Starts as the plain widening, because from_chars leaves its output alone when parsing fails.
    double result = static_cast<double>(value);
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

std::int64_t SaturateToInt64(double value) {
    // NaN compares false with both limits below, and casting it to an integer would be undefined.
    if (std::isnan(value)) return 0;
    // As a double this literal rounds up to 2^63, the first value that no longer fits, so the test
    // must be >= and not >. Doubles below it cast without overflow.
    if (value >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    // Drops the fraction toward zero: -2.9 gives -2.
    return static_cast<std::int64_t>(value);
}

// The result is a view into the caller's text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Whole-text numbers only: "12" and " 12 " parse, "12abc" does not.
bool ParseInteger(std::string_view text, std::int64_t& out) {
    text = Trimmed(text);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // For "12abc" parsing stops at the "a", so the result is false although out already holds 12.
    // Callers may use out only after true.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Also accepts exponents, so "1e3" gives 1000. A number beyond the double range, such as "1e999",
// counts as not parsed.
bool ParseReal(std::string_view text, double& out) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

SqlValue::SqlValue(float value) : storage_(CleanFloat(value)) {}

std::int64_t SqlValue::AsInt64(std::int64_t fallback) const {
    // type() is the variant's index cast to SqlType, so the enum and Storage must list the kinds
    // in the same order. Otherwise std::get would throw here.
    switch (type()) {
        case SqlType::Integer: return std::get<std::int64_t>(storage_);
        case SqlType::Real: return SaturateToInt64(std::get<double>(storage_));
        case SqlType::Text: {
            const std::string& text = std::get<std::string>(storage_);
            std::int64_t integer = 0;
            // Integers are tried first because a double is exact only up to 2^53:
            // "9007199254740993" would lose its last digit. What fails here may still be a real:
            // "2.7" gives 2, and a run of twenty nines saturates at the int64 maximum.
            if (ParseInteger(text, integer)) return integer;
            double real = 0;
            if (ParseReal(text, real)) return SaturateToInt64(real);
            return fallback;
        }
        case SqlType::Null:
        case SqlType::Blob: break;
    }
    return fallback;
}

double SqlValue::AsDouble(double fallback) const {
    switch (type()) {
        // Integers beyond 2^53 may be rounded to a neighbouring double.
        case SqlType::Integer: return static_cast<double>(std::get<std::int64_t>(storage_));
        case SqlType::Real: return std::get<double>(storage_);
        case SqlType::Text: {
            double real = 0;
            return ParseReal(std::get<std::string>(storage_), real) ? real : fallback;
        }
        case SqlType::Null:
        case SqlType::Blob: break;
    }
    return fallback;
}

bool SqlValue::AsBool(bool fallback) const {
    switch (type()) {
        case SqlType::Integer: return std::get<std::int64_t>(storage_) != 0;
        // Compared as a double, so 0.5 is true even though AsInt64 would give 0.
        case SqlType::Real: return std::get<double>(storage_) != 0.0;
        case SqlType::Text: {
            std::string_view text = Trimmed(std::get<std::string>(storage_));
            if (EqualsIgnoringCase(text, "true")) return true;
            if (EqualsIgnoringCase(text, "false")) return false;
            double real = 0;
            // "0.5" is true and "0" is false, while a word such as "yes" gives the fallback.
            return ParseReal(text, real) ? real != 0.0 : fallback;
        }
        case SqlType::Null:
        case SqlType::Blob: break;
    }
    return fallback;
}

std::string SqlValue::AsText(std::string fallback) const {
    switch (type()) {
        case SqlType::Integer: return std::to_string(std::get<std::int64_t>(storage_));
        case SqlType::Real: return fmt::format("{}", std::get<double>(storage_));
        case SqlType::Text: return std::get<std::string>(storage_);
        case SqlType::Blob: {
            // The bytes are copied unchanged, with no check that they form valid UTF-8.
            const auto& bytes = std::get<SqlBlob>(storage_).bytes;
            return std::string(bytes.begin(), bytes.end());
        }
        case SqlType::Null: break;
    }
    return fallback;
}

SqlBlob SqlValue::AsBlob() const {
    if (type() == SqlType::Blob) return std::get<SqlBlob>(storage_);
    if (type() == SqlType::Text) return SqlBlob(std::string_view(std::get<std::string>(storage_)));
    return {};
}

const char* SqlTypeName(SqlType type) {
    switch (type) {
        case SqlType::Null: return "null";
        case SqlType::Integer: return "integer";
        case SqlType::Real: return "real";
        case SqlType::Text: return "text";
        case SqlType::Blob: return "blob";
    }
    return "unknown";
}

}  // namespace engine
