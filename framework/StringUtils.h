#pragma once
// StringUtils: text clean-up. Works on UTF-8 bytes: every byte of a non-ASCII character is dropped.
#include <string>
#include <string_view>

class StringUtils {
public:
    // Keeps only '0'-'9', 'A'-'Z' and 'a'-'z', in order: "Tom's Café 2" gives "TomsCaf2".
    static std::string RemoveSpecialCharacters(std::string_view str);
};
