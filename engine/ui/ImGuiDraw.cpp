#include "engine/ui/ImGuiDraw.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Sprites.h"

namespace engine {

namespace {

ImU32 Col(glm::vec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}
glm::vec4 Mul(glm::vec4 c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}
bool IsWhite(glm::vec4 c) {
  return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f;
}

// The game's button colour where the scene leaves a button untinted (white).
const glm::vec4 kButtonColor{0.16f, 0.45f, 0.85f, 1.0f};
const glm::vec4 kFocusColor{1.0f, 0.82f, 0.2f, 1.0f};

bool Covers(ImFont* face, const std::string& text) {
  const char* s = text.c_str();
  const char* end = s + text.size();
  while (s < end) {
    unsigned int c = 0;
    s += ImTextCharFromUtf8(&c, s, end);
    if (!c) break;
    if (c >= 0x20 && !face->FindGlyphNoFallback(static_cast<ImWchar>(c))) return false;
  }
  return true;
}

enum : int { kKeyBackspace = 1, kKeyEnter, kKeyLeft, kKeyRight, kKeyTab };

// Sprites drawn into the window's draw list.
class ListPainter : public SpritePainter {
 public:
  explicit ListPainter(ImDrawList* dl) : dl_(dl) {}
  void Circle(glm::vec2 c, float radius, glm::vec4 color, int segments) override {
    dl_->AddCircleFilled(ImVec2(c.x, c.y), radius, Col(color), segments);
  }
  void Ring(glm::vec2 c, float radius, glm::vec4 color, int segments, float thickness) override {
    dl_->AddCircle(ImVec2(c.x, c.y), radius, Col(color), segments, thickness);
  }
  void Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color, float rounding) override {
    dl_->AddRectFilled(ImVec2(min.x, min.y), ImVec2(max.x, max.y), Col(color), rounding);
  }
  void Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec4 color) override {
    dl_->AddQuadFilled(ImVec2(a.x, a.y), ImVec2(b.x, b.y), ImVec2(c.x, c.y), ImVec2(d.x, d.y), Col(color));
  }
  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) override {
    dl_->AddTriangleFilled(ImVec2(a.x, a.y), ImVec2(b.x, b.y), ImVec2(c.x, c.y), Col(color));
  }

 private:
  ImDrawList* dl_;
};

}  // namespace

UiDrawer::UiDrawer(ImFontAtlas* atlas, ImFont* face) : face_(face) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext(atlas);
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.FontDefault = face;
  io.KeyMap[ImGuiKey_Backspace] = kKeyBackspace;
  io.KeyMap[ImGuiKey_Enter] = kKeyEnter;
  io.KeyMap[ImGuiKey_LeftArrow] = kKeyLeft;
  io.KeyMap[ImGuiKey_RightArrow] = kKeyRight;
  io.KeyMap[ImGuiKey_Tab] = kKeyTab;
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowPadding = ImVec2(0, 0);
  style.WindowBorderSize = 0.0f;
  style.FrameRounding = 10.0f;
  style.GrabRounding = 10.0f;
  style.Colors[ImGuiCol_FrameBg] = ImVec4(0.1f, 0.13f, 0.18f, 0.92f);
  style.Colors[ImGuiCol_FrameBgHovered] = ImVec4(0.16f, 0.2f, 0.27f, 0.95f);
  style.Colors[ImGuiCol_FrameBgActive] = ImVec4(0.2f, 0.25f, 0.34f, 1.0f);
  style.Colors[ImGuiCol_SliderGrab] = ImVec4(0.95f, 0.7f, 0.15f, 1.0f);
  style.Colors[ImGuiCol_SliderGrabActive] = ImVec4(1.0f, 0.8f, 0.3f, 1.0f);
  // Opaque: a dropdown's open list hides the controls under it.
  style.Colors[ImGuiCol_PopupBg] = ImVec4(0.08f, 0.1f, 0.14f, 1.0f);
  style.Colors[ImGuiCol_Header] = ImVec4(0.16f, 0.45f, 0.85f, 0.8f);
  style.Colors[ImGuiCol_HeaderHovered] = ImVec4(0.2f, 0.5f, 0.9f, 0.9f);
  ImGui::SetCurrentContext(previous ? previous : context_);
}

UiDrawer::~UiDrawer() {
  ImGui::DestroyContext(context_);
}

