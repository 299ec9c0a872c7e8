#include "engine/render/Renderer.h"

#include "engine/render/LabelLayout.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <functional>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLook.h"
#include "engine/render/Photo.h"
#include "engine/render/Quality.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Elements.h"

namespace engine::render {

namespace {

// Toward the sun: high, from behind the player's usual view so the container doors are lit.
const glm::vec3 kSunDir = glm::normalize(glm::vec3(-0.35f, 0.85f, -0.5f));
const glm::vec3 kSunColor{1.0f, 0.95f, 0.85f};
const glm::vec3 kSkyLight{0.42f, 0.47f, 0.55f};
const glm::vec3 kGroundLight{0.25f, 0.23f, 0.2f};
constexpr float kDoorOpenDegrees = 120.0f;
constexpr double kDoorSwingSeconds = 1.5;

std::string Key(std::string_view shape, const MeshLook& l) {
  return fmt::format("{}|{:.3f},{:.3f},{:.3f}|{:.3f},{:.3f},{:.3f}|{:.3f},{:.3f},{:.3f}", shape, l.color.r, l.color.g,
                     l.color.b, l.accent.r, l.accent.g, l.accent.b, l.size.x, l.size.y, l.size.z);
}

Look LookOf(const MeshLook& m) {
  return Look{m.color, m.accent, m.size};
}

// The six planes of a view volume (inward normals in xyz, distance in w), from its matrix.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    for (int i = 0; i < 3; ++i) {
      planes[i * 2] = t[3] + t[i];
      planes[i * 2 + 1] = t[3] - t[i];
    }
    for (glm::vec4& p : planes)
      p /= glm::length(glm::vec3(p));
  }
  bool Sees(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

// Finishes the GPU's work so far and adds the time since `since` to `ms` (benchmarks only).
void FinishPass(bool timing, std::chrono::steady_clock::time_point& since, double& ms) {
  if (!timing) return;
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  ms += std::chrono::duration<double, std::milli>(now - since).count();
  since = now;
}

uint32_t PackColor(glm::vec4 c) {
  c = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
  return static_cast<uint32_t>(c.r * 255.0f + 0.5f) | (static_cast<uint32_t>(c.g * 255.0f + 0.5f) << 8) |
         (static_cast<uint32_t>(c.b * 255.0f + 0.5f) << 16) | (static_cast<uint32_t>(c.a * 255.0f + 0.5f) << 24);
}

// The scene's pixels under the labels drawn (x0, y0, x1, y1 from the bottom left, ends
// excluded), with a margin for glyphs that reach past their label's box.
glm::ivec4 LabelsInScene(const std::vector<ShownLabel>& labels, const Target& target, int sceneW, int sceneH) {
  glm::vec2 lo(FLT_MAX), hi(-FLT_MAX);
  for (const ShownLabel& l : labels) {
    lo = glm::min(lo, glm::vec2(l.rect.x, l.rect.y));
    hi = glm::max(hi, glm::vec2(l.rect.x + l.rect.z, l.rect.y + l.rect.w));
  }
  if (lo.x > hi.x) return glm::ivec4(0);
  const float sx = static_cast<float>(sceneW) / static_cast<float>(std::max(target.width, 1));
  const float sy = static_cast<float>(sceneH) / static_cast<float>(std::max(target.height, 1));
  const float h = static_cast<float>(target.height);
  auto at = [](float v, int margin, int size) { return std::clamp(static_cast<int>(std::floor(v)) + margin, 0, size); };
  return {at(lo.x * sx, -2, sceneW), at((h - hi.y) * sy, -2, sceneH), at(hi.x * sx + 1.0f, 2, sceneW),
          at((h - lo.y) * sy + 1.0f, 2, sceneH)};
}

}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

OffscreenTarget::~OffscreenTarget() {
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteFramebuffers(1, &fbo_);
}

namespace {
// The target's pixels as a picture, rows from the top.
RgbImage ReadPicture(const Target& target) {
  const size_t w = static_cast<size_t>(std::max(target.width, 0)), h = static_cast<size_t>(std::max(target.height, 0));
  std::vector<unsigned char> rgba(w * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  RgbImage picture;
  picture.width = target.width;
  picture.height = target.height;
  picture.rgb.resize(w * h * 3);
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x)
      for (size_t c = 0; c < 3; ++c)
        picture.rgb[(y * w + x) * 3 + c] = rgba[((h - 1 - y) * w + x) * 4 + c];
  return picture;
}
}  // namespace

std::vector<unsigned char> OffscreenTarget::ReadRgb() const {
  const size_t w = static_cast<size_t>(width_), h = static_cast<size_t>(height_);
  std::vector<unsigned char> rgba(w * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows start at the bottom; images start at the top.
  std::vector<unsigned char> rgb(w * h * 3);
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x)
      for (size_t c = 0; c < 3; ++c)
        rgb[(y * w + x) * 3 + c] = rgba[((h - 1 - y) * w + x) * 4 + c];
  return rgb;
}

bool Renderer::Init(GlApi api, const std::filesystem::path& fontFile, std::string& error) {
  api_ = api;
  font_ = Font::Load(fontFile, error);
  if (!font_) return false;
  // Each level's lighting, and the single-tap shadows it uses when the scene is drawn small.
  for (const QualityLevelInfo& q : QualityLevels()) {
    const int taps = q.shadowMapSize > 0 ? q.shadowTaps : 0;
    if (!BuildLit(taps, q.specular > 0.0f, error) || !BuildLit(std::min(taps, 1), q.specular > 0.0f, error))
      return false;
  }
  if (!depth_.Build(api, shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
  if (!textured_.Build(api, shaders::kTexturedVertex, shaders::kTexturedFragment, error)) return false;
  if (!scaledLabels_.Build(api, shaders::kTexturedVertex, shaders::kScaledLabelFragment, error)) return false;
  font_->Upload();
  glGenVertexArrays(1, &textVao_);
  glGenBuffers(1, &textVbo_);
  glGenBuffers(1, &textIbo_);
  glBindVertexArray(textVao_);
  glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, textIbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                        reinterpret_cast<void*>(offsetof(TextVertex, pos)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                        reinterpret_cast<void*>(offsetof(TextVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TextVertex),
                        reinterpret_cast<void*>(offsetof(TextVertex, color)));
  glBindVertexArray(0);
  PrepareShadow(1);
  return true;
}

Renderer::~Renderer() {
  if (textVao_) glDeleteVertexArrays(1, &textVao_);
  if (textVbo_) glDeleteBuffers(1, &textVbo_);
  if (textIbo_) glDeleteBuffers(1, &textIbo_);
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
  if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
  if (msaaDepth_) glDeleteRenderbuffers(1, &msaaDepth_);
  if (scaledFbo_) glDeleteFramebuffers(1, &scaledFbo_);
  if (scaledColor_) glDeleteRenderbuffers(1, &scaledColor_);
  if (scaledDepth_) glDeleteTextures(1, &scaledDepth_);
}

void Renderer::Finish() const {
  glFinish();
}

bool Renderer::BuildLit(int shadowTaps, bool specular, std::string& error) {
  auto& slot = lit_[LitKey(shadowTaps, specular)];
  if (slot) return true;
  slot = std::make_unique<Program>();
  if (slot->Build(api_, shaders::kLitVertex, shaders::kLitFragment, error, shaders::LitDefines(shadowTaps, specular)))
    return true;
  slot.reset();
  return false;
}

const Program& Renderer::Lit(int shadowTaps, bool specular) const {
  const auto it = lit_.find(LitKey(shadowTaps, specular));
  // Init built every level's variant; the fullest lighting stands in should one be missing.
  return it != lit_.end() ? *it->second : *lit_.rbegin()->second;
}

const Mesh& Renderer::Cached(const std::string& key, const std::function<MeshData()>& build) {
  auto& slot = meshes_[key];
  if (!slot) slot = std::make_unique<Mesh>(build());
  return *slot;
}

Renderer::AnimState& Renderer::StateOf(Animator& animator, const Object& o) {
  auto it = anims_.find(&animator);
  // A new animator at the address of a destroyed one starts afresh.
  if (it != anims_.end() && !it->second.life->alive) anims_.erase(it), it = anims_.end();
  if (it == anims_.end()) it = anims_.emplace(&animator, AnimState{animator.Life()}).first;
  AnimState& s = it->second;
  if (animator.ConsumeTrigger("Open")) {
    while (animator.ConsumeTrigger("Open")) {
    }
    s.doorsOpenedAt = animator.lastTriggerTime;
    if (onDoorsOpen) onDoorsOpen(o);
  }
  if (animator.ConsumeTrigger("Jump")) {
    while (animator.ConsumeTrigger("Jump")) {
    }
    s.jumpAt = animator.lastTriggerTime;
  }
  return s;
}

void Renderer::Collect(const Object& o, double time, double dt) {
  if (!o.ActiveSelf() || o.IsDestroyed()) return;
  if (const MeshLook* look = o.Get<MeshLook>(); look && look->enabled && !look->shape.empty()) {
    const glm::mat4 m = o.LocalToWorld();
    const Look l = LookOf(*look);
    std::string_view variant;
    const ShapeArt* art = FindShape(look->shape, variant);
    if (art && art->doorLeaf && art->doorHinge) {
      items_.push_back({&Cached(Key(look->shape, *look), [&] { return BuildShape(look->shape, l); }), m});
      float angle = 0.0f;
      if (auto* anim = o.Get<Animator>()) {
        const AnimState& s = StateOf(*anim, o);
        if (s.doorsOpenedAt >= 0.0) {
          const float t = static_cast<float>(std::clamp((time - s.doorsOpenedAt) / kDoorSwingSeconds, 0.0, 1.0));
          angle = glm::radians(kDoorOpenDegrees) * t * t * (3.0f - 2.0f * t);
        }
      }
      const Mesh& door = Cached(Key(look->shape + "|door", *look), [&] { return art->doorLeaf(l); });
      const glm::vec3 hinge = art->doorHinge(l);
      const glm::mat4 swing = glm::rotate(glm::mat4(1.0f), angle, {0, 1, 0});
      items_.push_back({&door, glm::translate(m, hinge) * swing});
      items_.push_back({&door, glm::scale(glm::translate(m, {-hinge.x, hinge.y, hinge.z}), {-1, 1, 1}) * swing});
    } else if (art && art->limb && art->joint) {
      Animator* anim = o.Get<Animator>();
      if (!anim && o.Parent()) anim = o.Parent()->Get<Animator>();
      float legL = 0.0f, legR = 0.0f, armL = 0.0f, armR = 0.0f;
      if (anim) {
        AnimState& s = StateOf(*anim, o);
        const float magnitude = std::clamp(anim->GetFloat("magnitude"), 0.0f, 1.0f);
        const float stride = std::max(std::abs(anim->GetFloat("x")), std::abs(anim->GetFloat("y")));
        const bool running = stride > 1.1f;
        s.walkPhase += static_cast<float>(dt) * magnitude * (running ? 11.0f : 7.0f);
        legL = std::sin(s.walkPhase) * glm::radians(running ? 45.0f : 30.0f) * magnitude;
        legR = -legL;
        armL = legR;
        armR = legL;
        if (s.jumpAt >= 0.0 && time - s.jumpAt < 0.8) {
          // Arms up and knees forward for the jump.
          const float k = std::sin(static_cast<float>((time - s.jumpAt) / 0.8) * 3.14159f);
          armL = armR = glm::radians(-150.0f) * k;
          legL = legR = glm::radians(-25.0f) * k;
        }
      }
      for (int p = 0; p < static_cast<int>(Limb::Count); ++p) {
        const auto limb = static_cast<Limb>(p);
        float swing = 0.0f;
        if (limb == Limb::LeftLeg) swing = legL;
        if (limb == Limb::RightLeg) swing = legR;
        if (limb == Limb::LeftArm) swing = armL;
        if (limb == Limb::RightArm) swing = armR;
        const Mesh& mesh =
            Cached(Key(look->shape + "|limb" + std::to_string(p), *look), [&] { return art->limb(limb, l); });
        items_.push_back({&mesh, glm::rotate(glm::translate(m, art->joint(limb, l)), swing, {1, 0, 0})});
      }
    } else {
      static const ShapeArt kPlain;
      const ShapeArt& a = art ? *art : kPlain;
      items_.push_back({&Cached(Key(look->shape, *look), [&] { return BuildShape(look->shape, l); }), m, a.wave,
                        a.castsShadow, a.shine});
    }
  }
  if (o.Get<Label3D>()) AddLabel(o);
  for (auto& child : o.Children())
    Collect(*child, time, dt);
}

void Renderer::AddLabel(const Object& o) {
  const Label3D& label = *o.Get<Label3D>();
  if (label.enabled && !label.text.empty()) labels_.push_back(&o);
}

namespace {

// A label's lines, measured in font pixels, and how a font pixel maps to the world.
struct LabelShape {
  std::vector<std::string> lines;
  float width = 0.0f, blockHeight = 0.0f, scale = 0.0f, pad = 0.0f;
  bool backed = false;  // light letters get a dark backing so they read against the sky
};

LabelShape Shape(const Label3D& label, ImFont* f) {
  LabelShape shape;
  const std::string text = PlainText(label.text);
  const float px = f->FontSize;
  for (size_t start = 0;;) {
    size_t nl = text.find('\n', start);
    shape.lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  for (auto& line : shape.lines)
    shape.width = std::max(shape.width, f->CalcTextSizeA(px, FLT_MAX, 0.0f, line.c_str()).x);
  shape.blockHeight = px * static_cast<float>(shape.lines.size());
  shape.scale = label.height / (px * 0.72f);  // letter height is about 0.72 of the font size
  const float luminance = 0.3f * label.color.r + 0.59f * label.color.g + 0.11f * label.color.b;
  shape.backed = luminance > 0.5f;
  shape.pad = px * 0.25f;
  return shape;
}

// The label's box in its own plane, in font pixels: its letters and their backing.
glm::vec4 Box(const LabelShape& shape) {
  const float padX = shape.backed ? shape.pad : 0.0f, padY = shape.backed ? shape.pad * 0.4f : 0.0f;
  return {-shape.width * 0.5f - padX, -shape.blockHeight * 0.5f - padY, shape.width * 0.5f + padX,
          shape.blockHeight * 0.5f + padY};
}

}  // namespace

void Renderer::LayOutLabels(int width, int height) {
  ImFont* f = font_->Face();
  std::vector<LabelCandidate> candidates;
  candidates.reserve(labels_.size());
  for (const Object* o : labels_) {
    const LabelShape shape = Shape(*o->Get<Label3D>(), f);
    const glm::vec4 box = Box(shape);
    const glm::mat4 m = viewProj_ * o->LocalToWorld();
    LabelCandidate c;
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 corner :
         {glm::vec2(box.x, box.y), glm::vec2(box.z, box.y), glm::vec2(box.z, box.w), glm::vec2(box.x, box.w)}) {
      const glm::vec4 clip = m * glm::vec4(corner * shape.scale, 0.0f, 1.0f);
      if (clip.w <= 1e-3f) {
        c.visible = false;
        break;
      }
      const glm::vec2 ndc = glm::vec2(clip) / clip.w;
      const glm::vec2 px((ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
                         (0.5f - ndc.y * 0.5f) * static_cast<float>(height));
      lo = glm::min(lo, px);
      hi = glm::max(hi, px);
    }
    c.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    c.letterPixels = c.rect.w * 0.72f * shape.blockHeight / (box.w - box.y) / static_cast<float>(shape.lines.size());
    c.distance = glm::length(o->Position() - eye_);
    c.group = o->Parent();
    candidates.push_back(c);
  }
  const std::vector<float> alpha =
      render::LayOutLabels(candidates, {static_cast<float>(width), static_cast<float>(height)}, interface_);
  for (size_t i = 0; i < labels_.size(); ++i)
    if (alpha[i] > 0.02f) EmitLabel(*labels_[i], alpha[i], candidates[i].rect);
}

void Renderer::EmitLabel(const Object& o, float alpha, glm::vec4 rect) {
  const Label3D& label = *o.Get<Label3D>();
  ImFont* f = font_->Face();
  const float px = f->FontSize;
  const LabelShape shape = Shape(label, f);
  const float s = shape.scale;
  const glm::mat4 m = o.LocalToWorld();
  auto put = [&](float x, float y, glm::vec2 uv, uint32_t color) {
    text_.push_back({glm::vec3(m * glm::vec4(x * s, y * s, 0.0f, 1.0f)), uv, color});
  };
  auto quad = [&](float x0, float y0, float x1, float y1, glm::vec2 uv0, glm::vec2 uv1, uint32_t color) {
    const auto base = static_cast<uint32_t>(text_.size());
    put(x0, y0, {uv0.x, uv0.y}, color);
    put(x1, y0, {uv1.x, uv0.y}, color);
    put(x1, y1, {uv1.x, uv1.y}, color);
    put(x0, y1, {uv0.x, uv1.y}, color);
    textIndices_.insert(textIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  if (shape.backed) {
    const glm::vec2 white(font_->Atlas()->TexUvWhitePixel.x, font_->Atlas()->TexUvWhitePixel.y);
    const glm::vec4 box = Box(shape);
    quad(box.x, box.w, box.z, box.y, white, white, PackColor({0.05f, 0.07f, 0.1f, 0.6f * label.color.a * alpha}));
  }
  const uint32_t color = PackColor({label.color.r, label.color.g, label.color.b, label.color.a * alpha});
  float top = shape.blockHeight * 0.5f;
  for (auto& line : shape.lines) {
    float pen = -f->CalcTextSizeA(px, FLT_MAX, 0.0f, line.c_str()).x * 0.5f;
    const char* c = line.c_str();
    const char* end = c + line.size();
    while (c < end) {
      unsigned int ch = 0;
      c += ImTextCharFromUtf8(&ch, c, end);
      if (!ch) break;
      const ImFontGlyph* g = f->FindGlyph(static_cast<ImWchar>(ch));
      if (!g) continue;
      if (g->Visible) quad(pen + g->X0, top - g->Y0, pen + g->X1, top - g->Y1, {g->U0, g->V0}, {g->U1, g->V1}, color);
      pen += g->AdvanceX;
    }
    top -= px;
  }
  ++stats_.labels;
  stats_.shownLabels.push_back({PlainText(label.text), rect, alpha});
}

void Renderer::PrepareShadow(int size) {
  if (size == shadowSize_) return;
  if (!shadowTex_) glGenTextures(1, &shadowTex_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowSize_ = size;
}

void Renderer::PrepareMsaa(int width, int height, int samples) {
  if (msaaFbo_ && msaaW_ == width && msaaH_ == height && msaaSamples_ == samples) return;
  if (!msaaFbo_) {
    glGenFramebuffers(1, &msaaFbo_);
    glGenRenderbuffers(1, &msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  msaaW_ = width;
  msaaH_ = height;
  msaaSamples_ = samples;
}

void Renderer::PrepareScaled(int width, int height) {
  if (scaledFbo_ && scaledW_ == width && scaledH_ == height) return;
  if (!scaledFbo_) {
    glGenFramebuffers(1, &scaledFbo_);
    glGenRenderbuffers(1, &scaledColor_);
    glGenTextures(1, &scaledDepth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, scaledColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  // The scene's depth stays readable after the scene is drawn: the labels, drawn later at the
  // target's full size, are hidden by it. Read pixel for pixel, never filtered.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scaledDepth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scaledColor_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, scaledDepth_, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  scaledW_ = width;
  scaledH_ = height;
}

void Renderer::DrawLabels(const LabelPass& pass) {
  if (!textIndices_.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const Program& program = pass.overScaled ? scaledLabels_ : textured_;
    glUseProgram(program.Id());
    glUniformMatrix4fv(program.Uniform("uProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
    glUniform1f(program.Uniform("uAlphaCut"), 0.02f);
    glUniform1i(program.Uniform("uTex"), 0);
    if (pass.overScaled) {
      // The target's own depth holds nothing of this scene: the scene's depth is looked up in
      // the small buffer instead, at the pixel this one was scaled up from.
      glViewport(0, 0, pass.targetW, pass.targetH);
      glDisable(GL_DEPTH_TEST);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, scaledDepth_);
      glActiveTexture(GL_TEXTURE0);
      glUniform1i(program.Uniform("uSceneDepth"), 1);
      glUniform2f(program.Uniform("uSceneScale"),
                  static_cast<float>(pass.sceneW) / static_cast<float>(std::max(pass.targetW, 1)),
                  static_cast<float>(pass.sceneH) / static_cast<float>(std::max(pass.targetH, 1)));
      glUniform2i(program.Uniform("uSceneLast"), pass.sceneW - 1, pass.sceneH - 1);
      glUniform1f(program.Uniform("uNear"), pass.nearClip);
      glUniform1f(program.Uniform("uFar"), pass.farClip);
    }
    glBindTexture(GL_TEXTURE_2D, font_->Texture());
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(text_.size() * sizeof(TextVertex)), text_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(textIndices_.size() * sizeof(uint32_t)),
                 textIndices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(textIndices_.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += textIndices_.size() / 3;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (pass.overScaled) glEnable(GL_DEPTH_TEST);
  }
  glBindVertexArray(0);
}

void Renderer::Render(const Scene* scene, const Target& target, double time, double dt) {
  stats_ = {};
  items_.clear();
  text_.clear();
  textIndices_.clear();
  labels_.clear();
  const QualityLevelInfo& q = QualityLevels()[static_cast<size_t>(GetQualityLevel())];
  // The phone path resolves no multisampled buffer; the automatic scale gives it up before any
  // resolution when frames run late.
  const SceneScaleChoice choice = GetSceneScaleChoice();
  const int samples = api_ == GlApi::Es30 || (choice.automatic && !dynamicSmoothing_) ? 0 : q.msaaSamples;
  stats_.multisampled = samples > 0;
  auto passStart = std::chrono::steady_clock::now();
  if (timePasses) glFinish(), passStart = std::chrono::steady_clock::now();

  // The camera: the shown object tagged "MainCamera", else a view over the player's shoulder.
  struct Lens {
    float fieldOfView = 60.0f, nearClip = 0.1f, farClip = 400.0f;
    glm::vec3 background{0.62f, 0.78f, 0.92f};
  } lens;
  glm::vec3 eye{0.0f, 14.0f, -40.0f}, forward = glm::normalize(glm::vec3(0.0f, -0.35f, 1.0f)), up{0, 1, 0};
  if (scene) {
    for (auto& root : scene->Roots())
      Collect(*root, time, dt);
    World& world = scene->GetWorld();
    if (Object* cam = world.FindWithTag("MainCamera")) {
      eye = cam->Position();
      forward = cam->Forward();
      up = cam->Up();
      if (auto* c = cam->Get<Camera>()) lens = {c->fieldOfView, c->nearClip, c->farClip, c->background};
    } else if (Object* player = world.FindWithTag("Player")) {
      const glm::vec3 at = player->Position() + glm::vec3(0.0f, 1.2f, 0.0f);
      eye = at + glm::vec3(0.0f, 4.5f, -8.0f);
      forward = glm::normalize(at + glm::vec3(0.0f, 0.0f, 6.0f) - eye);
    }
  }
  for (auto it = anims_.begin(); it != anims_.end();)
    it = it->second.life->alive ? std::next(it) : anims_.erase(it);
  for (Item& item : items_) {
    item.centre = glm::vec3(item.model * glm::vec4(item.mesh->Centre(), 1.0f));
    const float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                  glm::length(glm::vec3(item.model[2]))});
    // The water's swell lifts its surface a little above the mesh.
    item.radius = item.mesh->Radius() * scale + item.wave * 2.0f;
  }

  const float aspect = target.height > 0 ? static_cast<float>(target.width) / static_cast<float>(target.height) : 1.0f;
  const glm::mat4 view = glm::lookAtLH(eye, eye + forward, up);
  const glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(lens.fieldOfView), aspect, lens.nearClip, lens.farClip);
  viewProj_ = proj * view;
  eye_ = eye;
  LayOutLabels(target.width, target.height);

  const float sceneScale = q.renderScale * std::clamp(choice.automatic ? dynamicScale_ : choice.fixed, 0.05f, 1.0f);
  // A scene drawn well below full resolution is scaled up and softened: there a smaller shadow
  // map and a single filtered tap look the same and cost less. It is drawn into a corner of the
  // same map (never made anew, see the scene's buffers below), and the change waits for a clear
  // step of the scale either way so that it does not flicker.
  if (sceneScale < 0.65f)
    coarseShadows_ = true;
  else if (sceneScale >= 0.75f)
    coarseShadows_ = false;
  const int shadowSize = coarseShadows_
                             ? static_cast<int>(std::lround(static_cast<float>(q.shadowMapSize) * 2.0f / 3.0f))
                             : q.shadowMapSize;
  const int shadowTaps = coarseShadows_ ? std::min(q.shadowTaps, 1) : q.shadowTaps;
  stats_.shadowSize = shadowSize;

  // The sun's shadow covers the ground in front of the camera.
  glm::mat4 lightViewProj(1.0f);
  const bool shadows = q.shadowMapSize > 0;
  if (shadows) {
    PrepareShadow(q.shadowMapSize);
    glm::vec3 flat(forward.x, 0.0f, forward.z);
    flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : glm::vec3(0, 0, 1);
    glm::vec3 focus = glm::vec3(eye.x, 0.0f, eye.z) + flat * 22.0f;
    const float radius = 38.0f;
    const glm::mat4 lightView = glm::lookAtLH(focus + kSunDir * 80.0f, focus, {0, 1, 0});
    // Snap to whole shadow texels so the shadows do not crawl as the camera moves.
    glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
    const float texel = 2.0f * radius / static_cast<float>(shadowSize);
    const glm::vec2 snap(std::fmod(origin.x, texel), std::fmod(origin.y, texel));
    const glm::mat4 lightProj =
        glm::orthoLH_NO(-radius - snap.x, radius - snap.x, -radius - snap.y, radius - snap.y, 1.0f, 200.0f);
    lightViewProj = lightProj * lightView;
    const Frustum sunView(lightViewProj);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize, shadowSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The corner in use and a texel around it: the filtered taps at its edge read cleared depth.
    const int cleared = std::min(q.shadowMapSize, shadowSize + 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, cleared, cleared);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depth_.Id());
    glUniformMatrix4fv(depth_.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    const GLint model = depth_.Uniform("uModel");
    // The sun sees the back faces of solids: their depth lies behind the lit surface, so lit
    // faces do not shadow themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    for (const Item& item : items_) {
      if (!item.castsShadow || !sunView.Sees(item.centre, item.radius)) continue;
      glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
      glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
      item.mesh->Draw();
      ++stats_.drawCalls;
      ++stats_.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    FinishPass(timePasses, passStart, stats_.shadowMs);
  }

  // The scene may be drawn smaller and scaled up (the level's render scale times the player's
  // choice, fixed or following the frame rate); the interface is drawn afterwards at the
  // target's full size and stays sharp.
  const int sceneW = std::max(1, static_cast<int>(std::lround(static_cast<float>(target.width) * sceneScale)));
  const int sceneH = std::max(1, static_cast<int>(std::lround(static_cast<float>(target.height) * sceneScale)));
  stats_.sceneScale = sceneScale;
  const bool scaled = sceneW != target.width || sceneH != target.height;
  stats_.sceneWidth = sceneW;
  stats_.sceneHeight = sceneH;
  // The buffers the scene is drawn into are as large as the target, made once per target size;
  // a smaller scene takes their lower-left corner. Making them anew at each step of the scale
  // would cost a stall each time and leave the driver's memory in pieces over a long session.
  if (scaled) PrepareScaled(target.width, target.height);
  const GLuint sceneFbo = scaled ? scaledFbo_ : target.framebuffer;
  if (samples > 0) {
    PrepareMsaa(target.width, target.height, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
  }
  glViewport(0, 0, sceneW, sceneH);
  glClearColor(lens.background.r, lens.background.g, lens.background.b, 1.0f);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Only the corner drawn is cleared, with a pixel's margin: the smoothing upscale may reach one
  // pixel past the corner's edge and finds the background there, not an older frame.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, std::min(target.width, sceneW + 1), std::min(target.height, sceneH + 1));
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  const Program& lit = Lit(shadows ? shadowTaps : 0, q.specular > 0.0f);
  glUseProgram(lit.Id());
  glUniformMatrix4fv(lit.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
  glUniformMatrix4fv(lit.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
  glUniform3fv(lit.Uniform("uSunDir"), 1, glm::value_ptr(kSunDir));
  glUniform3fv(lit.Uniform("uSunColor"), 1, glm::value_ptr(kSunColor));
  glUniform3fv(lit.Uniform("uSky"), 1, glm::value_ptr(kSkyLight));
  glUniform3fv(lit.Uniform("uGround"), 1, glm::value_ptr(kGroundLight));
  glUniform3fv(lit.Uniform("uCameraPos"), 1, glm::value_ptr(eye));
  glUniform3fv(lit.Uniform("uFogColor"), 1, glm::value_ptr(lens.background));
  glUniform1f(lit.Uniform("uFogDensity"), 0.004f);
  glUniform1f(lit.Uniform("uShadowTexel"), shadows ? 1.0f / static_cast<float>(q.shadowMapSize) : 0.0f);
  glUniform1f(lit.Uniform("uShadowRegion"),
              shadows ? static_cast<float>(shadowSize) / static_cast<float>(q.shadowMapSize) : 1.0f);
  glUniform1f(lit.Uniform("uTime"), static_cast<float>(std::fmod(time, 1000.0)));
  glUniform4f(lit.Uniform("uTint"), 1, 1, 1, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glUniform1i(lit.Uniform("uShadowMap"), 1);
  glActiveTexture(GL_TEXTURE0);
  const GLint model = lit.Uniform("uModel"), wave = lit.Uniform("uWave"), shine = lit.Uniform("uSpecular");
  // Faces turned away are skipped. Meshes wind counter-clockwise seen from outside; the view
  // mirrors them (the yard's +x is to the right looking along +z), and so does a mirrored part.
  // Only what the camera sees, nearest first: a pixel hidden behind a nearer model then fails
  // the depth test before it is shaded. Models are ordered by the far side of their bounding
  // sphere, so the ground and the sea, which reach far, come after what stands on them.
  const Frustum cameraView(viewProj_);
  order_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    if (cameraView.Sees(items_[i].centre, items_[i].radius))
      order_.push_back(i);
    else
      ++stats_.culled;
  }
  for (size_t i : order_)
    items_[i].farSide = glm::length(items_[i].centre - eye) + items_[i].radius;
  std::stable_sort(order_.begin(), order_.end(),
                   [&](size_t a, size_t b) { return items_[a].farSide < items_[b].farSide; });
  glEnable(GL_CULL_FACE);
  for (size_t i : order_) {
    const Item& item = items_[i];
    glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniform1f(wave, q.waterSwell ? item.wave : 0.0f);
    glUniform1f(shine, q.specular * item.shine);
    item.mesh->Draw();
    ++stats_.drawCalls;
    stats_.triangles += static_cast<size_t>(item.mesh->IndexCount() / 3);
  }
  FinishPass(timePasses, passStart, stats_.sceneMs);

  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);

  // At full scale the labels go into the scene's own buffer, under its depth test. A scene drawn
  // smaller gets them after its upscale, at the target's full resolution, so their letters stay
  // sharp and thin strokes do not drop out between the small buffer's pixels.
  LabelPass labelPass{scaled, target.width, target.height, sceneW, sceneH, lens.nearClip, lens.farClip};
  if (!scaled) {
    DrawLabels(labelPass);
    FinishPass(timePasses, passStart, stats_.labelsMs);
  }

  if (samples > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo);
    const int edgeW = std::min(target.width, sceneW + 1), edgeH = std::min(target.height, sceneH + 1);
    glBlitFramebuffer(0, 0, edgeW, edgeH, 0, 0, edgeW, edgeH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The labels over a scaled scene read its depth, and only under themselves: only there is
    // it resolved (depth takes the nearest sample).
    if (scaled && !textIndices_.empty()) {
      const glm::ivec4 box = LabelsInScene(stats_.shownLabels, target, sceneW, sceneH);
      if (box.z > box.x && box.w > box.y)
        glBlitFramebuffer(box.x, box.y, box.z, box.w, box.x, box.y, box.z, box.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
  }
  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  FinishPass(timePasses, passStart, stats_.upscaleMs);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  if (scaled) {
    DrawLabels(labelPass);
    FinishPass(timePasses, passStart, stats_.labelsMs);
  }
  // A photo asked for is this frame's scene, before the interface is drawn over it.
  if (PhotoRequested()) ServePhoto(ReadPicture(target));
}

}  // namespace engine::render
