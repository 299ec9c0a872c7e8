#pragma once
// The game's data: the car catalogue, the container kinds with their car lists, the coin-lot
// templates, the places the terminal sells and travels to, and the texts in both languages. Everything is read from content/ and checked as a
// whole at load, so a bad file stops the game with a message that names the file, the entry and
// what is wrong, instead of a container that hands out a car that does not exist.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace portlot::content {

// Model numbers run from 0 to 85; a car's number is its place in the catalogue.
inline constexpr int kModelCount = 86;
// The two marathon prize cars. They reach the garage only as prizes, never from a container.
inline constexpr int kPrizeModels[] = {77, 78};
// A coin container's list needs a car for every index of the roll table, 0 to 21.
inline constexpr int kCoinListMin = 22;
// A crystal container draws its car from the first six of its list.
inline constexpr int kCrystalListMin = 6;
// The yard's coin lots build their containers from these six templates.
inline constexpr int kCoinTemplateCount = 6;
inline constexpr int kCoinKindCount = 5;     // contNum 1 to 5
inline constexpr int kCrystalKindCount = 2;  // contNum 1 and 2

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
    kNotEnoughMoney, kNotEnoughCrystals, kSoldFor,         kNotEnoughSlots,
    kDelivered,      kPricePrefix,       kPlateCostPrefix, kBuy,
    kSell,           kTakeToGarage,      kClose,           kOpenContainer,
};
// Texts of the house adverts and the rewarded offer.
inline constexpr std::string_view kAdvertTexts[] = {
    "houseAdGarage",   "houseAdGarageText",  "houseAdPlaces",   "houseAdPlacesText",
    "houseAdMarathon", "houseAdMarathonText", "houseAdDriving", "houseAdDrivingText",
    "rewardedAdText",  "rewardOffer",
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
    kTerminal, kPlaces, kParking, kAccount, kGo, kLoading, kReady, kPrizePlace, kSlot, kOwned,
    kDrive, kDriveLocked, kDriveExit, kLap, kBestLap, kPhoto, kPhotoBack,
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
};
// Texts that name a count hold one form per plural form of their language, split by '|'
// (Language.h): two in English (one, other), three in Russian (one, few, many).
inline constexpr std::string_view kCounted[] = {
    "questOpen", "questPlay", "questTaken", "prizeCrystals", "crystalCount",
};
}  // namespace text

// The seven places of the terminal, by place index: 0 to 3 and 4 (the parking garage) are
// bought at the terminal, 5 and 6 are granted by marathon prizes.
inline constexpr int kPlaceCount = 7;
inline constexpr int kParkingPlace = 4;
inline constexpr int kFirstPrizePlace = 5;

enum class CarBody {
  Sedan,
  Hatchback,
  Wagon,
  Coupe,
  Sports,
  Suv,
  Pickup,
  Van,
  Truck,
  Bus,
  Limousine,
  Microcar,
  Roadster
};
// The body's name as the content files write it: "sedan", "suv", ...
std::string_view BodyName(CarBody body);

// How the renderer draws a model: its body shape, paint, trim and size.
struct CarLook {
  CarBody body = CarBody::Sedan;
  glm::vec3 color{1.0f};   // body paint, RGB 0 to 1
  glm::vec3 accent{0.0f};  // trim, windows and wheels, RGB 0 to 1
  glm::vec3 size{1.0f};    // length, width, height in metres
};

struct CarModel {
  int number = 0;  // model number, 0 to 85
  std::string name;
  int price = 0;  // coins: shown at the reveal, paid on a sale, stored on a delivery
  CarLook look;
};

// A coin container kind. cars[i] is the model behind car index i of the roll table.
struct CoinKind {
  int contNum = 0;  // 1 to 5; picks the marathon counter a purchase raises
  std::string name;
  std::string nameRu;
  int price = 0;  // coins
  std::vector<int> cars;
  const std::string& Name(bool russian) const { return russian ? nameRu : name; }
};

// One of the coin-lot templates: which kind it sells and how its container is painted.
struct CoinTemplate {
  std::string id;
  int kind = 0;  // contNum of a coin kind
  glm::vec3 color{1.0f};
};

