#pragma once
// The key label. Keys are never spent or stored: the label always shows 100.
#include "engine/core/Component.h"
#include "engine/ui/Elements.h"

namespace portlot {

class KeyText : public engine::Component {
 public:
  static inline int Key = 0;

  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::Label> label_;
};

}  // namespace portlot
