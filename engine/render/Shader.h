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
  // `defines` ("#define NAME VALUE" lines) go after the version line, choosing a variant.
  bool Build(GlApi api, std::string_view vertex, std::string_view fragment, std::string& error,
             std::string_view defines = {});
  GLuint Id() const { return id_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

// The sources, so a test can compile each one in both contexts. The lit fragment shader comes in
// variants, one per quality level's lighting: a software renderer (and many a phone) runs both
// sides of a branch, so what a level does not use is compiled out rather than skipped at run
// time.
namespace shaders {
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kTexturedVertex;
extern const char* const kTexturedFragment;
// The yard's labels drawn at full resolution over a scene drawn smaller: with kTexturedVertex,
// hidden where the scene's depth, read from the small buffer, stands nearer.
extern const char* const kScaledLabelFragment;
// "#define" lines for the lit fragment shader: `shadowTaps` 0 (no shadows), 1 or 4, and the sun's
// highlight on or off.
std::string LitDefines(int shadowTaps, bool specular);
}  // namespace shaders

}  // namespace engine::render
