/*
 * Turns the frame's stacked elements, listed bottom first, into the ring of controls that the
 * keyboard and gamepad focus steps through. Covered, off-screen and unusable controls drop out
 * first, then the topmost panel still holding one of the rest narrows the list to its own, and
 * what is left is sorted into rows. FocusRing keeps that list between calls: Update rebuilds it
 * and settles the focus, and Move steps through the raw pointers it stored, so Update has to run
 * first on the current layout.
 */
#include "engine/ui/Focus.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

namespace {

// What the focus can work on: a hidden spot (a see-through button) is found by pressing it, a
// progress bar is only read.
bool Focusable(const UiElement& e) {
  if (auto* b = dynamic_cast<const Button*>(&e)) return b->interactable && b->color.a > 0.0f;
  if (auto* s = dynamic_cast<const Slider*>(&e)) return s->interactable;
  // UiDrawer::Navigate takes the next choice modulo the number of options, so an empty list must
  // not get the focus: it would divide by zero.
  if (auto* d = dynamic_cast<const Dropdown*>(&e)) return !d->options.empty();
  return dynamic_cast<const InputField*>(&e) != nullptr;
}

// The rect is x, y, width, height. Its right and bottom edges are outside, so two touching rects
// never both hold a point.
bool InsideRect(const glm::vec4& r, glm::vec2 p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w;
}

struct Reached {
  UiElement* element;
  glm::vec4 rect;
};

// The focusable controls whose middle is on the screen and on top there, bottom first.
std::vector<Reached> ReachableControls(const std::vector<StackedElement>& order, int width, int height) {
  const glm::vec4 screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  std::vector<Reached> out;
  for (size_t i = 0; i < order.size(); ++i) {
    const StackedElement& e = order[i];
    if (!Focusable(*e.element)) continue;
    const glm::vec2 middle(e.rect.x + e.rect.z * 0.5f, e.rect.y + e.rect.w * 0.5f);
    if (!InsideRect(screen, middle)) continue;
    bool covered = false;
    for (size_t j = i + 1; j < order.size() && !covered; ++j)
      covered = order[j].takesPointer && InsideRect(order[j].rect, middle);
    if (!covered) out.push_back({const_cast<UiElement*>(e.element), e.rect});
  }
  return out;
}

// An object counts as under itself.
bool Under(const Object& o, const Object& ancestor) {
  for (const Object* p = &o; p; p = p->Parent())
    if (p == &ancestor) return true;
  return false;
}

const Object* TrapOf(const std::vector<StackedElement>& order, const std::vector<Reached>& controls) {
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (!it->takesPointer || !dynamic_cast<const Panel*>(it->element)) continue;
    const Object& panel = it->element->GetObject();
    for (const Reached& c : controls)
      if (Under(c.element->GetObject(), panel)) return &panel;
  }
  return nullptr;
}

}  // namespace

const Object* FocusTrap(const std::vector<StackedElement>& order, int width, int height) {
  return TrapOf(order, ReachableControls(order, width, height));
}

namespace {

std::vector<UiElement*> InReadingOrder(const std::vector<StackedElement>& order, int width, int height,
                                       const Object*& trap) {
  std::vector<Reached> controls = ReachableControls(order, width, height);
  trap = TrapOf(order, controls);
  // The trap is chosen from the full list, so it keeps at least one control here.
  if (trap) std::erase_if(controls, [trap](const Reached& c) { return !Under(c.element->GetObject(), *trap); });
  // Reading order: by the middle's height, then rows (controls whose middles lie within half a
  // control's height of the row's first) from left to right.
  auto middleY = [](const Reached& c) { return c.rect.y + c.rect.w * 0.5f; };
  std::stable_sort(controls.begin(), controls.end(),
                   [&](const Reached& a, const Reached& b) { return middleY(a) < middleY(b); });
  std::vector<UiElement*> out;
  out.reserve(controls.size());
  for (size_t start = 0; start < controls.size();) {
    size_t end = start + 1;
    // Each control is measured against the row's first, not its neighbour, so a row can't creep
    // downwards. With heights of 40 and middles at 100, 115 and 125, the second joins (15 < 20)
    // and the third starts a new row (25), though only 10 below the second.
    while (end < controls.size() && middleY(controls[end]) - middleY(controls[start]) <
                                        0.5f * std::min(controls[start].rect.w, controls[end].rect.w))
      ++end;
    std::stable_sort(controls.begin() + static_cast<long>(start), controls.begin() + static_cast<long>(end),
                     [](const Reached& a, const Reached& b) { return a.rect.x < b.rect.x; });
    for (size_t i = start; i < end; ++i)
      out.push_back(controls[i].element);
    start = end;
  }
  return out;
}

}  // namespace

std::vector<UiElement*> FocusOrder(const std::vector<StackedElement>& order, int width, int height) {
  const Object* trap = nullptr;
  return InReadingOrder(order, width, height, trap);
}

void FocusRing::Update(const std::vector<StackedElement>& order, int width, int height) {
  const Object* trap = nullptr;
  order_ = InReadingOrder(order, width, height, trap);
  UiElement* focus = focused_.Get();
  // A changed trap drops the focus even if its control is still reachable.
  if (trap != trap_) {
    focus = nullptr;
    trap_ = trap;
  }
  if (focus && std::find(order_.begin(), order_.end(), focus) == order_.end()) focus = nullptr;
  if (!focus && !order_.empty()) focus = order_.front();
  focused_ = focus;
}

void FocusRing::Move(int step) {
  shown_ = true;
  if (order_.empty()) return;
  const long n = static_cast<long>(order_.size());
  auto it = std::find(order_.begin(), order_.end(), focused_.Get());
  const long at = it == order_.end() ? 0 : it - order_.begin();
  // C++ keeps the sign in %, hence the added n: from 0 of 3, step -1 gives (-1 + 3) % 3 = 2, the
  // last.
  focused_ = order_[static_cast<size_t>(((at + step) % n + n) % n)];
}

}  // namespace engine
