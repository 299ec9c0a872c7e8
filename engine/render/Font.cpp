#include "engine/render/Font.h"

#include <cstdlib>
#include <imgui.h>
#include <imgui_internal.h>

namespace engine::render {

std::filesystem::path FindFontFile() {
  std::error_code ec;
  if (const char* setting = std::getenv("PORTLOT_FONT"); setting && *setting)
    if (std::filesystem::is_regular_file(setting, ec)) return setting;
  for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"})
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  return {};
}

// Glyphs are rasterised at this size in pixels and scaled for every text size.
constexpr float kAtlasPixels = 44.0f;

Font::Font(std::string& note) : atlas_(std::make_unique<ImFontAtlas>()) {
  atlas_->TexGlyphPadding = 2;
  const std::filesystem::path file = FindFontFile();
  if (!file.empty()) {
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 2;
    face_ = atlas_->AddFontFromFileTTF(file.c_str(), kAtlasPixels, &config, atlas_->GetGlyphRangesCyrillic());
  }
  if (face_) {
    cyrillic_ = true;
  } else {
    note = "no DejaVu Sans font found (install fonts-dejavu-core or set PORTLOT_FONT): Russian texts cannot be shown";
    ImFontConfig config;
    config.SizePixels = kAtlasPixels;
    face_ = atlas_->AddFontDefault(&config);
  }
  atlas_->Build();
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
