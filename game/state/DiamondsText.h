#pragma once
// The crystal label and the crystal balance `Diamonds`.
#include "engine/core/Component.h"
#include "engine/ui/Elements.h"

namespace portlot {

class DiamondsText : public engine::Component {
 public:
  static inline int Diamonds = 0;  // the crystal balance, stored under "Diamonds"

  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::Label> label_;
};

}  // namespace portlot
