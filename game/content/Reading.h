#pragma once
// How the content files are read: each value checked where it is read, and a wrong one stops the
// load with a message that names the file and the entry. Shared by the readers of the five files;
// nothing outside content/ needs it.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include <nlohmann/json.hpp>

#include "game/content/Error.h"

namespace portlot::content::reading {

using Json = nlohmann::json;

inline constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

// An entry of one content file, for the message that names what is wrong with it.
class Where {
 public:
  Where(std::string_view file, std::string path) : file_(file), path_(std::move(path)) {}

  Where operator[](std::string_view key) const {
    return Where(file_, path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key));
  }
  Where operator[](size_t index) const { return Where(file_, fmt::format("{}[{}]", path_, index)); }

  [[noreturn]] void Fail(std::string_view what) const {
    if (path_.empty()) throw ContentError(fmt::format("{}: {}", file_, what));
    throw ContentError(fmt::format("{}: {}: {}", file_, path_, what));
  }

 private:
  std::string_view file_;
  std::string path_;
};

void RequireObject(const Json& value, const Where& at);
void RequireArray(const Json& value, const Where& at);
const Json& Member(const Json& object, const Where& at, std::string_view key);
int ReadInt(const Json& value, const Where& at, int64_t min, int64_t max);
int ReadInt(const Json& object, const Where& at, std::string_view key, int64_t min, int64_t max);
// A text that is there and not empty.
std::string ReadText(const Json& object, const Where& at, std::string_view key);
// Three numbers from min to max (above min when minIncluded is false).
glm::vec3 ReadVec3(const Json& object, const Where& at, std::string_view key, float min, float max, bool minIncluded);
float ReadFloat(const Json& object, const Where& at, std::string_view key, float min, float max);
// A whole content file, parsed.
Json ReadFile(const std::filesystem::path& dir, std::string_view file);

}  // namespace portlot::content::reading
