/*
 * Loads the game's JSON content into typed tables and checks the values on the way; a bad one
 * raises ContentError naming the file and the entry. Get builds the one shared Content on first
 * use: Dir finds the folder and Load passes the parsed files to the Read functions, which carry a
 * Where along to say where they are. The order in Load matters, since places.json adds its texts
 * to the table that texts.json fills. Afterwards the Find methods and Texts::Text look things up
 * in the finished tables.
 */
#include "game/scenes/Content.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Secret.h"

namespace portlot::content {

namespace {

using Json = nlohmann::json;

// One table serves both directions: ReadLook finds a shape by its name and BodyName a name by its
// shape. The size is written out, so it must change with the rows; a size too large would leave a
// blank row with an empty name.
constexpr std::array<std::pair<CarBody, std::string_view>, 13> kBodies{{
    {CarBody::Sedan, "sedan"},
    {CarBody::Hatchback, "hatchback"},
    {CarBody::Wagon, "wagon"},
    {CarBody::Coupe, "coupe"},
    {CarBody::Sports, "sports"},
    {CarBody::Suv, "suv"},
    {CarBody::Pickup, "pickup"},
    {CarBody::Van, "van"},
    {CarBody::Truck, "truck"},
    {CarBody::Bus, "bus"},
    {CarBody::Limousine, "limousine"},
    {CarBody::Microcar, "microcar"},
    {CarBody::Roadster, "roadster"},
}};

// Anything longer, wider or taller than this is no car a container could hold.
constexpr float kMaxCarMetres = 20.0f;
// Held in 64 bits so that ReadInt can compare a value with it before narrowing to int.
constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

// An entry of one content file, for the message that names what is wrong with it.
class Where {
 public:
  Where(std::string_view file, std::string path) : file_(file), path_(std::move(path)) {}

  // Returns a longer path and leaves this one unchanged: from cars[3], the key look gives
  // cars[3].look. At the top of a file the key stands without a dot.
  Where operator[](std::string_view key) const {
    return Where(file_, path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key));
  }
  Where operator[](size_t index) const { return Where(file_, fmt::format("{}[{}]", path_, index)); }

  // Does not return, so the code after a failed check may rely on what was checked; Member, for
  // one, goes on to dereference its iterator.
  [[noreturn]] void Fail(std::string_view what) const {
    if (path_.empty()) throw ContentError(fmt::format("{}: {}", file_, what));
    throw ContentError(fmt::format("{}: {}: {}", file_, path_, what));
  }

 private:
  // A view, not a copy: the name must outlive this object. The names used here are string
  // literals, which do.
  std::string_view file_;
  std::string path_;
};

void RequireObject(const Json& value, const Where& at) {
  if (!value.is_object()) at.Fail("must be an object");
}

void RequireArray(const Json& value, const Where& at) {
  if (!value.is_array()) at.Fail("must be a list");
}

// The result refers into the given object, so the parsed JSON must stay alive while it is used.
const Json& Member(const Json& object, const Where& at, std::string_view key) {
  auto it = object.find(key);
  if (it == object.end()) at[key].Fail("missing");
  return *it;
}

// Min and max must fit an int, and max must not be negative, because of the casts below. A number
// written with a fraction, such as 5.0, is refused even though its value is whole.
int ReadInt(const Json& value, const Where& at, int64_t min, int64_t max) {
  if (!value.is_number_integer()) at.Fail("must be a whole number");
  // The parser keeps non-negative numbers unsigned, and one beyond the signed range would wrap in
  // the conversion below: 18446744073709551615 would read as -1. Hence the separate comparison,
  // made without a sign.
  if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(max)) {
    at.Fail(fmt::format("must be from {} to {}, got {}", min, max, value.get<uint64_t>()));
  }
  const int64_t number = value.get<int64_t>();
  if (number < min || number > max) {
    at.Fail(fmt::format("must be from {} to {}, got {}", min, max, number));
  }
  return static_cast<int>(number);
}

int ReadInt(const Json& object, const Where& at, std::string_view key, int64_t min, int64_t max) {
  return ReadInt(Member(object, at, key), at[key], min, max);
}

// A missing key, a value of another type and an empty text all fail, so a text that may be empty
// has to be read another way, as keyPrefix is.
std::string ReadText(const Json& object, const Where& at, std::string_view key) {
  const Json& value = Member(object, at, key);
  if (!value.is_string()) at[key].Fail("must be a text");
  std::string text = value.get<std::string>();
  if (text.empty()) at[key].Fail("must not be empty");
  return text;
}

