// The album's pictures and the garage's cars by body: a model drawn with another body's outline
// (or every body with the sedan's) tells the player nothing about the car they found.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Sprites.h"
#include "game/content/Content.h"
#include "game/state/SaveKeys.h"
#include "game/terminal/Album.h"
#include "tests/support/TestEngine.h"

namespace {

namespace content = portlot::content;
using portlot::Album;

constexpr int kBodies = static_cast<int>(content::CarBody::Roadster) + 1;

std::string BodyOf(int b) {
  return std::string(content::BodyName(static_cast<content::CarBody>(b)));
}

// Every stroke of a sprite, with where it lies, as one text: two drawings are the same picture
// exactly when their texts are equal.
class TracingPainter : public engine::SpritePainter {
 public:
  std::string trace;
  int strokes = 0;
  void Circle(glm::vec2 c, float radius, glm::vec4, int) override {
    Add(fmt::format("c{:.1f},{:.1f},{:.1f}", c.x, c.y, radius));
  }
  void Ring(glm::vec2 c, float radius, glm::vec4, int, float) override {
    Add(fmt::format("o{:.1f},{:.1f},{:.1f}", c.x, c.y, radius));
  }
  void Rect(glm::vec2 a, glm::vec2 b, glm::vec4, float) override {
    Add(fmt::format("r{:.1f},{:.1f},{:.1f},{:.1f}", a.x, a.y, b.x, b.y));
  }
  void Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec4) override {
    Add(fmt::format("q{:.1f},{:.1f},{:.1f},{:.1f},{:.1f},{:.1f},{:.1f},{:.1f}", a.x, a.y, b.x, b.y, c.x, c.y, d.x,
                    d.y));
  }
  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4) override {
    Add(fmt::format("t{:.1f},{:.1f},{:.1f},{:.1f},{:.1f},{:.1f}", a.x, a.y, b.x, b.y, c.x, c.y));
  }

 private:
  void Add(const std::string& s) {
    trace += s + ";";
    ++strokes;
  }
};

std::string Outline(const std::string& sprite) {
  TracingPainter p;
  engine::DrawSprite(p, sprite, {0, 0, 190, 90}, {1, 1, 1, 1});
  return p.strokes > 1 ? p.trace : "";  // one stroke is the stand-in tile
}

// The 3D model as the sizes of its solid: the same look, another body, another mesh.
std::string Model(const std::string& body) {
  const engine::render::Look look{{0.8f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}, {4.6f, 1.8f, 1.5f}};
  const engine::render::MeshData m = engine::render::BuildShape("car:" + body, look);
  std::string trace = std::to_string(m.vertices.size()) + ":";
  for (const auto& v : m.vertices)
    trace += fmt::format("{:.2f},{:.2f},{:.2f};", v.pos.x, v.pos.y, v.pos.z);
  return trace;
}

TEST(AlbumShapes, EveryBodyHasItsOwnSideViewAndItsOwnModel) {
  std::set<std::string> outlines, models;
  for (int b = 0; b < kBodies; ++b) {
    const std::string body = BodyOf(b);
    SCOPED_TRACE(body);
    const std::string outline = Outline("car:" + body);
    ASSERT_FALSE(outline.empty()) << "no side view is registered for \"" << body << "\"";
    EXPECT_TRUE(outlines.insert(outline).second) << "\"" << body << "\" looks like another body";
    EXPECT_TRUE(models.insert(Model(body)).second) << "\"" << body << "\" is modelled like another body";
  }
  // The plain car (the garage panel's black car, the adverts') stays the sedan.
  EXPECT_EQ(Outline("car"), Outline("car:sedan"));
}

TEST(AlbumShapes, EachCellShowsItsModelsOwnBodySeenOrNot) {
  testing_support::TestEngine t;
  // Some models seen, the rest not: a dark cell keeps its body's outline.
  for (int m = 0; m < portlot::keys::kModelCount; m += 3)
    t->store().SetInt(portlot::keys::AlbumSeen(m), 1);
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  t.Frames(1);
  auto albums = t->world.ComponentsOfClass("Album");
  ASSERT_EQ(albums.size(), 1u);
  auto* album = dynamic_cast<Album*>(albums[0]);
  ASSERT_NE(album, nullptr);
  album->Open();
  std::set<std::string> bodiesShown;
  for (int page = 0; page < album->Pages(); ++page) {
    for (size_t i = 0; i < album->Cells.size(); ++i) {
      const int m = page * Album::kPerPage + static_cast<int>(i);
      const content::CarModel* car = content::Get().FindCar(m);
      if (!car) continue;
      engine::Object* look = album->Cells[i]->FindChild("Look");
      ASSERT_NE(look, nullptr);
      const std::string sprite = look->Get<engine::Image>()->sprite;
      EXPECT_EQ(sprite, "car:" + std::string(content::BodyName(car->look.body))) << "model " << m;
      bodiesShown.insert(sprite);
    }
    album->NextPage();
  }
  // The catalogue holds every body, and the album shows each of them.
  EXPECT_EQ(bodiesShown.size(), static_cast<size_t>(kBodies));
}

}  // namespace
