/*
 * Builds the store's key names and gives access to the per-copy values, each written under a plain
 * and an exact key. The record functions take both names from CarPlain and CarExact, which share
 * Prefix, and work on the store behind engine::Prefs(). Delete also asks CollidingRecords who else
 * uses the plain key it has just removed.
 */
#include "game/state/SaveKeys.h"

#include "engine/Engine.h"

namespace portlot::keys {

std::string Prize(int n) {
  return "Prize" + std::to_string(n);
}
std::string BuyPlace(int n) {
  return "Buy" + std::to_string(n) + "S";
}
std::string Car(int model) {
  return "Car" + std::to_string(model);
}
std::string CarQuantity(int model) {
  return "CarQuantity" + std::to_string(model);
}

std::string AlbumSeen(int model) {
  return "AlbumSeen" + std::to_string(model);
}
std::string StatOpened(bool crystal, int contNum) {
  return (crystal ? "StatOpenedCrystal" : "StatOpenedCoin") + std::to_string(contNum);
}

std::string_view Prefix(CarField field) {
  switch (field) {
    case CarField::Number:
      return "CarNumber";
    case CarField::Region:
      return "CarRegion";
    case CarField::Cost:
      return "CarCost";
    case CarField::NumberCost:
      return "CarNumberCost";
    case CarField::Arrival:
      return "CarArrival";
  }
  return "";
}

std::string CarPlain(CarField field, int model, int copy) {
  return std::string(Prefix(field)) + std::to_string(model) + std::to_string(copy);
}

std::string CarExact(CarField field, int model, int copy) {
  return std::string(Prefix(field)) + std::to_string(model) + "_" + std::to_string(copy);
}

// Model 11 copy 2 gives "112": cutting after one digit yields (1, 12), after two (11, 2). The
// model part has one or two digits, so there are at most two results.
std::vector<std::pair<int, int>> CollidingRecords(int model, int copy) {
  const std::string digits = std::to_string(model) + std::to_string(copy);
  std::vector<std::pair<int, int>> found;
  // Split the digits into a model number without leading zeros (0 to 85) and a copy index
  // without leading zeros (1 or more).
  for (size_t cut = 1; cut < digits.size(); ++cut) {
    // The cut stops before the last digit, so k is never empty and k[0] can be read. The
    // nine-digit limit below keeps std::stoi from overflowing.
    const std::string m = digits.substr(0, cut), k = digits.substr(cut);
    // Model numbers have at most two digits; copy indices fit an int.
    if (m.size() > 2 || (m.size() > 1 && m[0] == '0') || k[0] == '0' || k.size() > 9) continue;
    const int mv = std::stoi(m);
    // From "861" this drops model 86 and keeps (8, 61).
    if (mv >= kModelCount) continue;
    found.emplace_back(mv, std::stoi(k));
  }
  return found;
}

}  // namespace portlot::keys

namespace portlot::records {

using engine::Prefs;
using keys::CarExact;
using keys::CarField;
using keys::CarPlain;

int32_t GetInt(CarField field, int model, int copy, int32_t defaultValue) {
  const std::string exact = CarExact(field, model, copy);
  // The exact key must be asked first: the plain one may hold the value of another record written
  // later.
  if (Prefs().HasKey(exact)) return Prefs().GetInt(exact, defaultValue);
  return Prefs().GetInt(CarPlain(field, model, copy), defaultValue);
}

std::string GetString(CarField field, int model, int copy, std::string_view defaultValue) {
  const std::string exact = CarExact(field, model, copy);
  if (Prefs().HasKey(exact)) return Prefs().GetString(exact, defaultValue);
  return Prefs().GetString(CarPlain(field, model, copy), defaultValue);
}

bool Has(CarField field, int model, int copy) {
  return Prefs().HasKey(CarExact(field, model, copy)) || Prefs().HasKey(CarPlain(field, model, copy));
}

void SetInt(CarField field, int model, int copy, int32_t value) {
  // The plain key ends up with the value of whichever sharing record was set last, while the exact
  // key stays this copy's own.
  Prefs().SetInt(CarPlain(field, model, copy), value);
  Prefs().SetInt(CarExact(field, model, copy), value);
}

void SetString(CarField field, int model, int copy, std::string_view value) {
  Prefs().SetString(CarPlain(field, model, copy), value);
  Prefs().SetString(CarExact(field, model, copy), value);
}

void Delete(CarField field, int model, int copy) {
  const std::string plain = CarPlain(field, model, copy);
  // Removed before the loop, so the plain key stays gone unless another record puts it back.
  Prefs().DeleteKey(plain);
  Prefs().DeleteKey(CarExact(field, model, copy));
  // Another record sharing the plain key keeps it, with its own value.
  for (auto [m, k] : keys::CollidingRecords(model, copy)) {
    if (m == model && k == copy) continue;
    // Only a record with an exact key can be recognised as another owner. The held type picks the
    // setter, so prices stay integers and plates stay texts.
    if (const auto* value = Prefs().Find(CarExact(field, m, k))) {
      if (auto* i = std::get_if<int32_t>(value))
        Prefs().SetInt(plain, *i);
      else
        Prefs().SetString(plain, std::get<std::string>(*value));
    }
  }
}

}  // namespace portlot::records