// Three numbers from min to max (above min when minIncluded is false).
glm::vec3 ReadVec3(const Json& object, const Where& at, std::string_view key, float min, float max,
                   bool minIncluded) {
  const Json& value = Member(object, at, key);
  const Where here = at[key];
  if (!value.is_array() || value.size() != 3) here.Fail("must be a list of three numbers");
  glm::vec3 out;
  for (size_t i = 0; i < 3; ++i) {
    if (!value[i].is_number()) here[i].Fail("must be a number");
    const double number = value[i].get<double>();
    // A car size is read with min 0 excluded: 0 fails and 0.5 passes. A colour part is read with
    // min included, so 0 is allowed there.
    if (number > max || number < min || (!minIncluded && number == min)) {
      here[i].Fail(minIncluded
                       ? fmt::format("must be from {} to {}, got {}", min, max, number)
                       : fmt::format("must be above {} and at most {}, got {}", min, max, number));
    }
    out[static_cast<int>(i)] = static_cast<float>(number);
  }
  return out;
}

float ReadFloat(const Json& object, const Where& at, std::string_view key, float min, float max) {
  const Json& value = Member(object, at, key);
  if (!value.is_number()) at[key].Fail("must be a number");
  const double number = value.get<double>();
  // Compared as a double, before narrowing, so a number too large for a float is refused here and
  // not converted. Both ends of the range are allowed.
  if (number < min || number > max) at[key].Fail(fmt::format("must be from {} to {}, got {}", min, max, number));
  return static_cast<float>(number);
}

// A container's car list: at least minSize model numbers of the catalogue, no prize car.
std::vector<int> ReadCarList(const Json& object, const Where& at, size_t minSize) {
  const Json& value = Member(object, at, "cars");
  const Where here = at["cars"];
  RequireArray(value, here);
  if (value.size() < minSize) {
    here.Fail(fmt::format("needs at least {} cars, has {}", minSize, value.size()));
  }
  std::vector<int> cars;
  for (size_t i = 0; i < value.size(); ++i) {
    // ReadCars insists on a car for each number in this range, so a model accepted here has its
    // entry in the catalogue. Repeats within one list are accepted.
    const int model = ReadInt(value[i], here[i], 0, kModelCount - 1);
    if (std::find(std::begin(kPrizeModels), std::end(kPrizeModels), model) !=
        std::end(kPrizeModels)) {
      here[i].Fail(
          fmt::format("model {} is a marathon prize car and cannot be in a container", model));
    }
    cars.push_back(model);
  }
  return cars;
}

Json ReadFile(const std::filesystem::path& dir, std::string_view file) {
  const std::filesystem::path path = dir / file;
  std::ifstream in(path, std::ios::binary);
  if (!in) Where(file, "").Fail(fmt::format("cannot be read from {}", path.string()));
  try {
    // The parser's exception is turned into a ContentError, so a syntax error reaches the caller
    // in the same form as a wrong value.
    return Json::parse(in);
  } catch (const Json::exception& e) {
    Where(file, "").Fail(fmt::format("is not valid JSON ({})", e.what()));
  }
}

CarLook ReadLook(const Json& object, const Where& at) {
  const Json& value = Member(object, at, "look");
  const Where here = at["look"];
  RequireObject(value, here);
  CarLook look;
  const Json& body = Member(value, here, "body");
  if (!body.is_string()) here["body"].Fail("must be a text");
  // The name must match exactly: \"sedan\" is found, \"Sedan\" is not.
  auto it = std::find_if(kBodies.begin(), kBodies.end(), [&](const auto& entry) {
    return entry.second == body.get<std::string>();
  });
  if (it == kBodies.end()) {
    here["body"].Fail(fmt::format("\"{}\" is no body shape", body.get<std::string>()));
  }
  look.body = it->first;
  look.color = ReadVec3(value, here, "color", 0.0f, 1.0f, true);
  look.accent = ReadVec3(value, here, "accent", 0.0f, 1.0f, true);
  look.size = ReadVec3(value, here, "size", 0.0f, kMaxCarMetres, false);
  return look;
}

