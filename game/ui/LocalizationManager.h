#pragma once
// The player's language, kept under "Language" as "Russian" or "English". On the first start it
// follows the system language (Russian for Russian and Ukrainian, English for every other); each
// start writes it back as one of the two exact words. `Ru` and `Eng` are the settings' buttons.
#include <string>

#include "engine/core/Component.h"

namespace portlot {

class LocalizationManager : public engine::Component {
 public:
  std::string language;  // what the store held at creation, before it was written back

  void OnCreate() override;
  void Ru();
  void Eng();
};

}  // namespace portlot
