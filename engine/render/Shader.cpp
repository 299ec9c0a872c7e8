/*
 * Turns GLSL sources into linked GL programs and holds the texts of the renderer's shader set. A
 * build joins the context's header, the caller's defines and the shader body, so one source serves
 * both contexts and the preprocessor picks the variant. Compiler and linker messages come back
 * through the caller's string. The attribute names in the vertex sources must stay those bound to
 * fixed slots before linking, because vertex arrays are set up by slot number and not by name.
 */
#include "engine/render/Shader.h"

#include <vector>

namespace engine::render {

const char* ApiName(GlApi api) {
  return api == GlApi::Es30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

namespace {

// GLSL ES gives fragment shaders no default precision for floats, and gives sampler2DShadow none
// in either stage, so the phone's header states them once for every source. Desktop GLSL needs no
// such lines.
std::string Header(GlApi api) {
  if (api == GlApi::Es30)
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
  return "#version 330 core\n";
}

// On success the caller owns the shader object and must delete it. On failure it is already
// deleted, the result is 0 and `error` holds the driver's log behind the name of the stage.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed byte keeps the text terminated even when the driver reports a log length of
    // 0, so reading it as a C string below stays within the buffer.
    std::vector<char> log(static_cast<size_t>(length) + 1);
    glGetShaderInfoLog(s, length, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// An object that never built holds 0 and makes no GL call here; one that did build needs its
// context current when it is destroyed.
Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::Build(GlApi api, std::string_view vertex, std::string_view fragment, std::string& error,
                    std::string_view defines) {
  // GLSL wants the version line before any other code, so the defines come after the header. They
  // must also come before the source, whose #ifndef defaults they replace.
  const std::string header = Header(api) + std::string(defines);
  GLuint vs = Compile(GL_VERTEX_SHADER, header + std::string(vertex), error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header + std::string(fragment), error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Attribute slots are fixed so every mesh layout fits every program.
  glBindAttribLocation(p, 0, "aPos");
  // Bindings take effect at the next link, so they have to stand before glLinkProgram. Names a
  // shader does not declare are ignored, which lets the depth shader, with aPos alone, pass
  // through the same four calls.
  glBindAttribLocation(p, 1, "aNormal");
  glBindAttribLocation(p, 2, "aColor");
  glBindAttribLocation(p, 3, "aUV");
  glLinkProgram(p);
  // An attached shader is only marked for deletion here and goes away with the program, so both
  // outcomes of the link below need no further clean-up of the two stages.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1);
    glGetProgramInfoLog(p, length, nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(p);
    return false;
  }
  // The old program is dropped only once the new one has linked, so a failed rebuild leaves the
  // earlier one usable. Uniform locations looked up before a successful rebuild no longer apply
  // after it.
  if (id_) glDeleteProgram(id_);
  id_ = p;
  return true;
}

namespace shaders {

// Lit, vertex-coloured meshes: sun and sky light, the sun's shadow, distance haze, and the
// swell of the harbour water.
const char* const kLitVertex = R"(
in vec3 aPos;
in vec3 aNormal;
in vec3 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uTime;
uniform float uWave;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out vec4 vLight;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vec3 normal = normalize(mat3(uModel) * aNormal);
  if (uWave > 0.0) {
    float a = world.x * 0.35 + uTime * 1.3;
    float b = world.z * 0.27 - uTime * 0.9;
    world.y += (sin(a) + sin(b)) * uWave;
    normal = normalize(vec3(-cos(a) * 0.35 * uWave * 3.0, 1.0, -cos(b) * 0.27 * uWave * 3.0));
  }
  vWorld = world.xyz;
  vNormal = normal;
  vColor = aColor;
  vLight = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Points outside the sun's map count as lit. That test runs on the full 0 to 1 range, so the
// scaling by uShadowRegion must follow it. The bias grows from 0.0015 on a face square to the sun
// towards 0.0035 at a grazing angle, where a surface would otherwise shadow itself. The highlight
// is multiplied by `lit`, so it vanishes in shadow too. Haze leaves exp(-distance * density) of
// the surface's own colour: at a density of 0.01 and 100 metres that is about 0.37.
const char* const kLitFragment = R"(
#ifndef SHADOW_TAPS
#define SHADOW_TAPS 4
#endif
#ifndef SPECULAR
#define SPECULAR 1
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in vec4 vLight;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uSpecular;
uniform float uShadowTexel;
uniform float uShadowRegion;  // the share of the map's side drawn this frame, from its corner
uniform sampler2DShadow uShadowMap;
uniform vec4 uTint;
out vec4 fragColor;

float Shadow(vec3 n) {
#if SHADOW_TAPS == 0
  return 1.0;
#else
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015 + 0.002 * (1.0 - max(dot(n, uSunDir), 0.0));
  p.z -= bias;
  p.xy *= uShadowRegion;
#if SHADOW_TAPS == 1
  return texture(uShadowMap, p);
#else
  // Four filtered taps, each already blending 2 x 2 texels, soften the edge over about four
  // texels: as soft as a 3 x 3 kernel of them at less than half the lookups.
  float d = 0.75 * uShadowTexel;
  return 0.25 * (texture(uShadowMap, p + vec3(-d, -d, 0.0)) + texture(uShadowMap, p + vec3(d, -d, 0.0)) +
                 texture(uShadowMap, p + vec3(-d, d, 0.0)) + texture(uShadowMap, p + vec3(d, d, 0.0)));
#endif
#endif
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 base = vColor * uTint.rgb;
  // A face turned away from the sun is unlit either way: it needs no shadow lookup.
  float facing = max(dot(n, uSunDir), 0.0);
  float lit = facing > 0.0 ? facing * Shadow(n) : 0.0;
  vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vec3 color = base * (ambient + uSunColor * lit);
#if SPECULAR
  if (uSpecular > 0.0) {
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(v + uSunDir);
    color += uSunColor * pow(max(dot(n, h), 0.0), 48.0) * uSpecular * lit;
  }
#endif
  float haze = exp(-length(uCameraPos - vWorld) * uFogDensity);
  fragColor = vec4(mix(uFogColor, color, haze), uTint.a);
}
)";

// The sun's view, depth only.
const char* const kDepthVertex = R"(
in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

// The constant colour carries no information: the depth that a shadow lookup compares against
// comes from the rasterised position.
const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Textured, coloured quads: the screen interface and the letters of labels in the yard.
const char* const kTexturedVertex = R"(
in vec3 aPos;
in vec2 aUV;
in vec4 aColor;
uniform mat4 uProj;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 1.0);
}
)";

// The cut is a strict comparison, so with uAlphaCut at 0 no pixel is discarded and blending alone
// decides. With a positive cut the discarded pixels write no depth either, so the empty part of a
// letter's quad cannot hide what lies behind it.
const char* const kTexturedFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uAlphaCut;
out vec4 fragColor;
void main() {
  vec4 c = vColor * texture(uTex, vUV);
  if (c.a < uAlphaCut) discard;
  fragColor = c;
}
)";

// The labels over a scene that was drawn smaller and scaled up: each letter's pixel looks up the
// scene's depth at the matching pixel of the small buffer and is left out where the scene stands
// nearer, as the depth test would have left it out there. Depths are compared as distances, with
// a margin for the small buffer's coarser pixels and the depth's precision far away.
const char* const kScaledLabelFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform highp sampler2D uSceneDepth;
uniform vec2 uSceneScale;
uniform ivec2 uSceneLast;
uniform float uNear;
uniform float uFar;
uniform float uAlphaCut;
out vec4 fragColor;

float Distance(float depth) {
  float ndc = depth * 2.0 - 1.0;
  return 2.0 * uNear * uFar / (uFar + uNear - ndc * (uFar - uNear));
}

void main() {
  vec4 c = vColor * texture(uTex, vUV);
  if (c.a < uAlphaCut) discard;
  ivec2 at = min(ivec2(gl_FragCoord.xy * uSceneScale), uSceneLast);
  float scene = Distance(texelFetch(uSceneDepth, at, 0).r);
  if (Distance(gl_FragCoord.z) > scene * 1.01 + 0.03) discard;
  fragColor = c;
}
)";

// Tap counts are folded onto the three the shader has branches for: 0 or less gives 0, 1 stays 1,
// and anything else gives 4, so a request for 2 compiles the four-tap variant. The closing newline
// keeps the shader's first line off the last define.
std::string LitDefines(int shadowTaps, bool specular) {
  return "#define SHADOW_TAPS " +
         std::to_string(shadowTaps <= 0   ? 0
                        : shadowTaps == 1 ? 1
                                          : 4) +
         "\n#define SPECULAR " + (specular ? "1" : "0") + "\n";
}

}  // namespace shaders
}  // namespace engine::render
