// The game in the browser's page: the same engine, scenes and window loop as the desktop's, its
// frames run from the browser's animation frame instead of a loop of its own.
//
// The save lives in memory (emscripten's file system) under /save, which the page's module script
// (web/module.js) filled from the browser's lasting storage before the game started. Whenever
// the store has written something, the files are copied back into lasting storage, at most once
// a second and at once when the page is hidden or closed; the copy is one IndexedDB transaction,
// so a browser killed at any moment keeps the previous copy or the new one, never a torn save.
#include "app/web/WebMain.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Window.h"
#include "engine/Engine.h"
#include "engine/platform/BrowserPlatform.h"
#include "engine/render/Quality.h"
#include "game/bot/Bot.h"
#include "game/content/Content.h"
#include "game/marathon/Marafon.h"
#include "game/state/CoinText.h"
#include "game/state/DiamondsText.h"
#include "game/yard/Container.h"
#include "game/yard/ContainerEx.h"

namespace portlot::app {

namespace {

// The page's side, in JavaScript (left as written by the layout tool).
// clang-format off

// Asks the module script to copy the save's files into lasting storage (it answers through
// portlot_web_stored); `now` when the page is being hidden or closed.
EM_JS(void, portlot_web_persist, (int now), {
  if (Module.portlotPersist) Module.portlotPersist(now !== 0);
});

EM_JS(void, portlot_web_ready, (), {
  if (Module.portlotReady) Module.portlotReady();
});

EM_JS(void, portlot_web_failed, (const char* why), {
  var text = UTF8ToString(why);
  console.error("portlot: " + text);
  if (Module.portlotFailed) Module.portlotFailed(text);
});

// clang-format on

// The canvas's size on screen in CSS pixels and the device's pixels to each.
struct CanvasSize {
  double cssWidth = 0, cssHeight = 0, pixelRatio = 1;
};

CanvasSize MeasureCanvas() {
  CanvasSize size;
  emscripten_get_element_css_size("#canvas", &size.cssWidth, &size.cssHeight);
  size.pixelRatio = emscripten_get_device_pixel_ratio();
  if (!(size.pixelRatio > 0.0)) size.pixelRatio = 1.0;
  return size;
}

class WebGame {
 public:
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<View> view;
  std::unique_ptr<WindowLoop> loop;

  void Frame() {
    FitCanvas();
    loop->Step();
    // The buttons pressed in this frame ran after its commit; committed now, the copy below holds
    // everything the player has seen happen, and a page closed next keeps it.
    engine->store().CommitFrame();
    ++frames_;
    if (frames_ == 1) portlot_web_ready();
    Persist(false);
  }

  // Copies the save into lasting storage when the store wrote something since the last copy (or
  // the last copy failed), at most once a second unless `now`.
  void Persist(bool now) {
    const double clock = emscripten_get_now() / 1000.0;
    const uint64_t writes = engine->store().Writes();
    const bool due = writes != persistedWrites_ || copyFailing_;
    if (!due || (!now && clock - lastPersist_ < 1.0)) return;
    persistedWrites_ = writes;
    lastPersist_ = clock;
    portlot_web_persist(now ? 1 : 0);
  }

  void Stored(int result) {
    // 0 stored, 1 failed, 2 the browser's quota is full: shown as a full disk, and retried.
    using P = engine::Store::Problem;
    copyFailing_ = result != 0;
    engine->store().SetCopyProblem(result == 0 ? P::kNone : result == 2 ? P::kDiskFull : P::kFailing);
    if (result != 0 && !toldFailing_) engine->log.Write("browser: the save could not be copied into lasting storage");
    toldFailing_ = result != 0;
  }

  void Pause(bool hidden) {
    if (hidden == paused_) return;
    paused_ = hidden;
    if (hidden) {
      // The page may be closed or frozen from here on: everything written goes to lasting storage.
      engine->store().CommitFrame();
      Persist(true);
      emscripten_pause_main_loop();
      SDL_PauseAudio(1);
    } else {
      SDL_PauseAudio(0);
      loop->Resume();
      emscripten_resume_main_loop();
    }
  }

