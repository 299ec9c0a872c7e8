/*
 * Reads the stored language again every frame and copies the matching text into the 3D label, so a
 * language change shows up without anyone notifying this component.
 */
#include "game/ui/TMPLanguage.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/SaveKeys.h"
#include "game/ui/TextLanguage.h"

namespace portlot {

void TMPLanguage::OnCreate() {
  text = GetObject().Get<engine::Label3D>();
}

void TMPLanguage::OnFrame() {
  Refresh();
}

void TMPLanguage::Refresh() {
  // Looks the label up again while it is missing, so Refresh also works before OnCreate has run.
  if (!text) text = GetObject().Get<engine::Label3D>();
  ReadLanguage(language);
  // With no text for the language, the label keeps what it shows.
  if (const std::string* shown = TextForLanguage(language, textRu, textEng); shown && text && text->text != *shown)
    text->text = *shown;
}

namespace {
const auto reflectedTMPLanguage = engine::Reflect<TMPLanguage>("TMPLanguage")
                                      .Field("language", &TMPLanguage::language)
                                      .Field("text", &TMPLanguage::text)
                                      .Field("textRu", &TMPLanguage::textRu)
                                      .Field("textEng", &TMPLanguage::textEng);
}

}  // namespace portlot
