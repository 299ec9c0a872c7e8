#pragma once
// What the game asks of the device it runs on: the system language, whether the internet can be
// reached, opening an address in the system browser, and the graphics quality level. The desktop
// form asks the machine; the headless form answers from plain state that tests and scenarios set,
// so a run with no display and no network stays deterministic.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How the internet can be reached, as phones report it.
enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// "none", "carrier", "local": the scenario language's words for them.
std::string_view ReachabilityName(Reachability r);
std::optional<Reachability> ReachabilityFromName(std::string_view name);

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  // The player's preferred language as an ISO 639 code in lower case ("ru", "en"); empty when
  // the system does not say.
  virtual std::string SystemLanguage() = 0;
  virtual Reachability InternetReachability() = 0;
  // Hands the address to the system browser; false when it could not.
  virtual bool OpenUrl(const std::string& url) = 0;

  // The browser: a file the game wrote (an exported save) is handed to the player as a download.
  // False where files stay where they were written (the desktop: the player typed the path).
  virtual bool OfferFile(const std::filesystem::path& /*file*/) { return false; }
  // The browser: the player picks a file of their own with the browser's file picker; it is
  // copied to `into` and `picked` runs, between frames. False where there is no picker (the
  // player types a path instead); a picker closed with no file calls nothing.
  virtual bool PickFile(const std::filesystem::path& /*into*/, std::function<void()> /*picked*/) { return false; }

  // The last address the game asked to open (whether or not a browser took it).
  const std::optional<std::string>& LastUrl() const { return lastUrl_; }

  // The graphics quality level, from 0; applied to the window at once.
  int QualityLevel() const;
  void SetQualityLevel(int level);

 protected:
  std::optional<std::string> lastUrl_;
};

// No machine behind it: the answers are whatever was set (English, a local network).
class HeadlessPlatform : public PlatformServices {
 public:
  std::string language = "en";
  Reachability reachability = Reachability::ViaLocalAreaNetwork;

  std::string SystemLanguage() override { return language; }
  Reachability InternetReachability() override { return reachability; }
  bool OpenUrl(const std::string& url) override;
};

// The desktop: SDL's preferred locales, the machine's network interfaces, SDL's URL opening.
class DesktopPlatform : public PlatformServices {
 public:
  std::string SystemLanguage() override;
  // A network interface other than loopback that is up with an address counts as a local
  // network (a mobile-broadband one as the carrier's). Nothing outside the machine is probed.
  // Asked of the system at most twice a second; the answer is kept in between.
  Reachability InternetReachability() override;
  bool OpenUrl(const std::string& url) override;

 private:
  std::optional<Reachability> cached_;
  double cachedAt_ = 0.0;
};

// What the interfaces of this machine say right now.
Reachability ReachabilityOfInterfaces();

}  // namespace engine