ImDrawData* UiDrawer::DrawData() const {
  ImGui::SetCurrentContext(context_);
  return ImGui::GetDrawData();
}

bool UiDrawer::TakesPointer(glm::vec2 p) const {
  return TopmostAt(p) != nullptr;
}

const UiElement* UiDrawer::TopmostAt(glm::vec2 p) const {
  for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it)
    if (it->takesPointer && p.x >= it->rect.x && p.y >= it->rect.y && p.x < it->rect.x + it->rect.z &&
        p.y < it->rect.y + it->rect.w)
      return static_cast<const UiElement*>(it->element);
  return nullptr;
}

// Presses and releases in the order they came, against this frame's layout: a button is pressed
// when the pointer goes down and comes up on it while it is on top there, even both in one frame.
void UiDrawer::TakePointerEvents(const UiInput& input) {
  std::vector<PointerEvent> events;
  for (const PointerEvent& e : input.events)
    if (e.serial == 0 || e.serial > lastSerial_) events.push_back(e);
  if (input.events.empty() && input.pointerDown != lastDown_) events.push_back({input.pointer, input.pointerDown, 0});
  lastDown_ = input.pointerDown;
  for (const PointerEvent& e : events) {
    lastSerial_ = std::max(lastSerial_, e.serial);
    auto* top = const_cast<Button*>(dynamic_cast<const Button*>(engine::TopmostAt(order_, e.at)));
    if (e.down) {
      armed_ = top && top->interactable ? top : nullptr;
    } else {
      if (top && top == armed_.Get() && top->interactable) presses_.push_back(top);
      armed_ = nullptr;
    }
  }
}

void UiDrawer::Frame(const Scene* scene, int width, int height, double dt, const UiInput& input) {
  ImGui::SetCurrentContext(context_);
  width_ = width;
  height_ = height;
  scale_ = UiScale(width, height);
  input_ = input;
  order_ = scene ? DrawOrder(*scene, width, height) : std::vector<StackedElement>{};
  // A full-screen advert lies above everything of the scene and alone takes presses.
  if (overlay) {
    const auto advert = DrawOrder(*overlay, width, height);
    order_.insert(order_.end(), advert.begin(), advert.end());
  }
  TakePointerEvents(input);
  hovered_ = input.pointer.x >= 0.0f ? engine::TopmostAt(order_, input.pointer) : nullptr;

  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = dt > 0.0 ? static_cast<float>(dt) : 1.0f / 60.0f;
  // ImGui's own widgets (sliders, lists, fields) see one state a frame: a click that went down and
  // up since the last frame is held down for this one and let go in the next.
  glm::vec2 at = input.pointer;
  bool down = input.pointerDown;
  const bool quickClick = !input.events.empty() && input.events.front().down && !input.pointerDown;
  if (quickClick) {
    at = input.events.front().at;
    down = true;
  }
  if (releaseWidgetsNext_ && !quickClick) down = false;
  releaseWidgetsNext_ = quickClick;
  // ImGui's widgets answer the pointer only when one of them is on top under it, holds it (a
  // slider being dragged) or has a list open: a covered widget never takes a click.
  const UiElement* under = quickClick ? engine::TopmostAt(order_, at) : hovered_;
  const bool widget = dynamic_cast<const Slider*>(under) || dynamic_cast<const Dropdown*>(under) ||
                      dynamic_cast<const InputField*>(under);
  if (!widget && ImGui::GetActiveID() == 0 && !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId))
    at = glm::vec2(-1.0f);
  io.MousePos = at.x >= 0.0f ? ImVec2(at.x, at.y) : ImVec2(-FLT_MAX, -FLT_MAX);
  io.MouseDown[0] = down;
  io.KeysDown[kKeyBackspace] = input.backspace;
  io.KeysDown[kKeyEnter] = input.enter;
  io.KeysDown[kKeyLeft] = input.left;
  io.KeysDown[kKeyRight] = input.right;
  if (!input.typed.empty()) io.AddInputCharactersUTF8(input.typed.c_str());

  drawn_.clear();
  joystick_ = nullptr;
  typing_ = false;

  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::Begin("##screen", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                   ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav);
  for (size_t i = 0; i < order_.size(); ++i)
    DrawElement(i);
  // A list opened from a dropdown lies over everything: no button under it takes the click.
  if (ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) presses_.clear();

  Navigate(input);
  ImGui::End();
  ImGui::Render();
}

