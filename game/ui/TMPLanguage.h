#pragma once
// A fixed text drawn in the 3D scene, in both languages: like TextLanguage, for the 3D label on
// its own object.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Elements.h"

namespace portlot {

class TMPLanguage : public engine::Component {
 public:
  std::string language;  // the stored value as read in the latest frame
  engine::Ref<engine::Label3D> text;
  std::string textRu;
  std::string textEng;

  void OnCreate() override;
  void OnFrame() override;
  // As TextLanguage::Refresh: the stored language's text now, shown or hidden.
  void Refresh();
};

}  // namespace portlot
