#pragma once
// The browser: the page's languages, its online state, links opened in a new tab. Built into the
// browser build only (the other builds have nothing here).
#ifdef __EMSCRIPTEN__
#include "engine/platform/Services.h"

namespace engine {

class BrowserPlatform : public PlatformServices {
 public:
  // The first of the browser's languages (navigator.languages), as an ISO 639 code.
  std::string SystemLanguage() override;
  // Offline when the browser says so; a phone's mobile connection reads as the carrier's.
  Reachability InternetReachability() override;
  // Only web addresses (http and https) are opened, each in a new tab with no way back into the
  // game's page.
  bool OpenUrl(const std::string& url) override;
};

}  // namespace engine
#endif
