/*
 * Writes tester values as text or JSON, compares them, and keeps the one registry that finds a
 * class by name or by C++ type. Lists and records are handled by recursion into their parts. A
 * single list element is changed by reading the whole list through the field's getter and handing
 * an edited copy to its setter, so the setter's own checks still decide.
 */
#include "engine/core/Reflection.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace engine {

// A null pointer gives a None value, so Describe and the comparison can use the object pointer of
// an Object value without checking it for null.
Value Value::Of(Object* o) {
  Value x;
  if (o) {
    x.kind = Kind::Object;
    x.object = o;
  }
  return x;
}

Value Value::Of(Component* c) {
  Value x;
  if (c) {
    x.kind = Kind::Component;
    x.component = c;
  }
  return x;
}

namespace {
// Quotes and backslashes gain a backslash and a newline becomes \n, so a text with line breaks
// stays on one line; other control characters pass unchanged.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}
}  // namespace

std::string Value::Describe() const {
  switch (kind) {
    case Kind::None:
      return "none";
    case Kind::Int:
      return std::to_string(i);
    case Kind::Float:
      return fmt::format("{}", f);
    case Kind::Bool:
      return b ? "true" : "false";
    case Kind::Text:
      return Quote(s);
    case Kind::Object:
      return object->Path() + " (" + object->kind + ")";
    case Kind::Component:
      return component->GetObject().Path() + " " + component->ClassName();
    case Kind::Template:
      return s;
    case Kind::List: {
      std::string out = "[";
      for (size_t n = 0; n < list.size(); ++n)
        out += (n ? ", " : "") + list[n].Describe();
      return out + "]";
    }
    case Kind::Record: {
      std::string out = "{";
      for (size_t n = 0; n < fields.size(); ++n)
        out += (n ? ", " : "") + fields[n].first + ": " + fields[n].second.Describe();
      return out + "}";
    }
  }
  return "?";
}

namespace {
nlohmann::json ToJson(const Value& v) {
  switch (v.kind) {
    case Value::Kind::None:
      return nullptr;
    case Value::Kind::Int:
      return v.i;
    case Value::Kind::Float:
      return v.f;
    case Value::Kind::Bool:
      return v.b;
    case Value::Kind::Text:
      return v.s;
    case Value::Kind::List: {
      auto a = nlohmann::json::array();
      for (auto& e : v.list)
        a.push_back(ToJson(e));
      return a;
    }
    case Value::Kind::Record: {
      auto o = nlohmann::json::object();
      // A repeated name keeps its last value here, while Describe prints both.
      for (auto& [n, e] : v.fields)
        o[n] = ToJson(e);
      return o;
    }
    default:
      // Objects, components and templates have no JSON shape of their own and become their
      // described text.
      return v.Describe();
  }
}
}  // namespace

std::string Value::Json() const {
  return ToJson(*this).dump();
}

bool operator==(const Value& a, const Value& b) {
  // Int 2 equals Float 2.0, but two integers are compared as integers, because a double cannot
  // tell 9007199254740993 from 9007199254740992.
  if (a.IsNumber() && b.IsNumber()) {
    if (a.kind == Value::Kind::Int && b.kind == Value::Kind::Int) return a.i == b.i;
    return a.Number() == b.Number();
  }
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Value::Kind::None:
      return true;
    case Value::Kind::Bool:
      return a.b == b.b;
    case Value::Kind::Text:
    case Value::Kind::Template:
      return a.s == b.s;
    case Value::Kind::Object:
      return a.object == b.object;
    case Value::Kind::Component:
      return a.component == b.component;
    case Value::Kind::List:
      return a.list == b.list;
    case Value::Kind::Record:
      // Records compare part by part in order, so the same parts in another order are unequal.
      return a.fields == b.fields;
    default:
      return false;
  }
}

// Returns "" on success, else the reason. With [1, 2, 3], index 1 and value 9 the setter receives
// [1, 9, 3]; index 3 is refused before the setter is called.
std::string SetListElement(FieldInfo& field, void* owner, size_t index, const Value& x) {
  Value whole = field.get(owner);
  if (whole.kind != Value::Kind::List) return "not a list";
  if (index >= whole.list.size()) return fmt::format("index {} is past the end (size {})", index, whole.list.size());
  whole.list[index] = x;
  return field.set(owner, whole);
}

Registry& Registry::Get() {
  // Built on first use, so static registrations in other source files work whatever order they are
  // initialised in.
  static Registry registry;
  return registry;
}

ClassInfo& Registry::Add(std::string name, std::type_index type) {
  // Adding a known name returns the existing entry with its members kept. Each entry is held by
  // pointer, so references given out earlier stay valid as the map grows.
  auto& slot = byName_[name];
  if (!slot) {
    slot = std::make_unique<ClassInfo>();
    slot->name = std::move(name);
  }
  byType_[type] = slot.get();
  return *slot;
}

const ClassInfo* Registry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

// Matches the exact type only: an unregistered subclass gives nullptr even when its base is
// registered.
const ClassInfo* Registry::FindByType(const std::type_info& type) const {
  auto it = byType_.find(std::type_index(type));
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::ClassNames() const {
  std::vector<std::string> names;
  for (auto& [name, info] : byName_)
    names.push_back(name);
  return names;
}

}  // namespace engine
