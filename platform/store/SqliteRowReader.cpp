/*
 * Each Field overload finds its column through Column and writes to the record only when a
 * non-NULL value comes back. The field's present value doubles as the conversion's fallback, so
 * text that does not convert leaves the field unchanged.
 */
#include "platform/store/SqliteRowReader.h"

#include <algorithm>
#include <limits>

namespace engine {

// The pointer leads into the row's own values, so it is good only while that row lives and is not
// modified.
const SqlValue* SqliteRowReader::Column(std::string_view name) const {
    const int index = row_.IndexOf(name);
    if (index < 0) return nullptr;
    const SqlValue& value = row_.Value(static_cast<std::size_t>(index));
    return value.IsNull() ? nullptr : &value;
}

void SqliteRowReader::Field(std::string_view name, bool& value) {
    if (const SqlValue* column = Column(name)) value = column->AsBool(value);
}

void SqliteRowReader::Field(std::string_view name, int& value) {
    if (const SqlValue* column = Column(name))
        value = static_cast<int>(std::clamp<std::int64_t>(column->AsInt64(value), std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
}

void SqliteRowReader::Field(std::string_view name, std::int64_t& value) {
    if (const SqlValue* column = Column(name)) value = column->AsInt64(value);
}

void SqliteRowReader::Field(std::string_view name, float& value) {
    if (const SqlValue* column = Column(name)) value = static_cast<float>(column->AsDouble(value));
}

void SqliteRowReader::Field(std::string_view name, double& value) {
    if (const SqlValue* column = Column(name)) value = column->AsDouble(value);
}

void SqliteRowReader::Field(std::string_view name, std::string& value) {
    if (const SqlValue* column = Column(name)) value = column->AsText(value);
}

// Names are tried before numbers, and the position in names becomes the value: with names {"low",
// "high"}, the text "high" stores 1.
void SqliteRowReader::EnumField(std::string_view name, int& value, std::span<const std::string_view> names) {
    const SqlValue* column = Column(name);
    if (!column) return;
    if (column->type() == SqlType::Text) {
        const std::string text = column->AsText();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == text) {
                value = static_cast<int>(i);
                return;
            }
    }
    // A number, or text holding one ("2").
    const std::int64_t number = column->AsInt64(std::numeric_limits<std::int64_t>::min());
    // The fallback passed above lies outside the int range, so this one test rejects both
    // unconvertible values and numbers too large for an int. Unlike the int overload, nothing is
    // clamped.
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
        value = static_cast<int>(number);
}

}  // namespace engine
