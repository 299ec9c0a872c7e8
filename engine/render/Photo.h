#pragma once
// Photos: the game asks for one, and the next frame the renderer draws writes its 3D scene,
// without the interface, to a new PNG file in the folder asked. A photo never replaces a file:
// its name is the stem asked, then "-2", "-3" ... until a name is free, and the file is created
// only if nothing stands there. Headless nothing is drawn, so a request waits until a frame is.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Png.h"

namespace engine::render {

struct PhotoResult {
  int request = 0;             // the number RequestPhoto gave
  std::filesystem::path file;  // where it was written
  std::string error;           // empty when it was written
};

// Asks for a photo; the number tells its result apart. A second request before the first is
// served takes its place.
int RequestPhoto(std::filesystem::path folder, std::string stem);
bool PhotoRequested();
// The result of the latest served request, or nothing yet.
std::optional<PhotoResult> LastPhoto();
// Writes the pending photo from this picture (the renderer's part).
void ServePhoto(const RgbImage& picture);

// Writes `image` to `folder`/`stem`.png, or the first of `stem`-2.png, `stem`-3.png ... that is
// free, creating the folder if needed; the file written, or the error.
PhotoResult WritePhoto(const std::filesystem::path& folder, const std::string& stem, const RgbImage& image);

// Where the player's photos go: $XDG_PICTURES_DIR/Portlot; else the pictures folder the
// desktop's user-dirs.dirs names ($XDG_CONFIG_HOME, or ~/.config), /Portlot; else the save
// folder. `env` reads an environment variable (null when unset).
std::filesystem::path PhotoFolder(const std::filesystem::path& saveDir, const char* (*env)(const char*));
// The picture folder a user-dirs.dirs text names (its XDG_PICTURES_DIR line, "$HOME/..." or an
// absolute path), or empty.
std::filesystem::path PicturesFromUserDirs(const std::string& text, const std::filesystem::path& home);

}  // namespace engine::render
