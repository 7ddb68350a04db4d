#pragma once
// SecureRandom: bytes from OpenSSL's CSPRNG, for salts, player ids, session tickets and tokens.
//
// - Thread-safe (OpenSSL's generator is). A failed draw is reported, never papered over with a weak
//   generator: Fill returns false and Hex returns an empty text, which callers treat as an internal
//   error.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

class SecureRandom {
public:
    static bool Fill(std::span<std::uint8_t> bytes);
    // byteCount random bytes as upper-case hex (twice as many characters); empty on failure.
    static std::string Hex(std::size_t byteCount);
    static std::string ToHex(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
