/*
 * Hashes a salt and a text through libcrypto into lower-case hex, and checks a text by hashing it
 * again and comparing digests. Malformed hex is reported as an empty optional, while a libcrypto
 * failure is thrown.
 */
#include "engine/core/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<std::vector<unsigned char>> FromHex(std::string_view hex) {
  // Empty text passes this check and yields an empty vector, which differs from nullopt.
  if (hex.size() % 2 != 0) return std::nullopt;
  std::vector<unsigned char> bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // For "a7" this is 10 * 16 + 7 = 167.
    bytes.push_back(static_cast<unsigned char>(hi * 16 + lo));
  }
  return bytes;
}

std::string ToHex(const std::vector<unsigned char>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string SaltedSha256(const std::vector<unsigned char>& salt, std::string_view text) {
  // The smart pointer frees the context on the throwing path too.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The chain stops at the first failing step. Salt goes in before text; swapping them would
  // change the digests, so stored ones would no longer match.
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), salt.data(), salt.size()) != 1 ||
      EVP_DigestUpdate(ctx.get(), text.data(), text.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), out, &length) != 1)
    throw std::runtime_error("SHA-256 is not available from libcrypto");
  return ToHex(std::vector<unsigned char>(out, out + length));
}

bool MatchesDigest(const std::vector<unsigned char>& salt, std::string_view digestHex, std::string_view text) {
  const std::string got = SaltedSha256(salt, text);
  // The comparison below reads got.size() bytes from both strings, so the lengths must agree
  // first.
  if (got.size() != digestHex.size()) return false;
  // Stored digests may use upper-case digits, but ToHex writes lower case, so a copy is folded
  // before the bytes are compared.
  std::string want(digestHex);
  for (char& c : want)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  return CRYPTO_memcmp(got.data(), want.data(), got.size()) == 0;
}

std::vector<unsigned char> RandomSalt(size_t bytes) {
  std::vector<unsigned char> salt(bytes);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
    throw std::runtime_error("the system's random generator is not available");
  return salt;
}

}  // namespace engine
