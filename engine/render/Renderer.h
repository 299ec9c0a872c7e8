#pragma once
// Draws a scene: every shown object with a MeshLook as its procedural model, the container
// doors and the character as the animator says, the labels of the yard, under the sun, through
// the camera tagged "MainCamera". The screen interface is drawn over it by UiRenderer.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace engine {
struct QualityLevelInfo;
class Scene;
class Object;
class Animator;
}  // namespace engine

namespace engine::render {

// A 3D label as the last frame drew it.
struct ShownLabel {
  std::string text;
  glm::vec4 rect{0.0f};  // pixels on the target: x, y, width, height
  float alpha = 1.0f;
};

struct FrameStats {
  std::vector<ShownLabel> shownLabels;  // the 3D labels drawn, after the layout left some out
  int drawCalls = 0;
  int shadowDrawCalls = 0;  // of drawCalls, those of the sun's shadow pass
  size_t triangles = 0;
  int labels = 0;
  int culled = 0;                       // models skipped in the main pass because they lie outside the view
  int sceneWidth = 0, sceneHeight = 0;  // the size the 3D scene was drawn at, before scaling up
  float sceneScale = 1.0f;              // its share of the target's resolution
  bool multisampled = false;            // the scene was drawn multisampled
  int shadowSize = 0;                   // the side of the sun's shadow map drawn, in texels
  // With Renderer::timePasses: each pass's time to its last pixel, in milliseconds.
  double shadowMs = 0.0, sceneMs = 0.0, labelsMs = 0.0, upscaleMs = 0.0;
};

// Where a frame goes: a framebuffer (0: the window) of a size in pixels.
struct Target {
  GLuint framebuffer = 0;
  int width = 0;
  int height = 0;
};

// A colour buffer with depth to draw into and read back (screenshots, tests).
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  Target AsTarget() const { return {fbo_, width_, height_}; }
  // RGB rows from the top.
  std::vector<unsigned char> ReadRgb() const;

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_, height_;
};

class Renderer {
 public:
  // Loads the game's font (FontFile) and compiles the shader set in the current context; false
  // and `error` when either cannot be done.
  bool Init(GlApi api, const std::filesystem::path& fontFile, std::string& error);
  ~Renderer();

  // Where the interface lies on the target (pixels: x, y, width, height): 3D labels there are
  // not drawn, since they would show through or around it as mush.
  void SetInterface(std::vector<glm::vec4> rects) { interface_ = std::move(rects); }
  // Draws the scene's 3D part into the target; `time` is game time, `dt` the frame's length.
  void Render(const Scene* scene, const Target& target, double time, double dt);
  const FrameStats& Stats() const { return stats_; }
  // The automatic scene scale the window's frame-rate controller chose (DynamicResolution.h);
  // used while the player's choice is automatic. Offscreen drawing leaves it at full resolution.
  void SetDynamicScale(float scale) { dynamicScale_ = scale; }
  // With the automatic scale, whether the controller lets the level multisample this frame.
  void SetDynamicSmoothing(bool smoothing) { dynamicSmoothing_ = smoothing; }
  // Benchmarks: finish each pass before the next and time it (FrameStats). This costs the
  // overlap of the passes, so frame times are only measured with it off.
  bool timePasses = false;
  // Waits until everything drawn so far is finished.
  void Finish() const;
  Font& GetFont() { return *font_; }
  const Program& TexturedProgram() const { return textured_; }
  GlApi Api() const { return api_; }
  // Called when a container's doors start to swing open (the window plays their sound).
  std::function<void(const Object&)> onDoorsOpen;
  // The view-projection of the last frame, for picking and tests.
  const glm::mat4& ViewProjection() const { return viewProj_; }
  // Where the camera of the last frame stood.
  glm::vec3 Eye() const { return eye_; }

 private:
  struct Item {
    const Mesh* mesh;
    glm::mat4 model;
    float wave = 0.0f;
    bool castsShadow = true;
    float shine = 0.0f;      // share of the sun's highlight: paint and water shine, concrete does not
    glm::vec3 centre{0.0f};  // the model's bounding sphere in the world
    float radius = 0.0f;
    float farSide = 0.0f;  // distance from the camera to the far side of that sphere
  };
  struct AnimState {
    std::shared_ptr<LifeToken> life;
    double doorsOpenedAt = -1.0;
    double jumpAt = -1.0;
    float walkPhase = 0.0f;
  };
  const Mesh& Cached(const std::string& key, const std::function<MeshData()>& build);
  AnimState& StateOf(Animator& animator, const Object& o);
  void Collect(const Object& o, double time, double dt);
  void AddLabel(const Object& o);
  // Decides which of the collected labels are drawn (LabelLayout.h) and builds their quads.
  void LayOutLabels(int width, int height);
  void EmitLabel(const Object& o, float alpha, glm::vec4 rect);
  void PrepareShadow(int size);
  void PrepareMsaa(int width, int height, int samples);
  void PrepareScaled(int width, int height);
  // The label batch's one draw call. Over a scaled scene it goes into the target at full
  // resolution, hidden where the scene's depth (in the small buffer) stands nearer.
  struct LabelPass {
    bool overScaled = false;
    int targetW = 0, targetH = 0, sceneW = 0, sceneH = 0;
    float nearClip = 0.1f, farClip = 400.0f;
  };
  void DrawLabels(const LabelPass& pass);

  // The lit program for a level's lighting (Shader.h): shadow taps, and whether the sun shines on
  // paint. Built for every level at Init, so changing the level mid-game compiles nothing.
  static int LitKey(int shadowTaps, bool specular) { return shadowTaps * 2 + (specular ? 1 : 0); }
  const Program& Lit(int shadowTaps, bool specular) const;
  bool BuildLit(int shadowTaps, bool specular, std::string& error);

  GlApi api_ = GlApi::Desktop33;
  std::map<int, std::unique_ptr<Program>> lit_;
  Program depth_, textured_, scaledLabels_;
  std::unique_ptr<Font> font_;
  std::map<std::string, std::unique_ptr<Mesh>> meshes_;
  std::map<const Animator*, AnimState> anims_;
  std::vector<Item> items_;
  struct TextVertex {
    glm::vec3 pos;
    glm::vec2 uv;
    uint32_t color;
  };
  std::vector<const Object*> labels_;  // this frame's shown labels, before the layout
  std::vector<glm::vec4> interface_;
  std::vector<TextVertex> text_;
  std::vector<uint32_t> textIndices_;
  GLuint textVao_ = 0, textVbo_ = 0, textIbo_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
  bool coarseShadows_ = false;  // the smaller shadow corner, for a scene drawn well below full size
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  int msaaW_ = 0, msaaH_ = 0, msaaSamples_ = 0;
  GLuint scaledFbo_ = 0, scaledColor_ = 0;
  GLuint scaledDepth_ = 0;  // a texture: the labels drawn over the scaled scene read it
  int scaledW_ = 0, scaledH_ = 0;
  std::vector<size_t> order_;
  glm::mat4 viewProj_{1.0f};
  glm::vec3 eye_{0.0f};
  FrameStats stats_;
  float dynamicScale_ = 1.0f;
  bool dynamicSmoothing_ = true;
};

}  // namespace engine::render