  std::string Status() const {
    nlohmann::json s;
    s["frames"] = frames_;
    s["scene"] = engine->world.CurrentName();
    s["coins"] = CoinText::Coin();
    s["crystals"] = DiamondsText::Diamonds();
    s["level"] = Marafon::lvl();
    s["writes"] = engine->store().Writes();
    s["saveProblem"] = static_cast<int>(engine->store().SaveProblem());
    s["paused"] = paused_;
    s["progress"] = bot::Bot::Progress();
    s["sceneScale"] = view->GetRenderer().Stats().sceneScale;
    s["recovered"] = engine->store().Recovered();
    const glm::ivec2 drawn = view->GetWindow().DrawableSize();
    s["drawn"] = {drawn.x, drawn.y};
    // Where the character stands, and the container nearest to it: whether it is on offer, its
    // price in its own currency, and once bought what its car's sign says it is worth.
    if (const engine::Object* player = engine->world.FindWithTag("Player")) {
      const glm::vec3 at = player->Position();
      s["player"] = {at.x, at.y, at.z};
      nlohmann::json nearest;
      float best = 0.0f;
      auto consider = [&](const engine::Component& c, const ContainerParts& parts, bool crystal) {
        const glm::vec3 where = c.GetObject().Position();
        const float d = glm::length(where - at);
        if (!nearest.is_null() && d >= best) return;
        best = d;
        int price = 0;
        if (crystal) {
          if (const auto* kind = content::Get().FindCrystalKind(parts.ContNum)) price = kind->price;
        } else {
          for (const auto& kind : content::Get().coinKinds)
            if (kind.contNum == parts.ContNum) price = kind.price;
        }
        nearest = {{"path", c.GetObject().Path()},
                   {"crystal", crystal},
                   {"price", price},
                   {"onOffer", parts.Opredelator && parts.Opredelator->ActiveSelf()},
                   {"carPrice", parts.price ? parts.price->text : ""},
                   {"at", {where.x, where.y, where.z}},
                   {"distance", d}};
      };
      for (const engine::Component* c : engine->world.ComponentsOfClass("Container"))
        consider(*c, *static_cast<const Container*>(c), false);
      for (const engine::Component* c : engine->world.ComponentsOfClass("ContainerEx"))
        consider(*c, *static_cast<const ContainerEx*>(c), true);
      s["nearestContainer"] = nearest;
    }
    // What the interface shows and where, in the page's CSS pixels (what a finger taps).
    const double ratio = MeasureCanvas().pixelRatio;
    nlohmann::json ui = nlohmann::json::array();
    for (const engine::DrawnElement& e : view->Ui().Drawn()) {
      if (e.kind == "Panel" && !e.takesPointer) continue;
      ui.push_back({{"kind", e.kind},
                    {"text", e.text},
                    {"path", e.element ? e.element->GetObject().Path() : ""},
                    {"rect", {e.rect.x / ratio, e.rect.y / ratio, e.rect.z / ratio, e.rect.w / ratio}},
                    {"takesPointer", e.takesPointer}});
    }
    s["ui"] = std::move(ui);
    return s.dump();
  }

 private:
  // The canvas's backing store follows its size on screen in device pixels; the scene's own
  // scale (automatic by default) keeps the cost of those pixels in hand, and the interface is
  // drawn at all of them.
  void FitCanvas() {
    const CanvasSize size = MeasureCanvas();
    const int width = std::max(1, static_cast<int>(std::lround(size.cssWidth * size.pixelRatio)));
    const int height = std::max(1, static_cast<int>(std::lround(size.cssHeight * size.pixelRatio)));
    int now_w = 0, now_h = 0;
    emscripten_get_canvas_element_size("#canvas", &now_w, &now_h);
    if (now_w != width || now_h != height) emscripten_set_canvas_element_size("#canvas", width, height);
  }

  uint64_t frames_ = 0;
  uint64_t persistedWrites_ = 0;
  double lastPersist_ = -1e9;
  bool copyFailing_ = false;
  bool toldFailing_ = false;
  bool paused_ = false;
};

WebGame* game = nullptr;
std::string status;

void RunFrame(void*) {
  try {
    game->Frame();
  } catch (const std::exception& e) {
    emscripten_cancel_main_loop();
    portlot_web_failed(e.what());
  }
}

}  // namespace

int RunWebPage(const CommandLine& cl, std::ostream& out) {
  auto web = std::make_unique<WebGame>();
  engine::EngineOptions options{
      cl.saveDir.empty() ? std::filesystem::path("/save/portlot") : std::filesystem::path(cl.saveDir), cl.seed, true};
  web->engine = std::make_unique<engine::Engine>(options);
  engine::Engine& engine = *web->engine;
  engine.SetPlatform(std::make_unique<engine::BrowserPlatform>());
  if (!engine.world.LoadSceneNow(cl.scene)) {
    out << fmt::format("portlot: there is no scene \"{}\"\n", cl.scene);
    return 2;
  }
  if (cl.quality) engine::SetQualityLevel(*cl.quality);
  std::string error;
  engine::platform::WindowOptions window;
  window.api = engine::render::GlApi::Es30;
  // Any size unlike the canvas's own: the page's style sizes the canvas, and the game follows it.
  window.width = 1;
  window.height = 1;
  web->view = View::Open(window, error);
  if (!web->view) {
    portlot_web_failed(error.c_str());
    return 1;
  }
  if (!web->view->Note().empty()) engine.log.Write(web->view->Note());
  engine.log.Write("window: " + web->view->GetWindow().Describe());
  engine.log.KeepLines(false);
  engine.adverts.house.SetPlayerPresent(true);
  View& view = *web->view;
  StartSound(engine, view);
  WindowLoop::Options loopOptions;
  loopOptions.pace = false;  // the browser's animation frame paces the frames
  loopOptions.judgeByInterval = true;
  web->loop = std::make_unique<WindowLoop>(engine, view, loopOptions);
  game = web.release();
  // The game lives for the page's life: main returns, the browser calls each frame.
  emscripten_set_main_loop_arg(RunFrame, nullptr, 0, 0);
  return 0;
}

}  // namespace portlot::app

// What the page and its module script call.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* portlot_web_status() {
  using portlot::app::game;
  portlot::app::status = game ? game->Status() : "{}";
  return portlot::app::status.c_str();
}

EMSCRIPTEN_KEEPALIVE void portlot_web_stored(int result) {
  if (portlot::app::game) portlot::app::game->Stored(result);
}

EMSCRIPTEN_KEEPALIVE void portlot_web_persisted(int granted) {
  if (portlot::app::game) portlot::app::game->engine->store().SetStorageMayBeCleared(granted == 0);
}

EMSCRIPTEN_KEEPALIVE void portlot_web_pause(int hidden) {
  if (portlot::app::game) portlot::app::game->Pause(hidden != 0);
}
}
