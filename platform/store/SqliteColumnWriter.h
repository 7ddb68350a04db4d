#pragma once
// SqliteColumnWriter: reads a record's scalar fields out as (column name, value) pairs, as a
// FieldVisitor; SqliteDatabase::Insert writes them as one row.
//
// - The same scalar kinds as SqliteRowReader: bool (0/1), int, unsigned, int64, float, double, string,
//   enums (by name when the enum has names and the value is in range, else as a number). Everything
//   else is left out.
// - Columns come in the order the record declares its fields. Names are taken as given; the caller
//   validates them before they reach SQL text.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/FieldVisitor.h"
#include "platform/store/SqliteValue.h"

namespace engine {

class SqliteColumnWriter final : public FieldVisitor {
public:
    using Column = std::pair<std::string, SqlValue>;

    const std::vector<Column>& Columns() const { return columns_; }
    std::vector<Column> TakeColumns() { return std::move(columns_); }

    bool IsReading() const override { return false; }

    void Field(std::string_view name, bool& value) override { Add(name, value); }
    void Field(std::string_view name, int& value) override { Add(name, value); }
    void Field(std::string_view name, std::int64_t& value) override { Add(name, value); }
    void Field(std::string_view name, float& value) override { Add(name, value); }
    void Field(std::string_view name, double& value) override { Add(name, value); }
    void Field(std::string_view name, std::string& value) override { Add(name, value); }
    void Field(std::string_view, Vector2&) override {}
    void Field(std::string_view, Vector3&) override {}
    void Field(std::string_view, Vector4&) override {}
    void Field(std::string_view, Quaternion&) override {}
    void Field(std::string_view, Color&) override {}
    void Field(std::string_view, Rect&) override {}
    void EnumField(std::string_view name, int& value, std::span<const std::string_view> names) override;
    void RefField(std::string_view, RefAccess&) override {}
    bool BeginList(std::string_view, std::size_t&) override { return false; }
    void EndList() override {}
    bool BeginRecord(std::string_view) override { return false; }
    void EndRecord() override {}
    bool BeginMap(std::string_view, std::vector<std::string>&) override { return false; }
    void EndMap() override {}

    using FieldVisitor::Field;

private:
    void Add(std::string_view name, SqlValue value) { columns_.emplace_back(std::string(name), std::move(value)); }

    std::vector<Column> columns_;
};

}  // namespace engine
