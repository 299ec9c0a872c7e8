#pragma once
// Inside the scenario runner: the pieces its commands share. The runner reads a file line by
// line, splits each line into tokens and hands it to the command named by its first word (and,
// for a few commands, its second), found in one table. Each command is a small function in the
// file of its topic; a line that does not fit its command stops the file with a message that says
// how the command is written.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/Scenario.h"
#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Focus.h"

namespace portlot::app::scenario {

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

bool ParseInt64(const std::string& s, int64_t& out);
bool ParseDouble(const std::string& s, double& out);

// A place a value was read from, and how to write it back.
struct Node {
  engine::Value value;
  const engine::ClassInfo* statics = nullptr;  // a class's class-wide values
  std::function<std::string(const engine::Value&)> set;
  std::string where;  // for messages
};

// One file's run: the game it plays, where it is in the file, and what it has counted.
class Runner {
 public:
  Runner(std::string file, std::string saveDir, std::ostream& out)
      : file_(std::move(file)), saveDir_(std::move(saveDir)), out_(out) {}

  ScenarioTotals Run();

  // What the commands use.
  void Fail(const std::string& message);
  void Pass() { ++totals_.passed; }
  void RunFrames(int count);
  Node Resolve(const std::string& expr);
  Node ResolveValue(const std::vector<Token>& t, size_t& at);
  engine::Value Literal(const Token& t);
  engine::Component* ResolveComponent(const std::string& target, const std::string& method);
  std::string DumpNode(const Node& n);

  engine::Engine& Game() { return *engine_; }
  std::ostream& Out() { return out_; }
  double dt = 1.0 / 60.0;                           // the frame length from now on
  size_t logCursor = 0;                             // log lines before this one are matched
  std::map<std::string, engine::Value> remembered;  // remember NAME VALUE
  std::vector<engine::Key> taps;                    // keys tapped: let go after the next frame
  // The keyboard and gamepad focus on the reference screen, as the window keeps it.
  engine::FocusRing focus;
  // Brings the focus up to the screen as it is now, and says which control it is on.
  engine::UiElement* UpdateFocus();

 private:
  void Execute(const std::vector<Token>& t);
  void FinishSaveWork();
  Node Step(const Node& from, const std::string& name);
  Node Index(const Node& from, size_t index);

  std::string file_;
  std::string saveDir_;
  std::ostream& out_;
  int line_ = 0;
  std::unique_ptr<engine::Engine> engine_;
  ScenarioTotals totals_;
};

struct Command;

// A line handed to its command: the runner, the line's tokens and the command's own entry.
struct Line {
  Runner& run;
  const std::vector<Token>& t;
  const Command& command;

  // The line has exactly `count` tokens, or it is refused with the command's usage.
  void Need(size_t count) const;
  [[noreturn]] void Misuse() const;
  int64_t Integer(const Token& tok) const;
  double Number(const Token& tok) const;
};

using Handler = void (*)(const Line&);

// One entry of the command table. `sub` is the second word for commands written in several forms
// (store set, store delete ...); `other` then handles a line whose second word is none of them.
struct Command {
  std::string_view name;
  std::string_view sub;
  std::string_view usage;
  std::string_view help;
  Handler run;
  Handler other = nullptr;
};

// The commands by topic, in the order the help lists them.
std::span<const Command> RunCommands();       // the run, its random draws and its time
std::span<const Command> StoreCommands();     // the store's keys
std::span<const Command> SaveFileCommands();  // the save to and from a file
std::span<const Command> InputCommands();     // calls, buttons, fields, keys and the stick
std::span<const Command> CheckCommands();     // expectations, remembered values and dumps
std::span<const Command> PlatformCommands();  // the device, the advert networks, screenshots

// Every command, in help order.
const std::vector<Command>& Commands();

}  // namespace portlot::app::scenario
