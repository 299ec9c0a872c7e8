#pragma once
// The reflection registry: each component class registers its public methods (no argument or
// one integer), its inspectable fields and its class-wide values under the names the game uses.
// Buttons bind to actions through it and the scenario runner reads and sets through it. A
// class-wide value is registered by its accessor, which finds it in the running game's state.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

struct NamedValue;

// A value as a tester sees it.
struct Value {
  enum class Kind { None, Int, Float, Bool, Text, Object, Component, Template, List, Record };
  Kind kind = Kind::None;
  int64_t i = 0;
  double f = 0.0;
  bool b = false;
  std::string s;  // text, or a template's text form
  Object* object = nullptr;
  Component* component = nullptr;
  std::vector<Value> list;
  std::vector<NamedValue> fields;  // a record's named parts

  // A part of a record by name, or nullptr.
  const Value* Field(std::string_view name) const;

  static Value None();
  static Value Int(int64_t v);
  static Value Float(double v);
  static Value Bool(bool v);
  static Value Text(std::string v);
  static Value Of(Object* o);
  static Value Of(Component* c);

  bool IsNumber() const { return kind == Kind::Int || kind == Kind::Float; }
  double Number() const { return kind == Kind::Int ? static_cast<double>(i) : f; }
  // How the value is written in messages and dumps: 5, 1.5, true, none, "text", /Path (Kind).
  std::string Describe() const;
  // JSON for dumps.
  std::string Json() const;
};

// One named part of a record.
struct NamedValue {
  std::string first;
  Value second;
};

// Defined once Value is complete: a value holds values itself (list items, record parts).
inline Value Value::None() {
  return {};
}
inline Value Value::Int(int64_t v) {
  Value x;
  x.kind = Kind::Int;
  x.i = v;
  return x;
}
inline Value Value::Float(double v) {
  Value x;
  x.kind = Kind::Float;
  x.f = v;
  return x;
}
inline Value Value::Bool(bool v) {
  Value x;
  x.kind = Kind::Bool;
  x.b = v;
  return x;
}
inline Value Value::Text(std::string v) {
  Value x;
  x.kind = Kind::Text;
  x.s = std::move(v);
  return x;
}

inline const Value* Value::Field(std::string_view name) const {
  for (auto& [n, v] : fields)
    if (n == name) return &v;
  return nullptr;
}

bool operator==(const Value& a, const Value& b);
inline bool operator==(const NamedValue& a, const NamedValue& b) {
  return a.first == b.first && a.second == b.second;
}

// Reads and writes one field of an owner (a component, or nothing for class-wide values).
struct FieldInfo {
  std::function<Value(void* owner)> get;
  std::function<std::string(void* owner, const Value&)> set;  // "" when set, else why not
};

struct MethodInfo {
  bool takesInt = false;
  std::function<void(Component&, int)> call;
};

struct ClassInfo {
  std::string name;
  std::map<std::string, MethodInfo, std::less<>> methods;
  std::map<std::string, FieldInfo, std::less<>> fields;
  std::map<std::string, FieldInfo, std::less<>> statics;
};

class Registry {
 public:
  static Registry& Get();
  ClassInfo& Add(std::string name, std::type_index type);
  const ClassInfo* Find(std::string_view name) const;
  const ClassInfo* FindByType(const std::type_info& type) const;
  std::vector<std::string> ClassNames() const;

 private:
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
  std::map<std::type_index, ClassInfo*> byType_;
};

// Conversions between C++ field types and tester values.
template <class T, class = void>
struct ValueTraits;