// Files the cars by number first and then walks the numbers from 0 up, so the file may list them
// in any order while car n ends at index n. FindCar depends on that.
std::vector<CarModel> ReadCars(const Json& root) {
  const Where file("cars.json", "");
  RequireObject(root, file);
  const Json& list = Member(root, file, "cars");
  const Where at = file["cars"];
  RequireArray(list, at);
  std::vector<std::optional<CarModel>> byNumber(kModelCount);
  // Remembers the list position of each number, for the message about a duplicate; a slot means
  // something once byNumber holds a car there.
  std::vector<size_t> entryOf(kModelCount);
  for (size_t i = 0; i < list.size(); ++i) {
    const Where here = at[i];
    RequireObject(list[i], here);
    CarModel car;
    car.number = ReadInt(list[i], here, "number", 0, kModelCount - 1);
    if (byNumber[car.number]) {
      here["number"].Fail(
          fmt::format("model {} is already listed at cars[{}]", car.number, entryOf[car.number]));
    }
    car.name = ReadText(list[i], here, "name");
    car.price = ReadInt(list[i], here, "price", 1, kMaxInt);
    car.look = ReadLook(list[i], here);
    entryOf[car.number] = i;
    byNumber[car.number] = std::move(car);
  }
  std::vector<CarModel> cars;
  for (int m = 0; m < kModelCount; ++m) {
    // Range and duplicates were checked above, so a number left without a car is the remaining way
    // for the list to be wrong.
    if (!byNumber[m]) at.Fail(fmt::format("model {} is missing", m));
    cars.push_back(std::move(*byNumber[m]));
  }
  return cars;
}

// The entries of a list of kinds, each with a contNum from 1 to count, every one exactly once.
template <typename Kind, typename ReadOne>
std::vector<Kind> ReadKinds(const Json& root, const Where& file, std::string_view key, int count,
                            ReadOne readOne) {
  // The kinds keep the order of the file, which is why FindCoinKind and FindCrystalKind search by
  // contNum and do not use it as an index.
  const Json& list = Member(root, file, key);
  const Where at = file[key];
  RequireArray(list, at);
  std::vector<Kind> kinds;
  for (size_t i = 0; i < list.size(); ++i) {
    const Where here = at[i];
    RequireObject(list[i], here);
    Kind kind = readOne(list[i], here);
    for (const Kind& other : kinds) {
      if (other.contNum == kind.contNum) {
        here["contNum"].Fail(fmt::format("kind {} is listed twice", kind.contNum));
      }
    }
    kinds.push_back(std::move(kind));
  }
  // readOne must have limited contNum to 1 to count. With duplicates refused above, finding all
  // the numbers then means there are exactly count kinds.
  for (int contNum = 1; contNum <= count; ++contNum) {
    if (std::none_of(kinds.begin(), kinds.end(),
                     [&](const Kind& kind) { return kind.contNum == contNum; })) {
      at.Fail(fmt::format("kind {} is missing", contNum));
    }
  }
  return kinds;
}

void ReadContainers(const Json& root, Content& content) {
  const Where file("containers.json", "");
  RequireObject(root, file);

  content.coinKinds = ReadKinds<CoinKind>(
      root, file, "coinKinds", kCoinKindCount, [](const Json& entry, const Where& here) {
        CoinKind kind;
        kind.contNum = ReadInt(entry, here, "contNum", 1, kCoinKindCount);
        kind.name = ReadText(entry, here, "name");
        kind.nameRu = ReadText(entry, here, "nameRu");
        kind.price = ReadInt(entry, here, "price", 1, kMaxInt);
        kind.cars = ReadCarList(entry, here, kCoinListMin);
        return kind;
      });

  const Json& templates = Member(root, file, "coinTemplates");
  const Where at = file["coinTemplates"];
  RequireArray(templates, at);
  // Exactly this many, no more and no fewer; ReadYard asks the same number of a place's yard.
  if (templates.size() != kCoinTemplateCount) {
    at.Fail(fmt::format("needs {} templates, has {}", kCoinTemplateCount, templates.size()));
  }
  for (size_t i = 0; i < templates.size(); ++i) {
    const Where here = at[i];
    RequireObject(templates[i], here);
    CoinTemplate entry;
    entry.id = ReadText(templates[i], here, "id");
    for (const CoinTemplate& other : content.coinTemplates) {
      if (other.id == entry.id) here["id"].Fail(fmt::format("\"{}\" is used twice", entry.id));
    }
    // ReadKinds has just made sure that the kinds 1 to kCoinKindCount all exist, so FindCoinKind
    // finds the one named here.
    entry.kind = ReadInt(templates[i], here, "kind", 1, kCoinKindCount);
    entry.color = ReadVec3(templates[i], here, "color", 0.0f, 1.0f, true);
    content.coinTemplates.push_back(std::move(entry));
  }

  content.crystalKinds = ReadKinds<CrystalKind>(
      root, file, "crystalKinds", kCrystalKindCount, [](const Json& entry, const Where& here) {
        CrystalKind kind;
        kind.contNum = ReadInt(entry, here, "contNum", 1, kCrystalKindCount);
        kind.name = ReadText(entry, here, "name");
        kind.nameRu = ReadText(entry, here, "nameRu");
        kind.price = ReadInt(entry, here, "price", 1, kMaxInt);
        kind.color = ReadVec3(entry, here, "color", 0.0f, 1.0f, true);
        kind.cars = ReadCarList(entry, here, kCrystalListMin);
        return kind;
      });
}

