/*
 * Makes salted PBKDF2-HMAC-SHA256 password hashes and checks passwords against them. Hash packs
 * the scheme, iteration count, salt and derived bytes into one string, and Verify takes them back
 * out to repeat the derivation. Stored strings therefore stay checkable when kSaltBytes,
 * kHashBytes or the count given to Hash changes.
 */
#include "platform/devserver/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/devserver/SecureRandom.h"

namespace engine {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";

std::optional<std::vector<std::uint8_t>> Derive(std::string_view password, const std::vector<std::uint8_t>& salt,
                                                int iterations, std::size_t length) {
    std::vector<std::uint8_t> out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(length),
                          out.data()) != 1)
        return std::nullopt;
    return out;
}

std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text) {
    if (text.empty() || text.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned value = 0;
        auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, value, 16);
        // The end check catches a pair that is only half hex: "4g" parses as 4 but stops after one
        // character.
        if (error != std::errc() || end != text.data() + 2 * i + 2) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(value);
    }
    return bytes;
}

}  // namespace

// Returns an empty string when no salt can be drawn or the derivation fails. Verify refuses that
// string for every password, as it holds no '$'.
std::string PasswordHash::Hash(std::string_view password, int iterations) {
    // Verify refuses counts below 1, so such a count must never be stored.
    if (iterations < 1) iterations = 1;
    std::vector<std::uint8_t> salt(kSaltBytes);
    if (!SecureRandom::Fill(salt)) return {};
    auto derived = Derive(password, salt, iterations, kHashBytes);
    if (!derived) return {};
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + SecureRandom::ToHex(salt) + "$" +
           SecureRandom::ToHex(*derived);
}

bool PasswordHash::Verify(std::string_view password, std::string_view stored) {
    // scheme$iterations$salt$hash
    std::array<std::string_view, 4> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The last part runs to the end of the text, so a surplus '$' lands in parts[3] and is
        // refused below.
        const std::size_t end = i + 1 < parts.size() ? stored.find('$', start) : stored.size();
        if (end == std::string_view::npos) return false;
        parts[i] = stored.substr(start, end - start);
        start = end + 1;
    }
    if (parts[0] != kScheme || parts[3].find('$') != std::string_view::npos) return false;
    int iterations = 0;
    auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
    if (error != std::errc() || end != parts[1].data() + parts[1].size() || iterations < 1) return false;
    auto salt = FromHex(parts[2]);
    auto expected = FromHex(parts[3]);
    if (!salt || !expected) return false;
    // Deriving as many bytes as were stored keeps both buffers the same length for the comparison.
    auto derived = Derive(password, *salt, iterations, expected->size());
    if (!derived) return false;
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so timing does not show how
    // much of a hash matched.
    return CRYPTO_memcmp(derived->data(), expected->data(), expected->size()) == 0;
}

}  // namespace engine
