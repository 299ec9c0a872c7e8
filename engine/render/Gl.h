#pragma once
// OpenGL through libepoxy: the desktop 3.3 core context and the phone's ES 3.0 context share
// every call the renderer makes. In the browser the calls are WebGL 2's, which is ES 3.0.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::render {

enum class GlApi { Desktop33, Es30 };

const char* ApiName(GlApi api);

}  // namespace engine::render
