#include "game/content/Settings.h"

#include <algorithm>

#include "engine/core/Secret.h"
#include "game/content/Readers.h"

namespace portlot::content {

bool IsPromoCodeForm(std::string_view text) {
  return text.size() >= kPromoCodeShortest && text.size() <= kPromoCodeLongest &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

namespace reading {

namespace {

// An outside address the game may hand to the system browser: a plain https address.
std::string ReadLink(const Json& object, const Where& at, std::string_view key) {
  std::string link = ReadText(object, at, key);
  if (link.rfind("https://", 0) != 0 || link.size() <= 8) at[key].Fail("must be an https:// address");
  for (char c : link)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) at[key].Fail("must not hold spaces or control characters");
  return link;
}

// The most one promo-code check may ask: Enter tests every code in the frame of the press, so a
// hash far dearer than the shipped ones (2 passes over 64 MiB) would freeze the game or run it
// out of memory.
constexpr unsigned long long kPromoMostPasses = 16;
constexpr size_t kPromoMostMemory = size_t{256} << 20;

}  // namespace

Settings ReadSettings(const Json& root) {
  const Where file("settings.json", "");
  RequireObject(root, file);
  Settings settings;
  const Json& links = Member(root, file, "links");
  RequireObject(links, file["links"]);
  settings.youTube = ReadLink(links, file["links"], "youTube");
  settings.discord = ReadLink(links, file["links"], "discord");

  const Json& codes = Member(root, file, "promoCodes");
  const Where at = file["promoCodes"];
  RequireArray(codes, at);
  if (codes.empty()) at.Fail("needs at least one code");
  for (size_t i = 0; i < codes.size(); ++i) {
    const Where here = at[i];
    RequireObject(codes[i], here);
    PromoCode code;
    code.hash = ReadText(codes[i], here, "hash");
    const auto costs = engine::CostsOfSecret(code.hash);
    if (!costs)
      here["hash"].Fail(
          "must be an Argon2id hash as portlot-promo-hash writes it "
          "($argon2id$v=19$m=...,t=...,p=1$...$...)");
    if (costs->passes > kPromoMostPasses || costs->memoryBytes > kPromoMostMemory)
      here["hash"].Fail(fmt::format("asks too much of one check ({} passes over {} KiB; at most {} passes over {} KiB)",
                                    costs->passes, costs->memoryBytes / 1024, kPromoMostPasses,
                                    kPromoMostMemory / 1024));
    const Json& prefix = Member(codes[i], here, "keyPrefix");
    if (!prefix.is_string()) here["keyPrefix"].Fail("must be a text");
    code.keyPrefix = prefix.get<std::string>();
    code.coins = ReadInt(codes[i], here, "coins", 0, kMaxInt);
    code.message = ReadText(codes[i], here, "message");
    for (size_t j = 0; j < settings.promoCodes.size(); ++j)
      if (settings.promoCodes[j].hash == code.hash) here["hash"].Fail(fmt::format("is already promoCodes[{}]", j));
    settings.promoCodes.push_back(std::move(code));
  }
  settings.promoUsedMessage = ReadText(root, file, "promoUsedMessage");
  return settings;
}

// settings.json, "adverts": the identifiers the advert networks know the game's adverts by.
AdvertSettings ReadAdvertSettings(const Json& root) {
  const Where file("settings.json", "");
  RequireObject(root, file);
  const Json& adverts = Member(root, file, "adverts");
  const Where at = file["adverts"];
  RequireObject(adverts, at);
  AdvertSettings out;
  out.firstAdUnitId = ReadText(adverts, at, "firstAdUnitId");
  out.firstKeyword = ReadText(adverts, at, "firstKeyword");
  out.secondInterstitialBlockId = ReadText(adverts, at, "secondInterstitialBlockId");
  out.secondRewardedBlockId = ReadText(adverts, at, "secondRewardedBlockId");
  if (out.secondRewardedBlockId == out.secondInterstitialBlockId) {
    at["secondRewardedBlockId"].Fail("must differ from secondInterstitialBlockId");
  }
  return out;
}

}  // namespace reading
}  // namespace portlot::content
