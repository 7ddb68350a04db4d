/*
 * Draws bytes from OpenSSL's RAND_bytes and turns them into hex text, passing a failed draw on as
 * false or an empty string.
 */
#include "platform/devserver/SecureRandom.h"

#include <openssl/rand.h>

#include <climits>
#include <vector>

namespace engine {

bool SecureRandom::Fill(std::span<std::uint8_t> bytes) {
    if (bytes.empty()) return true;
    // RAND_bytes takes an int length, so a larger span is refused here rather than being cut down
    // by the cast.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
    return RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1;
}

std::string SecureRandom::Hex(std::size_t byteCount) {
    std::vector<std::uint8_t> bytes(byteCount);
    if (!Fill(bytes)) return {};
    return ToHex(bytes);
}

std::string SecureRandom::ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

}  // namespace engine