// A placeholder names its value by a number as the formatting counts them (0, 1, ... with no
// leading zero) or by a word.
bool IsPlaceholderName(std::string_view name) {
  if (name.empty()) return false;
  // The cast matters: a byte of a Cyrillic letter can be a negative char, which the character
  // tests do not accept. By these rules 0, 12 and car2 are names, while 01 and 2car are not.
  if (std::isdigit(static_cast<unsigned char>(name[0]))) {
    if (name.size() > 1 && name[0] == '0') return false;
    // Nine digits at most keep the number within an unsigned long when CheckPlaceholders calls
    // std::stoul.
    return name.size() <= 9 && std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  }
  if (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_') return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The placeholders of a text, in order. Fails on a brace that opens or closes nothing, a
// placeholder without a name, and one with a format of its own.
std::vector<std::string> Placeholders(std::string_view text, const Where& at) {
  std::vector<std::string> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '}') {
      // A doubled brace is a letter of the text, so its second half is skipped: \"{{a}} {0}\"
      // yields the single name 0.
      if (i + 1 < text.size() && text[i + 1] == '}') {
        ++i;
        continue;
      }
      at.Fail("a } closes no placeholder (a brace meant as a letter is written }})");
    }
    if (text[i] != '{') continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    // Looks for either brace, so an opening one inside a placeholder, as in \"{a{b}\", is reported
    // as unclosed and not taken into the name.
    const size_t close = text.find_first_of("{}", i + 1);
    if (close == std::string_view::npos || text[close] == '{')
      at.Fail("a { is not closed (a brace meant as a letter is written {{)");
    const std::string_view name = text.substr(i + 1, close - i - 1);
    if (name.empty()) at.Fail("{} names no value: write {0}, {1} ... or the value's name");
    // Refuses forms such as {0:.2f} before the name test, which would reject them with a less
    // helpful message.
    if (name.find_first_of(":!") != std::string_view::npos)
      at.Fail(fmt::format("{{{}}} has a format of its own; the game formats the values it puts in", name));
    if (!IsPlaceholderName(name)) at.Fail(fmt::format("{{{}}} is no placeholder: a number or a name", name));
    found.emplace_back(name);
    // Jumps to the closing brace, and the loop's own step moves past it; otherwise that brace
    // would be reported as closing nothing.
    i = close;
  }
  return found;
}

// Every placeholder of a text is one its use supplies (text::kFormatted); a text the game does
// not fill in holds only those of its English, numbered from {0} with no gap.
void CheckPlaceholders(std::string_view key, const TextPair& pair, const Where& at) {
  const std::vector<std::string> en = Placeholders(pair.en, at["en"]);
  const std::vector<std::string> ru = Placeholders(pair.ru, at["ru"]);
  const auto listed = std::find_if(std::begin(text::kFormatted), std::end(text::kFormatted),
                                   [&](const text::Formatted& f) { return f.key == key; });
  // For a listed text both languages are checked against the list and not against each other: each
  // may leave a value out or use it twice.
  if (listed != std::end(text::kFormatted)) {
    std::string given;
    // An empty name in the list is an unused slot and is left out of the message.
    for (std::string_view name : listed->placeholders)
      if (!name.empty()) given += fmt::format("{}{{{}}}", given.empty() ? "" : ", ", name);
    const auto check = [&](const std::vector<std::string>& names, std::string_view language) {
      for (const std::string& name : names)
        if (std::find(listed->placeholders.begin(), listed->placeholders.end(), name) == listed->placeholders.end())
          at[language].Fail(fmt::format("{{{}}} is not a value this text is given; it is given {}", name, given));
    };
    check(en, "en");
    check(ru, "ru");
    return;
  }
  // Named placeholders take no part in the numbering. Sorting and dropping repeats turns {1} {0}
  // {1} into 0, 1, which passes; {0} {2} fails at index 1, where 2 stands instead of 1.
  std::vector<unsigned long> numbers;
  for (const std::string& name : en)
    if (std::isdigit(static_cast<unsigned char>(name[0]))) numbers.push_back(std::stoul(name));
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  for (size_t i = 0; i < numbers.size(); ++i)
    if (numbers[i] != i)
      at["en"].Fail(fmt::format("{{{}}} has no {{{}}} before it: values are numbered from {{0}} with no gap", numbers[i], i));
  // Checked one way: the Russian may leave out a value that the English uses, but may not add one.
  for (const std::string& name : ru)
    if (std::find(en.begin(), en.end(), name) == en.end())
      at["ru"].Fail(fmt::format("{{{}}} is not in the English text, so no value is given for it", name));
}

