#pragma once
// A fixed screen text in both languages: each frame it shows the Russian or the English text on
// the element of its own object, as the stored language says (the empty text or "English" mean
// English; any other value leaves the element as it is). The element is a label, a button, a
// dropdown (its options are the text's lines) or an input field (its placeholder).
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Elements.h"

namespace portlot {

// The text of `textRu` and `textEng` that the language value `language` asks for; nullptr when
// it asks for neither.
const std::string* TextForLanguage(const std::string& language, const std::string& textRu, const std::string& textEng);
// The stored language value (the empty text when absent or not a text), read into `into`.
void ReadLanguage(std::string& into);
// Writes `shown` into a label, a button, a dropdown (one option per line) or an input field.
void SetElementText(engine::UiElement& element, const std::string& shown);

class TextLanguage : public engine::Component {
 public:
  std::string language;  // the stored value as read in the latest frame
  engine::Ref<engine::UiElement> text;
  std::string textRu;
  std::string textEng;

  void OnCreate() override;
  void OnFrame() override;
  // Shows the text of the stored language now, also while hidden, so a panel shown in the
  // middle of a frame speaks the player's language from its first frame.
  void Refresh();
};

}  // namespace portlot
