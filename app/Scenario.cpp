#include "app/Scenario.h"
#include "app/Window.h"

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

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/render/Quality.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Joystick.h"
#include "game/state/SaveFiles.h"
#include "game/ui/SaveTransfer.h"

namespace portlot::app {

namespace {

using engine::ClassInfo;
using engine::Component;
using engine::Object;
using engine::Registry;
using engine::Value;
using Kind = engine::Value::Kind;

// A line that cannot be understood: the file stops.
struct SyntaxError {
  std::string what;
};
// Something the game does not have right now (no such object, index past the end): the command
// or expectation fails and the file goes on.
struct RuntimeFailure {
  std::string what;
};

struct Token {
  std::string text;
  bool quoted = false;
};

std::vector<Token> Tokenize(const std::string& line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    Token t;
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '\\') {
          if (i >= line.size()) throw SyntaxError{"a backslash ends the line"};
          char e = line[i++];
          if (e == 'n') t.text += '\n';
          else if (e == '"' || e == '\\') t.text += e;
          else throw SyntaxError{fmt::format("unknown escape \\{} in a text", e)};
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          t.text += d;
        }
      }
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

bool ParseInt64(const std::string& s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

bool ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

// A place a value was read from, and how to write it back.
struct Node {
  Value value;
  const ClassInfo* statics = nullptr;  // a class's class-wide values
  std::function<std::string(const Value&)> set;
  std::string where;  // for messages
};

class Runner {
 public:
  Runner(std::string file, std::string saveDir, std::ostream& out)
      : file_(std::move(file)), saveDir_(std::move(saveDir)), out_(out) {}

  ScenarioTotals Run();

 private:
  void Execute(const std::vector<Token>& t);
  void SaveCommand(const std::vector<Token>& t);
  void Fail(const std::string& message);
  void Pass() { ++totals_.passed; }
  void RunFrames(int count);

  Node Resolve(const std::string& expr);
  Node ResolveValue(const std::vector<Token>& t, size_t& at);
  Node Step(const Node& from, const std::string& name);
  Node Index(const Node& from, size_t index);
  Value Literal(const Token& t);
  Component* ResolveComponent(const std::string& target, const std::string& method);
  std::string DumpNode(const Node& n);

  std::string file_;
  std::string saveDir_;
  std::ostream& out_;
  int line_ = 0;
  std::unique_ptr<engine::Engine> engine_;
  double dt_ = 1.0 / 60.0;
  size_t logCursor_ = 0;
  std::map<std::string, Value> remembered_;
  std::vector<engine::Key> taps_;
  ScenarioTotals totals_;
};

void Runner::Fail(const std::string& message) {
  ++totals_.failed;
  out_ << fmt::format("{}:{}: {}\n", file_, line_, message);
}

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
    std::string pattern = (fs::temp_directory_path() / "portlot-scenario-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      ++totals_.failed;
      out_ << fmt::format("{}: cannot make a temporary save folder\n", file_);
      return totals_;
    }
    dir = pattern;
    temporary = true;
  }
  // The quality level belongs to the program, not the run: each file leaves it as it found it.
  const int quality = engine::GetQualityLevel();
  engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{dir, 1, false});
  Registry::Get().ResetClassValues();  // each file starts as a fresh run
  engine_->random.onQueueMismatch = [this](const std::string& why) { Fail(why); };

  std::string text;
  while (std::getline(in, text)) {
    ++line_;
    try {
      std::vector<Token> tokens = Tokenize(text);
      if (tokens.empty()) continue;
      Execute(tokens);
    } catch (const SyntaxError& e) {
      Fail(e.what);
      break;
    } catch (const RuntimeFailure& e) {
      Fail(e.what);
    } catch (const std::exception& e) {
      engine_->store().DiscardFrame();  // what the failed step changed is never saved
      Fail(std::string("the game stopped with an error: ") + e.what());
      break;
    }
  }
  engine_.reset();
  engine::SetQualityLevel(quality);
  if (temporary) {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  return totals_;
}

