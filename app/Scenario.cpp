/*
 * Plays scripted files against a real engine and counts what passed and failed. Runner::Run reads
 * a file line by line; each line is split into tokens, matched to an entry of the command table
 * and run. Commands read and write the game through nodes, which pair a value with a printable
 * name and, where writing is possible, a setter. Two exceptions steer the run: SyntaxError stops
 * the file, while RuntimeFailure fails the line and lets the next one run. The help text is made
 * from the same command table.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "app/scenario/Runner.h"
#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/render/Quality.h"
#include "engine/ui/Elements.h"
#include "game/ui/SaveTransfer.h"

namespace portlot::app::scenario {

using engine::ClassInfo;
using engine::Component;
using engine::Object;
using engine::Registry;
using engine::Value;
using Kind = engine::Value::Kind;

namespace {

// Splits a line into bare words and quoted texts. The quoted flag is kept because later steps
// treat "5" as a text and 5 as a number.
std::vector<Token> Tokenize(const std::string& line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // A comment starts only where a token could start, so the # inside Class#0 stays part of its
    // word.
    if (c == '#') break;
    Token t;
    // A quote opens a text only at the start of a token; inside a bare word it is an ordinary
    // character.
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '\\') {
          if (i >= line.size()) throw SyntaxError{"a backslash ends the line"};
          char e = line[i++];
          if (e == 'n')
            t.text += '\n';
          else if (e == '"' || e == '\\')
            t.text += e;
          else
            throw SyntaxError{fmt::format("unknown escape \\{} in a text", e)};
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          t.text += d;
        }
      }
      // Texts cannot run over a line end, since the caller hands over one line at a time.
      if (!closed) throw SyntaxError{"a text is not closed with \""};
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        t.text += line[i++];
      }
    }
    tokens.push_back(std::move(t));
  }
  return tokens;
}
}  // namespace

// The whole string must be used up: "12" is accepted, while "12a" and "1.5" stop early and are
// refused, as is a number beyond 64 bits.
bool ParseInt64(const std::string& s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

bool ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // strtod reads as far as it can, so the end must be the string's end: "1e3" gives 1000, but
  // "1.5s" is refused.
  return end == s.c_str() + s.size();
}

// Counts a failure and prints it with the line being run. It does not stop anything itself;
// whether the file goes on is decided by the exception handlers in Run.
void Runner::Fail(const std::string& message) {
  ++totals_.failed;
  out_ << fmt::format("{}:{}: {}\n", file_, line_, message);
}

// Plays the file from start to end and returns its totals. A file that cannot be started at all
// counts as one failure, so the run cannot end as a success because of it.
ScenarioTotals Runner::Run() {
  // A folder opens like an empty file; it would pass with nothing checked.
  if (std::error_code ec; std::filesystem::is_directory(file_, ec)) {
    ++totals_.failed;
    out_ << fmt::format("{}: is a folder, not a scenario file\n", file_);
    return totals_;
  }
  std::ifstream in(file_);
  if (!in) {
    ++totals_.failed;
    out_ << fmt::format("{}: cannot open the scenario file\n", file_);
    return totals_;
  }
  namespace fs = std::filesystem;
  std::string dir = saveDir_;
  bool temporary = false;
  if (dir.empty()) {
    // mkdtemp writes the chosen name over the X characters in place, which is why the pattern is a
    // writable string and afterwards holds the folder's path.
    std::string pattern = (fs::temp_directory_path() / "portlot-scenario-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      ++totals_.failed;
      out_ << fmt::format("{}: cannot make a temporary save folder\n", file_);
      return totals_;
    }
    dir = pattern;
    // Only a folder made here is removed at the end; one given by the caller is kept.
    temporary = true;
  }
  // The quality level belongs to the program, not the run: each file leaves it as it found it.
  const int quality = engine::GetQualityLevel();
  // Each file starts as a fresh run: a new engine holds a new game state.
  engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{dir, 1, false});
  // A mismatch in the queue of scripted random values is reported as a failure of the line being
  // run, without an exception, so the line carries on.
  engine_->random.onQueueMismatch = [this](const std::string& why) { Fail(why); };

  std::string text;
  while (std::getline(in, text)) {
    // Counted before the line is looked at, so blank and comment lines are included and the number
    // printed matches the one in an editor.
    ++line_;
    try {
      std::vector<Token> tokens = Tokenize(text);
      if (tokens.empty()) continue;
      Execute(tokens);
      // Runs only after a command that returned normally; a thrown error goes straight to the
      // handlers below.
      FinishSaveWork();
    } catch (const SyntaxError& e) {
      // A line that makes no sense casts doubt on the lines after it, so the file ends here.
      Fail(e.what);
      break;
    } catch (const RuntimeFailure& e) {
      // The line was understood but the game was not in the state it needs; the loop goes on with
      // the next line.
      Fail(e.what);
    } catch (const std::exception& e) {
      engine_->store().DiscardFrame();  // what the failed step changed is never saved
      Fail(std::string("the game stopped with an error: ") + e.what());
      break;
    }
  }
  // The engine is destroyed before its folder is removed, so it is no longer there to use the
  // folder.
  engine_.reset();
  engine::SetQualityLevel(quality);
  if (temporary) {
    // With an error code, remove_all reports trouble without throwing, so a failed cleanup does
    // not change the totals.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  return totals_;
}

// Advances the game by count frames of the fixed step. Keys in taps are released after the first
// of them, so a tap is seen as held for one frame; with a count of 0 the taps stay pending.
void Runner::RunFrames(int count) {
  for (int i = 0; i < count; ++i) {
    engine_->Frame(dt);
    for (engine::Key k : taps)
      engine_->input.Release(k);
    taps.clear();
  }
}

// Turns a token into a value by trying the narrowest reading first: a quoted text, the fixed
// words, $NAME, an object path, an integer and last a float. So 5 is an integer, 5.0 a float and
// "5" a text. A whole number too large for 64 bits fails as an integer and is taken as a float.
Value Runner::Literal(const Token& t) {
  if (t.quoted) return Value::Text(t.text);
  const std::string& s = t.text;
  if (s == "true") return Value::Bool(true);
  if (s == "false") return Value::Bool(false);
  if (s == "none") return Value::None();
  if (!s.empty() && s[0] == '$') {
    auto it = remembered.find(s.substr(1));
    // Using a name before it is remembered is an error in the script, so it stops the file; a
    // missing object below is a matter of game state and does not.
    if (it == remembered.end()) throw SyntaxError{fmt::format("nothing was remembered as \"{}\"", s.substr(1))};
    return it->second;
  }
  if (!s.empty() && s[0] == '/') {
    Object* o = engine_->world.FindPath(s);
    if (!o) throw RuntimeFailure{fmt::format("there is no object {} in scene \"{}\"", s, engine_->world.CurrentName())};
    return Value::Of(o);
  }
  int64_t i = 0;
  if (ParseInt64(s, i)) return Value::Int(i);
  double d = 0;
  if (ParseDouble(s, d)) return Value::Float(d);
  throw SyntaxError{fmt::format("\"{}\" is not a value (a number, true, false, none or a \"text\")", s)};
}

// Steps from a list node to one element, counted from 0. The size is checked first: in a list of
// 3, index 2 is the last and 3 fails the line.
Node Runner::Index(const Node& from, size_t index) {
  if (from.value.kind != Kind::List) throw RuntimeFailure{from.where + " is not a list"};
  if (index >= from.value.list.size())
    throw RuntimeFailure{fmt::format("{}[{}] is past the end (size {})", from.where, index, from.value.list.size())};
  Node n;
  n.value = from.value.list[index];
  n.where = fmt::format("{}[{}]", from.where, index);
  if (from.set) {
    // The element is a copy, so writing to it alone would change nothing in the game. The setter
    // puts the new value into a copy of the whole list and passes that to the parent's setter;
    // nested steps chain this way up to a real field. The copy dates from when the node was
    // resolved.
    Value whole = from.value;
    auto parentSet = from.set;
    n.set = [whole, index, parentSet](const Value& x) mutable {
      whole.list[index] = x;
      return parentSet(whole);
    };
  }
  return n;
}

namespace {
// Makes a node that reads and writes the text of any element type with a text member.
template <class L>
Node TextOf(L* label, const std::string& where) {
  Node n;
  n.value = Value::Text(label->text);
  n.where = where;
  // The label may be destroyed between resolving the node and writing to it, so the setter holds a
  // Ref and checks it. Setters return "" on success and otherwise the reason.
  n.set = [ref = engine::Ref<L>(label)](const Value& x) -> std::string {
    if (!ref) return "the label is gone";
    if (x.kind != Kind::Text) return "a text is needed";
    ref->text = x.s;
    return "";
  };
  return n;
}

// An object of the advert on screen, which lies over the scene: /Advert/Close ...
Object* FindOnAdvert(const engine::Engine& game, std::string_view path) {
  const engine::Scene* advert = game.adverts.Overlay();
  if (!advert || path.size() < 2 || path.front() != '/') return nullptr;
  Object* at = nullptr;
  // Walks the path one name at a time. For "/Advert/Close" the first turn covers positions 1 to 6
  // and finds a root, the second covers 8 to 12 and finds its child; pos then becomes 14, past the
  // size of 13, and the loop ends.
  for (size_t pos = 1; pos <= path.size();) {
    size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    const std::string name(path.substr(pos, end - pos));
    Object* next = nullptr;
    if (!at) {
      // If several live roots share the name, the last one is taken.
      for (auto& root : advert->Roots())
        if (root->name == name && !root->IsDestroyed()) next = root.get();
    } else {
      next = at->FindChild(name);
    }
    if (!next) return nullptr;
    at = next;
    pos = end + 1;
  }
  return at;
}

// Finds the text an object carries, trying the kinds in this order; an object with two of them
// gives the first. Without any of them the result is empty and the caller words the error.
std::optional<Node> LabelText(Object& o, const std::string& where) {
  if (auto* l = o.Get<engine::Label>()) return TextOf(l, where);
  if (auto* l = o.Get<engine::Label3D>()) return TextOf(l, where);
  if (auto* l = o.Get<engine::Button>()) return TextOf(l, where);
  if (auto* l = o.Get<engine::InputField>()) return TextOf(l, where);
  return std::nullopt;
}
}  // namespace

// Follows one .name step from a node. What the name may be depends on what the node holds: a
// class, a component, an object, a record or a list. A name that does not exist for that kind is a
// SyntaxError; one that is valid but has nothing behind it now is a RuntimeFailure.
Node Runner::Step(const Node& from, const std::string& name) {
  const std::string where = from.where + "." + name;
  Node n;
  n.where = where;
  // A bare class has no value of its own, so this is checked before the value's kind.
  if (from.statics) {
    auto it = from.statics->statics.find(name);
    if (it == from.statics->statics.end())
      throw SyntaxError{fmt::format("class {} has no class-wide value \"{}\"", from.statics->name, name)};
    // Class-wide values belong to no instance, hence the null owner here and in the setter.
    n.value = it->second.get(nullptr);
    auto setter = it->second.set;
    n.set = [setter](const Value& x) { return setter(nullptr, x); };
    return n;
  }
  if (from.value.kind == Kind::Component) {
    Component* c = from.value.component;
    if (name == "object") {
      // A node returned without a setter is read-only, as here and for an object's name, tag,
      // shown and children.
      n.value = Value::Of(&c->GetObject());
      return n;
    }
    // Registered fields come before the general "text" below, so a component with its own field of
    // that name gives that field, and only the others fall back to the label on their object.
    if (const ClassInfo* info = c->Info()) {
      auto it = info->fields.find(name);
      if (it != info->fields.end()) {
        n.value = it->second.get(c);
        auto setter = it->second.set;
        engine::Ref<Component> ref(c);
        n.set = [setter, ref](const Value& x) -> std::string {
          if (!ref) return "the component is gone";
          return setter(ref.Get(), x);
        };
        return n;
      }
    }
    if (name == "text") {
      if (auto t = LabelText(c->GetObject(), where)) return *t;
      throw RuntimeFailure{from.where + " has no label on its object"};
    }
    throw SyntaxError{fmt::format("class {} has no field \"{}\"", c->ClassName(), name)};
  }
  if (from.value.kind == Kind::Object) {
    Object* o = from.value.object;
    engine::Ref<Object> ref(o);
    if (name == "active") {
      // This is the object's own switch; "shown" below also takes its parents into account, so an
      // active object under a hidden parent gives true here and false there.
      n.value = Value::Bool(o->ActiveSelf());
      n.set = [ref](const Value& x) -> std::string {
        if (!ref) return "the object is gone";
        if (x.kind != Kind::Bool) return "true or false is needed";
        ref->SetActive(x.b);
        return "";
      };
      return n;
    }
    if (name == "name") {
      n.value = Value::Text(o->name);
      return n;
    }
    if (name == "tag") {
      n.value = Value::Text(o->tag);
      return n;
    }
    if (name == "shown") {
      n.value = Value::Bool(o->ActiveInHierarchy());
      return n;
    }
    if (name == "text") {
      if (auto t = LabelText(*o, where)) return *t;
      throw RuntimeFailure{o->Path() + " has no label"};
    }
    if (name == "x" || name == "y" || name == "z") {
      // The three letters follow one another, so subtracting 'x' gives the index into the vector:
      // x is 0, y is 1, z is 2.
      const int axis = name[0] - 'x';
      n.value = Value::Float(o->Position()[axis]);
      n.set = [ref, axis](const Value& x) -> std::string {
        if (!ref) return "the object is gone";
        if (!x.IsNumber()) return "a number is needed";
        // The position is read again when the setter runs, so the other two axes keep the values
        // they have by then.
        glm::vec3 p = ref->Position();
        p[axis] = static_cast<float>(x.Number());
        ref->SetPosition(p);
        return "";
      };
      return n;
    }
    if (name == "children") {
      n.value = Value::Int(static_cast<int64_t>(o->ChildCount()));
      return n;
    }
    // A name the registry knows is a proper question about this object, so a missing component
    // only fails the line; an unknown name falls through to the SyntaxError.
    if (Registry::Get().Find(name)) {
      if (Component* c = o->GetByClassName(name)) {
        n.value = Value::Of(c);
        return n;
      }
      throw RuntimeFailure{fmt::format("{} has no {} component", o->Path(), name)};
    }
    throw SyntaxError{fmt::format("a scene object has no property or component \"{}\"", name)};
  }
  if (from.value.kind == Kind::Record) {
    if (const Value* part = from.value.Field(name)) {
      n.value = *part;
      if (from.set) {
        // As with list elements, a part is written by replacing it in a copy of the record and
        // handing the whole record to the parent's setter. If the parent is read-only, the part is
        // too.
        Value whole = from.value;
        auto parentSet = from.set;
        n.set = [whole, name, parentSet](const Value& x) mutable {
          for (auto& [partName, v] : whole.fields)
            if (partName == name) v = x;
          return parentSet(whole);
        };
      }
      return n;
    }
    throw SyntaxError{fmt::format("{} has no part \"{}\"", from.where, name)};
  }
  if (from.value.kind == Kind::List && (name == "size" || name == "length")) {
    n.value = Value::Int(static_cast<int64_t>(from.value.list.size()));
    return n;
  }
  // None can be a passing state, such as no element having the focus, so a step from it fails the
  // line without ending the file.
  if (from.value.kind == Kind::None) throw RuntimeFailure{from.where + " is none"};
  throw SyntaxError{fmt::format("{} has no \"{}\"", from.where, name)};
}

// TARGET followed by .field and [i] steps.
Node Runner::Resolve(const std::string& expr) {
  // The start of the expression picks the first node, and the loop at the end applies the steps.
  // For "Slot#2.items[1]" the class is "Slot", the number after # is "2", and pos is left at the
  // dot; the loop then takes "items" through Step and 1 through Index, which ends the string.
  size_t pos = 0;
  Node node;
  if (expr.empty()) throw SyntaxError{"a value is missing"};
  if (expr[0] == '/') {
    // The path ends at the first dot or bracket, so an object whose name contains one cannot be
    // reached by path.
    size_t end = expr.find_first_of(".[");
    std::string path = expr.substr(0, end);
    Object* o = engine_->world.FindPath(path);
    // The scene is searched first; the advert is tried only when the scene has no such object.
    if (!o) o = FindOnAdvert(*engine_, path);
    if (!o)
      throw RuntimeFailure{fmt::format("there is no object {} in scene \"{}\"", path, engine_->world.CurrentName())};
    node.value = Value::Of(o);
    node.where = path;
    pos = end == std::string::npos ? expr.size() : end;
  } else if (expr.rfind("focus", 0) == 0 && (expr.size() == 5 || expr[5] == '.')) {
    // Focus is worked out anew at each use, since the last frames may have changed what is on
    // screen. Only "focus" alone or with a dot after it comes here; a longer word is read as a
    // class name.
    engine::UiElement* focused = UpdateFocus();
    node.value = focused ? Value::Of(&focused->GetObject()) : Value::None();
    node.where = "focus";
    pos = 5;
  } else {
    size_t end = expr.find_first_of(".[#");
    std::string cls = expr.substr(0, end);
    const ClassInfo* info = Registry::Get().Find(cls);
    if (!info) throw SyntaxError{fmt::format("unknown class \"{}\"", cls)};
    pos = end == std::string::npos ? expr.size() : end;
    if (pos < expr.size() && expr[pos] == '#') {
      size_t numEnd = expr.find_first_of(".[", pos + 1);
      std::string num = expr.substr(pos + 1, numEnd == std::string::npos ? std::string::npos : numEnd - pos - 1);
      int64_t index = 0;
      // The number counts from 0, so with two live components #0 and #1 exist and #2 fails the
      // line.
      if (!ParseInt64(num, index) || index < 0) throw SyntaxError{fmt::format("\"{}\" is not an instance number", num)};
      auto found = engine_->world.ComponentsOfClass(cls);
      if (static_cast<size_t>(index) >= found.size())
        throw RuntimeFailure{fmt::format("there is no {}#{} (there are {})", cls, index, found.size())};
      node.value = Value::Of(found[static_cast<size_t>(index)]);
      node.where = fmt::format("{}#{}", cls, index);
      pos = numEnd == std::string::npos ? expr.size() : numEnd;
    } else {
      // No instance was named, so the node stands for the class itself; Step then reads its
      // class-wide values.
      node.statics = info;
      node.where = cls;
    }
  }
  while (pos < expr.size()) {
    if (expr[pos] == '.') {
      size_t end = expr.find_first_of(".[", pos + 1);
      std::string name = expr.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
      // Catches a doubled or trailing dot, which would otherwise look up an empty name.
      if (name.empty()) throw SyntaxError{"a field name is missing after \".\""};
      node = Step(node, name);
      pos = end == std::string::npos ? expr.size() : end;
    } else if (expr[pos] == '[') {
      size_t end = expr.find(']', pos);
      if (end == std::string::npos) throw SyntaxError{"\"[\" is not closed"};
      int64_t index = 0;
      if (!ParseInt64(expr.substr(pos + 1, end - pos - 1), index) || index < 0)
        throw SyntaxError{"an index must be a whole number"};
      if (node.statics) throw SyntaxError{"a class is not a list"};
      node = Index(node, static_cast<size_t>(index));
      // Moves past the bracket, so several indices can follow one another, as in [1][0].
      pos = end + 1;
    } else {
      throw SyntaxError{fmt::format("unexpected \"{}\" in \"{}\"", expr[pos], expr)};
    }
  }
  return node;
}

// VALUE: store.KEY, scene, count Class, or TARGET with its steps.
Node Runner::ResolveValue(const std::vector<Token>& t, size_t& at) {
  // Reads a value that may span more than one token. The position is moved past each token used,
  // so the caller finds the rest of its line there. Words with a fixed meaning are tried first and
  // anything else goes to Resolve.
  if (at >= t.size()) throw SyntaxError{"a value is missing"};
  const Token& first = t[at++];
  Node n;
  if (first.quoted) throw SyntaxError{"a value to read is needed here, not a text"};
  if (first.text.rfind("store.", 0) == 0) {
    std::string key = first.text.substr(6);
    // A key with blanks in it cannot be part of a bare word, so it may follow as a quoted text:
    // store. "my key".
    if (key.empty() && at < t.size() && t[at].quoted) key = t[at++].text;
    const auto* v = engine_->store().Find(key);
    // A key that is not in the store reads as none instead of failing, so a script can check that
    // it is absent.
    n.value = !v                                    ? Value::None()
              : std::holds_alternative<int32_t>(*v) ? Value::Int(std::get<int32_t>(*v))
                                                    : Value::Text(std::get<std::string>(*v));
    n.where = "store." + key;
    return n;
  }
  if (first.text.rfind("platform.", 0) == 0) {
    engine::PlatformServices& device = engine_->platform();
    const std::string what = first.text.substr(9);
    if (what == "quality")
      n.value = Value::Int(device.QualityLevel());
    else if (what == "url")
      n.value = device.LastUrl() ? Value::Text(*device.LastUrl()) : Value::None();
    else if (what == "language")
      n.value = Value::Text(device.SystemLanguage());
    else if (what == "reachability")
      n.value = Value::Text(std::string(engine::ReachabilityName(device.InternetReachability())));
    else
      throw SyntaxError{fmt::format("the platform has no \"{}\" (quality, url, language, reachability)", what)};
    n.where = first.text;
    return n;
  }
  if (first.text.rfind("ads.", 0) == 0) {
    // What the advert network did: loads asked and adverts put on screen per network, and how
    // many are on screen (or waiting their turn) now.
    const auto& house = engine_->adverts.house;
    const std::string& what = first.text;
    using engine::ads::Network;
    if (what == "ads.first.loads")
      n.value = Value::Int(house.Loads(Network::First));
    else if (what == "ads.first.shown")
      n.value = Value::Int(house.Shown(Network::First));
    else if (what == "ads.second.loads")
      n.value = Value::Int(house.Loads(Network::Second));
    else if (what == "ads.second.shown")
      n.value = Value::Int(house.Shown(Network::Second));
    else if (what == "ads.showing")
      n.value = Value::Int(house.Showing());
    else
      throw SyntaxError{fmt::format(
          "\"{}\" is not one of ads.first.loads, ads.first.shown, ads.second.loads, ads.second.shown, ads.showing",
          what)};
    n.where = what;
    return n;
  }
  if (first.text == "screen.buttons" || first.text == "screen.labels") {
    // What the player sees on a 1920 x 1080 screen, in drawing order, joined by " | ": the
    // buttons they can reach with a press, or the texts of the labels drawn.
    std::string seen;
    if (const engine::Scene* scene = engine_->world.Current()) {
      constexpr int kW = static_cast<int>(engine::kReferenceWidth), kH = static_cast<int>(engine::kReferenceHeight);
      // Only the scene's own elements are listed; an advert lying over it is not added here,
      // unlike in UpdateFocus.
      const auto order = engine::DrawOrder(*scene, kW, kH);
      const bool buttons = first.text == "screen.buttons";
      for (const engine::StackedElement& e : order) {
        std::string text;
        if (auto* button = dynamic_cast<const engine::Button*>(e.element); button && buttons) {
          // A button that is drawn but cannot be pressed, for example because something covers it,
          // leaves its text empty and is skipped below.
          if (engine::Reachable(order, *button, kW, kH)) text = engine::PlainText(button->text);
        } else if (auto* label = dynamic_cast<const engine::Label*>(e.element); label && !buttons) {
          text = engine::PlainText(label->text);
        }
        if (!text.empty()) seen += (seen.empty() ? "" : " | ") + text;
      }
    }
    n.value = Value::Text(seen);
    n.where = first.text;
    return n;
  }
  if (first.text == "scene") {
    n.value = Value::Text(engine_->world.CurrentName());
    n.where = "scene";
    return n;
  }
  if (first.text == "count") {
    if (at >= t.size()) throw SyntaxError{"count needs a class"};
    const std::string& cls = t[at++].text;
    if (!Registry::Get().Find(cls)) throw SyntaxError{fmt::format("unknown class \"{}\"", cls)};
    // A class that is known but has no live component counts as 0; only an unknown class name is
    // an error.
    n.value = Value::Int(static_cast<int64_t>(engine_->world.ComponentsOfClass(cls).size()));
    n.where = "count " + cls;
    return n;
  }
  return Resolve(first.text);
}

// Brings the focus up to date with what is drawn now and returns the focused element, or null when
// there is none or no scene is loaded.
engine::UiElement* Runner::UpdateFocus() {
  engine::Scene* scene = engine_->world.Current();
  if (!scene) return nullptr;
  constexpr int kW = static_cast<int>(engine::kReferenceWidth), kH = static_cast<int>(engine::kReferenceHeight);
  auto order = engine::DrawOrder(*scene, kW, kH);
  // A full-screen advert lies over everything, as in the window.
  if (const engine::Scene* advert = engine_->adverts.Overlay()) {
    const auto over = engine::DrawOrder(*advert, kW, kH);
    // Later elements in the order lie over earlier ones, so the advert's go at the end.
    order.insert(order.end(), over.begin(), over.end());
  }
  focus.Update(order, kW, kH);
  return focus.Focused();
}

// Finds the component a method is to be called on. A component target is returned as it is,
// without checking for the method; for an object, the first of its components whose class has the
// method is chosen.
Component* Runner::ResolveComponent(const std::string& target, const std::string& method) {
  Node n = Resolve(target);
  if (n.value.kind == Kind::Component) return n.value.component;
  if (n.value.kind == Kind::Object) {
    for (auto& c : n.value.object->Components())
      if (c->Info() && c->Info()->methods.count(method)) return c.get();
    throw RuntimeFailure{fmt::format("no component of {} has the method \"{}\"", n.where, method)};
  }
  throw SyntaxError{fmt::format("{} is not a component or a scene object", n.where)};
}

// Writes a node as indented JSON. A class gives its class-wide values, a component its fields, an
// object its state with the names of its components and children, and any other value just itself.
std::string Runner::DumpNode(const Node& n) {
  nlohmann::json j;
  auto fieldsOf = [](const std::map<std::string, engine::FieldInfo, std::less<>>& fields, void* owner) {
    nlohmann::json f = nlohmann::json::object();
    for (auto& [name, field] : fields)
      f[name] = nlohmann::json::parse(field.get(owner).Json());
    return f;
  };
  if (n.statics) {
    j = fieldsOf(n.statics->statics, nullptr);
  } else if (n.value.kind == Kind::Component) {
    Component* c = n.value.component;
    j["class"] = c->ClassName();
    j["object"] = c->GetObject().Path();
    if (c->Info()) j["fields"] = fieldsOf(c->Info()->fields, c);
  } else if (n.value.kind == Kind::Object) {
    Object* o = n.value.object;
    j["name"] = o->name;
    j["tag"] = o->tag;
    j["active"] = o->ActiveSelf();
    auto p = o->Position();
    j["position"] = {p.x, p.y, p.z};
    // The list is created by its first entry, so an object without components has no such key, and
    // likewise for children.
    for (auto& c : o->Components())
      j["components"].push_back(c->ClassName());
    for (auto& c : o->Children())
      j["children"].push_back(c->name);
  } else {
    j = nlohmann::json::parse(n.value.Json());
  }
  return j.dump(2);
}

// The settings panel writes and reads its file off the frame; a scenario takes the outcome as
// soon as the button or method that started the work returns, so what it checks next is certain.
void Runner::FinishSaveWork() {
  for (engine::Component* c : engine_->world.ComponentsOfClass("SaveTransfer"))
    if (auto* transfer = dynamic_cast<SaveTransfer*>(c)) transfer->Finish();
}

const std::vector<Command>& Commands() {
  // Built on the first call and kept, so pointers and references to the entries stay valid. The
  // order of the topics is also the order in the help.
  static const std::vector<Command> all = [] {
    std::vector<Command> commands;
    for (auto topic : {RunCommands, StoreCommands, SaveFileCommands, InputCommands, CheckCommands, PlatformCommands})
      for (const Command& c : topic())
        commands.push_back(c);
    return commands;
  }();
  return all;
}

void Line::Need(size_t count) const {
  // The command's own word is counted: a command with two arguments needs 3.
  if (t.size() != count) Misuse();
}

void Line::Misuse() const {
  // The message shows the usage from the command's table entry, and the SyntaxError ends the file.
  throw SyntaxError{fmt::format("{} is written: {}", t[0].text, command.usage)};
}

int64_t Line::Integer(const Token& tok) const {
  int64_t v = 0;
  // A quoted "5" is refused although it would parse, so a text is not taken for a number by
  // accident.
  if (tok.quoted || !ParseInt64(tok.text, v)) throw SyntaxError{fmt::format("\"{}\" is not a whole number", tok.text)};
  return v;
}

double Line::Number(const Token& tok) const {
  double v = 0;
  if (tok.quoted || !ParseDouble(tok.text, v)) throw SyntaxError{fmt::format("\"{}\" is not a number", tok.text)};
  return v;
}

// The command a line names: its first word, and its second where the command has several forms.
void Runner::Execute(const std::vector<Token>& t) {
  const std::string& name = t[0].text;
  const Command* word = nullptr;
  for (const Command& c : Commands()) {
    if (c.name != name) continue;
    // An entry without a second word matches by name alone; one with a second word must match that
    // too. The first match runs and ends the search.
    if (c.sub.empty() || (t.size() > 1 && c.sub == t[1].text)) return c.run(Line{*this, t, c});
    // The name fits but the second word does not. The first such entry is remembered, as a later
    // form may still match.
    if (!word) word = &c;
  }
  // No form matched, so the first one's other handler gets the line and decides what it means.
  if (word) return word->other(Line{*this, t, *word});
  throw SyntaxError{fmt::format("unknown command \"{}\"", name)};
}

}  // namespace portlot::app::scenario

namespace portlot::app {

std::string ScenarioHelp() {
  std::string text =
      "Usage: portlot scenario FILE... [--save-dir DIR]\n\n"
      "Plays scenario files headless, one command a line (# starts a comment). Each file runs in a\n"
      "fresh temporary save folder unless --save-dir is given, with the random generator seeded\n"
      "with 1. A failed expectation prints FILE:LINE: expected ..., got ... and the file goes on;\n"
      "a line that cannot be understood stops the file (FILE:LINE: ...). The run ends with\n"
      "\"N passed, M failed\" and exits 0 only when nothing failed.\n\n"
      "Commands:\n";
  constexpr size_t kColumn = 31;  // where the help of each command starts
  for (const scenario::Command& c : scenario::Commands()) {
    std::string entry = "  " + std::string(c.usage);
    // Pads the usage to the help column: an entry of 12 characters gets 19 blanks. One of 31 or
    // more leaves no gap, so its help starts on the next line at the same column.
    entry += entry.size() < kColumn ? std::string(kColumn - entry.size(), ' ') : "\n" + std::string(kColumn, ' ');
    for (char ch : c.help) {
      entry += ch;
      // Further lines of a help text are indented to stay in the column.
      if (ch == '\n') entry += std::string(kColumn, ' ');
    }
    text += entry + "\n";
  }
  text +=
      "\nTARGET is Class#n (the n-th live component of the class, in creation order), Class (its\n"
      "class-wide values) or an object path /Root/Child. A VALUE is store.KEY, scene, count Class,\n"
      "platform.quality (the graphics level), platform.url (the address last opened),\n"
      "platform.language, platform.reachability, ads.first.loads ads.second.loads (advert loads\n"
      "asked of a network), ads.first.shown ads.second.shown (its adverts put on screen),\n"
      "ads.showing (adverts on screen or waiting their turn), or a TARGET followed by .field steps\n"
      "and [i] indices; .object is a component's scene object; a scene object has .active, .shown,\n"
      ".text, .name, .tag, .x .y .z, .children and its components by class name\n"
      "(/Canvas.SlotParking). LITERAL: an integer, a float, true, false, none, a \"text\" with \\\"\n"
      "and \\\\ escapes, an object path (/Player), or $NAME.\n";
  return text;
}

ScenarioTotals RunScenarios(const std::vector<std::string>& files, const std::string& saveDir, std::ostream& out) {
  ScenarioTotals all;
  for (const std::string& file : files) {
    // Each file gets its own runner, so the engine, line count and totals start anew. Files given
    // the same save folder do share what is stored there, in the order listed.
    scenario::Runner runner(file, saveDir, out);
    ScenarioTotals t = runner.Run();
    all.passed += t.passed;
    all.failed += t.failed;
  }
  out << fmt::format("{} passed, {} failed\n", all.passed, all.failed);
  return all;
}

}  // namespace portlot::app
