// What a scenario checks and shows: expect, remember, dump.
#include <algorithm>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "app/scenario/Runner.h"

namespace portlot::app::scenario {

namespace {

using engine::Value;
using Kind = engine::Value::Kind;

// Returns false in two ways: with why left empty the values simply do not match, with why filled
// the operator does not suit their kinds. Equality accepts any pair of kinds, the ordering
// operators only numbers.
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
  // Two integers are compared as integers; as soon as one side is not, both go through Number(),
  // so 2 < 2.5 works.
  const bool ints = got.kind == Kind::Int && want.kind == Kind::Int;
  auto cmp = [&](auto a, auto b) {
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
  };
  return ints ? cmp(got.i, want.i) : cmp(got.Number(), want.Number());
}

void Remember(const Line& l) {
  if (l.t.size() < 3) l.Misuse();
  // Tokens 0 and 1 are the command and the name, so the value starts at 2. ResolveValue moves at
  // past what it read, and a token left over is refused.
  size_t at = 2;
  Node n = l.run.ResolveValue(l.t, at);
  if (at != l.t.size()) throw SyntaxError{"remember takes one value"};
  l.run.remembered[l.t[1].text] = n.value;
}

// expect log "TEXT": a log line equal to TEXT, after the last one matched.
void ExpectLog(const Line& l) {
  const auto& t = l.t;
  if (!t[2].quoted) throw SyntaxError{"expect log takes a \"text\""};
  const auto& lines = l.run.Game().log.Lines();
  size_t& cursor = l.run.logCursor;
  for (size_t i = cursor; i < lines.size(); ++i) {
    if (lines[i] == t[2].text) {
      cursor = i + 1;
      l.run.Pass();
      return;
    }
  }
  l.run.Fail(fmt::format("expected log \"{}\", got {}", t[2].text,
                         cursor < lines.size()
                             ? fmt::format("\"{}\" and {} line(s) after it", lines[cursor], lines.size() - cursor - 1)
                             : std::string("no further log line")));
}

// Reads the left value, then the operator, then the literal. A RuntimeFailure while reading the
// left value counts as a failed expectation, while a SyntaxError passes through to the caller.
void Expect(const Line& l) {
  const auto& t = l.t;
  if (t.size() == 3 && t[1].text == "log" && !t[1].quoted) return ExpectLog(l);
  size_t at = 1;
  Node got;
  try {
    got = l.run.ResolveValue(t, at);
  } catch (const RuntimeFailure& f) {
    std::string rest;
    for (size_t i = 1; i < t.size(); ++i)
      rest += (i > 1 ? " " : "") + t[i].text;
    l.run.Fail(fmt::format("expected {}, got: {}", rest, f.what));
    return;
  }
  // Exactly the operator and one literal must remain: a value of one token leaves at at 2, so the
  // line has 4 tokens.
  if (at + 2 != t.size()) l.Misuse();
  const std::string& op = t[at].text;
  static const std::vector<std::string> ops{"==", "!=", "<", "<=", ">", ">=", "contains"};
  // Must come before Compare, which would treat an unknown operator between numbers as >=.
  if (std::find(ops.begin(), ops.end(), op) == ops.end())
    throw SyntaxError{fmt::format("unknown comparison \"{}\"", op)};
  Value want = l.run.Literal(t[at + 1]);
  std::string why;
  if (Compare(got.value, op, want, why)) {
    l.run.Pass();
  } else {
    l.run.Fail(fmt::format("expected {} {} {}, got {}{}", got.where, op, want.Describe(), got.value.Describe(),
                           why.empty() ? "" : " (" + why + ")"));
  }
}

void Dump(const Line& l) {
  if (l.t.size() != 2) l.Misuse();
  if (l.t[1].text == "store") {
    // Starting from an object makes an empty store print as {} and not as null.
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, value] : l.run.Game().store().Entries()) {
      // Integers stay JSON numbers, so they can be told from texts made of digits.
      if (auto* i = std::get_if<int32_t>(&value))
        j[key] = *i;
      else
        j[key] = std::get<std::string>(value);
    }
    l.run.Out() << j.dump(2) << "\n";
  } else {
    l.run.Out() << l.run.DumpNode(l.run.Resolve(l.t[1].text)) << "\n";
  }
}

const Command kCheckCommands[] = {
    {"remember", "", "remember NAME VALUE", "$NAME in a later literal stands for the value", Remember},
    {"expect", "", "expect VALUE OP LITERAL or expect log \"TEXT\"",
     "OP: == != < <= > >= contains; or a log line equal to TEXT, after the\n"
     "last one matched",
     Expect},
    {"dump", "", "dump store or dump TARGET", "JSON to standard output", Dump},
};

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const Command> CheckCommands() {
  return kCheckCommands;
}

}  // namespace portlot::app::scenario
