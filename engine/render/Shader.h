#pragma once
// The renderer's one shader set. Each source is written once and compiled with the header of
// the context it runs in: "#version 330 core" on the desktop, "#version 300 es" on a phone.
#include <string>
#include <string_view>

#include "engine/render/Gl.h"

namespace engine::render {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links; on failure returns false and sets `error` to the compiler's words.
  bool Build(GlApi api, std::string_view vertex, std::string_view fragment, std::string& error);
  GLuint Id() const { return id_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

// The sources, so a test can compile each one in both contexts.
namespace shaders {
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kTexturedVertex;
extern const char* const kTexturedFragment;
}  // namespace shaders

}  // namespace engine::render
