/*
 * Turns the stored language value into a Lang and makes the player's texts from it. Say and
 * Counted look texts up by key, while the Format functions, Ordinal and PluralOf apply each
 * language's number rules. CountedForm ties these together: PluralOf picks the form, FormatCount
 * writes the number and Fill puts it in. A MakingTextIn temporarily overrides the language
 * ShownLanguage reports, through the shared `making` variable.
 */
#include "game/state/Language.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "game/content/Content.h"
#include "game/state/Announcement.h"
#include "game/state/SaveKeys.h"

namespace portlot {

namespace {
// While a text is made in each language in turn, the language it is being made in.
std::optional<Lang> making;

// More than one byte in UTF-8, so Grouped takes its separator as text, not as a char.
constexpr std::string_view kNoBreakSpace = "\u00a0";

// Negated as unsigned, since the lowest int64_t has no positive counterpart to negate into.
uint64_t Magnitude(int64_t n) {
  return n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
}

std::string Grouped(uint64_t magnitude, std::string_view separator) {
  const std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where a multiple of three digits is left: 1234567 gets one before the 2
    // and one before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}
}  // namespace

Lang LangOf(std::string_view value) {
  if (value.empty() || value == "English") return Lang::English;
  if (value == "Russian") return Lang::Russian;
  return Lang::Other;
}

std::optional<std::string> Say(std::string_view key, Lang lang) {
  if (lang == Lang::Other) return std::nullopt;
  return content::Get().texts.Text(key, lang == Lang::Russian);
}

void Announce(Lang lang, std::string_view key, std::string_view suffix) {
  if (auto text = Say(key, lang)) Announcement::Post(*text + std::string(suffix));
}

bool StoredLanguageIsRussian() {
  return LangOf(engine::Prefs().GetString(keys::kLanguage)) == Lang::Russian;
}

std::string SayInStoredLanguage(std::string_view key) {
  return content::Get().texts.Text(key, StoredLanguageIsRussian());
}

Lang ShownLanguage() {
  if (making) return *making;
  if (!engine::Engine::Exists()) return Lang::English;
  return LangOf(engine::Prefs().GetString(keys::kLanguage));
}

// The previous value is kept, so scopes may nest as long as they end in reverse order.
MakingTextIn::MakingTextIn(Lang lang) : before_(making) {
  making = lang;
}
MakingTextIn::~MakingTextIn() {
  making = before_;
}

std::string FormatCount(int64_t value, Lang lang) {
  const std::string digits = Grouped(Magnitude(value), lang == Lang::Russian ? kNoBreakSpace : ",");
  return value < 0 ? "-" + digits : digits;
}

std::string FormatDecimal(double value, int decimals, Lang lang) {
  if (!std::isfinite(value)) return "-";
  decimals = std::clamp(decimals, 0, 9);
  // Rounded first, so that 0.96 with one decimal reads "1.0" and a tiny negative reads "0.0".
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(std::fabs(value) * scale);
  const bool negative = value < 0 && rounded > 0;
  std::string text = fmt::format("{:.{}f}", rounded / scale, decimals);
  const size_t point = text.find('.');
  // With 0 decimals there is no point: find gives npos, so substr takes the whole text and the
  // fraction is skipped below.
  const std::string whole = text.substr(0, point);
  std::string out = negative ? "-" : "";
  out += Grouped(std::strtoull(whole.c_str(), nullptr, 10), lang == Lang::Russian ? kNoBreakSpace : ",");
  if (point != std::string::npos) {
    out += lang == Lang::Russian ? ',' : '.';
    out.append(text, point + 1);
  }
  return out;
}

std::string Ordinal(int64_t n, Lang lang) {
  const std::string number = std::to_string(n);
  if (lang == Lang::Russian) return number + "-м";
  const uint64_t m = Magnitude(n);
  // 11, 12 and 13 take "th" despite their last digit, and so does 111, as 111 % 100 is 11.
  if (m % 100 >= 11 && m % 100 <= 13) return number + "th";
  switch (m % 10) {
    case 1:
      return number + "st";
    case 2:
      return number + "nd";
    case 3:
      return number + "rd";
    default:
      return number + "th";
  }
}

PluralForm PluralOf(int64_t n, Lang lang) {
  const uint64_t m = Magnitude(n);
  if (lang != Lang::Russian) return m == 1 ? PluralForm::One : PluralForm::Many;
  // Tested before the last digit: 12 is Many although it ends in 2, while 22 is Few.
  if (m % 100 >= 11 && m % 100 <= 14) return PluralForm::Many;
  if (m % 10 == 1) return PluralForm::One;
  if (m % 10 >= 2 && m % 10 <= 4) return PluralForm::Few;
  return PluralForm::Many;
}

std::string CountedForm(std::string_view forms, int64_t n, Lang lang) {
  std::vector<std::string_view> list;
  for (size_t start = 0;;) {
    const size_t end = forms.find(kFormSeparator, start);
    list.push_back(forms.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // English has one form for one and one for the rest: its second is the "many" form.
  size_t index = 0;
  switch (PluralOf(n, lang)) {
    case PluralForm::One:
      index = 0;
      break;
    case PluralForm::Few:
      index = 1;
      break;
    case PluralForm::Many:
      index = lang == Lang::Russian ? 2 : 1;
      break;
  }
  // The list holds at least one entry, even for empty `forms`, and a text with too few forms uses
  // its last.
  const std::string_view form = list[std::min(index, list.size() - 1)];
  return Fill(std::string(form), "n", FormatCount(n, lang));
}

std::string Counted(std::string_view key, int64_t n, Lang lang) {
  const bool russian = lang == Lang::Russian;
  return CountedForm(content::Get().texts.Text(key, russian), n, russian ? Lang::Russian : Lang::English);
}

std::string Fill(std::string text, std::string_view name, std::string_view value) {
  const std::string mark = fmt::format("{{{}}}", name);
  // The search goes on after the inserted value, so a value that contains the mark itself is not
  // filled again.
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}

}  // namespace portlot
