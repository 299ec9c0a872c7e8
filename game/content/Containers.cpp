/*
 * Reads the coin and crystal container kinds and the home yard's coin templates into Content.
 * ReadKinds holds the rules both sorts of kind share and calls a lambda for the fields that
 * differ; the lambdas use ReadCarList to check the cars. ReadContainers appends the templates to
 * the list it is given, so it expects a Content that has none yet.
 */
#include "game/content/Containers.h"

#include <algorithm>
#include <utility>

#include "game/content/Content.h"
#include "game/content/Readers.h"

namespace portlot::content::reading {

namespace {

// A container's car list: at least minSize model numbers of the catalogue, no prize car.
std::vector<int> ReadCarList(const Json& object, const Where& at, size_t minSize) {
  const Json& value = Member(object, at, "cars");
  const Where here = at["cars"];
  RequireArray(value, here);
  if (value.size() < minSize) {
    here.Fail(fmt::format("needs at least {} cars, has {}", minSize, value.size()));
  }
  // The file's order is kept because a coin kind's cars[i] belongs to roll index i. Repeats are
  // accepted, so one model can stand behind several indices.
  std::vector<int> cars;
  for (size_t i = 0; i < value.size(); ++i) {
    const int model = ReadInt(value[i], here[i], 0, kModelCount - 1);
    // 77 and 78 lie inside the catalogue's range, so the ReadInt above lets them through and they
    // need a check of their own.
    if (std::find(std::begin(kPrizeModels), std::end(kPrizeModels), model) != std::end(kPrizeModels)) {
      here[i].Fail(fmt::format("model {} is a marathon prize car and cannot be in a container", model));
    }
    cars.push_back(model);
  }
  return cars;
}

// The entries of a list of kinds, each with a contNum from 1 to count, every one exactly once.
template <typename Kind, typename ReadOne>
std::vector<Kind> ReadKinds(const Json& root, const Where& file, std::string_view key, int count, ReadOne readOne) {
  const Json& list = Member(root, file, key);
  const Where at = file[key];
  RequireArray(list, at);
  std::vector<Kind> kinds;
  for (size_t i = 0; i < list.size(); ++i) {
    const Where here = at[i];
    RequireObject(list[i], here);
    Kind kind = readOne(list[i], here);
    // readOne has already held contNum to 1 to count, so refusing repeats here and gaps below
    // leaves exactly count kinds. With count 5, the numbers 1, 2, 2, 4, 5 stop at the third entry,
    // and 1, 2, 4, 5 stop below with kind 3 missing.
    for (const Kind& other : kinds) {
      if (other.contNum == kind.contNum) {
        here["contNum"].Fail(fmt::format("kind {} is listed twice", kind.contNum));
      }
    }
    kinds.push_back(std::move(kind));
  }
  for (int contNum = 1; contNum <= count; ++contNum) {
    if (std::none_of(kinds.begin(), kinds.end(), [&](const Kind& kind) { return kind.contNum == contNum; })) {
      at.Fail(fmt::format("kind {} is missing", contNum));
    }
  }
  // Still in file order, which need not be contNum order: look a kind up by contNum, not by index.
  return kinds;
}

}  // namespace

void ReadContainers(const Json& root, Content& content) {
  const Where file("containers.json", "");
  RequireObject(root, file);

  content.coinKinds =
      ReadKinds<CoinKind>(root, file, "coinKinds", kCoinKindCount, [](const Json& entry, const Where& here) {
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
  if (templates.size() != kCoinTemplateCount) {
    at.Fail(fmt::format("needs {} templates, has {}", kCoinTemplateCount, templates.size()));
  }
  for (size_t i = 0; i < templates.size(); ++i) {
    const Where here = at[i];
    RequireObject(templates[i], here);
    CoinTemplate entry;
    entry.id = ReadText(templates[i], here, "id");
    // Only earlier templates are in the list yet, so an entry is not compared with itself.
    for (const CoinTemplate& other : content.coinTemplates) {
      if (other.id == entry.id) here["id"].Fail(fmt::format("\"{}\" is used twice", entry.id));
    }
    // A number in this range names a real kind, because ReadKinds above has made sure that all
    // five are there.
    entry.kind = ReadInt(templates[i], here, "kind", 1, kCoinKindCount);
    entry.color = ReadVec3(templates[i], here, "color", 0.0f, 1.0f, true);
    content.coinTemplates.push_back(std::move(entry));
  }

  content.crystalKinds =
      ReadKinds<CrystalKind>(root, file, "crystalKinds", kCrystalKindCount, [](const Json& entry, const Where& here) {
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

}  // namespace portlot::content::reading
