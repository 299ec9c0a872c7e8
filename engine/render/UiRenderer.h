#pragma once
// Draws the screen interface (Dear ImGui's draw lists) with the renderer's own textured shader,
// so the interface runs in the desktop and the phone context alike. Its letters are drawn near the
// atlas's own size, so it samples the atlas bilinearly, without the mipmaps the yard's 3D labels
// need as they shrink in the distance: the mipmaps only dimmed the letters' edges, and on a
// software renderer they cost a quarter of the interface's drawing.
#include "engine/render/Renderer.h"

struct ImDrawData;

namespace engine::render {

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Returns the number of draw calls made.
  int Draw(const Program& textured, const ImDrawData* data, const Target& target);

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, sampler_ = 0;
};

}  // namespace engine::render
