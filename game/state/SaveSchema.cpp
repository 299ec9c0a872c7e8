#include "game/state/SaveSchema.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <climits>

#include "engine/core/Escape.h"
#include "engine/core/Secret.h"
#include "game/content/Content.h"
#include "game/state/CoinText.h"
#include "game/state/PlatePattern.h"
#include "game/state/SaveKeys.h"

namespace portlot::saves {

namespace {

using Type = KeyRule::Type;
constexpr int64_t kMax = INT32_MAX;
constexpr size_t kLongestText = 256;

constexpr KeyRule Int(int64_t min = INT32_MIN, int64_t max = kMax) {
  return {Type::Int, min, max};
}
constexpr KeyRule Count() {
  return Int(0);
}
constexpr KeyRule Text() {
  return {Type::Text, 0, 0};
}

struct Fixed {
  std::string_view key;
  KeyRule rule;
};

// Keys with a name of their own.
const Fixed kFixed[] = {
    // The wallet: never below nothing; coins no higher than the wallet's guard lets them be.
    {keys::kCoins, Int(0, CoinText::kGuardHigh)},
    {keys::kDiamonds, Count()},
    {keys::kContCount, Count()},
    {keys::kFree, Int(0, keys::kGarageSlots)},
    {keys::kLanguage, Text()},
    {keys::kLvl, Int(1, 10)},
    {keys::kExp, Count()},
    {keys::kOpenRuContainers, Count()},
    {keys::kOpenChContainers, Count()},
    {keys::kOpenAmContainers, Count()},
    {keys::kOpenDuContainers, Count()},
    {keys::kOpenJaContainers, Count()},
    {keys::kOpenReContainers, Count()},
    {keys::kOpenVoContainers, Count()},
    {keys::kMarafonTimePlayed, Count()},
    {keys::kTakenCars, Count()},
    {keys::kCar20kk, Count()},
    {keys::kCar40kk, Count()},
    {keys::kCar200kk, Count()},
    {keys::kCar500k, Count()},
    {keys::kSellOnParking, Count()},
    {keys::kMapPustinya, Count()},
    {keys::kMapAiroport, Count()},
    {keys::kMapStadium, Count()},
    {keys::kChoosests, Int(1, 7)},
    // Settings and records of the other parts of the game.
    {keys::kSoundVolume, Int(0, 100)},
    {keys::kSceneScale, Int(0, 100)},
    {keys::kQualityLevel, Int(0, 2)},
    {keys::kMarathonIntroSeen, Int(0, 1)},
    {keys::kRaceBestLap, Count()},
    // The album and the statistics.
    {keys::kStatSoldOnSpot, Count()},
    {keys::kStatSoldInGarage, Count()},
    {keys::kStatStored, Count()},
    {keys::kStatCoinsEarned, {Type::DecimalText}},
    {keys::kStatCoinsSpent, {Type::DecimalText}},
    {keys::kStatCrystalsSpent, {Type::DecimalText}},
    {keys::kStatDearestModel, Int(0, keys::kModelCount - 1)},
    {keys::kStatDearestCost, Count()},
    {keys::kStatDearestPlate, Text()},
    {keys::kStatRarestPattern, Int(1, kPlatePatternCount)},
    {keys::kStatRarestPlate, Text()},
    {keys::kStatPlaySeconds, Count()},
};

// Keys made of a name and a number.
struct Numbered {
  std::string_view prefix;
  int first, last;
  KeyRule rule;
};
const Numbered kNumbered[] = {
    {"Prize", 1, 10, Int()},
    {"CarQuantity", 0, keys::kModelCount - 1, Count()},
    {"Car", 0, keys::kModelCount - 1, Int()},
    {"AlbumSeen", 0, keys::kModelCount - 1, Count()},
    {"StatOpenedCoin", 1, 5, Count()},
    {"StatOpenedCrystal", 1, 2, Count()},
};

// Plain decimal with no sign and no leading zero, within [first, last].
std::optional<int> Number(std::string_view digits, int first, int last) {
  if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  const int n = std::stoi(std::string(digits));
  if (n < first || n > last) return std::nullopt;
  return n;
}

// A stored copy's model and copy index: "781" (some model and copy joined) or "78_1".
bool IsCopy(std::string_view rest) {
  const size_t cut = rest.find('_');
  if (cut != std::string_view::npos)
    return Number(rest.substr(0, cut), 0, keys::kModelCount - 1) && Number(rest.substr(cut + 1), 1, kMax);
  for (size_t at = 1; at < rest.size(); ++at)
    if (Number(rest.substr(0, at), 0, keys::kModelCount - 1) && Number(rest.substr(at), 1, kMax)) return true;
  return false;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

std::string_view TypeName(Type type) {
  return type == Type::Int ? "a whole number" : type == Type::Text ? "a text" : "a whole number written as text";
}

}  // namespace

bool MayBePromoFlag(std::string_view key) {
  for (const Fixed& f : kFixed)
    if (f.key == key) return false;
  for (const content::PromoCode& code : content::Get().settings.promoCodes)
    if (StartsWith(key, code.keyPrefix) && content::IsPromoCodeForm(key.substr(code.keyPrefix.size()))) return true;
  return false;
}

size_t MostPromoFlags() {
  return content::Get().settings.promoCodes.size();
}

std::optional<KeyRule> RuleFor(std::string_view key) {
  for (const Fixed& f : kFixed)
    if (f.key == key) return f.rule;
  // The per-copy records; "CarNumberCost" before "CarNumber", whose name it starts with.
  const std::pair<keys::CarField, KeyRule> copies[] = {{keys::CarField::NumberCost, Count()},
                                                       {keys::CarField::Number, Text()},
                                                       {keys::CarField::Region, Text()},
                                                       {keys::CarField::Cost, Count()},
                                                       {keys::CarField::Arrival, Count()}};
  for (const auto& [field, rule] : copies) {
    const std::string_view prefix = keys::Prefix(field);
    if (StartsWith(key, prefix)) {
      if (IsCopy(key.substr(prefix.size()))) return rule;
      if (field == keys::CarField::NumberCost) continue;  // may still be a "CarNumber" key
      break;
    }
  }
  // A promo code's used flag: known by the code's hash only, as the promo menu knows it. Only a
  // key of a flag's form costs a hash, against the codes of its prefix.
  for (const content::PromoCode& code : content::Get().settings.promoCodes)
    if (StartsWith(key, code.keyPrefix) && content::IsPromoCodeForm(key.substr(code.keyPrefix.size())) &&
        engine::MatchesSecret(code.hash, key.substr(code.keyPrefix.size())))
      return Int();
  if (StartsWith(key, "Buy") && key.size() == 5 && key[4] == 'S' && Number(key.substr(3, 1), 1, 7)) return Int();
  for (const Numbered& n : kNumbered)
    if (StartsWith(key, n.prefix) && Number(key.substr(n.prefix.size()), n.first, n.last)) return n.rule;
  return std::nullopt;
}

std::string Check(std::string_view key, const engine::Store::Value& value) {
  const auto rule = RuleFor(key);
  const std::string shown = engine::Escaped(key);
  if (!rule) return fmt::format("\"{}\" is not a key of this game", shown);
  const auto* i = std::get_if<int32_t>(&value);
  const auto* s = std::get_if<std::string>(&value);
  if ((rule->type == Type::Int) != (i != nullptr))
    return fmt::format("\"{}\" must hold {}", shown, TypeName(rule->type));
  if (i && (*i < rule->min || *i > rule->max))
    return fmt::format("\"{}\" holds {}, outside {} to {}", shown, *i, rule->min, rule->max);
  if (s && s->size() > kLongestText)
    return fmt::format("\"{}\" holds a text longer than {} bytes", shown, kLongestText);
  if (s && rule->type == Type::DecimalText &&
      (s->empty() || s->size() > 18 || !std::all_of(s->begin(), s->end(), [](char c) { return c >= '0' && c <= '9'; })))
    return fmt::format("\"{}\" must hold {}", shown, TypeName(rule->type));
  if (s && key == keys::kLanguage && !s->empty() && *s != "Russian" && *s != "English")
    return fmt::format("\"{}\" must be \"Russian\" or \"English\"", shown);
  return "";
}

size_t MostKeys() {
  size_t plain = std::size(kFixed) + 7 /* "Buy1S" to "Buy7S" */ + content::Get().settings.promoCodes.size();
  for (const Numbered& n : kNumbered)
    plain += static_cast<size_t>(n.last - n.first + 1);
  // Every model with a full garage of copies, each copy's five records under both their keys.
  const size_t copies = size_t{keys::kModelCount} * keys::kGarageSlots * 5 * 2;
  return 2 * (plain + copies);
}

}  // namespace portlot::saves
