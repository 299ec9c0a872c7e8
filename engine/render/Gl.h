#pragma once
// OpenGL through libepoxy: the desktop 3.3 core context and the phone's ES 3.0 context share
// every call the renderer makes.
#include <epoxy/gl.h>

namespace engine::render {

enum class GlApi { Desktop33, Es30 };

const char* ApiName(GlApi api);

}  // namespace engine::render
