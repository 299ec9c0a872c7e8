/*
 * Turns parsed JSON into plain numbers, texts and vectors, checking each value on the way.
 * ReadFile parses a whole file; the keyed readers then fetch an entry through Member, check its
 * type before converting it and, for numbers, its range before narrowing. A failed check throws
 * through Where::Fail with the entry's path, so no reader hands back a default in place of a bad
 * value.
 */
#include "game/content/Reading.h"

#include <fstream>

namespace portlot::content::reading {

void RequireObject(const Json& value, const Where& at) {
  if (!value.is_object()) at.Fail("must be an object");
}

void RequireArray(const Json& value, const Where& at) {
  if (!value.is_array()) at.Fail("must be a list");
}

const Json& Member(const Json& object, const Where& at, std::string_view key) {
  auto it = object.find(key);
  // Fail throws, so the end iterator is never dereferenced. The reference returned points into
  // object and must not outlive it.
  if (it == object.end()) at[key].Fail("missing");
  return *it;
}

int ReadInt(const Json& value, const Where& at, int64_t min, int64_t max) {
  if (!value.is_number_integer()) at.Fail("must be a whole number");
  // A number beyond int64_t would wrap in the signed read below: 18446744073709551615 would become
  // -1 and could pass a negative min. Comparing it unsigned first prevents that, and relies on max
  // not being negative.
  if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(max)) {
    at.Fail(fmt::format("must be from {} to {}, got {}", min, max, value.get<uint64_t>()));
  }
  const int64_t number = value.get<int64_t>();
  if (number < min || number > max) {
    at.Fail(fmt::format("must be from {} to {}, got {}", min, max, number));
  }
  // Loses nothing as long as the caller's bounds fit an int, as kMaxInt does.
  return static_cast<int>(number);
}

int ReadInt(const Json& object, const Where& at, std::string_view key, int64_t min, int64_t max) {
  return ReadInt(Member(object, at, key), at[key], min, max);
}

std::string ReadText(const Json& object, const Where& at, std::string_view key) {
  const Json& value = Member(object, at, key);
  if (!value.is_string()) at[key].Fail("must be a text");
  std::string text = value.get<std::string>();
  if (text.empty()) at[key].Fail("must not be empty");
  return text;
}

glm::vec3 ReadVec3(const Json& object, const Where& at, std::string_view key, float min, float max, bool minIncluded) {
  const Json& value = Member(object, at, key);
  const Where here = at[key];
  if (!value.is_array() || value.size() != 3) here.Fail("must be a list of three numbers");
  glm::vec3 out;
  for (size_t i = 0; i < 3; ++i) {
    if (!value[i].is_number()) here[i].Fail("must be a number");
    const double number = value[i].get<double>();
    // With min 0 and minIncluded false, 0 is refused but 0.001 passes.
    if (number > max || number < min || (!minIncluded && number == min)) {
      here[i].Fail(minIncluded ? fmt::format("must be from {} to {}, got {}", min, max, number)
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
  // Compared as a double, so a value just above max cannot round into range first.
  if (number < min || number > max) at[key].Fail(fmt::format("must be from {} to {}, got {}", min, max, number));
  return static_cast<float>(number);
}

Json ReadFile(const std::filesystem::path& dir, std::string_view file) {
  const std::filesystem::path path = dir / file;
  std::ifstream in(path, std::ios::binary);
  if (!in) Where(file, "").Fail(fmt::format("cannot be read from {}", path.string()));
  try {
    return Json::parse(in);
  } catch (const Json::exception& e) {
    Where(file, "").Fail(fmt::format("is not valid JSON ({})", e.what()));
  }
}

}  // namespace portlot::content::reading
