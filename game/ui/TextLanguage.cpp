/*
 * Keeps one on-screen element in step with the stored language. In each frame Refresh reads the
 * preference into the component's own string, picks one of its two texts by it and passes that
 * text to SetElementText, which tells the element types apart by dynamic_cast. Because the
 * preference is polled, a language change needs no notification.
 */
#include "game/ui/TextLanguage.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/Language.h"
#include "game/state/SaveKeys.h"

namespace portlot {

void ReadLanguage(std::string& into) {
  const auto* stored = engine::Prefs().Find(keys::kLanguage);
  const std::string* text = stored ? std::get_if<std::string>(stored) : nullptr;
  // A missing value and one of another type both end as the empty text, so no earlier language
  // lingers in the caller's string.
  if (!text)
    into.clear();
  else if (into != *text)
    into = *text;
}

const std::string* TextForLanguage(const std::string& language, const std::string& textRu, const std::string& textEng) {
  switch (LangOf(language)) {
    case Lang::English:
      return &textEng;
    case Lang::Russian:
      return &textRu;
    case Lang::Other:
      return nullptr;
  }
  // Reached only by a value outside the three cases; it leaves the element alone, as Other does.
  return nullptr;
}

// Each write only when the text differs: labels are rewritten every frame, and an unchanged
// text costs no allocation.
void SetElementText(engine::UiElement& element, const std::string& shown) {
  if (auto* label = dynamic_cast<engine::Label*>(&element)) {
    if (label->text != shown) label->text = shown;
  } else if (auto* button = dynamic_cast<engine::Button*>(&element)) {
    if (button->text != shown) button->text = shown;
  } else if (auto* dropdown = dynamic_cast<engine::Dropdown*>(&element)) {
    std::vector<std::string> options;
    size_t start = 0;
    // The `<=` keeps the last line, even an empty one: "a\nb" gives two options, "a\n" gives "a"
    // and an empty one, and an empty text gives a single empty option.
    while (start <= shown.size()) {
      const size_t end = std::min(shown.find('\n', start), shown.size());
      options.push_back(shown.substr(start, end - start));
      start = end + 1;
    }
    // The selection stays where it was: only the option texts follow the language.
    if (options != dropdown->options) dropdown->options = std::move(options);
  } else if (auto* field = dynamic_cast<engine::InputField*>(&element)) {
    if (field->placeholder != shown)
      field->placeholder = shown;  // what the empty field asks for; the player's text is their own
  }
}

namespace {
// The order decides when an object carries several of these: a label wins over a button, and so on
// down.
engine::UiElement* OwnElement(engine::Object& o) {
  if (auto* label = o.Get<engine::Label>()) return label;
  if (auto* button = o.Get<engine::Button>()) return button;
  if (auto* dropdown = o.Get<engine::Dropdown>()) return dropdown;
  return o.Get<engine::InputField>();
}
}  // namespace

void TextLanguage::OnCreate() {
  text = OwnElement(GetObject());
}

void TextLanguage::OnFrame() {
  Refresh();
}

void TextLanguage::Refresh() {
  // Looks again while the reference is empty, so an element added after OnCreate is still found.
  if (!text) text = OwnElement(GetObject());
  ReadLanguage(language);
  if (const std::string* shown = TextForLanguage(language, textRu, textEng); shown && text)
    SetElementText(*text, *shown);
}

namespace {
const auto reflectedTextLanguage = engine::Reflect<TextLanguage>("TextLanguage")
                                       .Field("language", &TextLanguage::language)
                                       .Field("text", &TextLanguage::text)
                                       .Field("textRu", &TextLanguage::textRu)
                                       .Field("textEng", &TextLanguage::textEng);
}

}  // namespace portlot
