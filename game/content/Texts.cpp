#include "game/content/Texts.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "game/content/Readers.h"

namespace portlot::content {

const std::string& Texts::Text(std::string_view key, bool russian) const {
  auto it = entries.find(key);
  if (it == entries.end()) throw ContentError(fmt::format("texts.json: {}: missing", key));
  return russian ? it->second.ru : it->second.en;
}

namespace reading {

namespace {

// A placeholder names its value by a number as the formatting counts them (0, 1, ... with no
// leading zero) or by a word.
bool IsPlaceholderName(std::string_view name) {
  if (name.empty()) return false;
  if (std::isdigit(static_cast<unsigned char>(name[0]))) {
    if (name.size() > 1 && name[0] == '0') return false;
    return name.size() <= 9 &&
           std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  }
  if (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_') return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The placeholders of a text, in order. Fails on a brace that opens or closes nothing, a
// placeholder without a name, and one with a format of its own.
std::vector<std::string> Placeholders(std::string_view text, const Where& at) {
  std::vector<std::string> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '}') {
      if (i + 1 < text.size() && text[i + 1] == '}') {
        ++i;
        continue;
      }
      at.Fail("a } closes no placeholder (a brace meant as a letter is written }})");
    }
    if (text[i] != '{') continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    const size_t close = text.find_first_of("{}", i + 1);
    if (close == std::string_view::npos || text[close] == '{')
      at.Fail("a { is not closed (a brace meant as a letter is written {{)");
    const std::string_view name = text.substr(i + 1, close - i - 1);
    if (name.empty()) at.Fail("{} names no value: write {0}, {1} ... or the value's name");
    if (name.find_first_of(":!") != std::string_view::npos)
      at.Fail(fmt::format("{{{}}} has a format of its own; the game formats the values it puts in", name));
    if (!IsPlaceholderName(name)) at.Fail(fmt::format("{{{}}} is no placeholder: a number or a name", name));
    found.emplace_back(name);
    i = close;
  }
  return found;
}

// Every placeholder of a text is one its use supplies (text::kFormatted); a text the game does
// not fill in holds only those of its English, numbered from {0} with no gap.
void CheckPlaceholders(std::string_view key, const TextPair& pair, const Where& at) {
  const std::vector<std::string> en = Placeholders(pair.en, at["en"]);
  const std::vector<std::string> ru = Placeholders(pair.ru, at["ru"]);
  const auto listed = std::find_if(std::begin(text::kFormatted), std::end(text::kFormatted),
                                   [&](const text::Formatted& f) { return f.key == key; });
  if (listed != std::end(text::kFormatted)) {
    std::string given;
    for (std::string_view name : listed->placeholders)
      if (!name.empty()) given += fmt::format("{}{{{}}}", given.empty() ? "" : ", ", name);
    const auto check = [&](const std::vector<std::string>& names, std::string_view language) {
      for (const std::string& name : names)
        if (std::find(listed->placeholders.begin(), listed->placeholders.end(), name) == listed->placeholders.end())
          at[language].Fail(fmt::format("{{{}}} is not a value this text is given; it is given {}", name, given));
    };
    check(en, "en");
    check(ru, "ru");
    return;
  }
  std::vector<unsigned long> numbers;
  for (const std::string& name : en)
    if (std::isdigit(static_cast<unsigned char>(name[0]))) numbers.push_back(std::stoul(name));
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  for (size_t i = 0; i < numbers.size(); ++i)
    if (numbers[i] != i)
      at["en"].Fail(
          fmt::format("{{{}}} has no {{{}}} before it: values are numbered from {{0}} with no gap", numbers[i], i));
  for (const std::string& name : ru)
    if (std::find(en.begin(), en.end(), name) == en.end())
      at["ru"].Fail(fmt::format("{{{}}} is not in the English text, so no value is given for it", name));
}

// A counted text has exactly the forms its language counts with: a missing form would show the
// wrong noun, a spare one would never show.
void CheckForms(std::string_view key, const TextPair& pair, const Where& at) {
  if (std::find(std::begin(text::kCounted), std::end(text::kCounted), key) == std::end(text::kCounted)) return;
  const auto check = [&](const std::string& text, std::string_view language, size_t wanted, std::string_view which) {
    const size_t forms = static_cast<size_t>(std::count(text.begin(), text.end(), '|')) + 1;
    if (forms != wanted)
      at[language].Fail(fmt::format("has {} forms split by |; a count needs {} ({})", forms, wanted, which));
  };
  check(pair.en, "en", 2, "one|other");
  check(pair.ru, "ru", 3, "one|few|many");
}

}  // namespace

TextPair ReadTextPair(const Json& value, const Where& at, std::string_view key) {
  RequireObject(value, at);
  TextPair pair{ReadText(value, at, "en"), ReadText(value, at, "ru")};
  CheckPlaceholders(key, pair, at);
  CheckForms(key, pair, at);
  return pair;
}

Texts ReadTexts(const Json& root) {
  const Where file("texts.json", "");
  RequireObject(root, file);
  Texts texts;
  for (const auto& [key, value] : root.items())
    texts.entries[key] = ReadTextPair(value, file[key], key);
  for (std::string_view key : text::kRequired) {
    if (!texts.entries.contains(key)) file[key].Fail("missing");
  }
  for (std::string_view key : text::kAdvertTexts) {
    if (!texts.entries.contains(key)) file[key].Fail("missing");
  }
  return texts;
}

}  // namespace reading
}  // namespace portlot::content
