#pragma once
// The game's letters: DejaVu Sans (Latin and Cyrillic), shipped in the game's content folder,
// rasterised once into an atlas that both the screen interface and the labels in the yard use.
// Without it Russian cannot be shown, so a missing or broken font file stops the window at start
// with the file's name; the game never goes looking for a font elsewhere on the machine.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Gl.h"

struct ImFontAtlas;
struct ImFont;

namespace engine::render {

// The font's file name in the content folder.
inline constexpr const char* kFontFileName = "DejaVuSans.ttf";

// The font file: $PORTLOT_FONT when set, else kFontFileName in the game's content folder.
std::filesystem::path FontFile(const std::filesystem::path& contentDir);

class Font {
 public:
  // Reads the font file and builds the atlas. Null and `error` naming the file when it is
  // missing, unreadable, not a font, or lacks the Russian letters.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Uploads the atlas to the current GL context.
  void Upload();
  ImFontAtlas* Atlas() const { return atlas_.get(); }
  ImFont* Face() const { return face_; }
  GLuint Texture() const { return texture_; }
  // True when every letter of the UTF-8 text has a glyph of its own.
  bool Covers(const std::string& text) const;

 private:
  Font();
  std::vector<unsigned char> data_;  // the file's bytes, which the atlas reads from
  std::unique_ptr<ImFontAtlas> atlas_;
  ImFont* face_ = nullptr;
  GLuint texture_ = 0;
};

}  // namespace engine::render
