#pragma once
// Screenshots as PNG files (libpng).
#include <filesystem>
#include <string>
#include <vector>

namespace engine::render {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // rows from the top, three bytes a pixel
};

// Writes the image; false and `error` (naming the file) when it cannot.
bool WritePng(const std::filesystem::path& file, const RgbImage& image, std::string& error);
// The same into a new file only: nothing that stands at `file` (a file, or a link) is written
// through or replaced; `taken` tells that case from other failures.
bool WritePngNew(const std::filesystem::path& file, const RgbImage& image, bool& taken, std::string& error);
// Reads an 8-bit RGB or RGBA PNG (alpha dropped); false and `error` when it cannot.
bool ReadPng(const std::filesystem::path& file, RgbImage& image, std::string& error);

}  // namespace engine::render
