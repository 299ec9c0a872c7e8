#pragma once
// Every key the game keeps in the preferences store, built in this one place.
//
// Per-car records. A car delivered to the garage is stored under its model number m (0 to 85)
// and its copy index k (1 to the model's stored count):
//   "Car" + m            presence: the model has stored cars
//   "CarQuantity" + m    the model's stored count
//   "CarNumber" + m + k, "CarRegion" + m + k, "CarCost" + m + k, "CarNumberCost" + m + k
//                        plate text, region text, car price, plate price of copy k
//   "CarArrival" + m + k when copy k came into the garage, as a count that only grows: the
//                        garage's bays hold the cars in that order
// The numbers are plain decimal with nothing between them ("CarNumber781": model 78, copy 1).
// Those plain keys are always written and read, but two records can share one: model 1 copy 12
// and model 11 copy 2 are both "CarNumber112". So every per-copy value is also written under an
// exact key with a separator, "CarNumber1_12" and "CarNumber11_2", which no other record can
// produce. Readers take the exact key when it is present and fall back to the plain key (saves
// written before the exact keys existed). Deleting a record removes both its keys; if another
// record still owns the shared plain key, the plain key is written again with that record's value
// so that a plain reader keeps finding it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace portlot::keys {

// Wallet, slots, settings.
inline constexpr std::string_view kCoins = "Coins";
inline constexpr std::string_view kDiamonds = "Diamonds";
inline constexpr std::string_view kContCount = "ContCount";
inline constexpr std::string_view kFree = "Free";
inline constexpr std::string_view kLanguage = "Language";
inline constexpr std::string_view kSoundVolume = "SoundVolume";    // 0 to 100, the settings' slider
inline constexpr std::string_view kSceneScale = "SceneScale";      // 0 automatic, else percent
inline constexpr std::string_view kQualityLevel = "QualityLevel";  // the settings' choice, 0 to 2
// Present once the player has closed the marathon's introduction: it is not shown again.
inline constexpr std::string_view kMarathonIntroSeen = "MarathonIntroSeen";

// Marathon.
inline constexpr std::string_view kLvl = "lvl";
inline constexpr std::string_view kExp = "Exp";
inline constexpr std::string_view kOpenRuContainers = "OpenRuContainers";
inline constexpr std::string_view kOpenChContainers = "OpenChContainers";
inline constexpr std::string_view kOpenAmContainers = "OpenAmContainers";
inline constexpr std::string_view kOpenDuContainers = "OpenDuContainers";
inline constexpr std::string_view kOpenJaContainers = "OpenJaContainers";
inline constexpr std::string_view kOpenReContainers = "OpenReContainers";
inline constexpr std::string_view kOpenVoContainers = "OpenVoContainers";
inline constexpr std::string_view kMarafonTimePlayed = "MarafonTimePlayed";
inline constexpr std::string_view kTakenCars = "TakenCars";
inline constexpr std::string_view kCar20kk = "Car20kk";
inline constexpr std::string_view kCar40kk = "Car40kk";
inline constexpr std::string_view kCar200kk = "Car200kk";
inline constexpr std::string_view kCar500k = "Car500k";
inline constexpr std::string_view kSellOnParking = "SellOnParking";
inline constexpr std::string_view kMapPustinya = "MapPustinya";
inline constexpr std::string_view kMapAiroport = "MapAiroport";
inline constexpr std::string_view kMapStadium = "MapStadium";

// Prizes, places, promo codes.
std::string Prize(int n);     // "Prize1" .. "Prize10"
std::string BuyPlace(int n);  // "Buy1S" .. "Buy7S"
inline constexpr std::string_view kChoosests = "Choosests";
// The driving scene's best lap, in milliseconds.
inline constexpr std::string_view kRaceBestLap = "RaceBestLap";
// A promo code's used flag is its key prefix from settings.json followed by the code as the
// player typed it, built only once the code's digest matched: the codes' texts are nowhere in
// the game.

constexpr int kModelCount = 86;  // model numbers 0 to 85
constexpr int kGarageSlots = 24;

std::string Car(int model);          // "Car78"
std::string CarQuantity(int model);  // "CarQuantity78"

// The values of one stored copy.
enum class CarField { Number, Region, Cost, NumberCost, Arrival };
// "CarNumber", "CarRegion", "CarCost", "CarNumberCost", "CarArrival"
std::string_view Prefix(CarField field);
std::string CarPlain(CarField field, int model, int copy);  // "CarNumber781"
std::string CarExact(CarField field, int model, int copy);  // "CarNumber78_1"
// Every (model, copy) whose plain key for `field` equals that of (model, copy), itself included.
std::vector<std::pair<int, int>> CollidingRecords(int model, int copy);

// The album and the statistics, the game's own keys beside the ones above.
std::string AlbumSeen(int model);                   // "AlbumSeen78": how many times model 78 was revealed
std::string StatOpened(bool crystal, int contNum);  // "StatOpenedCoin1", "StatOpenedCrystal2"
inline constexpr std::string_view kStatSoldOnSpot = "StatSoldOnSpot";
inline constexpr std::string_view kStatSoldInGarage = "StatSoldInGarage";
inline constexpr std::string_view kStatStored = "StatStored";
// Coin sums pass the 32-bit range within a few big sales: kept as decimal texts.
inline constexpr std::string_view kStatCoinsEarned = "StatCoinsEarned";
inline constexpr std::string_view kStatCoinsSpent = "StatCoinsSpent";
inline constexpr std::string_view kStatCrystalsSpent = "StatCrystalsSpent";
inline constexpr std::string_view kStatDearestModel = "StatDearestModel";
inline constexpr std::string_view kStatDearestCost = "StatDearestCost";
inline constexpr std::string_view kStatDearestPlate = "StatDearestPlate";    // "A123BC 777"
inline constexpr std::string_view kStatRarestPattern = "StatRarestPattern";  // a plate pattern, 1 to 11
inline constexpr std::string_view kStatRarestPlate = "StatRarestPlate";
inline constexpr std::string_view kStatPlaySeconds = "StatPlaySeconds";

}  // namespace portlot::keys

namespace portlot::records {

// Per-copy record access through both keys (see above). Integers: car and plate prices; texts:
// plate and region.
int32_t GetInt(keys::CarField field, int model, int copy, int32_t defaultValue);
std::string GetString(keys::CarField field, int model, int copy, std::string_view defaultValue);
bool Has(keys::CarField field, int model, int copy);
void SetInt(keys::CarField field, int model, int copy, int32_t value);
void SetString(keys::CarField field, int model, int copy, std::string_view value);
void Delete(keys::CarField field, int model, int copy);

}  // namespace portlot::records