void Runner::RunFrames(int count) {
  for (int i = 0; i < count; ++i) {
    engine_->Frame(dt_);
    for (engine::Key k : taps_) engine_->input.Release(k);
    taps_.clear();
  }
}

Value Runner::Literal(const Token& t) {
  if (t.quoted) return Value::Text(t.text);
  const std::string& s = t.text;
  if (s == "true") return Value::Bool(true);
  if (s == "false") return Value::Bool(false);
  if (s == "none") return Value::None();
  if (!s.empty() && s[0] == '$') {
    auto it = remembered_.find(s.substr(1));
    if (it == remembered_.end()) throw SyntaxError{fmt::format("nothing was remembered as \"{}\"", s.substr(1))};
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

Node Runner::Index(const Node& from, size_t index) {
  if (from.value.kind != Kind::List) throw RuntimeFailure{from.where + " is not a list"};
  if (index >= from.value.list.size())
    throw RuntimeFailure{fmt::format("{}[{}] is past the end (size {})", from.where, index, from.value.list.size())};
  Node n;
  n.value = from.value.list[index];
  n.where = fmt::format("{}[{}]", from.where, index);
  if (from.set) {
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
template <class L>
Node TextOf(L* label, const std::string& where) {
  Node n;
  n.value = Value::Text(label->text);
  n.where = where;
  n.set = [ref = engine::Ref<L>(label)](const Value& x) -> std::string {
    if (!ref) return "the label is gone";
    if (x.kind != Kind::Text) return "a text is needed";
    ref->text = x.s;
    return "";
  };
  return n;
}

std::optional<Node> LabelText(Object& o, const std::string& where) {
  if (auto* l = o.Get<engine::Label>()) return TextOf(l, where);
  if (auto* l = o.Get<engine::Label3D>()) return TextOf(l, where);
  if (auto* l = o.Get<engine::Button>()) return TextOf(l, where);
  if (auto* l = o.Get<engine::InputField>()) return TextOf(l, where);
  return std::nullopt;
}
}  // namespace

Node Runner::Step(const Node& from, const std::string& name) {
  const std::string where = from.where + "." + name;
  Node n;
  n.where = where;
  if (from.statics) {
    auto it = from.statics->statics.find(name);
    if (it == from.statics->statics.end())
      throw SyntaxError{fmt::format("class {} has no class-wide value \"{}\"", from.statics->name, name)};
    n.value = it->second.get(nullptr);
    auto setter = it->second.set;
    n.set = [setter](const Value& x) { return setter(nullptr, x); };
    return n;
  }
  if (from.value.kind == Kind::Component) {
    Component* c = from.value.component;
    if (name == "object") {
      n.value = Value::Of(&c->GetObject());
      return n;
    }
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
      const int axis = name[0] - 'x';
      n.value = Value::Float(o->Position()[axis]);
      n.set = [ref, axis](const Value& x) -> std::string {
        if (!ref) return "the object is gone";
        if (!x.IsNumber()) return "a number is needed";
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
  if (from.value.kind == Kind::None) throw RuntimeFailure{from.where + " is none"};
  throw SyntaxError{fmt::format("{} has no \"{}\"", from.where, name)};
}

// TARGET followed by .field and [i] steps.
Node Runner::Resolve(const std::string& expr) {
  size_t pos = 0;
  Node node;
  if (expr.empty()) throw SyntaxError{"a value is missing"};
  if (expr[0] == '/') {
    size_t end = expr.find_first_of(".[");
    std::string path = expr.substr(0, end);
    Object* o = engine_->world.FindPath(path);
    if (!o) throw RuntimeFailure{fmt::format("there is no object {} in scene \"{}\"", path, engine_->world.CurrentName())};
    node.value = Value::Of(o);
    node.where = path;
    pos = end == std::string::npos ? expr.size() : end;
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
      if (!ParseInt64(num, index) || index < 0) throw SyntaxError{fmt::format("\"{}\" is not an instance number", num)};
      auto found = engine_->world.ComponentsOfClass(cls);
      if (static_cast<size_t>(index) >= found.size())
        throw RuntimeFailure{fmt::format("there is no {}#{} (there are {})", cls, index, found.size())};
      node.value = Value::Of(found[static_cast<size_t>(index)]);
      node.where = fmt::format("{}#{}", cls, index);
      pos = numEnd == std::string::npos ? expr.size() : numEnd;
    } else {
      node.statics = info;
      node.where = cls;
    }
  }
  while (pos < expr.size()) {
    if (expr[pos] == '.') {
      size_t end = expr.find_first_of(".[", pos + 1);
      std::string name = expr.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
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
      pos = end + 1;
    } else {
      throw SyntaxError{fmt::format("unexpected \"{}\" in \"{}\"", expr[pos], expr)};
    }
  }
  return node;
}

// VALUE: store.KEY, scene, count Class, or TARGET with its steps.
Node Runner::ResolveValue(const std::vector<Token>& t, size_t& at) {
  if (at >= t.size()) throw SyntaxError{"a value is missing"};
  const Token& first = t[at++];
  Node n;
  if (first.quoted) throw SyntaxError{"a value to read is needed here, not a text"};
  if (first.text.rfind("store.", 0) == 0) {
    std::string key = first.text.substr(6);
    if (key.empty() && at < t.size() && t[at].quoted) key = t[at++].text;
    const auto* v = engine_->store().Find(key);
    n.value = !v ? Value::None()
                 : std::holds_alternative<int32_t>(*v) ? Value::Int(std::get<int32_t>(*v))
                                                      : Value::Text(std::get<std::string>(*v));
    n.where = "store." + key;
    return n;
  }
  if (first.text.rfind("platform.", 0) == 0) {
    engine::PlatformServices& device = engine_->platform();
    const std::string what = first.text.substr(9);
    if (what == "quality") n.value = Value::Int(device.QualityLevel());
    else if (what == "url") n.value = device.LastUrl() ? Value::Text(*device.LastUrl()) : Value::None();
    else if (what == "language") n.value = Value::Text(device.SystemLanguage());
    else if (what == "reachability") n.value = Value::Text(std::string(engine::ReachabilityName(device.InternetReachability())));
    else throw SyntaxError{fmt::format("the platform has no \"{}\" (quality, url, language, reachability)", what)};
    n.where = first.text;
    return n;
  }
  if (first.text.rfind("ads.", 0) == 0) {
    // What the advert network did: loads asked and adverts put on screen per network, and how
    // many are on screen (or waiting their turn) now.
    const auto& house = engine_->adverts.house;
    const std::string& what = first.text;
    using engine::ads::Network;
    if (what == "ads.first.loads") n.value = Value::Int(house.Loads(Network::First));
    else if (what == "ads.first.shown") n.value = Value::Int(house.Shown(Network::First));
    else if (what == "ads.second.loads") n.value = Value::Int(house.Loads(Network::Second));
    else if (what == "ads.second.shown") n.value = Value::Int(house.Shown(Network::Second));
    else if (what == "ads.showing") n.value = Value::Int(house.Showing());
    else throw SyntaxError{fmt::format("\"{}\" is not one of ads.first.loads, ads.first.shown, ads.second.loads, ads.second.shown, ads.showing", what)};
    n.where = what;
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
    n.value = Value::Int(static_cast<int64_t>(engine_->world.ComponentsOfClass(cls).size()));
    n.where = "count " + cls;
    return n;
  }
  return Resolve(first.text);
}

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

std::string Runner::DumpNode(const Node& n) {
  nlohmann::json j;
  auto fieldsOf = [](const std::map<std::string, engine::FieldInfo, std::less<>>& fields, void* owner) {
    nlohmann::json f = nlohmann::json::object();
    for (auto& [name, field] : fields) f[name] = nlohmann::json::parse(field.get(owner).Json());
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
    for (auto& c : o->Components()) j["components"].push_back(c->ClassName());
    for (auto& c : o->Children()) j["children"].push_back(c->name);
  } else {
    j = nlohmann::json::parse(n.value.Json());
  }
  return j.dump(2);
}

bool Compare(const Value& got, const std::string& op, const Value& want, std::string& why) {
  if (op == "==") return got == want;
  if (op == "!=") return !(got == want);
  if (op == "contains") {
    if (got.kind == Kind::Text && want.kind == Kind::Text) return got.s.find(want.s) != std::string::npos;
    if (got.kind == Kind::List) {
      for (auto& e : got.list)
        if (e == want) return true;
      return false;
    }
    why = "contains needs a text or a list";
    return false;
  }
  if (!got.IsNumber() || !want.IsNumber()) {
    why = op + " compares numbers";
    return false;
  }
  const bool ints = got.kind == Kind::Int && want.kind == Kind::Int;
  auto cmp = [&](auto a, auto b) {
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
  };
  return ints ? cmp(got.i, want.i) : cmp(got.Number(), want.Number());
}

// save export|import FILE, save write FILE "TEXT", save truncate FILE BYTES: the save carried to
// and from a file, and hand-made files to import. A relative FILE lies in the save folder.
void Runner::SaveCommand(const std::vector<Token>& t) {
  const char* usage = "save export FILE, save import FILE, save write FILE \"TEXT\" or save truncate FILE BYTES";
  if (t.size() < 3) throw SyntaxError{fmt::format("save is written: {}", usage)};
  const std::string& sub = t[1].text;
  std::filesystem::path file = t[2].text;
  if (file.is_relative()) file = engine_->SaveDir() / file;
  if (sub == "export" && t.size() == 3) {
    const saves::Outcome outcome = saves::Export(engine_->store(), file);
    engine_->log.Write("save: " + outcome.message);
    if (!outcome.ok) throw RuntimeFailure{outcome.message};
  } else if (sub == "import" && t.size() == 3) {
    taps_.clear();
    SaveTransfer::ImportNow(file.string());
    logCursor_ = std::min(logCursor_, engine_->log.Lines().size());
  } else if (sub == "write" && t.size() == 4 && t[3].quoted) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << t[3].text;
  } else if (sub == "truncate" && t.size() == 4) {
    int64_t bytes = 0;
    if (t[3].quoted || !ParseInt64(t[3].text, bytes) || bytes < 0) throw SyntaxError{"save truncate needs a number of bytes"};
    std::error_code ec;
    std::filesystem::resize_file(file, static_cast<uintmax_t>(bytes), ec);
    if (ec) throw RuntimeFailure{fmt::format("cannot cut {}: {}", file.string(), ec.message())};
  } else {
    throw SyntaxError{fmt::format("save is written: {}", usage)};
  }
}

void Runner::Execute(const std::vector<Token>& t) {
  const std::string& cmd = t[0].text;
  auto need = [&](size_t count, const char* form) {
    if (t.size() != count) throw SyntaxError{fmt::format("{} is written: {}", cmd, form)};
  };
  auto integer = [&](const Token& tok) {
    int64_t v = 0;
    if (tok.quoted || !ParseInt64(tok.text, v)) throw SyntaxError{fmt::format("\"{}\" is not a whole number", tok.text)};
    return v;
  };
  auto number = [&](const Token& tok) {
    double v = 0;
    if (tok.quoted || !ParseDouble(tok.text, v)) throw SyntaxError{fmt::format("\"{}\" is not a number", tok.text)};
    return v;
  };

  if (cmd == "seed") {
    need(2, "seed N");
    engine_->random.Seed(static_cast<uint64_t>(integer(t[1])));
  } else if (cmd == "rng") {
    if (t.size() < 2) throw SyntaxError{"rng is written: rng V1 V2 ..."};
    std::vector<int> values;
    for (size_t i = 1; i < t.size(); ++i) {
      int64_t v = integer(t[i]);
      if (v < INT32_MIN || v > INT32_MAX) throw SyntaxError{"a drawn value must fit in 32 bits"};
      values.push_back(static_cast<int>(v));
    }
    engine_->random.Queue(values);
  } else if (cmd == "store") {
    if (t.size() < 2) throw SyntaxError{"store is written: store set KEY VALUE, store delete KEY or store clear"};
    const std::string& sub = t[1].text;
    if (sub == "set") {
      need(4, "store set KEY VALUE");
      if (t[3].quoted) {
        engine_->store().SetString(t[2].text, t[3].text);
      } else {
        int64_t v = integer(t[3]);
        if (v < INT32_MIN || v > INT32_MAX) throw SyntaxError{"a stored integer must fit in 32 bits"};
        engine_->store().SetInt(t[2].text, static_cast<int32_t>(v));
      }
    } else if (sub == "delete") {
      need(3, "store delete KEY");
      engine_->store().DeleteKey(t[2].text);
    } else if (sub == "clear") {
      need(2, "store clear");
      engine_->store().DeleteAll();
    } else {
      throw SyntaxError{fmt::format("unknown store command \"{}\"", sub)};
    }
  } else if (cmd == "restart") {
    need(1, "restart");
    taps_.clear();
    engine_->Restart();
    logCursor_ = std::min(logCursor_, engine_->log.Lines().size());
  } else if (cmd == "save") {
    SaveCommand(t);
  } else if (cmd == "load") {
    need(2, "load SCENE");
    if (!engine_->world.LoadSceneNow(t[1].text)) throw SyntaxError{fmt::format("unknown scene \"{}\"", t[1].text)};
    engine_->store().CommitFrame();
  } else if (cmd == "dt") {
    need(2, "dt SECONDS");
    double v = number(t[1]);
    if (!(v > 0.0) || v > 10.0) throw SyntaxError{"dt must be above 0 and at most 10 seconds"};
    dt_ = v;
  } else if (cmd == "frames") {
    need(2, "frames N");
    int64_t n = integer(t[1]);
    if (n < 0 || n > 10'000'000) throw SyntaxError{"frames must be between 0 and 10,000,000"};
    RunFrames(static_cast<int>(n));
  } else if (cmd == "wait") {
    need(2, "wait SECONDS");
    double s = number(t[1]);
    if (s < 0 || s > 1e6) throw SyntaxError{"wait must be between 0 and 1,000,000 seconds"};
    const double end = engine_->time.time + s;
    while (engine_->time.time + 1e-7 < end) RunFrames(1);
  } else if (cmd == "call") {
    if (t.size() != 3 && t.size() != 4) throw SyntaxError{"call is written: call TARGET METHOD [INT]"};
    Component* c = ResolveComponent(t[1].text, t[2].text);
    const ClassInfo* info = c->Info();
    auto it = info ? info->methods.find(t[2].text) : decltype(info->methods.end()){};
    if (!info || it == info->methods.end())
      throw SyntaxError{fmt::format("class {} has no method \"{}\"", c->ClassName(), t[2].text)};
    if (it->second.takesInt != (t.size() == 4))
      throw SyntaxError{fmt::format("{}.{} takes {}", c->ClassName(), t[2].text,
                                    it->second.takesInt ? "one integer" : "no argument")};
    int64_t arg = t.size() == 4 ? integer(t[3]) : 0;
    if (arg < INT32_MIN || arg > INT32_MAX) throw SyntaxError{"the argument must fit in 32 bits"};
    it->second.call(*c, static_cast<int>(arg));
  } else if (cmd == "press") {
    need(2, "press PATH");
    Node n = Resolve(t[1].text);
    if (n.value.kind != Kind::Object) throw SyntaxError{"press takes the path of a button's object"};
    Object* o = n.value.object;
    auto* button = o->Get<engine::Button>();
    if (!button) throw RuntimeFailure{fmt::format("{} is not a button", o->Path())};
    if (!o->ActiveInHierarchy()) throw RuntimeFailure{fmt::format("button {} is hidden, a player cannot press it", o->Path())};
    if (!button->Press()) throw RuntimeFailure{fmt::format("button {} cannot be pressed", o->Path())};
  } else if (cmd == "click") {
    // A click where a player sees the element: whatever lies on top there takes it, so a button
    // under an open panel is not pressed.
    need(2, "click PATH");
    Node n = Resolve(t[1].text);
    if (n.value.kind != Kind::Object) throw SyntaxError{"click takes the path of an element's object"};
    Object* o = n.value.object;
    auto* element = o->Get<engine::UiElement>();
    if (!element) throw RuntimeFailure{fmt::format("{} is not an interface element", o->Path())};
    engine::Scene* scene = engine_->world.Current();
    if (!scene) throw RuntimeFailure{"no scene is loaded"};
    constexpr int kW = static_cast<int>(engine::kReferenceWidth), kH = static_cast<int>(engine::kReferenceHeight);
    const glm::vec4 r = engine::LayoutRect(element->rect, kW, kH);
    const auto order = engine::DrawOrder(*scene, kW, kH);
    const auto* top = engine::TopmostAt(order, {r.x + r.z * 0.5f, r.y + r.w * 0.5f});
    if (auto* button = const_cast<engine::Button*>(dynamic_cast<const engine::Button*>(top))) button->Press();
  } else if (cmd == "set") {
    if (t.size() != 3) throw SyntaxError{"set is written: set VALUE LITERAL"};
    Node n = Resolve(t[1].text);
    if (!n.set) throw SyntaxError{fmt::format("{} cannot be set", n.where)};
    Value v = Literal(t[2]);
    if (std::string why = n.set(v); !why.empty()) throw RuntimeFailure{fmt::format("cannot set {}: {}", n.where, why)};
  } else if (cmd == "key") {
    need(3, "key down|up|tap KEY");
    auto key = engine::Input::KeyFromName(t[2].text);
    if (!key) throw SyntaxError{fmt::format("unknown key \"{}\"", t[2].text)};
    const std::string& how = t[1].text;
    if (how == "down") engine_->input.Press(*key);
    else if (how == "up") engine_->input.Release(*key);
    else if (how == "tap") {
      engine_->input.Press(*key);
      taps_.push_back(*key);
    } else throw SyntaxError{"key is written: key down|up|tap KEY"};
  } else if (cmd == "axis") {
    need(3, "axis NAME VALUE");
    engine_->input.SetAxis(t[1].text, static_cast<float>(number(t[2])));
  } else if (cmd == "stick") {
    // The on-screen joystick held at X, Y (in units of its radius) until the next stick command.
    need(3, "stick X Y");
    const glm::vec2 drag{static_cast<float>(number(t[1])), static_cast<float>(number(t[2]))};
    auto sticks = engine_->world.ComponentsOfClass("FixedJoystick");
    if (sticks.empty()) throw RuntimeFailure{"there is no on-screen joystick in this scene"};
    for (Component* c : sticks) static_cast<engine::FixedJoystick*>(c)->SetInput(drag);
  } else if (cmd == "platform") {
    // What the headless device reports from now on: its system language, its reachability.
    need(3, "platform language CODE | platform reachability none|carrier|local");
    auto* device = dynamic_cast<engine::HeadlessPlatform*>(&engine_->platform());
    if (!device) throw RuntimeFailure{"this run asks a real device, which a scenario cannot set"};
    if (t[1].text == "language") {
      device->language = t[2].text;
    } else if (t[1].text == "reachability") {
      auto r = engine::ReachabilityFromName(t[2].text);
      if (!r) throw SyntaxError{"platform reachability is none, carrier or local"};
      device->reachability = *r;
    } else {
      throw SyntaxError{fmt::format("unknown platform setting \"{}\" (language or reachability)", t[1].text)};
    }
  } else if (cmd == "ads") {
    // What an advert network's next loads do, and how a shown rewarded advert ends.
    const char* form = "ads first|second fill|nofill|slow, or ads second watch|skip";
    need(3, form);
    const std::string& network = t[1].text;
    const std::string& what = t[2].text;
    if (network != "first" && network != "second") throw SyntaxError{fmt::format("ads is written: {}", form)};
    auto& house = engine_->adverts.house;
    const auto which = network == "first" ? engine::ads::Network::First : engine::ads::Network::Second;
    if (what == "fill") house.SetFill(which, engine::ads::Fill::Fill);
    else if (what == "nofill") house.SetFill(which, engine::ads::Fill::NoFill);
    else if (what == "slow") house.SetFill(which, engine::ads::Fill::Slow);
    else if (network == "second" && (what == "watch" || what == "skip")) house.SetWatch(what == "watch");
    else throw SyntaxError{fmt::format("ads is written: {}", form)};
  } else if (cmd == "remember") {
    if (t.size() < 3) throw SyntaxError{"remember is written: remember NAME VALUE"};
    size_t at = 2;
    Node n = ResolveValue(t, at);
    if (at != t.size()) throw SyntaxError{"remember takes one value"};
    remembered_[t[1].text] = n.value;
  } else if (cmd == "expect") {
    if (t.size() == 3 && t[1].text == "log" && !t[1].quoted) {
      if (!t[2].quoted) throw SyntaxError{"expect log takes a \"text\""};
      const auto& lines = engine_->log.Lines();
      for (size_t i = logCursor_; i < lines.size(); ++i) {
        if (lines[i] == t[2].text) {
          logCursor_ = i + 1;
          Pass();
          return;
        }
      }
      Fail(fmt::format("expected log \"{}\", got {}", t[2].text,
                       logCursor_ < lines.size() ? fmt::format("\"{}\" and {} line(s) after it", lines[logCursor_], lines.size() - logCursor_ - 1)
                                                : std::string("no further log line")));
      return;
    }
    size_t at = 1;
    Node got;
    try {
      got = ResolveValue(t, at);
    } catch (const RuntimeFailure& f) {
      std::string rest;
      for (size_t i = 1; i < t.size(); ++i) rest += (i > 1 ? " " : "") + t[i].text;
      Fail(fmt::format("expected {}, got: {}", rest, f.what));
      return;
    }
    if (at + 2 != t.size()) throw SyntaxError{"expect is written: expect VALUE OP LITERAL or expect log \"TEXT\""};
    const std::string& op = t[at].text;
    static const std::vector<std::string> ops{"==", "!=", "<", "<=", ">", ">=", "contains"};
    if (std::find(ops.begin(), ops.end(), op) == ops.end()) throw SyntaxError{fmt::format("unknown comparison \"{}\"", op)};
    Value want = Literal(t[at + 1]);
    std::string why;
    if (Compare(got.value, op, want, why)) {
      Pass();
    } else {
      Fail(fmt::format("expected {} {} {}, got {}{}", got.where, op, want.Describe(), got.value.Describe(),
                       why.empty() ? "" : " (" + why + ")"));
    }
  } else if (cmd == "screenshot") {
    if (t.size() != 2 && t.size() != 4) throw SyntaxError{"screenshot is written: screenshot FILE [WIDTH HEIGHT]"};
    int64_t w = 1280, h = 720;
    if (t.size() == 4) {
      w = integer(t[2]);
      h = integer(t[3]);
      if (w < 16 || h < 16 || w > 4096 || h > 4096) throw SyntaxError{"a screenshot is 16 to 4096 pixels a side"};
    }
    std::string error;
    if (!TakeScreenshot(t[1].text, static_cast<int>(w), static_cast<int>(h), error))
      throw RuntimeFailure{fmt::format("screenshot {}: {}", t[1].text, error)};
  } else if (cmd == "dump") {
    if (t.size() != 2) throw SyntaxError{"dump is written: dump store or dump TARGET"};
    if (t[1].text == "store") {
      nlohmann::json j = nlohmann::json::object();
      for (auto& [key, value] : engine_->store().Entries()) {
        if (auto* i = std::get_if<int32_t>(&value)) j[key] = *i;
        else j[key] = std::get<std::string>(value);
      }
      out_ << j.dump(2) << "\n";
    } else {
      out_ << DumpNode(Resolve(t[1].text)) << "\n";
    }
  } else {
    throw SyntaxError{fmt::format("unknown command \"{}\"", cmd)};
  }
}

}  // namespace

ScenarioTotals RunScenarios(const std::vector<std::string>& files, const std::string& saveDir, std::ostream& out) {
  ScenarioTotals all;
  for (const std::string& file : files) {
    Runner runner(file, saveDir, out);
    ScenarioTotals t = runner.Run();
    all.passed += t.passed;
    all.failed += t.failed;
  }
  out << fmt::format("{} passed, {} failed\n", all.passed, all.failed);
  return all;
}

}  // namespace portlot::app