// A counted text has exactly the forms its language counts with: a missing form would show the
// wrong noun, a spare one would never show.
void CheckForms(std::string_view key, const TextPair& pair, const Where& at) {
  if (std::find(std::begin(text::kCounted), std::end(text::kCounted), key) == std::end(text::kCounted)) return;
  const auto check = [&](const std::string& text, std::string_view language, size_t wanted, std::string_view which) {
    // There is one form more than there are bars: \"car|cars\" has one bar and two forms, and a
    // text without a bar counts as one form.
    const size_t forms = static_cast<size_t>(std::count(text.begin(), text.end(), '|')) + 1;
    if (forms != wanted)
      at[language].Fail(fmt::format("has {} forms split by |; a count needs {} ({})", forms, wanted, which));
  };
  check(pair.en, "en", 2, "one|other");
  check(pair.ru, "ru", 3, "one|few|many");
}

Texts ReadTexts(const Json& root) {
  const Where file("texts.json", "");
  RequireObject(root, file);
  Texts texts;
  for (const auto& [key, value] : root.items()) {
    const Where here = file[key];
    RequireObject(value, here);
    TextPair pair{ReadText(value, here, "en"), ReadText(value, here, "ru")};
    CheckPlaceholders(key, pair, here);
    CheckForms(key, pair, here);
    texts.entries[key] = std::move(pair);
  }
  // Checked against the finished table, so the order in the file does not matter. Keys beyond the
  // required ones are accepted.
  for (std::string_view key : text::kRequired) {
    if (!texts.entries.contains(key)) file[key].Fail("missing");
  }
  for (std::string_view key : text::kAdvertTexts) {
    if (!texts.entries.contains(key)) file[key].Fail("missing");
  }
  return texts;
}

// A place's yard: three to six coin lots, six templates of known kinds, and crystal lots of
// known, distinct kinds.
PlaceYard ReadYard(const Json& value, const Where& at) {
  RequireObject(value, at);
  PlaceYard yard;
  yard.coinLots = ReadInt(value, at, "coinLots", kMinPlaceLots, kMaxPlaceLots);
  const Json& templates = Member(value, at, "templates");
  RequireArray(templates, at["templates"]);
  if (templates.size() != kCoinTemplateCount) {
    at["templates"].Fail(fmt::format("needs {} templates, has {}", kCoinTemplateCount, templates.size()));
  }
  for (size_t i = 0; i < templates.size(); ++i) {
    const Where here = at["templates"][i];
    RequireObject(templates[i], here);
    CoinTemplate entry;
    // The template's id stays empty here, because the yard does not know its scene; ReadPlaces
    // fills it in.
    entry.kind = ReadInt(templates[i], here, "kind", 1, kCoinKindCount);
    entry.color = ReadVec3(templates[i], here, "color", 0.0f, 1.0f, true);
    yard.templates.push_back(std::move(entry));
  }
  // Optional: a yard without this key has no crystal lots.
  if (auto crystal = value.find("crystalLots"); crystal != value.end()) {
    RequireArray(*crystal, at["crystalLots"]);
    for (size_t i = 0; i < crystal->size(); ++i) {
      const int kind = ReadInt((*crystal)[i], at["crystalLots"][i], 1, kCrystalKindCount);
      if (std::find(yard.crystalLots.begin(), yard.crystalLots.end(), kind) != yard.crystalLots.end())
        at["crystalLots"][i].Fail(fmt::format("kind {} has a lot already", kind));
      yard.crystalLots.push_back(kind);
    }
  }
  return yard;
}

