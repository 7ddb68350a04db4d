/*
 * Writes and checks the stored date-time text with one shared pattern and the fixed en-US culture,
 * so a text from Formatted passes IsCorrectlyDateTimeFormated whatever the current culture is.
 */
#include "framework/QXDateTimeExtensions.h"

#include "platform/engine/CultureInfo.h"

using namespace engine;

namespace {
constexpr std::string_view kPattern = "M/dd/yyyy h:mm:ss tt";
}

std::string QXDateTimeExtensions::Formatted(const DateTime& dateTime) {
    return dateTime.ToString(kPattern, CultureInfo::GetCultureInfo("en-US"));
}

bool QXDateTimeExtensions::IsCorrectlyDateTimeFormated(std::string_view dateTimeStr) {
    if (dateTimeStr.empty()) return false;
    DateTime ignored;
    return DateTime::TryParseExact(dateTimeStr, kPattern, CultureInfo::GetCultureInfo("en-US"), DateTimeStyles::None,
                                   ignored);
}
