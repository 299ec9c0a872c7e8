/*
 * Files are moved here by renames made one at a time, so a database and its companions can be
 * parted by a failure midway. MoveAside picks a free name through AsideName, hands it to
 * MoveWithCompanions and turns the error text it gets back into an exception.
 */
#include "engine/store/SaveNames.h"

#include <algorithm>
#include <system_error>

#include "engine/store/Store.h"

namespace engine::savefile {

namespace fs = std::filesystem;

bool AnyCompanionExists(const fs::path& file) {
  return std::any_of(std::begin(kCompanions), std::end(kCompanions),
                     [&](const char* suffix) { return Exists(WithSuffix(file, suffix)); });
}

fs::path AsideName(const fs::path& file, std::string_view tag) {
  std::string base = file.string();
  base += '.';
  base += tag;
  base += '-';
  base += files::LocalStamp(files::StampFormat::kFileName);
  fs::path target = base;
  // The companions' names must be free too, since they are moved to the same base; a first clash
  // within one second gives "-1", the next "-2".
  for (int counter = 1; Exists(target) || AnyCompanionExists(target); ++counter) {
    target = base + "-" + std::to_string(counter);
  }
  return target;
}

std::vector<fs::path> MoveWithCompanions(const fs::path& from, const fs::path& to, std::string& error) {
  std::vector<fs::path> moved;
  auto move = [&](const fs::path& source, const fs::path& target) {
    // A missing source counts as success, so stray companions still move when the database itself
    // is gone.
    if (!Exists(source)) return true;
    if (const std::error_code ec = files::Rename(source, target)) {
      error = "cannot move " + source.string() + " to " + target.string() + ": " + ec.message();
      return false;
    }
    moved.push_back(target);
    return true;
  };
  // The database goes first; a failure ends the run without undoing earlier renames, and `moved`
  // lists those done.
  if (!move(from, to)) return moved;
  for (const char* suffix : kCompanions) {
    if (!move(WithSuffix(from, suffix), WithSuffix(to, suffix))) break;
  }
  return moved;
}

void Move(const fs::path& from, const fs::path& to) {
  if (const std::error_code ec = files::Rename(from, to)) {
    throw Store::Unavailable("cannot move " + from.string() + " to " + to.string() + ": " + ec.message() +
                             "; nothing else was changed");
  }
}

std::vector<fs::path> MoveAside(const fs::path& file) {
  std::string error;
  std::vector<fs::path> moved = MoveWithCompanions(file, AsideName(file, kDamagedTag), error);
  if (!error.empty()) throw Store::Unavailable(error + "; nothing else was changed");
  return moved;
}

void RemoveLeftovers(const fs::path& temporary) {
  // Errors are ignored: a missing file is the usual case.
  std::error_code ec;
  fs::remove(temporary, ec);
  for (const char* suffix : kCompanions)
    fs::remove(WithSuffix(temporary, suffix), ec);
}

}  // namespace engine::savefile
