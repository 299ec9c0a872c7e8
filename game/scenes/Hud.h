#pragma once
// The parts every playing scene shows: the wallet labels (coins, crystals, keys), the banner and
// the marathon with the timed income.
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/Elements.h"
#include "game/ui/TMPLanguage.h"
#include "game/ui/TextLanguage.h"

namespace portlot::scenes {

// The player chose Russian (the stored language); scenes build their texts in it.
bool InRussian();
// A menu or button text from the content, in the player's language.
std::string Caption(std::string_view key);
// A rectangle centred on the screen's middle, offset by (x, y) reference pixels.
engine::UiRect Centre(float x, float y, float w, float h);
// A screen button as a child of `parent`.
engine::Button& AddButton(engine::Object& parent, std::string name, std::string text, const engine::UiRect& rect);

// What the renderer draws for `o`: a procedural shape with its colour and size.
engine::Object& AddLook(engine::Object& o, const char* shape, glm::vec3 color, glm::vec3 size);

// A screen label as a child of `parent`.
engine::Label& AddLabel(engine::Object& parent, std::string name, std::string text, const engine::UiRect& rect,
                        float fontSize = 36.0f);

// A text made by `make` once in each language: while it runs, InRussian() and Caption() answer
// for the language it is being made in.
struct TextPair {
  std::string ru;
  std::string en;
};
TextPair InBothLanguages(const std::function<std::string()>& make);

// A fixed text in both languages on a label, button, dropdown or input field: a TextLanguage
// holding the content's text `key` in each language, shown at once in the player's language.
portlot::TextLanguage& Localize(engine::UiElement& element, std::string_view key);
portlot::TextLanguage& Localize(engine::UiElement& element, std::string textRu, std::string textEng);
// ... made by `make` in each language (see InBothLanguages).
portlot::TextLanguage& Localize(engine::UiElement& element, const std::function<std::string()>& make);
// The same for a label drawn in the 3D scene (a TMPLanguage).
portlot::TMPLanguage& Localize(engine::Label3D& label, std::string textRu, std::string textEng);
portlot::TMPLanguage& Localize(engine::Label3D& label, const std::function<std::string()>& make);
// A screen button or label whose text is the content's text `key`, in both languages.
engine::Button& AddCaptionButton(engine::Object& parent, std::string name, std::string_view key,
                                 const engine::UiRect& rect);
engine::Label& AddCaptionLabel(engine::Object& parent, std::string name, std::string_view key,
                               const engine::UiRect& rect, float fontSize = 36.0f);

// The menus every playing scene holds, under the HUD object: the menu button, the pause,
// settings and money-plus panels, the no-connection cover, the language, and the hidden promo
// menu opened from the wallet's coin.
void AddMenus(engine::Object& hud);

// Creates the root "Canvas"-style HUD object `name` holding the wallet labels, the banner and the
// marathon (see Marathon.h).
engine::Object& BuildHud(engine::Scene& scene, const std::string& name = "Hud");

}  // namespace portlot::scenes