// Gamepad and keyboard: the focus moves in reading order over the controls the player can
// reach, inside the topmost open panel; Enter or A works the framed one. The mouse or a finger
// hides the frame until the next navigation key.
void UiDrawer::Navigate(const UiInput& input) {
  const bool pointerMoved =
      input.pointer.x >= 0.0f && lastPointer_.x >= 0.0f && glm::length(input.pointer - lastPointer_) > 0.5f;
  bool pointerDown = false;
  for (const PointerEvent& e : input.events)
    pointerDown = pointerDown || e.down;
  if (pointerMoved || pointerDown) focus_.PointerUsed();
  lastPointer_ = input.pointer;

  focus_.Update(order_, width_, height_);
  const int steps = (input.navNext ? 1 : 0) - (input.navPrevious ? 1 : 0) + steps_;
  if (input.navNext || input.navPrevious || steps_ != 0) focus_.Move(steps);
  steps_ = 0;
  UiElement* focus = focus_.Focused();
  if (auto* slider = dynamic_cast<Slider*>(focus); slider && nudges_ != 0) {
    focus_.Show();
    slider->SetValue(slider->value + static_cast<float>(nudges_) * (slider->maxValue - slider->minValue) / 10.0f);
  }
  nudges_ = 0;
  if (focus && input.navPress) {
    focus_.Show();
    if (auto* button = dynamic_cast<Button*>(focus)) {
      presses_.push_back(button);
    } else if (auto* dropdown = dynamic_cast<Dropdown*>(focus)) {
      // The next choice, round to the first after the last: a list a gamepad can work.
      dropdown->SetValue((dropdown->value + 1) % static_cast<int>(dropdown->options.size()));
    } else if (auto* field = dynamic_cast<InputField*>(focus)) {
      typeInto_ = field;
    }
  }
  if (focus && focus_.Shown()) {
    for (const DrawnElement& e : drawn_)
      if (e.element == focus)
        ImGui::GetWindowDrawList()->AddRect(ImVec2(e.rect.x - 4, e.rect.y - 4),
                                            ImVec2(e.rect.x + e.rect.z + 4, e.rect.y + e.rect.w + 4), Col(kFocusColor),
                                            14.0f * scale_, 0, 4.0f * scale_);
  }
}

bool UiDrawer::OnJoystick(glm::vec2 p) const {
  if (!joystick_) return false;
  const glm::vec2 centre(joystickRect_.x + joystickRect_.z * 0.5f, joystickRect_.y + joystickRect_.w * 0.5f);
  // A stick covered by a panel is out of reach, like any covered element.
  return glm::length(p - centre) <= joystickRect_.z * 0.5f && TopmostAt(p) == joystick_.Get();
}

void UiDrawer::DragJoystick(glm::vec2 p) {
  FixedJoystick* stick = joystick_.Get();
  if (!stick) return;
  const glm::vec2 centre(joystickRect_.x + joystickRect_.z * 0.5f, joystickRect_.y + joystickRect_.w * 0.5f);
  // Screen pixels down are the stick's up; its radius is measured in reference pixels.
  const glm::vec2 offset = (p - centre) / scale_;
  stick->Drag({offset.x, -offset.y});
}

void UiDrawer::ReleaseJoystick() {
  if (FixedJoystick* stick = joystick_.Get()) stick->Release();
}

void UiDrawer::PushJoystick(glm::vec2 v) {
  if (focus_.Trapped()) {
    if (gamepadHolds_) {
      if (FixedJoystick* stick = joystick_.Get()) stick->Release();
      gamepadHolds_ = false;
    }
    // One step a push: the stick or key has to come back before it steps again.
    const glm::ivec2 dir(v.x > 0.5f ? 1 : v.x < -0.5f ? -1 : 0, v.y > 0.5f ? 1 : v.y < -0.5f ? -1 : 0);
    const bool onSlider = dynamic_cast<const Slider*>(focus_.Focused()) != nullptr;
    if (dir.y != 0 && dir.y != pushed_.y) steps_ += dir.y > 0 ? -1 : 1;
    if (dir.x != 0 && dir.x != pushed_.x) (onSlider ? nudges_ : steps_) += dir.x;
    pushed_ = dir;
    return;
  }
  pushed_ = glm::ivec2(0);
  FixedJoystick* stick = joystick_.Get();
  if (!stick) return;
  if (glm::length(v) > 0.0f) {
    stick->SetInput(v);
    gamepadHolds_ = true;
  } else if (gamepadHolds_) {
    stick->Release();
    gamepadHolds_ = false;
  }
}

