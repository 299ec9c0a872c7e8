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
  // A download of the file, under its own name.
  bool OfferFile(const std::filesystem::path& file) override;
  // The browser's file picker; the file chosen is written to `into`.
  bool PickFile(const std::filesystem::path& into, std::function<void()> picked) override;
  // The page calls this when the picked file is in place (0: the player closed the picker).
  static void Picked(int written);
};

}  // namespace engine
#endif
