/*
 * Blank check and shared failure warning for the custom-data readers.
 */
#include "catalog/CustomDataText.h"

#include "platform/engine/Debug.h"

namespace QX {

bool CustomDataText::IsBlank(std::string_view text) {
    // Empty text gives npos too, so it counts as blank.
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

void CustomDataText::LogUnreadable(std::string_view typeName, std::string_view owner, const std::string& error) {
    engine::Debug::LogWarningFormat("{}: custom data of \"{}\" could not be read: {}", typeName, owner, error);
}

}  // namespace QX
