#pragma once
// SqlValue: one SQLite value (NULL, 64-bit integer, double, UTF-8 text or blob), used for statement
// parameters and for the columns of a result row.
//
// - Converts implicitly from what callers bind: any integer type and bool (stored as 0/1), float and
//   double, std::string / std::string_view / const char*, SqlBlob, nullptr / std::nullopt (NULL), and
//   std::optional<T> (NULL when empty). A null const char* is NULL, not an empty text.
// - A float is stored as the double with the same shortest decimal form, so 0.1f is stored as 0.1.
// - The As… getters convert the way SQLite's own casts do where that is harmless (integer <-> real,
//   numeric text to a number, a number to text) and give the fallback for NULL and for anything that
//   does not convert (a blob read as a number, text that is not a number). Nothing throws.
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Raw bytes for a BLOB column, kept apart from text so binding picks the right SQLite type.
struct SqlBlob {
    std::vector<std::uint8_t> bytes;

    SqlBlob() = default;
    explicit SqlBlob(std::vector<std::uint8_t> data) : bytes(std::move(data)) {}
    explicit SqlBlob(std::string_view data) : bytes(data.begin(), data.end()) {}

    bool operator==(const SqlBlob&) const = default;
};

enum class SqlType { Null, Integer, Real, Text, Blob };

class SqlValue {
public:
    using Storage = std::variant<std::monostate, std::int64_t, double, std::string, SqlBlob>;

    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    SqlValue(std::nullopt_t) {}
    template <std::integral T>
    SqlValue(T value) : storage_(static_cast<std::int64_t>(value)) {}
    SqlValue(float value);
    SqlValue(double value) : storage_(value) {}
    SqlValue(std::string value) : storage_(std::move(value)) {}
    SqlValue(std::string_view value) : storage_(std::string(value)) {}
    SqlValue(const char* value) {
        if (value) storage_ = std::string(value);
    }
    SqlValue(SqlBlob value) : storage_(std::move(value)) {}
    template <class T>
    requires std::constructible_from<SqlValue, const T&> SqlValue(const std::optional<T>& value) {
        if (value) *this = SqlValue(*value);
    }

    SqlType type() const { return static_cast<SqlType>(storage_.index()); }
    bool IsNull() const { return type() == SqlType::Null; }
    const Storage& storage() const { return storage_; }

    std::int64_t AsInt64(std::int64_t fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    // Booleans are numbers: nonzero is true. Text "true"/"false" (any case) is accepted too.
    bool AsBool(bool fallback = false) const;
    // Numbers are written in their shortest decimal form; a blob gives its bytes.
    std::string AsText(std::string fallback = {}) const;
    // Text gives its bytes; anything else an empty blob.
    SqlBlob AsBlob() const;

    bool operator==(const SqlValue&) const = default;

private:
    Storage storage_;
};

// Positional parameters, bound to the statement's "?" placeholders in order.
using SqlParams = std::vector<SqlValue>;

// What the template overloads of SqliteDatabase accept as one parameter.
template <class T>
concept SqlBindable = std::constructible_from<SqlValue, T>;

// "blob", "text", ...: for messages.
const char* SqlTypeName(SqlType type);

}  // namespace engine