int UiDrawer::RunPresses() {
  auto presses = std::move(presses_);
  presses_.clear();
  int ran = 0;
  for (auto& ref : presses) {
    Button* b = ref.Get();
    if (!b || !b->GetObject().ActiveInHierarchy()) continue;
    if (b->Press()) {
      ++ran;
      if (onPress) onPress(*b);
    }
  }
  return ran;
}

// The parts of `r` that nothing drawn after element `index` covers: panels and controls hide the
// text under them even where they are see-through, so a tip never reads through a menu. A
// whole-screen dimmer hides nothing (the yard's texts stay readable under it, only dimmer), and
// neither does a hidden spot, which draws nothing.
std::vector<glm::vec4> UiDrawer::Uncovered(glm::vec4 r, size_t index) const {
  std::vector<glm::vec4> parts{r};
  for (size_t j = index + 1; j < order_.size() && !parts.empty(); ++j) {
    const StackedElement& over = order_[j];
    if (!over.takesPointer || over.element->color.a <= 0.05f) continue;
    const glm::vec4 c = over.rect;
    if (c.x <= 0.0f && c.y <= 0.0f && c.x + c.z >= static_cast<float>(width_) &&
        c.y + c.w >= static_cast<float>(height_))
      continue;
    std::vector<glm::vec4> left;
    for (const glm::vec4& p : parts) {
      const float x0 = std::max(p.x, c.x), x1 = std::min(p.x + p.z, c.x + c.z);
      const float y0 = std::max(p.y, c.y), y1 = std::min(p.y + p.w, c.y + c.w);
      if (x0 >= x1 || y0 >= y1) {
        left.push_back(p);
        continue;
      }
      // What lies above, below, left and right of the covered piece.
      if (y0 > p.y) left.push_back({p.x, p.y, p.z, y0 - p.y});
      if (y1 < p.y + p.w) left.push_back({p.x, y1, p.z, p.y + p.w - y1});
      if (x0 > p.x) left.push_back({p.x, y0, x0 - p.x, y1 - y0});
      if (x1 < p.x + p.z) left.push_back({x1, y0, p.x + p.z - x1, y1 - y0});
    }
    parts = std::move(left);
  }
  return parts;
}