template <>
struct ValueTraits<int> {
  static Value Get(const int& v) { return Value::Int(v); }
  static std::string Set(int& v, const Value& x) {
    if (x.kind != Value::Kind::Int) return "an integer is needed";
    if (x.i < INT32_MIN || x.i > INT32_MAX) return "the integer does not fit in 32 bits";
    v = static_cast<int>(x.i);
    return "";
  }
};
template <>
struct ValueTraits<bool> {
  static Value Get(const bool& v) { return Value::Bool(v); }
  static std::string Set(bool& v, const Value& x) {
    if (x.kind != Value::Kind::Bool) return "true or false is needed";
    v = x.b;
    return "";
  }
};
template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static Value Get(const T& v) { return Value::Float(v); }
  static std::string Set(T& v, const Value& x) {
    if (!x.IsNumber()) return "a number is needed";
    v = static_cast<T>(x.Number());
    return "";
  }
};
template <>
struct ValueTraits<std::string> {
  static Value Get(const std::string& v) { return Value::Text(v); }
  static std::string Set(std::string& v, const Value& x) {
    if (x.kind != Value::Kind::Text) return "a text is needed";
    v = x.s;
    return "";
  }
};
// A text slot that may hold no text at all (none) as well as the empty text.
template <>
struct ValueTraits<std::optional<std::string>> {
  static Value Get(const std::optional<std::string>& v) { return v ? Value::Text(*v) : Value::None(); }
  static std::string Set(std::optional<std::string>& v, const Value& x) {
    if (x.kind == Value::Kind::None) return v.reset(), "";
    if (x.kind != Value::Kind::Text) return "a text or none is needed";
    v = x.s;
    return "";
  }
};
template <>
struct ValueTraits<Ref<Object>> {
  static Value Get(const Ref<Object>& v) { return Value::Of(v.Get()); }
  static std::string Set(Ref<Object>& v, const Value& x) {
    if (x.kind == Value::Kind::None) return v.Reset(), "";
    if (x.kind != Value::Kind::Object) return "a scene object is needed";
    v = x.object;
    return "";
  }
};
template <class C>
struct ValueTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static Value Get(const Ref<C>& v) { return Value::Of(static_cast<Component*>(v.Get())); }
  static std::string Set(Ref<C>& v, const Value& x) {
    if (x.kind == Value::Kind::None) return v.Reset(), "";
    C* c = x.kind == Value::Kind::Component ? dynamic_cast<C*>(x.component) : nullptr;
    if (!c) return "a component of the right class is needed";
    v = c;
    return "";
  }
};
template <>
struct ValueTraits<TemplateRef> {
  static Value Get(const TemplateRef& v) {
    if (!v) return Value::None();
    Value x;
    x.kind = Value::Kind::Template;
    x.s = v->ToString();
    return x;
  }
  static std::string Set(TemplateRef&, const Value&) { return "templates are set by the scene"; }
};
template <class E>
struct ValueTraits<std::vector<E>> {
  static Value Get(const std::vector<E>& v) {
    Value x;
    x.kind = Value::Kind::List;
    for (const E& e : v)
      x.list.push_back(ValueTraits<E>::Get(e));
    return x;
  }
  static std::string Set(std::vector<E>& v, const Value& x) {
    if (x.kind != Value::Kind::List) return "a list is needed";
    // Elements keep what the new value does not say (a record's template, say).
    std::vector<E> out = v;
    out.resize(x.list.size());
    for (size_t i = 0; i < x.list.size(); ++i) {
      if constexpr (std::is_same_v<E, bool>) {
        bool b = false;
        if (auto err = ValueTraits<bool>::Set(b, x.list[i]); !err.empty()) return err;
        out[i] = b;
      } else {
        if (auto err = ValueTraits<E>::Set(out[i], x.list[i]); !err.empty()) return err;
      }
    }
    v = std::move(out);
    return "";
  }
};
template <>
struct ValueTraits<std::vector<bool>> {
  static Value Get(const std::vector<bool>& v) {
    Value x;
    x.kind = Value::Kind::List;
    for (bool e : v)
      x.list.push_back(Value::Bool(e));
    return x;
  }
  static std::string Set(std::vector<bool>& v, const Value& x) {
    if (x.kind != Value::Kind::List) return "a list is needed";
    std::vector<bool> out;
    for (auto& e : x.list) {
      if (e.kind != Value::Kind::Bool) return "true or false is needed";
      out.push_back(e.b);
    }
    v = std::move(out);
    return "";
  }
};

// Plain records (a car list entry) show themselves through ToValue() and take FromValue().
template <class R>
struct ValueTraits<R, std::void_t<decltype(std::declval<const R&>().ToValue())>> {
  static Value Get(const R& r) { return r.ToValue(); }
  static std::string Set(R& r, const Value& v) { return r.FromValue(v); }
};

// Element access for list fields: `Class.Int[5]`.
std::string SetListElement(FieldInfo& field, void* owner, size_t index, const Value& x);

// The registration line of a component class:
//   static const auto reflectedCoinText = Reflect<CoinText>("CoinText").Static("Coin", &CoinText::Coin);
// where CoinText::Coin() returns the balance held in the run's state.
template <class T>
class Reflect {
 public:
  explicit Reflect(std::string name) : info_(Registry::Get().Add(std::move(name), typeid(T))) {}

  // Fields and methods may come from a base class of T.
  template <class F, class U>
  Reflect& Field(const std::string& name, F U::*member) {
    static_assert(std::is_base_of_v<U, T>);
    info_.fields[name] =
        FieldInfo{[member](void* owner) { return ValueTraits<F>::Get(Self(owner)->*member); },
                  [member](void* owner, const Value& x) { return ValueTraits<F>::Set(Self(owner)->*member, x); }};
    return *this;
  }

  // A class-wide value, reached through the accessor that finds it in the run's state.
  template <class F>
  Reflect& Static(const std::string& name, F& (*value)()) {
    info_.statics[name] = FieldInfo{[value](void*) { return ValueTraits<F>::Get(value()); },
                                    [value](void*, const Value& x) { return ValueTraits<F>::Set(value(), x); }};
    return *this;
  }

  template <class U>
  Reflect& Method(const std::string& name, void (U::*method)()) {
    static_assert(std::is_base_of_v<U, T>);
    info_.methods[name] = MethodInfo{false, [method](Component& c, int) { (static_cast<T&>(c).*method)(); }};
    return *this;
  }
  template <class U>
  Reflect& Method(const std::string& name, void (U::*method)(int)) {
    static_assert(std::is_base_of_v<U, T>);
    info_.methods[name] = MethodInfo{true, [method](Component& c, int arg) { (static_cast<T&>(c).*method)(arg); }};
    return *this;
  }

 private:
  // Components are registered as Component*; fields live on the concrete class.
  static T* Self(void* owner) { return static_cast<T*>(static_cast<Component*>(owner)); }
  ClassInfo& info_;
};

}  // namespace engine
