/*
 * Answers the game's questions about its device and turns reachability into words and back. The
 * desktop answers come from SDL and the system's interface list, with reachability kept briefly
 * between calls, while the headless form just records an address and reports success. Quality
 * calls pass on to the engine's own functions.
 */
#include "engine/platform/Services.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/render/Quality.h"

namespace engine {

std::string_view ReachabilityName(Reachability r) {
  switch (r) {
    case Reachability::NotReachable:
      return "none";
    case Reachability::ViaCarrierDataNetwork:
      return "carrier";
    case Reachability::ViaLocalAreaNetwork:
      return "local";
  }
  return "none";
}

std::optional<Reachability> ReachabilityFromName(std::string_view name) {
  // Matching through ReachabilityName keeps both directions in step, but a new enum value must be
  // added to this list as well or its word is not recognised.
  for (Reachability r :
       {Reachability::NotReachable, Reachability::ViaCarrierDataNetwork, Reachability::ViaLocalAreaNetwork})
    if (ReachabilityName(r) == name) return r;
  return std::nullopt;
}

int PlatformServices::QualityLevel() const {
  return GetQualityLevel();
}

void PlatformServices::SetQualityLevel(int level) {
  // Without the qualifier the name would find this one-argument member and not compile.
  engine::SetQualityLevel(level, true);
}

bool HeadlessPlatform::OpenUrl(const std::string& url) {
  lastUrl_ = url;
  return true;
}

std::string DesktopPlatform::SystemLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string code;
  if (locales && locales[0].language) code = locales[0].language;
  // The locale list is a single allocation, so this one call frees its strings too; the code must
  // be copied out before it.
  SDL_free(locales);
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return code;
}

Reachability ReachabilityOfInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Reachability::NotReachable;
  bool local = false, carrier = false;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_addr || !i->ifa_name) continue;
    const int family = i->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = i->ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
    const std::string_view name = i->ifa_name;
    // Mobile broadband modems and dial-up links are the carrier's network.
    if (name.starts_with("wwan") || name.starts_with("ppp") || name.starts_with("rmnet"))
      carrier = true;
    else
      local = true;
  }
  freeifaddrs(list);
  // A local link wins when both kinds are up: eth0 together with wwan0 gives ViaLocalAreaNetwork.
  if (local) return Reachability::ViaLocalAreaNetwork;
  return carrier ? Reachability::ViaCarrierDataNetwork : Reachability::NotReachable;
}

Reachability DesktopPlatform::InternetReachability() {
  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  // An empty cache forces the first query; an answer taken at 10.0 s then serves calls until 10.5
  // s.
  if (!cached_ || now - cachedAt_ >= 0.5) {
    cached_ = ReachabilityOfInterfaces();
    cachedAt_ = now;
  }
  return *cached_;
}

bool DesktopPlatform::OpenUrl(const std::string& url) {
  lastUrl_ = url;
  return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine
