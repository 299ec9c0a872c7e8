// The yard's labels over a scene drawn at a phone's lowest scale: drawn at the target's full
// resolution, letter for letter as at full scale, and still hidden where something of the yard
// stands in front of them. In the desktop and the phone context, with and without multisampling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/MeshLook.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Elements.h"
#include "game/content/Content.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::render::GlApi;

// A phone's screen, and the automatic scale's floor there.
constexpr int kW = 2400, kH = 1080;
constexpr float kScale = engine::kLowestSceneScale;
constexpr int kMedium = 1, kHigh = 2;

struct Picture {
  std::vector<unsigned char> rgb;  // rows from the top
  engine::render::FrameStats stats;
  int Luma(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 3];
    return (p[0] * 30 + p[1] * 59 + p[2] * 11) / 100;
  }
};

// A context of one kind with a renderer, drawing the running game's scene into a phone-sized
// target at a fixed scene scale.
class Drawing {
 public:
  bool Open(GlApi api, std::string& error) {
    engine::platform::UseOffscreenDriver();
    engine::platform::WindowOptions options;
    options.api = api;
    options.hidden = true;
    options.width = options.height = 64;
    window_ = engine::platform::Window::Open(options, error);
    if (!window_) return false;
    if (!renderer_.Init(api, engine::render::FontFile(portlot::content::Dir()), error)) return false;
    target.emplace(kW, kH);
    return true;
  }
  Picture Draw(const engine::Scene* scene, double time, float sceneScale) {
    engine::SetSceneScaleChoice({false, sceneScale});
    renderer_.Render(scene, target->AsTarget(), time, 0.0);
    return {target->ReadRgb(), renderer_.Stats()};
  }
  const engine::render::Renderer& GetRenderer() const { return renderer_; }

 private:
  std::unique_ptr<engine::platform::Window> window_;
  engine::render::Renderer renderer_;
  std::optional<engine::render::OffscreenTarget> target;
};

// The nearest label drawn (the largest on screen), which the tests look at closely.
const engine::render::ShownLabel* Largest(const Picture& p) {
  const engine::render::ShownLabel* best = nullptr;
  for (const auto& l : p.stats.shownLabels)
    if (!best || l.rect.z * l.rect.w > best->rect.z * best->rect.w) best = &l;
  return best;
}

// Letter pixels (light, over the dark backing) in a part of a label's rect, x from `from` to
// `to` as shares of its width.
struct Letters {
  int light = 0;       // pixels of letters
  int steepEdges = 0;  // neighbours that go from backing to letter in one step
};

Letters Count(const Picture& p, const glm::vec4& rect, float from = 0.0f, float to = 1.0f) {
  Letters n;
  const int x0 = std::max(0, static_cast<int>(rect.x + rect.z * from)),
            x1 = std::min(kW - 1, static_cast<int>(rect.x + rect.z * to));
  const int y0 = std::max(0, static_cast<int>(rect.y)), y1 = std::min(kH - 1, static_cast<int>(rect.y + rect.w));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      n.light += p.Luma(x, y) > 190;
      n.steepEdges += std::abs(p.Luma(x + 1, y) - p.Luma(x, y)) > 100;
    }
  return n;
}

glm::vec2 OnScreen(const glm::mat4& viewProj, glm::vec3 world) {
  const glm::vec4 clip = viewProj * glm::vec4(world, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * kW, (0.5f - ndc.y * 0.5f) * kH};
}

struct Case {
  GlApi api;
  int level;  // High multisamples on the desktop: the scene's depth is resolved for the labels
};
const Case kCases[] = {{GlApi::Desktop33, kMedium}, {GlApi::Desktop33, kHigh}, {GlApi::Es30, kMedium}};

std::string Name(const Case& c) {
  return std::string(engine::render::ApiName(c.api)) + ", " +
         engine::QualityLevels()[static_cast<size_t>(c.level)].name;
}

// The Port as a new game starts; the scene scale and the level go back to their defaults after.
struct Port {
  Port() {
    loaded = t->world.LoadSceneNow("Port");
    t.Frames(2);
  }
  ~Port() {
    engine::SetSceneScaleChoice({});
    engine::SetQualityLevel(kHigh);
  }
  testing_support::TestEngine t;
  bool loaded = false;
};

