#pragma once
// SqlRow: one result row of a query, its values by column index and by column name.
//
// - Column names are matched exactly first, then ignoring ASCII case, as SQLite itself treats
//   identifiers; with two columns of the same name (a join without aliases) the first one wins.
// - A missing column or an index out of range reads as NULL, so the typed getters give their fallback;
//   they also give it for NULL. Conversions between kinds follow SqlValue's As… getters.
// - Rows of one query share their column-name list; copying a row is cheap apart from its values.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/SqliteValue.h"

namespace engine {

class SqlRow {
public:
    SqlRow() = default;
    SqlRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<SqlValue> values);

    std::size_t ColumnCount() const { return values_.size(); }
    const std::vector<std::string>& ColumnNames() const;
    // The column's index, or -1 when there is none of that name.
    int IndexOf(std::string_view column) const;
    bool Has(std::string_view column) const { return IndexOf(column) >= 0; }

    // The raw value; a shared NULL for a missing column.
    const SqlValue& Value(std::size_t index) const;
    const SqlValue& Value(std::string_view column) const;
    const std::vector<SqlValue>& Values() const { return values_; }

    // True for NULL and for a missing column.
    bool IsNull(std::size_t index) const { return Value(index).IsNull(); }
    bool IsNull(std::string_view column) const { return Value(column).IsNull(); }

    std::int64_t GetInt64(std::size_t index, std::int64_t fallback = 0) const;
    std::int64_t GetInt64(std::string_view column, std::int64_t fallback = 0) const;
    // Saturates at the int range.
    int GetInt(std::size_t index, int fallback = 0) const;
    int GetInt(std::string_view column, int fallback = 0) const;
    double GetDouble(std::size_t index, double fallback = 0) const;
    double GetDouble(std::string_view column, double fallback = 0) const;
    float GetFloat(std::size_t index, float fallback = 0) const;
    float GetFloat(std::string_view column, float fallback = 0) const;
    bool GetBool(std::size_t index, bool fallback = false) const;
    bool GetBool(std::string_view column, bool fallback = false) const;
    std::string GetText(std::size_t index, std::string fallback = {}) const;
    std::string GetText(std::string_view column, std::string fallback = {}) const;
    SqlBlob GetBlob(std::size_t index) const;
    SqlBlob GetBlob(std::string_view column) const;

private:
    std::shared_ptr<const std::vector<std::string>> columns_;
    std::vector<SqlValue> values_;
};

}  // namespace engine
