#pragma once
// settings.json: the outside links, the promo codes and the advert networks' identifiers.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace portlot::content {

// A promo code, known only by its Argon2id hash (engine/core/Secret.h): the game never holds the
// code's text. Its used flag is the key `keyPrefix` followed by the text the player typed, once
// the hash matched.
struct PromoCode {
  std::string hash;
  std::string keyPrefix;
  int coins = 0;
  std::string message;  // announced when the code pays out
};

// Every promo code is 5 to 10 lowercase Latin letters. A hash check is slow on purpose, so a
// typed text or a save's key of another form is known to be no code without hashing it.
inline constexpr size_t kPromoCodeShortest = 5;
inline constexpr size_t kPromoCodeLongest = 10;
bool IsPromoCodeForm(std::string_view text);

// settings.json: the outside links and the promo codes (other parts of the game keep their own
// settings in the same file).
struct Settings {
  std::string youTube;                // the game's video channel
  std::string discord;                // the invitation to the players' chat server
  std::vector<PromoCode> promoCodes;  // in the order a typed code is tested
  std::string promoUsedMessage;       // announced for a code already used
};

// settings.json: the advert networks' identifiers and the keyword every first-network request
// carries.
struct AdvertSettings {
  std::string firstAdUnitId;
  std::string firstKeyword;
  std::string secondInterstitialBlockId;
  std::string secondRewardedBlockId;
};

}  // namespace portlot::content
