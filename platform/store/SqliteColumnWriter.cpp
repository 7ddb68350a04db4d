/*
 * Writes an enum as its name when the value indexes the names, otherwise as its number.
 */
#include "platform/store/SqliteColumnWriter.h"

namespace engine {

void SqliteColumnWriter::EnumField(std::string_view name, int& value, std::span<const std::string_view> names) {
    if (value >= 0 && static_cast<std::size_t>(value) < names.size())
        Add(name, names[static_cast<std::size_t>(value)]);
    else
        Add(name, value);
}

}  // namespace engine
