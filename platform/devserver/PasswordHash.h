#pragma once
// PasswordHash: salted, iterated password hashes (PBKDF2-HMAC-SHA256, 16-byte random salt), stored as
// one text "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
//
// - The iteration count is part of the stored text, so raising kIterations later keeps old hashes
//   verifiable.
// - Verify compares in constant time and answers false for any stored text it cannot read.
// - Hash returns an empty text when the random source fails; never store that.
#include <string>
#include <string_view>

namespace engine {

class PasswordHash {
public:
    static constexpr int kIterations = 100000;
    static constexpr int kSaltBytes = 16;
    static constexpr int kHashBytes = 32;

    static std::string Hash(std::string_view password, int iterations = kIterations);
    static bool Verify(std::string_view password, std::string_view stored);
};

}  // namespace engine
