// Which element lies over which, which one takes a press, and what Escape closes: the rule told
// in Elements.h, shared by the window's drawing, the pointer, the focus and headless play.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Joystick.h"

namespace engine {

float UiScale(int width, int height) {
  return std::sqrt(static_cast<float>(width) / kReferenceWidth * static_cast<float>(height) / kReferenceHeight);
}

glm::vec4 LayoutRect(const UiRect& r, int width, int height) {
  if (r.fillScreen) return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  const float s = UiScale(width, height);
  const glm::vec2 size = r.size * s;
  const glm::vec2 at =
      r.anchor * glm::vec2(static_cast<float>(width), static_cast<float>(height)) + r.position * s - r.pivot * size;
  return {at.x, at.y, size.x, size.y};
}

namespace {

bool Inside(const glm::vec4& r, glm::vec2 p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w;
}

// Controls always stop a press; a backdrop stops it when it can be seen; text lets it through.
bool StopsPointer(const UiElement& e) {
  if (dynamic_cast<const Button*>(&e) || dynamic_cast<const Slider*>(&e) || dynamic_cast<const Dropdown*>(&e) ||
      dynamic_cast<const InputField*>(&e) || dynamic_cast<const FixedJoystick*>(&e))
    return true;
  if (dynamic_cast<const Panel*>(&e)) return e.color.a > 0.05f;
  if (auto* image = dynamic_cast<const Image*>(&e)) return image->sprite.empty() && e.color.a > 0.05f;
  return false;
}

// An element's place in the stack: its highest layer on the way from the root, then the
// (layer, shown order) of every ancestor that was shown later or lifted, outermost first. A
// shorter chain that is the start of a longer one is its parent and lies under it.
struct Placed {
  int layer;
  std::vector<std::pair<int, uint64_t>> chain;
  StackedElement at;
};

void Collect(const Object& o, int layer, std::vector<std::pair<int, uint64_t>> chain, int width, int height, int floor,
             std::vector<Placed>& out) {
  if (!o.ActiveSelf() || o.IsDestroyed()) return;
  int own = kLayerNormal;
  for (auto& c : o.Components())
    if (auto* e = dynamic_cast<const UiElement*>(c.get()); e && c->enabled) own = std::max(own, e->layer);
  layer = std::max(layer, own);
  if (o.ShownOrder() > 0 || own != kLayerNormal) chain.emplace_back(own, o.ShownOrder());
  for (auto& c : o.Components())
    if (auto* e = dynamic_cast<const UiElement*>(c.get()); e && c->enabled && layer >= floor)
      out.push_back(Placed{layer, chain, StackedElement{e, LayoutRect(e->rect, width, height), StopsPointer(*e)}});
  for (auto& child : o.Children())
    Collect(*child, layer, chain, width, height, floor, out);
}

Button* CloseButtonOf(const Panel& panel) {
  if (!panel.backCloses) return nullptr;
  Button* b = panel.closeButton.Get();
  if (!b)
    if (Object* child = panel.GetObject().FindChild("Close")) b = child->Get<Button>();
  if (!b || !b->interactable || !b->enabled || !b->GetObject().ActiveInHierarchy()) return nullptr;
  return b;
}

bool CoversScreen(const StackedElement& e, int width, int height) {
  return e.element->color.a >= 0.9f && e.rect.x <= 0.0f && e.rect.y <= 0.0f &&
         e.rect.x + e.rect.z >= static_cast<float>(width) && e.rect.y + e.rect.w >= static_cast<float>(height);
}

uint64_t backClosedFrame = 0;
bool backClosed = false;

bool CloseTop(Scene& scene) {
  constexpr int kW = static_cast<int>(kReferenceWidth), kH = static_cast<int>(kReferenceHeight);
  const auto order = DrawOrder(scene, kW, kH);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    auto* panel = dynamic_cast<const Panel*>(it->element);
    if (!panel) continue;
    if (Button* close = CloseButtonOf(*panel)) return close->Press();
    if (CoversScreen(*it, kW, kH)) return false;
  }
  return false;
}

}  // namespace

std::vector<StackedElement> DrawOrder(const Scene& scene, int width, int height) {
  std::vector<Placed> placed;
  for (auto& root : scene.Roots())
    Collect(*root, kLayerNormal, {}, width, height, scene.interfaceFloor, placed);
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.chain < b.chain;
  });
  std::vector<StackedElement> out;
  out.reserve(placed.size());
  for (auto& p : placed)
    out.push_back(p.at);
  return out;
}

const UiElement* TopmostAt(const std::vector<StackedElement>& order, glm::vec2 p) {
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (it->takesPointer && Inside(it->rect, p)) return it->element;
  return nullptr;
}

bool Reachable(const std::vector<StackedElement>& order, const UiElement& element, int width, int height) {
  for (const StackedElement& e : order) {
    if (e.element != &element) continue;
    const glm::vec2 middle(e.rect.x + e.rect.z * 0.5f, e.rect.y + e.rect.w * 0.5f);
    if (!Inside({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, middle)) return false;
    return TopmostAt(order, middle) == &element;
  }
  return false;
}

bool CloseTopmostPanel(Scene& scene) {
  if (backClosed && backClosedFrame == CurrentFrameNumber()) return true;
  return CloseTop(scene);
}

bool BackClosedPanel() {
  return backClosed && backClosedFrame == CurrentFrameNumber();
}

void HandleBackKey(Scene* scene, bool backPressed) {
  backClosed = false;
  if (!backPressed || !scene) return;
  backClosed = CloseTop(*scene);
  backClosedFrame = CurrentFrameNumber();
}

}  // namespace engine
