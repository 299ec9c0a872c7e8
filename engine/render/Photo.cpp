/*
 * Keeps one pending photo request for the whole process and writes it when a rendered picture
 * arrives. RequestPhoto fills the shared state; ServePhoto passes it to WritePhoto and stores the
 * result for LastPhoto. PhotoFolder and PicturesFromUserDirs stand apart: they only work out a
 * folder and do not touch that state.
 */
#include "engine/render/Photo.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine::render {

namespace {

// The one pending request of the process: the window draws one scene at a time.
struct Pending {
  int next = 0;
  std::optional<int> request;
  std::filesystem::path folder;
  std::string stem;
  std::optional<PhotoResult> last;
};
Pending& State() {
  static Pending pending;
  return pending;
}

}  // namespace

// Numbers start at 1, so the default 0 in PhotoResult matches no request. The number of a request
// replaced before it was served never appears in LastPhoto.
int RequestPhoto(std::filesystem::path folder, std::string stem) {
  Pending& p = State();
  p.request = ++p.next;
  p.folder = std::move(folder);
  p.stem = std::move(stem);
  return *p.request;
}

bool PhotoRequested() {
  return State().request.has_value();
}

std::optional<PhotoResult> LastPhoto() {
  return State().last;
}

void ServePhoto(const RgbImage& picture) {
  Pending& p = State();
  if (!p.request) return;
  PhotoResult result = WritePhoto(p.folder, p.stem, picture);
  result.request = *p.request;
  // Cleared after a failure too, so a folder that cannot be written costs one attempt, not one
  // each frame.
  p.request.reset();
  p.last = std::move(result);
}

PhotoResult WritePhoto(const std::filesystem::path& folder, const std::string& stem, const RgbImage& image) {
  PhotoResult result;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    result.error = "cannot make the folder " + folder.string() + ": " + ec.message();
    return result;
  }
  constexpr int kTries = 1000;
  for (int n = 1; n <= kTries; ++n) {
    std::string name = stem;
    // Gives stem.png, then stem-2.png and so on up to stem-1000.png.
    if (n > 1) name.append("-").append(std::to_string(n));
    const std::filesystem::path file = folder / (name + ".png");
    bool taken = false;
    std::string error;
    if (WritePngNew(file, image, taken, error)) {
      result.file = file;
      return result;
    }
    // Only a taken name is worth another try; a different error would likely repeat under the next
    // name.
    if (!taken) {
      result.error = error;
      return result;
    }
  }
  result.error = "no free name for " + (folder / stem).string() + ".png";
  return result;
}

std::filesystem::path PicturesFromUserDirs(const std::string& text, const std::filesystem::path& home) {
  std::istringstream lines(text);
  std::string line;
  std::filesystem::path found;
  // The loop does not stop at a match, so the last usable line wins. A line must begin with the
  // key, which passes over commented ones.
  while (std::getline(lines, line)) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    if (line.rfind(key, 0) != 0) continue;
    const size_t end = line.find('"', key.size());
    if (end == std::string::npos) continue;
    const std::string value = line.substr(key.size(), end - key.size());
    // Cuts off the six characters of $HOME/: with a home of /home/me, $HOME/Pictures becomes
    // /home/me/Pictures. Without a home such a line is ignored.
    if (value.rfind("$HOME/", 0) == 0 && !home.empty())
      found = home / value.substr(6);
    else if (value.rfind('/', 0) == 0)
      found = value;
  }
  return found;
}

std::filesystem::path PhotoFolder(const std::filesystem::path& saveDir, const char* (*env)(const char*)) {
  // Null, empty and relative values all count as unset.
  auto absolute = [](const char* v) { return v && v[0] == '/'; };
  if (const char* pictures = env("XDG_PICTURES_DIR"); absolute(pictures))
    return std::filesystem::path(pictures) / "Portlot";
  const char* home = env("HOME");
  std::filesystem::path config;
  if (const char* c = env("XDG_CONFIG_HOME"); absolute(c))
    config = c;
  else if (absolute(home))
    config = std::filesystem::path(home) / ".config";
  if (!config.empty()) {
    std::ifstream in(config / "user-dirs.dirs");
    std::stringstream text;
    // A file that cannot be opened leaves text empty, so the search falls through to saveDir.
    text << in.rdbuf();
    const std::filesystem::path pictures =
        PicturesFromUserDirs(text.str(), absolute(home) ? std::filesystem::path(home) : std::filesystem::path());
    if (!pictures.empty()) return pictures / "Portlot";
  }
  return saveDir;
}

}  // namespace engine::render
