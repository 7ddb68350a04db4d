#pragma once
// QXDateTimeExtensions: the app's one stored date-time text form, "M/dd/yyyy h:mm:ss tt" in en-US
// ("5/01/2023 1:45:07 PM"). The kind is neither written nor converted. Never throws.
#include <string>
#include <string_view>

#include "platform/engine/DateTime.h"

class QXDateTimeExtensions {
public:
    static std::string Formatted(const engine::DateTime& dateTime);
    // True when the text is exactly in that form (no white space around it): "12/09/2023 9:05:03 AM" is,
    // "12/9/2023 9:05:03 AM" (one-digit day) is not.
    static bool IsCorrectlyDateTimeFormated(std::string_view dateTimeStr);
};
