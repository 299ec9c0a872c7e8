#pragma once
// Salted SHA-256 digests: how the game recognises a secret text (a promo code) without keeping
// the text itself. The digest is SHA-256 over the salt's bytes followed by the text's bytes,
// written as 64 lower-case hex digits; salts are written as hex too.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Bytes from hex digits (either case); nothing when the text is not whole bytes of hex.
std::optional<std::vector<unsigned char>> FromHex(std::string_view hex);
std::string ToHex(const std::vector<unsigned char>& bytes);

// The hex digest of salt + text.
std::string SaltedSha256(const std::vector<unsigned char>& salt, std::string_view text);
// Whether `text` is the secret behind `digestHex` with that salt. Compares in constant time.
bool MatchesDigest(const std::vector<unsigned char>& salt, std::string_view digestHex, std::string_view text);
// Fresh random bytes for a new salt, from the system's generator.
std::vector<unsigned char> RandomSalt(size_t bytes = 16);

}  // namespace engine
