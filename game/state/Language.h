#pragma once
// The language value under "Language": "Russian" or "English". The empty text (never chosen)
// and "English" mean English; any other value means no message is posted and labels keep their
// text, while the action itself goes on.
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

}  // namespace portlot
