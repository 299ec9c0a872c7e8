// The models and sprites the engine draws are the ones the game registers by name: a lookup that
// finds the wrong builder, or a scene that asks for a model nobody registered, would quietly draw
// a grey box or a flat tile in the player's view.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshLook.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Sprites.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::render::Look;
using engine::render::MeshData;
using engine::render::ShapeArt;

// A model of one box whose height says which builder made it.
ShapeArt Marker(float height, std::string* variantSeen = nullptr) {
  ShapeArt art;
  art.build = [height, variantSeen](std::string_view variant, const Look&) {
    if (variantSeen) *variantSeen = std::string(variant);
    MeshData m;
    m.Box({0, 0, 0}, {1, height, 1}, {1, 1, 1});
    return m;
  };
  return art;
}

float Top(const MeshData& m) {
  float top = -1e9f;
  for (const auto& v : m.vertices)
    top = std::max(top, v.pos.y);
  return top;
}

TEST(ShapeRegistry, ExactNamesWinOverPrefixesAndTheRestIsAPlainBox) {
  std::string variant;
  engine::render::RegisterShape("artTestKind:", Marker(2.0f, &variant));
  engine::render::RegisterShape("artTestKind:special", Marker(3.0f));
  engine::render::RegisterShape("artTestTiny", Marker(4.0f));
  const Look look{{0.2f, 0.3f, 0.4f}, {0, 0, 0}, {6.0f, 2.0f, 5.0f}};

  EXPECT_EQ(Top(engine::render::BuildShape("artTestKind:tall", look)), 2.0f);
  EXPECT_EQ(variant, "tall");
  EXPECT_EQ(Top(engine::render::BuildShape("artTestKind:special", look)), 3.0f);
  EXPECT_EQ(Top(engine::render::BuildShape("artTestTiny", look)), 4.0f);

  // Unregistered names, and names that only look like a prefix, are the look's plain box.
  MeshData box;
  box.Box({-1.0f, 0.0f, -3.0f}, {1.0f, 5.0f, 3.0f}, look.color);
  for (const char* name : {"artTestNobody", "artTestKind", "artTestTiny:x", "artTestOther:tall", ""}) {
    std::string_view left;
    EXPECT_EQ(engine::render::FindShape(name, left), nullptr) << name;
    const MeshData m = engine::render::BuildShape(name, look);
    ASSERT_EQ(m.vertices.size(), box.vertices.size()) << name;
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      EXPECT_EQ(m.vertices[i].pos, box.vertices[i].pos) << name;
      EXPECT_EQ(m.vertices[i].color, box.vertices[i].color) << name;
    }
  }
}

struct Recorded {
  std::string what;
  glm::vec4 color;
  float size = 0.0f;
};

class RecordingPainter : public engine::SpritePainter {
 public:
  std::vector<Recorded> calls;
  void Circle(glm::vec2, float radius, glm::vec4 color, int) override { calls.push_back({"circle", color, radius}); }
  void Ring(glm::vec2, float radius, glm::vec4 color, int, float) override { calls.push_back({"ring", color, radius}); }
  void Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color, float rounding) override {
    calls.push_back({"rect", color, (max.x - min.x) * (max.y - min.y) + rounding * 1e6f});
  }
  void Quad(glm::vec2, glm::vec2, glm::vec2, glm::vec2, glm::vec4 color) override { calls.push_back({"quad", color}); }
  void Triangle(glm::vec2, glm::vec2, glm::vec2, glm::vec4 color) override { calls.push_back({"triangle", color}); }
};

TEST(SpriteRegistry, ARegisteredSpriteDrawsItselfAndAnUnknownOneIsATile) {
  glm::vec4 rectSeen{0.0f};
  engine::RegisterSprite("artTestDot", [&](engine::SpritePainter& p, const glm::vec4& rect, glm::vec4 tint) {
    rectSeen = rect;
    p.Circle({rect.x, rect.y}, 3.0f, tint, 8);
  });
  const glm::vec4 rect{10.0f, 20.0f, 30.0f, 40.0f}, tint{0.5f, 0.25f, 1.0f, 0.75f};
  RecordingPainter dot;
  engine::DrawSprite(dot, "artTestDot", rect, tint);
  ASSERT_EQ(dot.calls.size(), 1u);
  EXPECT_EQ(dot.calls[0].what, "circle");
  EXPECT_EQ(dot.calls[0].color, tint);
  EXPECT_EQ(rectSeen, rect);

  // A tile over the whole picture, in the image's colour, its corners rounded by 6 pixels.
  RecordingPainter tile;
  engine::DrawSprite(tile, "artTestNobody", rect, tint);
  ASSERT_EQ(tile.calls.size(), 1u);
  EXPECT_EQ(tile.calls[0].what, "rect");
  EXPECT_EQ(tile.calls[0].color, tint);
  EXPECT_EQ(tile.calls[0].size, 30.0f * 40.0f + 6.0f * 1e6f);
}

// Every model and sprite the game's scenes ask for is one the game registered, so none of them
// shows as a stand-in. Plain boxes are drawn on purpose for a few simple things.
TEST(GameArt, EverySceneDrawsOnlyRegisteredModelsAndSprites) {
  const std::set<std::string> plainBoxes = {"box", "sign", "mural", "zone"};
  const std::set<std::string> plainTiles = {""};
  testing_support::TestEngine t;
  for (const char* scene : {"Port", "Desert", "Airport", "Stadium", "Parking", "Wasteland", "Deck", "Port_race"}) {
    ASSERT_TRUE(t->world.LoadSceneNow(scene)) << scene;
    t.Frames(2);
    std::set<std::string> shapes, sprites;
    std::function<void(const engine::Object&)> walk = [&](const engine::Object& o) {
      if (const auto* look = o.Get<engine::MeshLook>(); look && !look->shape.empty()) shapes.insert(look->shape);
      if (const auto* image = o.Get<engine::Image>()) sprites.insert(image->sprite);
      for (const auto& child : o.Children())
        walk(*child);
    };
    for (const auto& root : t->world.Current()->Roots())
      walk(*root);
    EXPECT_FALSE(shapes.empty()) << scene;
    for (const std::string& shape : shapes) {
      if (plainBoxes.count(shape)) continue;
      std::string_view variant;
      EXPECT_NE(engine::render::FindShape(shape, variant), nullptr) << scene << " draws \"" << shape << "\"";
    }
    for (const std::string& sprite : sprites) {
      if (plainTiles.count(sprite)) continue;
      RecordingPainter painter;
      engine::DrawSprite(painter, sprite, {0, 0, 64, 64}, {1, 1, 1, 1});
      EXPECT_GT(painter.calls.size(), 1u) << scene << " shows the sprite \"" << sprite << "\" as a plain tile";
    }
  }
}

}  // namespace
