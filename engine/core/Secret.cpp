#include "engine/core/Secret.h"

#include <sodium.h>

#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace engine {

namespace {

// libsodium is started once, by whichever call comes first (thread-safe static start).
void Ready() {
  static const bool started = sodium_init() >= 0;
  if (!started) throw std::runtime_error("libsodium cannot start");
}

// A hash as the C string libsodium wants, or nothing when it cannot be one.
std::optional<std::string> AsString(std::string_view hash) {
  if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES || hash.find('\0') != std::string_view::npos)
    return std::nullopt;
  return std::string(hash);
}

// Reads a plain decimal number up to UINT32_MAX at the start of `text`, moving past it.
std::optional<uint32_t> TakeNumber(std::string_view& text) {
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data() || (text[0] == '0' && end - text.data() > 1)) return std::nullopt;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return value;
}

bool Take(std::string_view& text, std::string_view expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(expected.size());
  return true;
}

}  // namespace

HashCosts MinimumHashCosts() {
  return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

HashCosts InteractiveHashCosts() {
  return {crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};
}

std::string HashSecret(std::string_view text, HashCosts costs) {
  Ready();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, text.data(), text.size(), costs.passes, costs.memoryBytes,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("the secret cannot be hashed with those costs (out of range, or not enough memory)");
  return out;
}

bool MatchesSecret(std::string_view hash, std::string_view text) {
  Ready();
  if (!CostsOfSecret(hash)) return false;
  const auto str = AsString(hash);
  return crypto_pwhash_str_verify(str->c_str(), text.data(), text.size()) == 0;
}

std::optional<HashCosts> CostsOfSecret(std::string_view hash) {
  Ready();
  const auto str = AsString(hash);
  if (!str) return std::nullopt;
  std::string_view rest = *str;
  if (!Take(rest, "$argon2id$v=19$m=")) return std::nullopt;
  const auto kib = TakeNumber(rest);
  if (!kib || !Take(rest, ",t=")) return std::nullopt;
  const auto passes = TakeNumber(rest);
  if (!passes || !Take(rest, ",p=1$")) return std::nullopt;
  // The salt and the hash as libsodium writes them: 16 and 32 bytes, in unpadded base64 of 22 and
  // 43 characters. A shorter hash could still decode (when its last character's spare bits happen
  // to be zero) and would be a weaker secret than any this game makes.
  const size_t dollar = rest.find('$');
  if (dollar != 22 || rest.size() - dollar - 1 != 43) return std::nullopt;
  const HashCosts costs{*passes, static_cast<size_t>(*kib) * 1024u};
  // libsodium decodes the whole string (salt and hash included) and compares its costs with ours.
  if (crypto_pwhash_argon2id_str_needs_rehash(str->c_str(), costs.passes, costs.memoryBytes) != 0) return std::nullopt;
  return costs;
}

}  // namespace engine