void UiDrawer::DrawElement(size_t index) {
  const StackedElement& placed = order_[index];
  const Component& c = *placed.element;
  const UiElement& e = *placed.element;
  const glm::vec4 r = placed.rect;
  const ImVec2 p0(r.x, r.y), p1(r.x + r.z, r.y + r.w);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  DrawnElement record{"", "", r, {}, false, placed.takesPointer, &c, {}};
  ImGui::PushID(&c);

  // Text fitted into a box: the size shrinks until the widest line fits.
  // Text fitted into its box: a little smaller type when it is a little too wide, else two lines
  // (a long Russian caption), never past the box's edges. `inset` is the share of the box's width
  // the text may take: a button keeps a margin inside its rounded edges.
  auto text = [&](const std::string& raw, float size, glm::vec4 color, Label::Align align, bool shadow, float inset) {
    const std::string s = PlainText(raw);
    record.text = s;
    record.missingGlyphs = !Covers(face_, s);
    if (s.empty()) return;
    const float avail = r.z * inset, availH = r.w * (inset < 0.95f ? 0.9f : 1.0f);
    ImVec2 extent = face_->CalcTextSizeA(size, FLT_MAX, 0.0f, s.c_str());
    float wrap = 0.0f;
    if (extent.x > avail && extent.x > 0.0f) {
      const float k = avail / extent.x;
      if (k >= 0.75f || s.find(' ') == std::string::npos) {
        size *= std::max(0.55f, k);
        extent = face_->CalcTextSizeA(size, FLT_MAX, 0.0f, s.c_str());
      } else {
        wrap = avail;
        const float full = size;
        for (size = full * 0.9f; size > full * 0.45f; size -= full * 0.05f) {
          extent = face_->CalcTextSizeA(size, FLT_MAX, wrap, s.c_str());
          if (extent.x <= avail && extent.y <= availH) break;
        }
      }
    }
    float x = r.x + (r.z - extent.x) * 0.5f;
    if (align == Label::Align::Left) x = r.x;
    if (align == Label::Align::Right) x = r.x + r.z - extent.x;
    const float y = r.y + (r.w - extent.y) * 0.5f;
    record.textRect = {x, y, extent.x, extent.y};
    const float drop = shadow ? 2.0f * scale_ : 0.0f;
    const glm::vec4 whole{x, y, extent.x + drop, extent.y + drop};
    record.textShown = Uncovered(whole, index);
    // Mostly covered, a text is left out: a few cut letters peeking out beside a menu read as a
    // fault, not as the tip under it.
    float shown = 0.0f;
    for (const glm::vec4& part : record.textShown)
      shown += part.z * part.w;
    if (shown < 0.5f * whole.z * whole.w) record.textShown.clear();
    for (const glm::vec4& part : record.textShown) {
      const ImVec4 clip(part.x, part.y, part.x + part.z, part.y + part.w);
      if (shadow)
        dl->AddText(face_, size, ImVec2(x + drop, y + drop), Col({0, 0, 0, 0.55f * color.a}), s.c_str(), nullptr, wrap,
                    &clip);
      dl->AddText(face_, size, ImVec2(x, y), Col(color), s.c_str(), nullptr, wrap, &clip);
    }
  };
  // ImGui's own widgets take the font size through the window's font scale.
  auto widgetFont = [&](float px) { ImGui::SetWindowFontScale(px / face_->FontSize); };

  if (auto* stick = dynamic_cast<const FixedJoystick*>(&c)) {
    // The stick: a ring, and a knob where the drag holds it.
    record.kind = "Joystick";
    const ImVec2 centre(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    const float radius = r.z * 0.5f;
    dl->AddCircleFilled(centre, radius, Col({0.05f, 0.07f, 0.1f, 0.35f}), 48);
    dl->AddCircle(centre, radius, Col({1, 1, 1, 0.55f}), 48, 3.0f * scale_);
    const glm::vec2 d = stick->Direction() * stick->handleRange * radius * 0.6f;
    const ImVec2 knob(centre.x + d.x, centre.y - d.y);
    dl->AddCircleFilled(knob, radius * 0.38f, Col({1, 1, 1, 0.75f}), 32);
    dl->AddCircle(knob, radius * 0.38f, Col({0.1f, 0.12f, 0.16f, 0.6f}), 32, 2.0f * scale_);
    joystick_ = const_cast<FixedJoystick*>(stick);
    joystickRect_ = r;
  } else if (auto* label = dynamic_cast<const Label*>(&c)) {
    record.kind = "Label";
    text(label->text, label->fontSize * scale_, label->color, label->align, true, 0.96f);
  } else if (auto* button = dynamic_cast<const Button*>(&c)) {
    record.kind = "Button";
    const bool hovered = hovered_ == &c;
    const bool pressedDown = hovered && armed_.Get() == button && input_.pointerDown;
    glm::vec4 fill = IsWhite(button->color) ? kButtonColor : button->color;
    if (!button->interactable)
      fill = glm::vec4(0.4f, 0.42f, 0.45f, 0.9f);
    else if (pressedDown)
      fill = Mul(fill, 0.75f);
    else if (hovered)
      fill = Mul(fill, 1.15f);
    const float round = std::min(18.0f * scale_, r.w * 0.5f);
    // A fully transparent button is a hidden spot: pressable, never drawn.
    if (button->color.a > 0.0f) {
      dl->AddRectFilled(ImVec2(p0.x, p0.y + 4.0f * scale_), ImVec2(p1.x, p1.y + 4.0f * scale_), Col({0, 0, 0, 0.35f}),
                        round);
      dl->AddRectFilled(p0, p1, Col(fill), round);
      dl->AddRectFilled(p0, ImVec2(p1.x, p0.y + r.w * 0.5f), Col({1, 1, 1, 0.1f}), round, ImDrawFlags_RoundCornersTop);
      dl->AddRect(p0, p1, Col(Mul(fill, 0.6f)), round, 0, 2.0f * scale_);
      text(button->text, std::min(r.w * 0.4f, 52.0f * scale_), {1, 1, 1, 1}, Label::Align::Center, true, 0.86f);
    }
  } else if (auto* image = dynamic_cast<const Image*>(&c); image && !image->sprite.empty()) {
    record.kind = "Image";
    record.text = image->sprite;
    ListPainter painter(dl);
    DrawSprite(painter, image->sprite, r, image->color);
  } else if (dynamic_cast<const Panel*>(&c) || dynamic_cast<const Image*>(&c)) {
    const bool panel = dynamic_cast<const Panel*>(&c) != nullptr;
    record.kind = panel ? "Panel" : "Image";
    dl->AddRectFilled(p0, p1, Col(e.color), panel ? 16.0f * scale_ : 0.0f);
  } else if (auto* bar = dynamic_cast<const Slider*>(&c); bar && !bar->interactable) {
    // A progress bar: the track, filled up to the value's share of the range.
    record.kind = "ProgressBar";
    const float range = bar->maxValue - bar->minValue;
    const float share = range > 0.0f ? std::clamp((bar->value - bar->minValue) / range, 0.0f, 1.0f) : 0.0f;
    const float round = r.w * 0.5f;
    dl->AddRectFilled(p0, p1, Col({0.02f, 0.03f, 0.05f, 0.9f}), round);
    if (share > 0.0f)
      dl->AddRectFilled(p0, ImVec2(p0.x + std::max(r.z * share, r.w), p1.y), Col({0.95f, 0.7f, 0.15f, 1.0f}), round);
    dl->AddRect(p0, p1, Col({1, 1, 1, 0.25f}), round, 0, 1.5f * scale_);
  } else if (auto* slider = dynamic_cast<const Slider*>(&c)) {
    record.kind = "Slider";
    widgetFont(r.w * 0.5f);
    ImGui::SetCursorScreenPos(p0);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8.0f, std::max(0.0f, (r.w - r.w * 0.5f) * 0.5f)));
    ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, r.w * 0.6f);  // a thumb-sized handle
    ImGui::PushItemWidth(r.z);
    float v = slider->value;
    if (ImGui::SliderFloat("##s", &v, slider->minValue, slider->maxValue, "")) const_cast<Slider*>(slider)->SetValue(v);
    ImGui::PopItemWidth();
    ImGui::PopStyleVar(2);
  } else if (auto* dropdown = dynamic_cast<const Dropdown*>(&c)) {
    record.kind = "Dropdown";
    widgetFont(r.w * 0.45f);
    ImGui::SetCursorScreenPos(p0);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(12.0f * scale_, std::max(0.0f, (r.w - r.w * 0.45f) * 0.5f)));
    ImGui::PushItemWidth(r.z);
    const int count = static_cast<int>(dropdown->options.size());
    const std::string preview =
        dropdown->value >= 0 && dropdown->value < count ? dropdown->options[static_cast<size_t>(dropdown->value)] : "";
    record.text = preview;
    record.missingGlyphs = !Covers(face_, preview);
    if (ImGui::BeginCombo("##d", preview.c_str())) {
      for (int i = 0; i < count; ++i)
        if (ImGui::Selectable(dropdown->options[static_cast<size_t>(i)].c_str(), i == dropdown->value))
          const_cast<Dropdown*>(dropdown)->SetValue(i);
      ImGui::EndCombo();
    }
    ImGui::PopItemWidth();
    ImGui::PopStyleVar();
  } else if (auto* field = dynamic_cast<const InputField*>(&c)) {
    record.kind = "InputField";
    widgetFont(r.w * 0.45f);
    ImGui::SetCursorScreenPos(p0);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(12.0f * scale_, std::max(0.0f, (r.w - r.w * 0.45f) * 0.5f)));
    ImGui::PushItemWidth(r.z);
    auto* f = const_cast<InputField*>(field);
    std::string entered = f->text;
    if (typeInto_.Get() == f) {
      ImGui::SetKeyboardFocusHere();
      typeInto_ = nullptr;
    }
    if (ImGui::InputTextWithHint("##i", f->placeholder.c_str(), &entered, ImGuiInputTextFlags_EnterReturnsTrue))
      f->Submit(entered);
    else
      f->text = entered;
    typing_ = typing_ || ImGui::IsItemActive();
    record.text = f->text;
    ImGui::PopItemWidth();
    ImGui::PopStyleVar();
  } else {
    record.kind = "Element";
  }
  ImGui::SetWindowFontScale(1.0f);
  ImGui::PopID();
  drawn_.push_back(std::move(record));
}

}  // namespace engine
