#pragma once
// The game's letters: DejaVu Sans (Latin and Cyrillic) from fonts-dejavu-core, found at run time,
// rasterised once into an atlas that both the screen interface and the labels in the yard use.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Gl.h"

struct ImFontAtlas;
struct ImFont;

namespace engine::render {

// The font file: $PORTLOT_FONT when set, else DejaVu Sans where Debian puts it. Empty when
// neither exists.
std::filesystem::path FindFontFile();

class Font {
 public:
  // Builds the atlas (the built-in Latin-only font when no file is found, said in `note`).
  explicit Font(std::string& note);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Uploads the atlas to the current GL context.
  void Upload();
  ImFontAtlas* Atlas() const { return atlas_.get(); }
  ImFont* Face() const { return face_; }
  GLuint Texture() const { return texture_; }
  bool HasCyrillic() const { return cyrillic_; }
  // True when every letter of the UTF-8 text has a glyph of its own.
  bool Covers(const std::string& text) const;

 private:
  std::unique_ptr<ImFontAtlas> atlas_;
  ImFont* face_ = nullptr;
  GLuint texture_ = 0;
  bool cyrillic_ = false;
};

}  // namespace engine::render
