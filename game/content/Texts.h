#pragma once
// texts.json: every text the player reads, in English and Russian, under the keys the game asks
// for; places.json adds those of the terminal and the garage.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace portlot::content {

// Texts the game composes itself; the loader refuses a texts file without any of them.
namespace text {
inline constexpr std::string_view kNotEnoughMoney = "notEnoughMoney";
inline constexpr std::string_view kNotEnoughCrystals = "notEnoughCrystals";
inline constexpr std::string_view kSoldFor = "soldFor";
inline constexpr std::string_view kNotEnoughSlots = "notEnoughSlots";
inline constexpr std::string_view kDelivered = "delivered";
inline constexpr std::string_view kPricePrefix = "pricePrefix";
inline constexpr std::string_view kPlateCostPrefix = "plateCostPrefix";
inline constexpr std::string_view kBuy = "buy";
inline constexpr std::string_view kSell = "sell";
inline constexpr std::string_view kTakeToGarage = "takeToGarage";
inline constexpr std::string_view kClose = "close";
inline constexpr std::string_view kOpenContainer = "openContainer";
inline constexpr std::string_view kRequired[] = {
    kNotEnoughMoney, kNotEnoughCrystals, kSoldFor, kNotEnoughSlots, kDelivered, kPricePrefix, kPlateCostPrefix, kBuy,
    kSell,           kTakeToGarage,      kClose,   kOpenContainer,
};
// Texts of the house adverts and the rewarded offer.
inline constexpr std::string_view kAdvertTexts[] = {
    "houseAdGarage",       "houseAdGarageText", "houseAdPlaces",      "houseAdPlacesText", "houseAdMarathon",
    "houseAdMarathonText", "houseAdDriving",    "houseAdDrivingText", "rewardedAdText",    "rewardOffer",
};
// Texts of the terminal and the garage, kept in places.json beside the places they name.
inline constexpr std::string_view kTerminal = "terminal";
inline constexpr std::string_view kPlaces = "places";
inline constexpr std::string_view kParking = "parking";
inline constexpr std::string_view kAccount = "account";
inline constexpr std::string_view kGo = "go";
inline constexpr std::string_view kLoading = "loading";
inline constexpr std::string_view kReady = "ready";
inline constexpr std::string_view kPrizePlace = "prizePlace";
inline constexpr std::string_view kSlot = "slot";
inline constexpr std::string_view kOwned = "owned";
// The drive gate, the driving scene's lap timer and the photo mode.
inline constexpr std::string_view kDrive = "drive";
inline constexpr std::string_view kDriveLocked = "driveLocked";
inline constexpr std::string_view kDriveExit = "driveExit";
inline constexpr std::string_view kLap = "lap";
inline constexpr std::string_view kBestLap = "bestLap";
inline constexpr std::string_view kPhoto = "photo";
inline constexpr std::string_view kPhotoBack = "photoBack";
inline constexpr std::string_view kPlaceTexts[] = {
    kTerminal, kPlaces, kParking,     kAccount,   kGo,  kLoading, kReady, kPrizePlace, kSlot,
    kOwned,    kDrive,  kDriveLocked, kDriveExit, kLap, kBestLap, kPhoto, kPhotoBack,
};

// The texts the game fills in with values, and the placeholders each use supplies: {0} and {1}
// for a text formatted with two values, {kind} for one whose kind name is put in. At load every
// placeholder of such a text, in either language, must be one of these, so a translation cannot
// ask for a value that is not there and stop the game when the text is shown. A text not listed
// here may hold none, or those of its English (numbered ones from {0} with no gap), its Russian
// no other. A placeholder is a number or a name, with no format of its own; a brace meant as a
// letter is written twice: {{ and }}.
struct Formatted {
  std::string_view key;
  std::array<std::string_view, 3> placeholders;  // unused ones empty
};
inline constexpr Formatted kFormatted[] = {
    {"oddsAverages", {"0", "1"}},
    {"oddsReturnCoins", {"0", "1", "2"}},
    {"oddsReturnCrystals", {"0", "1"}},
    {"statOpened", {"0"}},
    {"statSold", {"0", "1"}},
    {"statStored", {"0"}},
    {"statEarned", {"0"}},
    {"statSpent", {"0", "1"}},
    {"statDearest", {"0", "1", "2"}},
    {"statRarest", {"0", "1"}},
    {"statPlayTime", {"0"}},
    {"statAlbum", {"0", "1"}},
    {"saveExported", {"0", "1"}},
    {"saveNotExported", {"0", "1"}},
    {"saveImported", {"0", "1"}},
    {"saveNotImported", {"0", "1"}},
    {"marathonQuests", {"0"}},
    {"marathonPrize", {"0"}},
    {"marathonUnlocks", {"n", "nth"}},
    {"driveLocked", {"n", "nth"}},
    {"crystalCount", {"n"}},
    {"marathonPrizePlace", {"0", "1"}},
    {"marathonLevelUp", {"0"}},
    {"questOpenOne", {"kind"}},
    {"questOpen", {"kind", "n"}},
    {"questPlay", {"n"}},
    {"questTaken", {"n"}},
    {"questPlace", {"place"}},
    {"questCarAbove", {"price"}},
    {"questCarAtMost", {"price"}},
    {"prizeCrystals", {"n"}},
    {"prizeCoins", {"n"}},
    {"prizePlaceGift", {"place"}},
    {"prizeCar", {"car", "price"}},
    {"houseAdPlacesText", {"places"}},
};
// Texts that name a count hold one form per plural form of their language, split by '|'
// (game/state/Language.h): two in English (one, other), three in Russian (one, few, many).
inline constexpr std::string_view kCounted[] = {
    "questOpen", "questPlay", "questTaken", "prizeCrystals", "crystalCount",
};
}  // namespace text

struct TextPair {
  std::string en;
  std::string ru;
};

struct Texts {
  std::map<std::string, TextPair, std::less<>> entries;
  // The text under key in the chosen language. A key the texts file lacks is a fault of the
  // game, not of the player: it throws ContentError.
  const std::string& Text(std::string_view key, bool russian) const;
};

}  // namespace portlot::content
