#include "game/state/Language.h"

#include "game/content/Content.h"
#include "game/state/Announcement.h"
#include "game/state/SaveKeys.h"
#include "engine/Engine.h"

namespace portlot {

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

}  // namespace portlot