// The driving scene: the car's forces and the course, at least two gates.
Race ReadRace(const Json& value, const Where& at) {
  RequireObject(value, at);
  Race race;
  race.mass = ReadFloat(value, at, "mass", 100.0f, 10000.0f);
  race.engineForce = ReadFloat(value, at, "engineForce", 1.0f, 100000.0f);
  race.reverseForce = ReadFloat(value, at, "reverseForce", 1.0f, 100000.0f);
  race.brakeForce = ReadFloat(value, at, "brakeForce", 1.0f, 100000.0f);
  race.coastBrake = ReadFloat(value, at, "coastBrake", 0.0f, 100000.0f);
  // CarDrive divides by its topSpeed and steerFalloff, so the lower bounds of both must stay above
  // zero.
  race.topSpeed = ReadFloat(value, at, "topSpeed", 1.0f, 100.0f);
  race.maxSteer = ReadFloat(value, at, "maxSteer", 1.0f, 60.0f);
  race.steerFalloff = ReadFloat(value, at, "steerFalloff", 0.1f, 1000.0f);
  race.steerRate = ReadFloat(value, at, "steerRate", 1.0f, 1000.0f);
  race.gateRadius = ReadFloat(value, at, "gateRadius", 0.5f, 50.0f);
  const Json& gates = Member(value, at, "gates");
  RequireArray(gates, at["gates"]);
  // LapTimer does nothing with fewer than two gates.
  if (gates.size() < 2) at["gates"].Fail(fmt::format("needs at least 2 gates, has {}", gates.size()));
  for (size_t i = 0; i < gates.size(); ++i) {
    const Where here = at["gates"][i];
    if (!gates[i].is_array() || gates[i].size() != 2 || !gates[i][0].is_number() || !gates[i][1].is_number())
      here.Fail("must be a list of two numbers, x and z");
    // The file gives x and z; the height between them is set to 0.
    race.gates.emplace_back(gates[i][0].get<float>(), 0.0f, gates[i][1].get<float>());
  }
  return race;
}

// settings.json, "adverts": the identifiers the advert networks know the game's adverts by.
void ReadAdvertSettings(const Json& root, Content& content) {
  // Takes the same parsed settings.json as ReadSettings but reads another section of it.
  const Where file("settings.json", "");
  RequireObject(root, file);
  const Json& adverts = Member(root, file, "adverts");
  const Where at = file["adverts"];
  RequireObject(adverts, at);
  AdvertSettings& out = content.adverts;
  out.firstAdUnitId = ReadText(adverts, at, "firstAdUnitId");
  out.firstKeyword = ReadText(adverts, at, "firstKeyword");
  out.secondInterstitialBlockId = ReadText(adverts, at, "secondInterstitialBlockId");
  out.secondRewardedBlockId = ReadText(adverts, at, "secondRewardedBlockId");
  if (out.secondRewardedBlockId == out.secondInterstitialBlockId) {
    at["secondRewardedBlockId"].Fail("must differ from secondInterstitialBlockId");
  }
}

