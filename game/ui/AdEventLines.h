#pragma once
// The event handlers of a second-network advert that only write their line to the log, as both
// advert components subscribe them. The lines differ between the two only where they name the
// advert kind.
#include <functional>
#include <string>

#include "engine/ads/SecondNetwork.h"

namespace portlot {

struct AdEventLines {
  const char* loaded;
  const char* failedToLoad;  // followed by the network's message
  const char* shown;
  const char* dismissed;
  const char* failedToShow;  // followed by the network's message
};

// Subscribes one handler to each event of `advert` but the reward; each hands its line to
// `display`.
void SubscribeEventLines(engine::ads::SecondAdvert& advert, const AdEventLines& lines,
                         std::function<void(const std::string&)> display);

}  // namespace portlot
