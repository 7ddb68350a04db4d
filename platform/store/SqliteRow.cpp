/*
 * Each lookup by name or by index ends in one of the two Value overloads, which return a reference
 * to a stored value or to one shared NULL, so the getters need no error path. The typed getters
 * pass their fallback on to SqlValue's conversions and add only the narrowing to int or float.
 */
#include "platform/store/SqliteRow.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace engine {

namespace {

// A function-local static, because Value returns a reference that must outlive the call.
const SqlValue& NullValue() {
    static const SqlValue null;
    return null;
}

const std::vector<std::string>& NoColumns() {
    static const std::vector<std::string> none;
    return none;
}

// The size test comes first because std::equal reads as many characters from b as a has. The casts
// matter too: std::tolower is undefined for a negative char.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// 3000000000 becomes 2147483647 instead of wrapping to a negative number.
int SaturateToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

SqlRow::SqlRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<SqlValue> values)
    : columns_(std::move(columns)), values_(std::move(values)) {}

const std::vector<std::string>& SqlRow::ColumnNames() const { return columns_ ? *columns_ : NoColumns(); }

int SqlRow::IndexOf(std::string_view column) const {
    const auto& names = ColumnNames();
    // Stopping at the shorter list keeps a returned index valid for values_, which Value(column)
    // relies on.
    const std::size_t count = std::min(names.size(), values_.size());
    for (std::size_t i = 0; i < count; ++i)
        if (names[i] == column) return static_cast<int>(i);
    // A separate second pass, so that an exact match further right beats an inexact one further
    // left: with columns "ID" and "id", "id" gives 1 and "Id" gives 0.
    for (std::size_t i = 0; i < count; ++i)
        if (EqualsIgnoringCase(names[i], column)) return static_cast<int>(i);
    return -1;
}

const SqlValue& SqlRow::Value(std::size_t index) const { return index < values_.size() ? values_[index] : NullValue(); }

const SqlValue& SqlRow::Value(std::string_view column) const {
    const int index = IndexOf(column);
    return index >= 0 ? values_[static_cast<std::size_t>(index)] : NullValue();
}

std::int64_t SqlRow::GetInt64(std::size_t index, std::int64_t fallback) const { return Value(index).AsInt64(fallback); }
std::int64_t SqlRow::GetInt64(std::string_view column, std::int64_t fallback) const {
    return Value(column).AsInt64(fallback);
}

// The fallback is already an int, so saturating never alters it.
int SqlRow::GetInt(std::size_t index, int fallback) const { return SaturateToInt(Value(index).AsInt64(fallback)); }
int SqlRow::GetInt(std::string_view column, int fallback) const {
    return SaturateToInt(Value(column).AsInt64(fallback));
}

double SqlRow::GetDouble(std::size_t index, double fallback) const { return Value(index).AsDouble(fallback); }
double SqlRow::GetDouble(std::string_view column, double fallback) const { return Value(column).AsDouble(fallback); }

float SqlRow::GetFloat(std::size_t index, float fallback) const {
    return static_cast<float>(Value(index).AsDouble(fallback));
}
float SqlRow::GetFloat(std::string_view column, float fallback) const {
    return static_cast<float>(Value(column).AsDouble(fallback));
}

bool SqlRow::GetBool(std::size_t index, bool fallback) const { return Value(index).AsBool(fallback); }
bool SqlRow::GetBool(std::string_view column, bool fallback) const { return Value(column).AsBool(fallback); }

std::string SqlRow::GetText(std::size_t index, std::string fallback) const {
    return Value(index).AsText(std::move(fallback));
}
std::string SqlRow::GetText(std::string_view column, std::string fallback) const {
    return Value(column).AsText(std::move(fallback));
}

SqlBlob SqlRow::GetBlob(std::size_t index) const { return Value(index).AsBlob(); }
SqlBlob SqlRow::GetBlob(std::string_view column) const { return Value(column).AsBlob(); }

}  // namespace engine
