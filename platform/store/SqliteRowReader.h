#pragma once
// SqliteRowReader: fills a record's fields from a result row by column name, as a FieldVisitor.
// MapRow<T>(row) is the usual way in:
//
//     struct Story { std::int64_t id = 0; std::string title; float rating = 0;
//                    void Fields(FieldVisitor& v) { v.Field("id", id); v.Field("title", title); ... } };
//     Story story = MapRow<Story>(row);
//
// - Only scalar fields are filled: bool, int, unsigned, int64, float, double, string and enums (stored
//   as a number or by name). Vectors, colours, references, lists, nested records and maps are left as
//   they are; a row has no place for them.
// - A field whose column is missing or NULL keeps its value. Column names match as SqlRow::IndexOf does
//   (exact, then ignoring case). Values convert as SqlValue's getters do; an enum name that is not one
//   of the enum's names keeps the field's value.
#include <string_view>

#include "platform/store/FieldVisitor.h"
#include "platform/store/SqliteRow.h"

namespace engine {

class SqliteRowReader final : public FieldVisitor {
public:
    explicit SqliteRowReader(const SqlRow& row) : row_(row) {}

    bool IsReading() const override { return true; }

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, std::int64_t& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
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
    // The column's value, or nullptr when the column is missing or NULL.
    const SqlValue* Column(std::string_view name) const;

    const SqlRow& row_;
};

// Fills `record` from the row; see SqliteRowReader for what is read.
template <FieldRecord T>
void MapRowInto(const SqlRow& row, T& record) {
    SqliteRowReader reader(row);
    record.Fields(reader);
}

// A default-constructed T with the row's columns filled in by field name.
template <FieldRecord T>
T MapRow(const SqlRow& row) {
    T record{};
    MapRowInto(row, record);
    return record;
}

}  // namespace engine
