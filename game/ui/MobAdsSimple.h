#pragma once
// The interstitial advert request: a reveal raises `ShowGoGo`, the advert component shows an
// advert at its next frame and lowers it.
#include "engine/core/Component.h"

namespace portlot {

class MobAdsSimple : public engine::Component {
 public:
  static inline bool ShowGoGo = false;
};

}  // namespace portlot
