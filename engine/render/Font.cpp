#include "engine/render/Font.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

namespace engine::render {

std::filesystem::path FontFile(const std::filesystem::path& contentDir) {
  if (const char* setting = std::getenv("PORTLOT_FONT"); setting && *setting) return setting;
  return contentDir / kFontFileName;
}

namespace {

// Glyphs are rasterised at this size in pixels and scaled for every text size.
constexpr float kAtlasPixels = 44.0f;

// The Russian alphabet, А to я, which every Russian text of the game is written in.
constexpr unsigned kCyrillicFirst = 0x0410, kCyrillicLast = 0x044F;

// A TrueType or OpenType file starts with one of these four tags.
bool LooksLikeAFont(const std::vector<unsigned char>& data) {
  if (data.size() < 12) return false;
  const std::string tag(data.begin(), data.begin() + 4);
  return tag == std::string("\0\1\0\0", 4) || tag == "true" || tag == "OTTO" || tag == "ttcf";
}

}  // namespace

Font::Font() : atlas_(std::make_unique<ImFontAtlas>()) {}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error) {
  const std::string why =
      " (the game's content holds it, copied from the package fonts-dejavu-core by the build; "
      "PORTLOT_FONT may name another)";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "the game's font is missing: " + file.string() + why;
    return nullptr;
  }
  // DejaVu Sans is under a megabyte; anything far larger is no font the game ships.
  constexpr uintmax_t kMostBytes = 64u << 20;
  if (std::filesystem::file_size(file, ec) > kMostBytes || ec) {
    error = "the game's font is not a font file: " + file.string() + why;
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  {
    std::ifstream in(file, std::ios::binary);
    font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      error = "the game's font cannot be read: " + file.string() + why;
      return nullptr;
    }
  }
  if (!LooksLikeAFont(font->data_)) {
    error = "the game's font is not a font file: " + file.string() + why;
    return nullptr;
  }
  font->atlas_->TexGlyphPadding = 2;
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 2;
  config.FontDataOwnedByAtlas = false;  // data_ holds the bytes for the font's life
  // Latin and Cyrillic, and the ellipsis of a value still to come ("…").
  static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0400, 0x052F, 0x2026, 0x2026, 0x2DE0, 0x2DFF, 0xA640, 0xA69F, 0};
  font->face_ = font->atlas_->AddFontFromMemoryTTF(font->data_.data(), static_cast<int>(font->data_.size()),
                                                   kAtlasPixels, &config, kRanges);
  if (!font->face_ || !font->atlas_->Build()) {
    error = "the game's font cannot be used: " + file.string() + why;
    return nullptr;
  }
  for (unsigned c = kCyrillicFirst; c <= kCyrillicLast; ++c) {
    if (!font->face_->FindGlyphNoFallback(static_cast<ImWchar>(c))) {
      error = fmt::format("the game's font has no Russian letter U+{:04X}: {}{}", c, file.string(), why);
      return nullptr;
    }
  }
  return font;
}

Font::~Font() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void Font::Upload() {
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  atlas_->GetTexDataAsRGBA32(&pixels, &w, &h);
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  atlas_->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture_)));
}

bool Font::Covers(const std::string& text) const {
  const char* s = text.c_str();
  const char* end = s + text.size();
  while (s < end) {
    unsigned int c = 0;
    s += ImTextCharFromUtf8(&c, s, end);
    if (c == 0) break;
    if (c < 0x20) continue;
    if (!face_->FindGlyphNoFallback(static_cast<ImWchar>(c))) return false;
  }
  return true;
}

}  // namespace engine::render
