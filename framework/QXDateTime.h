#pragma once
// QXDateTime: the current time, and a tolerant parse of the date-time texts the app has stored over the
// years. Main thread only (it reads the active clock and the current culture).
//
// Parse tries, in order, and returns the first success:
//   1. the general parse in the current culture (ISO 8601 and the culture's own forms; a zone in the
//      text converts to local time, else the kind is Unspecified);
//   2. the seven US patterns below, exactly, in the invariant culture, read as local time;
//   3. the same with the second and third swapped, exactly, in the current culture (Unspecified);
//   4. "M/dd/yyyy h:mm:ss tt" exactly in the current culture (Unspecified);
//   5. the general parse again.
// Each of the first four failures writes one plain log line ("Parsing exception is ...", "Parsing second
// exception is ...", ...). When all five fail, Parse throws std::invalid_argument (a format error) with the
// message of the last failure: callers that store these texts wrote them, so a miss is a programmer error.
// TryParse is the same walk without the throw (the logs still appear).
#include <string_view>

#include "platform/engine/DateTime.h"

class QXDateTime {
public:
    // Kind Local.
    static engine::DateTime Now();
    // Kind Utc.
    static engine::DateTime UtcNow();
    static engine::DateTime Parse(std::string_view str);
    static bool TryParse(std::string_view str, engine::DateTime& result);
};
