// What a player or the game's own code does to the scene: call a method, press or click a button,
// set a value, hold keys, move an axis or the on-screen stick, move and use the focus.
#include <climits>

#include <fmt/format.h>

#include "app/scenario/Runner.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Joystick.h"

namespace portlot::app::scenario {

namespace {

using engine::ClassInfo;
using engine::Component;
using engine::Object;
using Kind = engine::Value::Kind;

void Call(const Line& l) {
  const auto& t = l.t;
  if (t.size() != 3 && t.size() != 4) l.Misuse();
  Component* c = l.run.ResolveComponent(t[1].text, t[2].text);
  const ClassInfo* info = c->Info();
  auto it = info ? info->methods.find(t[2].text) : decltype(info->methods.end()){};
  if (!info || it == info->methods.end())
    throw SyntaxError{fmt::format("class {} has no method \"{}\"", c->ClassName(), t[2].text)};
  if (it->second.takesInt != (t.size() == 4))
    throw SyntaxError{
        fmt::format("{}.{} takes {}", c->ClassName(), t[2].text, it->second.takesInt ? "one integer" : "no argument")};
  int64_t arg = t.size() == 4 ? l.Integer(t[3]) : 0;
  if (arg < INT32_MIN || arg > INT32_MAX) throw SyntaxError{"the argument must fit in 32 bits"};
  it->second.call(*c, static_cast<int>(arg));
}

void Press(const Line& l) {
  l.Need(2);
  Node n = l.run.Resolve(l.t[1].text);
  if (n.value.kind != Kind::Object) throw SyntaxError{"press takes the path of a button's object"};
  Object* o = n.value.object;
  auto* button = o->Get<engine::Button>();
  if (!button) throw RuntimeFailure{fmt::format("{} is not a button", o->Path())};
  if (!o->ActiveInHierarchy())
    throw RuntimeFailure{fmt::format("button {} is hidden, a player cannot press it", o->Path())};
  if (!button->Press()) throw RuntimeFailure{fmt::format("button {} cannot be pressed", o->Path())};
}

// A click where a player sees the element: whatever lies on top there takes it, so a button
// under an open panel is not pressed.
void Click(const Line& l) {
  l.Need(2);
  Node n = l.run.Resolve(l.t[1].text);
  if (n.value.kind != Kind::Object) throw SyntaxError{"click takes the path of an element's object"};
  Object* o = n.value.object;
  auto* element = o->Get<engine::UiElement>();
  if (!element) throw RuntimeFailure{fmt::format("{} is not an interface element", o->Path())};
  engine::Scene* scene = l.run.Game().world.Current();
  if (!scene) throw RuntimeFailure{"no scene is loaded"};
  constexpr int kW = static_cast<int>(engine::kReferenceWidth), kH = static_cast<int>(engine::kReferenceHeight);
  const glm::vec4 r = engine::LayoutRect(element->rect, kW, kH);
  auto order = engine::DrawOrder(*scene, kW, kH);
  // A full-screen advert lies over everything and alone takes presses.
  if (const engine::Scene* advert = l.run.Game().adverts.Overlay()) {
    const auto over = engine::DrawOrder(*advert, kW, kH);
    order.insert(order.end(), over.begin(), over.end());
  }
  const auto* top = engine::TopmostAt(order, {r.x + r.z * 0.5f, r.y + r.w * 0.5f});
  if (auto* button = const_cast<engine::Button*>(dynamic_cast<const engine::Button*>(top))) button->Press();
}

void Set(const Line& l) {
  if (l.t.size() != 3) l.Misuse();
  Node n = l.run.Resolve(l.t[1].text);
  if (!n.set) throw SyntaxError{fmt::format("{} cannot be set", n.where)};
  engine::Value v = l.run.Literal(l.t[2]);
  if (std::string why = n.set(v); !why.empty()) throw RuntimeFailure{fmt::format("cannot set {}: {}", n.where, why)};
}

void Key(const Line& l) {
  l.Need(3);
  auto key = engine::Input::KeyFromName(l.t[2].text);
  if (!key) throw SyntaxError{fmt::format("unknown key \"{}\"", l.t[2].text)};
  engine::Input& input = l.run.Game().input;
  const std::string& how = l.t[1].text;
  if (how == "down")
    input.Press(*key);
  else if (how == "up")
    input.Release(*key);
  else if (how == "tap") {
    input.Press(*key);
    l.run.taps.push_back(*key);
  } else
    l.Misuse();
}

void Axis(const Line& l) {
  l.Need(3);
  l.run.Game().input.SetAxis(l.t[1].text, static_cast<float>(l.Number(l.t[2])));
}

// The on-screen joystick held at X, Y (in units of its radius) until the next stick command.
void Stick(const Line& l) {
  l.Need(3);
  const glm::vec2 drag{static_cast<float>(l.Number(l.t[1])), static_cast<float>(l.Number(l.t[2]))};
  auto sticks = l.run.Game().world.ComponentsOfClass("FixedJoystick");
  if (sticks.empty()) throw RuntimeFailure{"there is no on-screen joystick in this scene"};
  for (Component* c : sticks)
    static_cast<engine::FixedJoystick*>(c)->SetInput(drag);
}

// Tab, Shift-Tab and Enter (or the d-pad and A): the focus steps through the controls of the
// topmost open panel in reading order, or works the one it is on as the window does: a button is
// pressed, a dropdown goes to its next choice.
void Focus(const Line& l) {
  l.Need(2);
  const std::string& how = l.t[1].text;
  if (how != "next" && how != "previous" && how != "press") l.Misuse();
  engine::UiElement* focused = l.run.UpdateFocus();
  if (!focused) throw RuntimeFailure{"there is nothing on the screen the focus can reach"};
  if (how == "next" || how == "previous") {
    l.run.focus.Move(how == "next" ? 1 : -1);
    return;
  }
  l.run.focus.Show();
  if (auto* button = dynamic_cast<engine::Button*>(focused)) {
    if (!button->Press()) throw RuntimeFailure{fmt::format("button {} cannot be pressed", button->GetObject().Path())};
  } else if (auto* dropdown = dynamic_cast<engine::Dropdown*>(focused)) {
    dropdown->SetValue((dropdown->value + 1) % static_cast<int>(dropdown->options.size()));
  }
}

const Command kInputCommands[] = {
    {"call", "", "call TARGET METHOD [INT]", "call a component's method", Call},
    {"press", "", "press PATH", "press the (shown) button at an object path", Press},
    {"click", "", "click PATH",
     "click the middle of the element at PATH as a player would: what\n"
     "lies on top there takes the click (a covered button does not)",
     Click},
    {"set", "", "set VALUE LITERAL", "set a field, a class-wide value, .active, .text, .x/.y/.z", Set},
    {"key", "", "key down|up|tap KEY", "W A S D LeftShift Space Escape ...", Key},
    {"axis", "", "axis NAME VALUE", "a named input axis; a name with a space in quotes (\"Mouse X\")", Axis},
    {"stick", "", "stick X Y", "the on-screen joystick held at X, Y (in radii; 0 0 lets go)", Stick},
    {"focus", "", "focus next|previous|press",
     "Tab, Shift-Tab or Enter: the focus steps in reading order inside\n"
     "the topmost open panel, or works its control (a button is pressed,\n"
     "a dropdown takes its next choice); the VALUE focus is the object\n"
     "of the control it is on (none: nothing on screen to focus)",
     Focus},
};

}  // namespace

std::span<const Command> InputCommands() {
  return kInputCommands;
}

}  // namespace portlot::app::scenario