// At the lowest scale the letters are those of a full-scale picture: the same pixels light, and
// edges as steep. Drawn in the small buffer and scaled up, a stroke spreads over three pixels and
// thin ones fade: few light pixels where the full-scale picture has them, and no steep edge.
TEST(RenderQuality, LabelsOverASmallSceneAreDrawnAtFullResolution) {
  Port port;
  ASSERT_TRUE(port.loaded);
  testing_support::TestEngine& t = port.t;
  int drawn = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(Name(c));
    Drawing drawing;
    std::string error;
    if (!drawing.Open(c.api, error)) {
      std::cout << "no " << engine::render::ApiName(c.api) << " context here: " << error << "\n";
      continue;
    }
    ++drawn;
    engine::SetQualityLevel(c.level);
    const Picture full = drawing.Draw(t->world.Current(), t->time.time, 1.0f);
    const Picture small = drawing.Draw(t->world.Current(), t->time.time, kScale);
    EXPECT_EQ(small.stats.sceneWidth, static_cast<int>(std::lround(kW * kScale)));
    EXPECT_EQ(small.stats.multisampled, c.api == GlApi::Desktop33 && c.level == kHigh);
    EXPECT_EQ(small.stats.labels, full.stats.labels);
    EXPECT_EQ(small.stats.drawCalls, full.stats.drawCalls) << "the labels still take one draw call";
    const engine::render::ShownLabel* label = Largest(full);
    ASSERT_NE(label, nullptr);
    SCOPED_TRACE(label->text);

    const Letters sharp = Count(full, label->rect), scaled = Count(small, label->rect);
    ASSERT_GT(sharp.light, 200);
    ASSERT_GT(sharp.steepEdges, 100);
    int same = 0;
    for (int y = static_cast<int>(label->rect.y); y < static_cast<int>(label->rect.y + label->rect.w); ++y)
      for (int x = static_cast<int>(label->rect.x); x < static_cast<int>(label->rect.x + label->rect.z); ++x)
        same += full.Luma(x, y) > 190 && small.Luma(x, y) > 190;
    EXPECT_GT(same, sharp.light * 9 / 10) << "the letters are not where the full-scale picture has them";
    EXPECT_GT(scaled.light, sharp.light * 9 / 10);
    EXPECT_LT(scaled.light, sharp.light * 11 / 10);
    EXPECT_GT(scaled.steepEdges, sharp.steepEdges * 8 / 10) << "the letters' edges are blurred";
  }
  if (!drawn) GTEST_SKIP() << "no GL context here";
}

// A wall stands between the camera and the nearest label, covering the label's one half: at the
// lowest scale as at full, that half is hidden and the other still shows its letters.
TEST(RenderQuality, LabelsOverASmallSceneHideBehindTheYard) {
  Port port;
  ASSERT_TRUE(port.loaded);
  testing_support::TestEngine& t = port.t;
  int drawn = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(Name(c));
    Drawing drawing;
    std::string error;
    if (!drawing.Open(c.api, error)) {
      std::cout << "no " << engine::render::ApiName(c.api) << " context here: " << error << "\n";
      continue;
    }
    ++drawn;
    engine::SetQualityLevel(c.level);
    engine::Scene* scene = t->world.Current();
    const Picture open = drawing.Draw(scene, t->time.time, 1.0f);
    const engine::render::ShownLabel* shown = Largest(open);
    ASSERT_NE(shown, nullptr);
    SCOPED_TRACE(shown->text);
    const glm::vec4 rect = shown->rect;
    const glm::mat4 viewProj = drawing.GetRenderer().ViewProjection();
    const glm::vec3 eye = drawing.GetRenderer().Eye();

    // The label's object: of the labels with its text, the one at the middle of its rect.
    const engine::Object* label = nullptr;
    const glm::vec2 middle(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
    for (engine::Component* component : t->world.ComponentsOfClass("Label3D")) {
      const engine::Object& o = component->GetObject();
      if (engine::PlainText(static_cast<engine::Label3D*>(component)->text) != shown->text) continue;
      if (!label || glm::distance(OnScreen(viewProj, o.Position()), middle) <
                        glm::distance(OnScreen(viewProj, label->Position()), middle))
        label = &o;
    }
    ASSERT_NE(label, nullptr);

    // Halfway to the label, square to the view, its one edge on the line to the label's middle.
    const engine::Object* camera = t->world.FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    const glm::vec3 halfway = eye + (label->Position() - eye) * 0.5f;
    constexpr float kHalfWidth = 3.0f, kHeight = 4.0f;
    engine::Object& wall = scene->CreateObject("Wall");
    wall.localRotation = camera->Rotation();
    wall.localPosition = halfway - camera->Right() * kHalfWidth - camera->Up() * (kHeight * 0.5f);
    auto& look = wall.Add<engine::MeshLook>();
    look.shape = "test wall";  // no model of that name: a plain box
    look.color = glm::vec3(0.15f);
    look.size = {0.1f, kHalfWidth * 2.0f, kHeight};
    const bool wallOnTheLeft = OnScreen(viewProj, halfway - camera->Right()).x < middle.x;

    for (float scale : {1.0f, kScale}) {
      SCOPED_TRACE(scale);
      const Picture walled = drawing.Draw(scene, t->time.time, scale);
      // The halves' outer parts: the wall's edge lies on the small buffer's pixels.
      const Letters left = Count(walled, rect, 0.0f, 0.4f), right = Count(walled, rect, 0.6f, 1.0f);
      const Letters openLeft = Count(open, rect, 0.0f, 0.4f), openRight = Count(open, rect, 0.6f, 1.0f);
      const Letters& hidden = wallOnTheLeft ? left : right;
      const Letters& seen = wallOnTheLeft ? right : left;
      const Letters& seenBefore = wallOnTheLeft ? openRight : openLeft;
      ASSERT_GT(seenBefore.light, 100);
      EXPECT_EQ(hidden.light, 0) << "letters show through the wall";
      EXPECT_GT(seen.light, seenBefore.light * 9 / 10) << "letters clear of the wall are hidden";
    }
    t->world.Destroy(&wall);
    t.Frames(1);
  }
  if (!drawn) GTEST_SKIP() << "no GL context here";
}

}  // namespace
