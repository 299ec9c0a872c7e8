#pragma once
// Draws the screen interface (Dear ImGui's draw lists) with the renderer's own textured shader,
// so the interface runs in the desktop and the phone context alike.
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
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace engine::render
