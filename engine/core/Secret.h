#pragma once
// Memory-hard hashes: how the game recognises a secret text (a promo code) without keeping the
// text. A hash is libsodium's self-describing Argon2id string,
//   $argon2id$v=19$m=<memory in KiB>,t=<passes>,p=1$<salt>$<hash>
// which carries its own costs and salt: every guess at a secret costs whoever guesses the same
// memory and time one check costs the game, and hashes made with different costs live side by
// side.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HashCosts {
  unsigned long long passes = 0;  // libsodium's opslimit
  size_t memoryBytes = 0;         // libsodium's memlimit
};

// libsodium's least costs: quick, for secrets of tests only.
HashCosts MinimumHashCosts();
// libsodium's interactive costs (2 passes over 64 MiB): about a tenth of a second a check.
HashCosts InteractiveHashCosts();

// A new hash of `text` with a fresh random salt. Throws std::runtime_error when libsodium cannot
// start or the memory cannot be had.
std::string HashSecret(std::string_view text, HashCosts costs);
// Whether `text` is the secret behind `hash`, in constant time. False for a hash that is not a
// well-formed Argon2id string, or when its memory cannot be had.
bool MatchesSecret(std::string_view hash, std::string_view text);
// The costs a well-formed Argon2id string of one lane names; nothing for anything else.
std::optional<HashCosts> CostsOfSecret(std::string_view hash);

}  // namespace engine
