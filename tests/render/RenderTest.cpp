// Drawing with no display: a frame of the yard in the desktop and the phone context, and the
// screenshots of the yard, an opened container, the garage and a Russian screen, checked for
// what a player must see on them. Every test skips, saying why, where no GL context can be made.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "app/Scenario.h"
#include "app/Window.h"
#include "engine/platform/Window.h"
#include "engine/render/Png.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/ImGuiDraw.h"
#include "game/content/Content.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::render::GlApi;
using engine::render::RgbImage;

struct Spread {
  size_t colours = 0;
  double lumaDeviation = 0.0;
};

Spread Measure(const std::vector<unsigned char>& rgb) {
  std::set<uint32_t> colours;
  double sum = 0, sum2 = 0;
  const size_t n = rgb.size() / 3;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* p = &rgb[i * 3];
    colours.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
    const double y = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
    sum += y;
    sum2 += y * y;
  }
  const double mean = sum / static_cast<double>(n);
  return {colours.size(), std::sqrt(std::max(0.0, sum2 / static_cast<double>(n) - mean * mean))};
}

}  // namespace

namespace engine::render {
void PrintTo(GlApi api, std::ostream* os) {
  *os << ApiName(api);
}
}  // namespace engine::render

namespace {

class RenderContext : public ::testing::TestWithParam<GlApi> {};

TEST_P(RenderContext, DrawsTheYardWithTheOneShaderSet) {
  engine::platform::UseOffscreenDriver();
  engine::platform::WindowOptions options;
  options.api = GetParam();
  options.hidden = true;
  options.width = options.height = 64;
  std::string error;
  auto window = engine::platform::Window::Open(options, error);
  if (!window) GTEST_SKIP() << "no " << engine::render::ApiName(GetParam()) << " context here: " << error;

  testing_support::TestEngine t;
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  t.Frames(5);
  {
    engine::render::Renderer renderer;
    std::string note;
    ASSERT_TRUE(renderer.Init(GetParam(), engine::render::FontFile(portlot::content::Dir()), note)) << note;
    // Large enough for the nearest containers' labels to be readable, so they are drawn.
    constexpr int kW = 640, kH = 360;
    engine::render::OffscreenTarget target(kW, kH);
    renderer.Render(t->world.Current(), target.AsTarget(), t->time.time, 1.0 / 60.0);
    const auto rgb = target.ReadRgb();
    // The sky above, the yard below, and more than a handful of colours between.
    const Spread spread = Measure(rgb);
    EXPECT_GT(spread.colours, 200u);
    EXPECT_GT(spread.lumaDeviation, 8.0);
    const unsigned char* sky = &rgb[(10 * kW + kW / 2) * 3];
    const unsigned char* yard = &rgb[((kH - 20) * kW + kW / 2) * 3];
    EXPECT_GT(sky[2], sky[0]) << "the top of the picture is sky blue";
    EXPECT_NE(std::vector<unsigned char>(sky, sky + 3), std::vector<unsigned char>(yard, yard + 3));
    EXPECT_GT(renderer.Stats().drawCalls, 10);
    EXPECT_GT(renderer.Stats().labels, 0);

    // The interface over it, through the same shader set.
    engine::render::UiRenderer uiRenderer;
    engine::UiDrawer ui(renderer.GetFont().Atlas(), renderer.GetFont().Face());
    for (int i = 0; i < 2; ++i)
      ui.Frame(t->world.Current(), kW, kH, 1.0 / 60.0, {});
    EXPECT_GT(uiRenderer.Draw(renderer.TexturedProgram(), ui.DrawData(), target.AsTarget()), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_NE(target.ReadRgb(), rgb) << "the wallet and the buttons are drawn over the yard";
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, RenderContext, ::testing::Values(GlApi::Desktop33, GlApi::Es30),
                         [](const auto& test) { return test.param == GlApi::Es30 ? "Es30" : "Desktop33"; });

// Where the sun casts shadows, a frame costs draw calls of its own and the picture shows them
// (each level's lighting is a shader of its own: one built without its shadows would still
// draw); without them it costs none.
TEST(RenderQuality, ShadowsOnlyFromTheMiddleLevelUp) {
  std::string why;
  if (!portlot::app::OffscreenDrawingAvailable(why)) GTEST_SKIP() << "no offscreen drawing here: " << why;
  testing_support::TestEngine t;
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  t.Frames(2);
  engine::render::Renderer renderer;
  std::string note;
  ASSERT_TRUE(renderer.Init(GlApi::Desktop33, engine::render::FontFile(portlot::content::Dir()), note));
  constexpr int kW = 320, kH = 180;
  engine::render::OffscreenTarget target(kW, kH);
  std::vector<int> shadowCalls;
  std::vector<std::vector<unsigned char>> pictures;
  for (int level = 0; level < static_cast<int>(engine::QualityLevels().size()); ++level) {
    engine::SetQualityLevel(level);
    renderer.Render(t->world.Current(), target.AsTarget(), t->time.time, 0.0);
    shadowCalls.push_back(renderer.Stats().shadowDrawCalls);
    pictures.push_back(target.ReadRgb());
  }
  engine::SetQualityLevel(2);
  ASSERT_GE(shadowCalls.size(), 3u);
  EXPECT_EQ(shadowCalls[0], 0);
  EXPECT_GT(shadowCalls[1], 0);
  EXPECT_EQ(shadowCalls[1], shadowCalls[2]);
  // Shade on the yard: pixels of the lower half clearly darker than the unshadowed picture's.
  auto shaded = [&](const std::vector<unsigned char>& shadowed) {
    int n = 0;
    for (size_t i = static_cast<size_t>(kW) * (kH / 2) * 3; i + 2 < shadowed.size(); i += 3) {
      const int plain = pictures[0][i] + pictures[0][i + 1] + pictures[0][i + 2];
      if (shadowed[i] + shadowed[i + 1] + shadowed[i + 2] < plain - 60) ++n;
    }
    return n;
  };
  EXPECT_GT(shaded(pictures[1]), 50) << "Medium shows the sun's shadows";
  EXPECT_GT(shaded(pictures[2]), 50) << "High shows the sun's shadows";
  EXPECT_NE(pictures[1], pictures[2]) << "High's shadow edges are softer than Medium's";
}

// A level's render scale draws the yard smaller and scales it up; the interface stays at the
// window's full resolution, pixel for pixel the same as without scaling.
TEST(RenderQuality, RenderScaleLeavesTheInterfaceAtFullResolution) {
  std::string why;
  if (!portlot::app::OffscreenDrawingAvailable(why)) GTEST_SKIP() << "no offscreen drawing here: " << why;
  testing_support::TestEngine t;
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  t.Frames(2);
  testing_support::TempDir dir;
  engine::SetQualityLevel(0);
  std::string error;
  ASSERT_TRUE(portlot::app::TakeScreenshot(dir.Path() / "full.png", 640, 360, error)) << error;
  const portlot::app::ShotReport full = portlot::app::LastShot();
  engine::SetRenderScale(0, 0.5f);
  const bool taken = portlot::app::TakeScreenshot(dir.Path() / "half.png", 640, 360, error);
  engine::SetRenderScale(0, 1.0f);
  engine::SetQualityLevel(2);
  ASSERT_TRUE(taken) << error;
  const portlot::app::ShotReport half = portlot::app::LastShot();
  EXPECT_EQ(full.stats.sceneWidth, 640);
  EXPECT_EQ(half.stats.sceneWidth, 320);
  EXPECT_EQ(half.stats.sceneHeight, 180);

  RgbImage a, b;
  ASSERT_TRUE(engine::render::ReadPng(dir.Path() / "full.png", a, error)) << error;
  ASSERT_TRUE(engine::render::ReadPng(dir.Path() / "half.png", b, error)) << error;
  ASSERT_EQ(a.rgb.size(), b.rgb.size());
  auto it = std::find_if(half.ui.begin(), half.ui.end(), [](const auto& d) { return d.text == "Computer"; });
  ASSERT_NE(it, half.ui.end());
  size_t same = 0, total = 0, sceneSame = 0, sceneTotal = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 3;
      const bool equal = std::equal(&a.rgb[i], &a.rgb[i] + 3, &b.rgb[i]);
      const float px = static_cast<float>(x), py = static_cast<float>(y);
      if (px >= it->rect.x && px < it->rect.x + it->rect.z && py >= it->rect.y && py < it->rect.y + it->rect.w) {
        ++total;
        same += equal;
      } else {
        ++sceneTotal;
        sceneSame += equal;
      }
    }
  ASSERT_GT(total, 100u);
  EXPECT_GT(same, total * 95 / 100) << "the button's letters were scaled with the yard";
  EXPECT_LT(sceneSame, sceneTotal * 95 / 100) << "the yard was not drawn at the smaller size";
}

struct Shot {
  const char* scenario;
  std::vector<std::string> mustShow;  // texts of elements that must be drawn, with letters in them
  int minLabels3D;
  int width = 1280, height = 720;
};

void PrintTo(const Shot& shot, std::ostream* os) {
  *os << shot.scenario;
}

class Screenshot : public ::testing::TestWithParam<Shot> {};

TEST_P(Screenshot, ShowsWhatThePlayerMustSee) {
  std::string why;
  if (!portlot::app::OffscreenDrawingAvailable(why)) GTEST_SKIP() << "no offscreen drawing here: " << why;
  const Shot& shot = GetParam();
  testing_support::TempDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.Path());
  std::ostringstream out;
  const fs::path file = fs::path(PORTLOT_SOURCE_DIR) / "tests/render/shots" / shot.scenario;
  const auto totals = portlot::app::RunScenarios({file.string()}, "", out);
  fs::current_path(before);
  ASSERT_EQ(totals.failed, 0) << out.str();

  const fs::path png = dir.Path() / (fs::path(shot.scenario).stem().string() + ".png");
  RgbImage image;
  std::string error;
  ASSERT_TRUE(engine::render::ReadPng(png, image, error)) << error;
  ASSERT_EQ(image.width, shot.width);
  ASSERT_EQ(image.height, shot.height);
  const Spread spread = Measure(image.rgb);
  EXPECT_GT(spread.colours, 2000u) << "a blank or flat picture";
  EXPECT_GT(spread.lumaDeviation, 10.0);

  const portlot::app::ShotReport& report = portlot::app::LastShot();
  EXPECT_GE(report.stats.labels, shot.minLabels3D);
  for (const auto& drawn : report.ui)
    EXPECT_FALSE(drawn.missingGlyphs) << "no glyph for a letter of \"" << drawn.text << "\"";
  for (const std::string& text : shot.mustShow) {
    auto it = std::find_if(report.ui.begin(), report.ui.end(), [&](const auto& d) { return d.text == text; });
    ASSERT_NE(it, report.ui.end()) << "\"" << text << "\" is not on screen";
    // The letters are there: the element's box holds both light and dark pixels.
    int light = 0, dark = 0;
    for (int y = static_cast<int>(it->rect.y); y < static_cast<int>(it->rect.y + it->rect.w); ++y)
      for (int x = static_cast<int>(it->rect.x); x < static_cast<int>(it->rect.x + it->rect.z); ++x) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
        const unsigned char* p =
            &image.rgb[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 3];
        const int luma = (p[0] * 30 + p[1] * 59 + p[2] * 11) / 100;
        light += luma > 200;
        dark += luma < 140;
      }
    EXPECT_GT(light, 40) << "\"" << text << "\" has no letters drawn";
    EXPECT_GT(dark, 40) << "\"" << text << "\" has nothing behind its letters";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shots, Screenshot,
    // The 3D labels counted are those drawn: labels cut by the screen's edge or under the interface
    // are left out.
    ::testing::Values(
        Shot{"port.scn", {"Open container", "10,000,000$", "Computer"}, 2},
        Shot{"container_open.scn", {"Sell", "Close", "+ car number: 0$", "Your car"}, 2},
        Shot{"garage.scn", {"Parking", "Slot 1", "Slot 3"}, 6},
        Shot{"russian.scn", {"Купить", "Закрыть", "Цена контейнера: 1\u00a0500\u00a0000$", "Краснодокский груз"}, 2},
        Shot{"marathon.scn", {"Marathon", "Level 1 quests", "4 / 10", "Done", "Prize 1", "Take"}, 0},
        Shot{"marathon_ru.scn", {"Марафон", "Задания уровня 3", "130 / 120", "Приз 3", "Забрать"}, 0, 2400, 1080},
        Shot{"settings_en.scn", {"Settings", "Graphics quality", "High", "Sound", "YouTube"}, 0},
        Shot{"settings_ru.scn", {"Настройки", "Качество графики", "Высокое", "Звук", "Закрыть"}, 0},
        Shot{"settings_wide.scn", {"Настройки", "Ссылки", "Файл сохранения", "Закрыть"}, 0, 2400, 1080},
        Shot{"desert.scn", {"Desert", "Computer", "Photo"}, 4}, Shot{"airport.scn", {"Airport", "Computer"}, 4},
        Shot{"stadium.scn", {"Stadium", "Computer"}, 4}, Shot{"wasteland.scn", {"Wasteland", "Computer"}, 6},
        Shot{"deck.scn", {"Deck", "Computer"}, 4}, Shot{"race.scn", {"Back to the port", "Best 0:41.25", "Photo"}, 0},
        Shot{"odds.scn", {"Krasnodok Freight · Odds", "Portovik Mayak", "17.7 %", "760,000$"}, 0},
        Shot{"album.scn", {"Album · 11 / 86", "Portovik Kroha", "Next", "1 / 4"}, 0},
        Shot{"interstitial.scn", {"AD", "Your own parking garage", "5"}, 0},
        Shot{"rewarded_offer.scn", {"More coins", "+500,000$ for an advert"}, 0},
        Shot{"rewarded_advert.scn", {"The marathon", "Watch to the end: +500,000$", "15", "\u00d7"}, 0}),
    [](const auto& test) { return fs::path(test.param.scenario).stem().string(); });

}  // namespace

namespace {

// The yard's ground: its tiles are the only faces turned up, and they cover the yard exactly
// once, so no pixel of the ground is drawn twice.
TEST(Shapes, GroundSurfaceIsOneLayerOfTiles) {
  const glm::vec3 size{120.0f, 1.0f, 80.0f};
  const engine::render::MeshData m =
      engine::render::BuildShape("ground", {{0.4f, 0.4f, 0.4f}, {0.2f, 0.2f, 0.2f}, size});
  double upArea = 0.0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::vec3 a = m.vertices[m.indices[t]].pos, b = m.vertices[m.indices[t + 1]].pos,
                    c = m.vertices[m.indices[t + 2]].pos;
    if (m.vertices[m.indices[t]].normal.y < 0.5f) continue;
    EXPECT_FLOAT_EQ(std::max({a.y, b.y, c.y}), 0.0f) << "a face turned up lies under the tiles";
    upArea += 0.5 * glm::length(glm::cross(b - a, c - a));
  }
  EXPECT_NEAR(upArea, size.x * size.z, 1.0);
}

}  // namespace
