#pragma once
// The language value under "Language": "Russian" or "English". The empty text (never chosen)
// and "English" mean English; any other value means no message is posted and labels keep their
// text, while the action itself goes on.
//
// How each language writes what the player reads: numbers ("10,000,000" and "1.5" in English,
// "10 000 000" with no-break spaces and "1,5" in Russian), counts with their nouns ("1 crystal",
// "2 crystals"; "1 кристалл", "2 кристалла", "5 кристаллов") and ordinals ("9th", "9-м").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace portlot {

enum class Lang { English, Russian, Other };

Lang LangOf(std::string_view value);
// The game's text `key` in that language; nothing for an unknown language.
std::optional<std::string> Say(std::string_view key, Lang lang);
// Posts the text (followed by `suffix`) to the banner, unless the language is unknown.
void Announce(Lang lang, std::string_view key, std::string_view suffix = "");
// The game's text `key` in the stored language, for panels that always show something: English
// when the stored language is one the game does not know.
std::string SayInStoredLanguage(std::string_view key);
bool StoredLanguageIsRussian();

// The language the player's texts are written in now: the stored one, or the one a text is being
// made in while a MakingTextIn lasts (a label made once in each language). English when no game
// runs.
Lang ShownLanguage();
class MakingTextIn {
 public:
  explicit MakingTextIn(Lang lang);
  ~MakingTextIn();
  MakingTextIn(const MakingTextIn&) = delete;
  MakingTextIn& operator=(const MakingTextIn&) = delete;

 private:
  std::optional<Lang> before_;
};

// A whole number with its thousands grouped: "10,000,000" in English, "10 000 000" in Russian
// (no-break spaces, so a number never breaks across lines). An unknown language writes English.
std::string FormatCount(int64_t value, Lang lang);
// A number with `decimals` digits after the point: "1.5" in English, "1,5" in Russian.
std::string FormatDecimal(double value, int decimals, Lang lang);
// A position in a row: "1st", "2nd", "3rd", "11th", "22nd" in English; in Russian the short form
// the game's texts use after a number ("9-м призом", "на 3-м уровне").
std::string Ordinal(int64_t n, Lang lang);

// Which form of a counted noun goes with n. English: One for 1, Many otherwise. Russian, by the
// last two digits: One for 1, 21, 101; Few for 2-4, 22-24; Many for 0, 5-20 (11-14 among them),
// 25-30.
enum class PluralForm { One, Few, Many };
PluralForm PluralOf(int64_t n, Lang lang);
// Texts that name a count keep their forms side by side, split by '|': English "one|other",
// Russian "one|few|many". The form for n, with {n} written as FormatCount(n).
inline constexpr char kFormSeparator = '|';
std::string CountedForm(std::string_view forms, int64_t n, Lang lang);
// The same for the game's text `key` in `lang` (English for an unknown language).
std::string Counted(std::string_view key, int64_t n, Lang lang);

// `text` with every `{name}` replaced by `value`.
std::string Fill(std::string text, std::string_view name, std::string_view value);

}  // namespace portlot
