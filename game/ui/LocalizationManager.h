#pragma once
// The player's language, kept under "Language" as "Russian" or "English". On the first start it
// follows the system language (Russian for Russian and Ukrainian, English for every other); each
// start writes it back as one of the two exact words. `Ru` and `Eng` are the settings' buttons.
// In the frame after a switch it also puts the new language on the fixed texts of every hidden
// panel, so a panel shown by the game mid-frame (the no-connection cover) never shows the old one.
// The settings' button of the language in use is drawn as the chosen one.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Elements.h"

namespace portlot {

class LocalizationManager : public engine::Component {
 public:
  std::string language;                  // what the store held at creation, before it was written back
  engine::Ref<engine::Button> RuButton;  // the settings' language buttons
  engine::Ref<engine::Button> EngButton;
  static constexpr glm::vec4 kChosenColor{0.16f, 0.52f, 0.30f, 1.0f};

  void OnCreate() override;
  void OnFrame() override;
  void Ru();
  void Eng();

 private:
  void MarkChosen(std::string_view stored);
  std::optional<std::string> followed_;  // the stored value the scene's texts were last given
};

}  // namespace portlot