// places.json: the seven places in place index order, and the terminal's and garage's texts,
// which join those of texts.json.
void ReadPlaces(const Json& root, Content& content) {
  const Where file("places.json", "");
  RequireObject(root, file);
  const Json& list = Member(root, file, "places");
  const Where at = file["places"];
  RequireArray(list, at);
  // The position in the list carries meaning: the index decides below whether a place is a prize
  // and whether it has a yard. Adding or moving an entry therefore changes the rules that apply to
  // it.
  if (list.size() != static_cast<size_t>(kPlaceCount)) {
    at.Fail(fmt::format("needs {} places, has {}", kPlaceCount, list.size()));
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Where here = at[i];
    RequireObject(list[i], here);
    Place place;
    place.scene = ReadText(list[i], here, "scene");
    // A scene name must be unique, since FindPlace returns the first match and the ids of the
    // yard's templates are built from it.
    for (size_t j = 0; j < content.places.size(); ++j) {
      if (content.places[j].scene == place.scene) {
        here["scene"].Fail(fmt::format("\"{}\" is already places[{}]", place.scene, j));
      }
    }
    place.name = ReadText(list[i], here, "name");
    place.nameRu = ReadText(list[i], here, "nameRu");
    // The index settles it, not the file: from kFirstPrizePlace on a place needs a prize and may
    // not have a price, and before that the other way round. The wrong key is an error, so it
    // cannot go unnoticed.
    const bool prizePlace = static_cast<int>(i) >= kFirstPrizePlace;
    if (prizePlace) {
      if (list[i].contains("price")) here["price"].Fail("a prize place is not bought");
      place.prize = ReadInt(list[i], here, "prize", 1, 10);
    } else {
      if (list[i].contains("prize")) here["prize"].Fail("only places 5 and 6 are prizes");
      // Zero is allowed; the house advert for places leaves out a place with that price.
      place.price = ReadInt(list[i], here, "price", 0, kMaxInt);
    }
    // Optional, and when absent the default of Place stands. A prize place may say false but not
    // true.
    if (auto owned = list[i].find("owned"); owned != list[i].end()) {
      if (!owned->is_boolean()) here["owned"].Fail("must be true or false");
      if (prizePlace && owned->get<bool>()) here["owned"].Fail("a prize place is owned only once its prize is taken");
      place.owned = owned->get<bool>();
    }
    if (list[i].contains("ground")) place.ground = ReadVec3(list[i], here, "ground", 0.0f, 1.0f, true);
    // The home place at index 0 takes its lots from containers.json and the garage has none, so
    // for these two a yard is an error; for the others it is required.
    const bool hasYard = i != 0 && static_cast<int>(i) != kParkingPlace;
    if (hasYard) {
      place.yard = ReadYard(Member(list[i], here, "yard"), here["yard"]);
      // Numbers the ids from 1: a scene named Dock gives Dock1, Dock2 and so on. As scene names
      // differ, this keeps the templates of different places apart.
      for (size_t t = 0; t < place.yard.templates.size(); ++t)
        place.yard.templates[t].id = fmt::format("{}{}", place.scene, t + 1);
    } else if (list[i].contains("yard")) {
      here["yard"].Fail(i == 0 ? "the home yard's lots are containers.json's" : "the garage has no lots");
    }
    content.places.push_back(std::move(place));
  }
  content.race = ReadRace(Member(root, file, "race"), file["race"]);
  const Json& photo = Member(root, file, "photoMode");
  RequireObject(photo, file["photoMode"]);
  content.photoMode.speed = ReadFloat(photo, file["photoMode"], "speed", 0.1f, 100.0f);
  content.photoMode.xSensitivity = ReadFloat(photo, file["photoMode"], "xSensitivity", 0.001f, 10.0f);
  content.photoMode.ySensitivity = ReadFloat(photo, file["photoMode"], "ySensitivity", 0.001f, 10.0f);

  const Json& texts = Member(root, file, "texts");
  const Where textsAt = file["texts"];
  RequireObject(texts, textsAt);
  for (const auto& [key, value] : texts.items()) {
    const Where here = textsAt[key];
    RequireObject(value, here);
    // The texts of both files share one table, and without this test the assignment below would
    // silently replace an entry of texts.json.
    if (content.texts.entries.contains(key)) here.Fail("is already in texts.json");
    TextPair pair{ReadText(value, here, "en"), ReadText(value, here, "ru")};
    CheckPlaceholders(key, pair, here);
    content.texts.entries[key] = std::move(pair);
  }
  // Looks in this file's own list and not in the joined table, so the key has to stand here.
  for (std::string_view key : text::kPlaceTexts) {
    if (!texts.contains(key)) textsAt[key].Fail("missing");
  }
}

// An outside address the game may hand to the system browser: a plain https address.
std::string ReadLink(const Json& object, const Where& at, std::string_view key) {
  std::string link = ReadText(object, at, key);
  if (link.rfind("https://", 0) != 0 || link.size() <= 8) at[key].Fail("must be an https:// address");
  // Read as unsigned, so bytes above 0x7f are not taken for negative numbers, which would count as
  // control characters.
  for (unsigned char c : link)
    if (c <= ' ' || c == 0x7f) at[key].Fail("must not hold spaces or control characters");
  return link;
}

// The most one promo-code check may ask: Enter tests every code in the frame of the press, so a
// hash far dearer than the shipped ones (2 passes over 64 MiB) would freeze the game or run it
// out of memory.
constexpr unsigned long long kPromoMostPasses = 16;
// In bytes: 256 shifted left by 20 is 268435456. The message below divides by 1024 and so shows
// 262144 KiB.
constexpr size_t kPromoMostMemory = size_t{256} << 20;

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
    // Must come before the limits are compared: costs is empty for a text that is no readable
    // hash, and the next test reads through it.
    if (!costs) here["hash"].Fail("must be an Argon2id hash as portlot-promo-hash writes it ($argon2id$v=19$m=...,t=...,p=1$...$...)");
    if (costs->passes > kPromoMostPasses || costs->memoryBytes > kPromoMostMemory)
      here["hash"].Fail(fmt::format("asks too much of one check ({} passes over {} KiB; at most {} passes over {} KiB)",
                                    costs->passes, costs->memoryBytes / 1024, kPromoMostPasses, kPromoMostMemory / 1024));
    // Read by hand because ReadText refuses an empty text, while the prefix may be empty; the key
    // itself must still be there.
    const Json& prefix = Member(codes[i], here, "keyPrefix");
    if (!prefix.is_string()) here["keyPrefix"].Fail("must be a text");
    code.keyPrefix = prefix.get<std::string>();
    // Zero is a valid amount, so a code may carry a message and no coins.
    code.coins = ReadInt(codes[i], here, "coins", 0, kMaxInt);
    code.message = ReadText(codes[i], here, "message");
    for (size_t j = 0; j < settings.promoCodes.size(); ++j)
      if (settings.promoCodes[j].hash == code.hash) here["hash"].Fail(fmt::format("is already promoCodes[{}]", j));
    settings.promoCodes.push_back(std::move(code));
  }
  settings.promoUsedMessage = ReadText(root, file, "promoUsedMessage");
  return settings;
}

}  // namespace

