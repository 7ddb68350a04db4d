/*
 * Filters text with explicit ASCII ranges, so the current locale has no effect on the result.
 */
#include "framework/StringUtils.h"

std::string StringUtils::RemoveSpecialCharacters(std::string_view str) {
    std::string kept;
    kept.reserve(str.size());
    for (char c : str)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) kept += c;
    return kept;
}
