/*
 * Carries out what the interface elements do when used: a button runs its bound methods and then
 * its plain actions, and sliders, dropdowns and input fields store a new value before telling
 * their callback. Bindings are checked against the class's reflected methods when they are made,
 * so a press can look them up without checking again. The static registrations at the end expose
 * chosen fields to reflection, with colours passing as hex text.
 */
#include "engine/ui/Elements.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

std::string PlainText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      // A tag counts only when its '>' comes within 39 characters of the '<'. "<b>Hi</b>" gives
      // "Hi", while "a < b" has no '>' and stays whole.
      if (close != std::string::npos && close - i < 40) {
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

void Button::Bind(Component& target, const std::string& method, std::optional<int> argument) {
  const ClassInfo* info = target.Info();
  // Without class info the iterator is only a placeholder, so the test below must check info first
  // and never compare it.
  auto it = info ? info->methods.find(method) : decltype(info->methods.end()){};
  if (!info || it == info->methods.end())
    throw std::logic_error("button " + GetObject().Path() + " is bound to " + target.ClassName() + "." + method +
                           ", which is not a registered method");
  if (it->second.takesInt != argument.has_value())
    throw std::logic_error("button " + GetObject().Path() + " binds " + target.ClassName() + "." + method +
                           (it->second.takesInt ? " without its integer" : " with an integer it does not take"));
  bindings_.push_back(Binding{Ref<Component>(target), method, argument});
}

bool Button::Press() {
  if (!interactable || (bindings_.empty() && actions_.empty())) return false;
  // Copies: an action may rebind or destroy this button.
  auto bindings = bindings_;
  auto actions = actions_;
  for (auto& b : bindings) {
    // Resolved just before its own call, so a target that is gone by then is skipped and the
    // remaining bindings still run.
    Component* target = b.target.Get();
    if (!target) continue;
    const MethodInfo& m = target->Info()->methods.find(b.method)->second;
    m.call(*target, b.argument.value_or(0));
  }
  for (auto& a : actions)
    a();
  return true;
}

std::string Button::Describe() const {
  std::string out;
  for (auto& b : bindings_) {
    if (!out.empty()) out += ", ";
    out += (b.target ? b.target->ClassName() : std::string("(gone)")) + "." + b.method + "(" +
           (b.argument ? std::to_string(*b.argument) : "") + ")";
  }
  return out;
}

std::optional<int> Button::Argument() const {
  for (auto& b : bindings_)
    if (b.argument) return b.argument;
  return std::nullopt;
}

void Slider::SetValue(float v) {
  v = std::clamp(v, minValue, maxValue);
  // An unchanged value after clamping stays silent, so a callback that sets the same value again
  // does not loop.
  if (v == value) return;
  value = v;
  if (onChanged) onChanged(v);
}

void Dropdown::SetValue(int v) {
  // With no options the upper bound below would be -1, under the lower bound 0, which std::clamp
  // does not allow. With three options, 7 becomes 2.
  if (options.empty()) return;
  v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  if (v == value) return;
  value = v;
  if (onChanged) onChanged(v);
}

void InputField::Submit(const std::string& entered) {
  text = entered;
  if (onSubmit) onSubmit(entered);
}

// A colour as testers read and write it: "#rrggbb", or "#rrggbbaa" when not opaque.
template <>
struct ValueTraits<glm::vec4> {
  // Clamps first so that each channel fits two hex digits: 0.5 gives 127.5, rounded to 128 ("80"),
  // and 1.5 gives 255.
  static int Byte(float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }
  static Value Get(const glm::vec4& v) {
    std::string text = fmt::format("#{:02x}{:02x}{:02x}", Byte(v.r), Byte(v.g), Byte(v.b));
    if (Byte(v.a) != 255) text += fmt::format("{:02x}", Byte(v.a));
    return Value::Text(text);
  }
  static std::string Set(glm::vec4& v, const Value& x) {
    const std::string& t = x.s;
    // Checking every digit here means std::stoi below cannot throw; a refused text leaves the
    // colour untouched.
    const bool shaped = x.kind == Value::Kind::Text && (t.size() == 7 || t.size() == 9) && t[0] == '#' &&
                        t.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) return "a colour \"#rrggbb\" or \"#rrggbbaa\" is needed";
    glm::vec4 c{0.0f, 0.0f, 0.0f, 1.0f};
    // Seven characters give three rounds and nine give four, so "#ff8000" sets red 1, green
    // 128/255, blue 0 and keeps alpha at 1.
    for (size_t i = 0; i * 2 + 1 < t.size(); ++i)
      c[static_cast<int>(i)] = static_cast<float>(std::stoi(t.substr(1 + i * 2, 2), nullptr, 16)) / 255.0f;
    v = c;
    return "";
  }
};

namespace {
const auto regLabel = Reflect<Label>("Label").Field("text", &Label::text);
const auto regLabel3D = Reflect<Label3D>("Label3D").Field("text", &Label3D::text).Field("color", &Label3D::color);
const auto regButton =
    Reflect<Button>("Button").Field("text", &Button::text).Field("interactable", &Button::interactable);
const auto regSlider = Reflect<Slider>("Slider").Field("value", &Slider::value);
const auto regDropdown =
    Reflect<Dropdown>("Dropdown").Field("value", &Dropdown::value).Field("options", &Dropdown::options);
const auto regInput = Reflect<InputField>("InputField").Field("text", &InputField::text);
const auto regImage = Reflect<Image>("Image").Field("sprite", &Image::sprite);
const auto regPanel = Reflect<Panel>("Panel");
}  // namespace

}  // namespace engine