// Both ends of the length range are allowed. Capitals, digits, spaces and letters outside a to z
// fail, so for a text that passes, its size in bytes is also its number of letters.
bool IsPromoCodeForm(std::string_view text) {
  return text.size() >= kPromoCodeShortest && text.size() <= kPromoCodeLongest &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Returns an empty name for a value outside the table. The view points into constant data and
// stays valid for the whole run.
std::string_view BodyName(CarBody body) {
  for (const auto& [value, name] : kBodies) {
    if (value == body) return name;
  }
  return "";
}

// Throws on an unknown key and does not return a blank, so a mistyped key shows itself at once.
// The reference is good as long as this Texts is.
const std::string& Texts::Text(std::string_view key, bool russian) const {
  auto it = entries.find(key);
  if (it == entries.end()) throw ContentError(fmt::format("texts.json: {}: missing", key));
  return russian ? it->second.ru : it->second.en;
}

// Indexes directly, which works because ReadCars puts car n at index n. A number outside the
// catalogue gives null, so callers must test the result; the pointer leads into this Content.
const CarModel* Content::FindCar(int number) const {
  if (number < 0 || static_cast<size_t>(number) >= cars.size()) return nullptr;
  return &cars[static_cast<size_t>(number)];
}

// Compares contNum, since the list is in file order; null means that no kind has the number.
const CoinKind* Content::FindCoinKind(int contNum) const {
  for (const CoinKind& kind : coinKinds) {
    if (kind.contNum == contNum) return &kind;
  }
  return nullptr;
}

const CrystalKind* Content::FindCrystalKind(int contNum) const {
  for (const CrystalKind& kind : crystalKinds) {
    if (kind.contNum == contNum) return &kind;
  }
  return nullptr;
}

// The scene name must match exactly, including capitals; null means that it is no place of the
// game.
const Place* Content::FindPlace(std::string_view scene) const {
  for (const Place& place : places) {
    if (place.scene == scene) return &place;
  }
  return nullptr;
}

Content Load(const std::filesystem::path& dir) {
  Content content;
  // The parsed file is a temporary that lives until ReadCars returns, which is enough because the
  // cars hold copies of what they need.
  content.cars = ReadCars(ReadFile(dir, "cars.json"));
  ReadContainers(ReadFile(dir, "containers.json"), content);
  content.texts = ReadTexts(ReadFile(dir, "texts.json"));
  ReadPlaces(ReadFile(dir, "places.json"), content);
  // Kept in a variable because two readers take their sections from it, so the file is read and
  // parsed once.
  const auto settings = ReadFile(dir, "settings.json");
  content.settings = ReadSettings(settings);
  ReadAdvertSettings(settings, content);
  return content;
}

std::filesystem::path DirBeside(const std::filesystem::path& programDir) {
  // Tried in this order: for a program in /usr/bin, first /usr/bin/content and then
  // /usr/share/portlot/content.
  const std::filesystem::path candidates[] = {
      programDir / "content",
      programDir.parent_path() / "share" / "portlot" / "content",
  };
  std::string looked;
  for (const auto& dir : candidates) {
    std::error_code ec;
    // cars.json stands for the whole folder here; another file that is absent is reported later by
    // ReadFile. With the error code, a folder that cannot be examined counts as not found and the
    // search goes on.
    if (std::filesystem::is_regular_file(dir / "cars.json", ec)) return dir;
    looked += (looked.empty() ? "" : ", ") + dir.string();
  }
  throw ContentError(fmt::format("the game's content is in none of: {}", looked));
}

std::filesystem::path Dir() {
  const char* fromEnvironment = std::getenv("PORTLOT_CONTENT_DIR");
  // A value set here wins over the search and is taken as it is, without looking for cars.json in
  // it. An empty value counts as not set.
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
  std::error_code ec;
  // On Linux this link names the running program's file, so the result does not depend on the
  // folder the game was started from.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) throw ContentError("the game cannot tell where its program is (/proc/self/exe): " + ec.message());
  return DirBeside(program.parent_path());
}

const Content& Get() {
  // Built during the first call, which the language keeps to one thread while others wait. If Load
  // throws, nothing is stored and the next call tries again. After a success the files are not
  // read again, so later changes to them show after a restart.
  static const Content content = Load(Dir());
  return content;
}

}  // namespace portlot::content
