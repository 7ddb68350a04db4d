#include "devtools/AudioTestTime.h"

#include <fmt/format.h>

std::string AudioTestTime::Format(long long milliseconds) {
    const long long seconds = milliseconds > 0 ? milliseconds / 1000 : 0;
    return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}