// A crystal container kind; its car is drawn uniformly from the first six of cars.
struct CrystalKind {
  int contNum = 0;  // 1 or 2
  std::string name;
  std::string nameRu;
  int price = 0;  // crystals
  glm::vec3 color{1.0f};
  std::vector<int> cars;
  const std::string& Name(bool russian) const { return russian ? nameRu : name; }
};

// The yard of a place: its coin lots, the six templates they draw their containers from, and
// its crystal lots (one per crystal kind listed). The home yard's are containers.json's.
struct PlaceYard {
  int coinLots = 0;
  std::vector<CoinTemplate> templates;
  std::vector<int> crystalLots;  // contNum of each crystal lot's kind
};
inline constexpr int kMinPlaceLots = 3;
inline constexpr int kMaxPlaceLots = 6;

// A place of the terminal.
struct Place {
  std::string scene;  // the scene the terminal loads for it
  std::string name;
  std::string nameRu;
  int price = 0;       // coins, for a place bought at the terminal
  int prize = 0;       // the marathon prize that grants a prize place; 0 for a bought one
  bool owned = false;  // the home yard, the player's from the start: nothing to buy
  glm::vec3 ground{0.5f, 0.5f, 0.5f};  // the colour of its ground
  PlaceYard yard;                      // empty for the home yard and the garage
  const std::string& Name(bool russian) const { return russian ? nameRu : name; }
};

// The driving scene's car and course.
struct Race {
  float mass = 0.0f;          // kilograms
  float engineForce = 0.0f;   // newtons
  float reverseForce = 0.0f;  // newtons
  float brakeForce = 0.0f;    // newtons
  float coastBrake = 0.0f;    // newtons
  float topSpeed = 0.0f;      // metres per second
  float maxSteer = 0.0f;      // degrees
  float steerFalloff = 0.0f;  // metres per second
  float steerRate = 0.0f;     // degrees per second
  float gateRadius = 0.0f;    // metres
  std::vector<glm::vec3> gates;  // the course's gates in driving order; the first is the start
};

// The free camera of the photo mode.
struct PhotoMode {
  float speed = 0.0f;         // metres per second
  float xSensitivity = 0.0f;  // degrees per unit of pointer movement
  float ySensitivity = 0.0f;
};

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
  std::string youTube;  // the game's video channel
  std::string discord;  // the invitation to the players' chat server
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

struct Content {
  std::vector<CarModel> cars;  // cars[m] is model m, for every m from 0 to 85
  std::vector<CoinKind> coinKinds;
  std::vector<CoinTemplate> coinTemplates;
  std::vector<CrystalKind> crystalKinds;
  std::vector<Place> places;  // places[i] is place index i, for every i from 0 to 6
  Race race;
  PhotoMode photoMode;
  Texts texts;
  Settings settings;
  AdvertSettings adverts;

  // Null when there is no such model or kind: model numbers also come back from saves, and a
  // damaged save must not reach past the catalogue.
  const CarModel* FindCar(int number) const;
  const CoinKind* FindCoinKind(int contNum) const;
  const CrystalKind* FindCrystalKind(int contNum) const;
  const Place* FindPlace(std::string_view scene) const;
};

// A content file that is missing, unreadable or wrong. The message reads
// "<file>: <entry>: <what is wrong>", for example "cars.json: cars[12].price: missing".
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads and checks cars.json, containers.json, texts.json, places.json and settings.json in dir.
Content Load(const std::filesystem::path& dir);

// The folder the game reads its content from: the environment variable PORTLOT_CONTENT_DIR when
// set; else "content" beside the program (the build tree); else the installed data folder
// "share/portlot/content" under the program's prefix. Throws ContentError naming the places
// looked in when none holds the game's content.
std::filesystem::path Dir();
// The same search from a given program folder (no environment), for tests.
std::filesystem::path DirBeside(const std::filesystem::path& programDir);

// The game's content, loaded from Dir() at the first call and kept for the run.
const Content& Get();

}  // namespace portlot::content
